#pragma once

#include "db/istruzionePreparata.h"
#include "till/tabellaArticoli.h"
#include "till/tabellaMovimenti.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QVariant>

#include <optional>

class ScritturaRighe;
class VistaVendita;
struct StatoCondiviso;
struct StatoVendita;

// The loyalty points of the receipt in progress: those it earns (block points of the receipt total,
// offer points, doubled on the rule's days) and those it spends (gift articles, offers that cost
// points), and their booking at the close. Counts are summed in 64 bits; the card owner's totals are
// 16-bit numbers, and a booking that would leave that range is refused. Every function throws
// db::ErroreDatabase when a table cannot be read or written.
class PuntiScontrino {
public:
    PuntiScontrino(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura, VistaVendita& vista);

    // `calcolaPuntiGuadagnati`: also left in `puntiScontrino`.
    qint64 calcolaPuntiGuadagnati();
    // `calcolaPuntiUtilizzati`: 0 without a card or a line.
    qint64 calcolaPuntiUtilizzati();

    // `registraPunti`: for a receipt whose card a customer holds, writes the lines of the points
    // earned (kind 23) and spent (kind 24), which the receipt prints, into the caller's group of
    // lines (`GruppoRighe`) when one is open, else into one of their own. Nothing happens without a
    // card or a customer. False, after telling the operator, when a count or a total would leave
    // the 16-bit range: nothing is then written.
    bool registraPunti();
    // Books the points lines among the receipt's stored `righe` on the customer's `punticalc`,
    // `puntiutil` and balance `puntisal` (empty totals count 0): only once the receipt printed, in the
    // transaction that closes it.
    void accreditaPunti(const QList<RigaMovimento>& righe);

private:
    struct Titolare {
        QVariant codcliente;
        qint64 punticalc = 0;
        qint64 puntiutil = 0;
        qint64 puntiaccum = 0;
    };
    struct Totali {
        qint64 calcolati = 0;
        qint64 utilizzati = 0;
        qint64 saldo = 0;
    };
    std::optional<Titolare> leggiTitolare();
    // The customer's totals with the receipt's points; none when one would leave the 16-bit range.
    std::optional<Totali> totaliDopo(const Titolare& titolare, qint64 guadagnati, qint64 utilizzati) const;
    QSqlDatabase dati() const;
    // The lines of the receipt in progress, and the articles of their codes (as stored and without
    // blanks around) in one read, for one booking.
    void iniziaLetture();
    QList<RigaPunti> righePunti();
    bool repartoEscluso(int codrep);
    std::optional<Articolo> articoloEsatto(const QSqlDatabase& database, const QString& codice);

    // What one booking of the points has read, so that the earned and the spent count, which walk
    // the same lines, read them, each article and each department once; none outside a booking.
    struct Letture {
        QList<RigaPunti> righe;
        QHash<QString, std::optional<Articolo>> articoli;
        QHash<int, bool> repartiEsclusi;
    };

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    ScritturaRighe& scrittura_;
    VistaVendita& vista_;
    TabellaArticoli articoli_;
    IstruzionePreparata reparto_;
    IstruzionePreparata cliente_;
    IstruzionePreparata clientePerNome_;
    IstruzionePreparata aggiornaCliente_;
    std::optional<Letture> letture_;
};
