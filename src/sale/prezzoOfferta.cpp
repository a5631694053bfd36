#include "sale/prezzoOfferta.h"

#include "db/database.h"
#include "sale/offerte.h"
#include "sale/righeOfferta.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "sale/valoriMemorizzati.h"
#include "till/basiDati.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <QScopeGuard>

namespace {

constexpr int articoloPesato = 5;

// The offer of the line being written, when one may apply to it at this moment.
std::optional<Offerta> offertaInVigore(const QSqlDatabase& dati, const StatoVendita& vendita, const QDateTime& momento,
                                       bool avvisa)
{
    if (vendita.riga.codiceOffertaCorrente == 0) return std::nullopt;
    std::optional<Offerta> offerta = leggiOfferta(dati, vendita.riga.codiceOffertaCorrente);
    if (!offerta || !offertaApplicabile(*offerta, vendita.listinoScontrino, vendita.tesseraScontrino)
        || !offertaValida(*offerta, momento) || !numeriOffertaApplicabili(*offerta, avvisa))
        return std::nullopt;
    return offerta;
}

QString marcaDescrizione(const QString& prefissoOfferta, const QString& descrizione)
{
    if (prefissoOfferta.trimmed() == QLatin1String("*")) return QLatin1Char('*') + descrizione;
    return prefissoOfferta.left(2) + QLatin1Char(' ') + descrizione;
}

// The quantity of the sale line just written (a weighed line carries its weight, a void or a return
// a negative quantity); none when the line was not written.
std::optional<double> quantitaRigaVendita(const StatoCondiviso& c, TabellaMovimenti& movimenti, const QString& codice)
{
    return movimenti.quantitaRiga(datiCassa(c), c.annoLavoro, c.numeroDocumento, c.numeroRiga, tipoRecord::articolo,
                                  codice);
}

// Writes the offer line in the department and with the VAT code of the sale line before it; the
// line in preparation keeps the sale line's amount and quantity.
void scriviRiga(StatoCondiviso& condiviso, ScritturaRighe& scrittura, const RigaCorrente& vendita,
                const RigaOfferta& offerta)
{
    const auto ripristino = qScopeGuard([&] { scrittura.stato().rigaSenzaQuantita = false; });
    RigaCorrente riga = vendita;
    riga.tipoRecordCorrente = tipoRecord::scontoTotalePerc;
    riga.descrizioneCorrente = offerta.descrizione;
    riga.importoCorrente = offerta.importo;
    riga.quantitaCorrente = offerta.quantita;
    condiviso.tipoScontoCorrente = offerta.tipoSconto;
    riga.repartoCorrente = scrittura.stato().ultimoReparto;
    riga.codiceIvaCorrente = scrittura.stato().ultimoCodiceIva;
    riga.pesoBilancia = 0;
    scrittura.stato().rigaSenzaQuantita = true;
    scrittura.movim(riga);
}

}  // namespace

void applicaPrezzoOfferta(const ConfigurazioneCassa& configurazione, StatoVendita& vendita, const OffertaRiga& offerta)
{
    RigaCorrente& c = vendita.riga;
    if (c.limiteQuantitaSuperato == -1) return;
    const std::optional<Offerta> o = offertaInVigore(datiCassa(configurazione), vendita, offerta.momento, true);
    // A group-price offer prices the group with its own line, not the pieces.
    if (!o || (o->soglia > 0 && o->omaggio <= 0)) return;

    if (offerta.tipoArticolo != articoloPesato) c.importoCorrente = o->prezzo;
    c.descrizioneCorrente = marcaDescrizione(configurazione.prefissoOfferta, c.descrizioneCorrente);
    c.descrizioneOfferta = o->descrizione;
}

void scriviRigaOfferta(StatoCondiviso& condiviso, ScritturaRighe& scrittura, const StatoVendita& vendita,
                       const OffertaRiga& offerta)
{
    const QSqlDatabase dati = datiCassa(condiviso);
    const std::optional<Offerta> o = offertaInVigore(dati, vendita, offerta.momento, false);
    if (!o) return;
    const RigaCorrente& riga = vendita.riga;
    const std::optional<double> quantita = quantitaRigaVendita(condiviso, scrittura.movimenti(), riga.codiceCorrente);
    if (!quantita) return;

    const PassoOfferta passo = calcolaRigaOfferta(*o, *quantita, riga.importoCorrente, condiviso.modoStorno != 0);
    if (passo.riga) scriviRiga(condiviso, scrittura, riga, *passo.riga);
    if (passo.contatori) salvaContatoriOfferta(dati, o->offerta, passo.pezziApp, passo.sommaValoreSoglia);
}
