#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

// The running counters of one operator as the report prints them (Null columns stay Null).
struct TotaliOperatore {
    QVariant codice;
    QString nome;
    QVariant incasso;
    QVariant scontrini;
    QVariant annullati;
};

// The operators' table `commessi` as the operator list, editor and report use it. Right columns are
// named by the caller from the program's own list. Every call throws db::ErroreDatabase when the
// table cannot be read or written.
class TabellaCommessi {
public:
    explicit TabellaCommessi(QSqlDatabase dati);

    // The whole row of an operator; none when he does not exist.
    std::optional<QSqlRecord> leggiOperatore(int codice) const;

    // A new operator: name, stored password and rights in one row; the counters keep the table's
    // defaults.
    void inserisci(int codice, const QString& nome, const QString& password, const QStringList& colonne,
                   const QVariantList& diritti);
    // Name and rights of an operator and, when given, his new stored password, in one statement. A new
    // password clears the badge lookup value made from the old one; the counters are never written.
    // `caricati`: the name and rights as the editor loaded them, in the same order; a column whose value
    // is as loaded is not written, so what another till stored meanwhile stands. `timbro`: the identity
    // stamp of the row the editor loaded; only that row is written (none: the row of the code). False
    // when it is gone, or another till stored it again meanwhile.
    bool aggiorna(int codice, const QString& nome, const std::optional<QString>& password, const QStringList& colonne,
                  const QVariantList& diritti, const std::optional<QVariantList>& caricati = std::nullopt,
                  const std::optional<QVariant>& timbro = std::nullopt);

    // False when no row had that code.
    bool cancella(int codice);

    // Whether an operator other than `escluso` has the typed password, checked through the badge
    // lookup values made with `chiave` and, for rows without one, their slow hash.
    bool passwordInUso(const QByteArray& chiave, const QString& digitata, int escluso) const;

    // Every operator's counters, in the table's order.
    std::vector<TotaliOperatore> totali() const;

private:
    QSqlDatabase dati_;
};
