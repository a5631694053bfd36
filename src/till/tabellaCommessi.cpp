/*
 * Keeps the operators' table `commessi` through SQL built at each call and run by db::esegui on
 * the connection held in `dati_`. Values travel as bound parameters, while the right columns,
 * whose names arrive from the caller, are quoted and spliced into the text. Names and values are
 * therefore parallel lists that must agree in length and order.
 */
#include "till/tabellaCommessi.h"

#include "db/colonneCambiate.h"
#include "db/database.h"
#include "till/chiaveBadge.h"
#include "till/passwordOperatore.h"

#include <QSqlQuery>

namespace {

// Doubles inner quotes so that a name stays one SQL identifier: a"b becomes "a""b".
QString nomeQuotato(const QString& colonna)
{
    return u'"' + QString(colonna).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace

TabellaCommessi::TabellaCommessi(QSqlDatabase dati)
    : dati_(std::move(dati))
{}

std::optional<QSqlRecord> TabellaCommessi::leggiOperatore(int codice) const
{
    QSqlQuery riga = db::esegui(dati_, QStringLiteral("SELECT * FROM commessi WHERE codcommesso = ?"), {codice});
    if (!riga.next()) return std::nullopt;
    return riga.record();
}

void TabellaCommessi::inserisci(int codice, const QString& nome, const QString& password, const QStringList& colonne,
                                const QVariantList& diritti)
{
    QStringList nomi{QStringLiteral("codcommesso"), QStringLiteral("dsccommesso"), QStringLiteral("password")};
    for (const QString& colonna : colonne) nomi << nomeQuotato(colonna);
    // The three fixed values stand in the order of the three fixed names above. With two rights
    // both lists reach five entries, and five question marks are joined below.
    QVariantList valori{codice, nome, password};
    valori << diritti;
    const QString segnaposti = QStringList(nomi.size(), QStringLiteral("?")).join(u", ");
    // The two-argument arg fills both places in one pass, so a percent sign inside a column name
    // is not taken for a place.
    db::esegui(dati_, QStringLiteral("INSERT INTO commessi (%1) VALUES (%2)").arg(nomi.join(u", "), segnaposti),
               valori);
}

bool TabellaCommessi::aggiorna(int codice, const QString& nome, const std::optional<QString>& password,
                               const QStringList& colonne, const QVariantList& diritti,
                               const std::optional<QVariantList>& caricati, const std::optional<QVariant>& timbro)
{
    QStringList nomi{QStringLiteral("dsccommesso")};
    for (const QString& colonna : colonne) nomi << nomeQuotato(colonna);
    // The name comes first here, so `caricati` must also start with the loaded name, followed by
    // the rights.
    QVariantList valori{nome};
    valori << diritti;
    QList<ColonnaSalvata> scritte = colonneSalvate(nomi, valori, caricati);
    if (password)
        scritte << ColonnaSalvata{QStringLiteral("password"), std::nullopt, *password}
                << ColonnaSalvata{QStringLiteral("badgecommesso"), std::nullopt, QVariant()};
    return aggiornaColonneCambiate(dati_, QStringLiteral("commessi"), scritte, QStringLiteral("codcommesso = ?"),
                                   {codice}, timbro);
}

bool TabellaCommessi::cancella(int codice)
{
    return db::esegui(dati_, QStringLiteral("DELETE FROM commessi WHERE codcommesso = ?"), {codice}).numRowsAffected()
        > 0;
}

// The lookup value narrows the rows, but a match still counts only once verificaPassword confirms
// it. Rows with a NULL or empty lookup value are tried one by one, and the first hit ends the
// search.
bool TabellaCommessi::passwordInUso(const QByteArray& chiave, const QString& digitata, int escluso) const
{
    QSqlQuery candidati =
        db::esegui(dati_,
                   QStringLiteral("SELECT password FROM commessi WHERE codcommesso <> ? AND "
                                  "(badgecommesso = ? OR badgecommesso IS NULL OR badgecommesso = '')"),
                   {escluso, improntaBadge(chiave, digitata)});
    while (candidati.next())
        if (verificaPassword(digitata, candidati.value(0).toString())) return true;
    return false;
}

std::vector<TotaliOperatore> TabellaCommessi::totali() const
{
    std::vector<TotaliOperatore> righe;
    QSqlQuery query = db::esegui(dati_,
                                 QStringLiteral("SELECT codcommesso, dsccommesso, tot_incasso, tot_scontrini, "
                                                "tot_scontrini_annullati FROM commessi"));
    while (query.next())
        righe.push_back({query.value(0), query.value(1).toString(), query.value(2), query.value(3), query.value(4)});
    return righe;
}
