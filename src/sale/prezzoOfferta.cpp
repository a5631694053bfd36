#include "sale/prezzoOfferta.h"

#include "db/database.h"
#include "sale/offerte.h"
#include "sale/righeOfferta.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "till/basiDati.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <QScopeGuard>

namespace {

constexpr int articoloPesato = 5;

// The offer of the line being written, when one may apply to it at this moment.
std::optional<Offerta> offertaInVigore(const StatoVendita& vendita, const QDateTime& momento)
{
    const StatoCondiviso& c = statoCondiviso();
    if (c.codiceOffertaCorrente == 0) return std::nullopt;
    std::optional<Offerta> offerta = leggiOfferta(datiCassa(), c.codiceOffertaCorrente);
    if (!offerta || !offertaApplicabile(*offerta, vendita.listinoScontrino, vendita.tesseraScontrino)
        || !offertaValida(*offerta, momento))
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
std::optional<double> quantitaRigaVendita(TabellaMovimenti& movimenti)
{
    const StatoCondiviso& c = statoCondiviso();
    return movimenti.quantitaRiga(datiCassa(), c.annoLavoro, c.numeroDocumento, c.numeroRiga, tipoRecord::articolo,
                                  c.codiceCorrente);
}

// Writes the offer line in the department and with the VAT code of the sale line before it; the
// line being written keeps the sale line's amount and quantity.
void scriviRiga(ScritturaRighe& scrittura, const RigaOfferta& riga)
{
    StatoCondiviso& c = statoCondiviso();
    const Valuta importo = c.importoCorrente;
    const double quantita = c.quantitaCorrente;
    const auto ripristino = qScopeGuard([&] {
        scrittura.stato().rigaSenzaQuantita = false;
        c.importoCorrente = importo;
        c.quantitaCorrente = quantita;
    });
    c.tipoRecordCorrente = tipoRecord::scontoTotalePerc;
    c.descrizioneCorrente = riga.descrizione;
    c.importoCorrente = riga.importo;
    c.quantitaCorrente = riga.quantita;
    c.tipoScontoCorrente = riga.tipoSconto;
    c.repartoCorrente = scrittura.stato().ultimoReparto;
    c.codiceIvaCorrente = scrittura.stato().ultimoCodiceIva;
    c.pesoBilancia = 0;
    scrittura.stato().rigaSenzaQuantita = true;
    scrittura.movim(c);
}

}  // namespace

void applicaPrezzoOfferta(const StatoVendita& vendita, const OffertaRiga& offerta)
{
    StatoCondiviso& c = statoCondiviso();
    if (c.limiteQuantitaSuperato == -1) return;
    const std::optional<Offerta> o = offertaInVigore(vendita, offerta.momento);
    // A group-price offer prices the group with its own line, not the pieces.
    if (!o || (o->soglia > 0 && o->omaggio <= 0)) return;

    if (offerta.tipoArticolo != articoloPesato) c.importoCorrente = o->prezzo;
    c.descrizioneCorrente = marcaDescrizione(c.prefissoOfferta, c.descrizioneCorrente);
    c.descrizioneOfferta = o->descrizione;
}

void scriviRigaOfferta(ScritturaRighe& scrittura, const StatoVendita& vendita, const OffertaRiga& offerta)
{
    const std::optional<Offerta> o = offertaInVigore(vendita, offerta.momento);
    if (!o) return;
    const std::optional<double> quantita = quantitaRigaVendita(scrittura.movimenti());
    if (!quantita) return;

    StatoCondiviso& c = statoCondiviso();
    const PassoOfferta passo = calcolaRigaOfferta(*o, *quantita, c.importoCorrente, c.modoStorno != 0);
    if (passo.riga) scriviRiga(scrittura, *passo.riga);
    if (passo.contatori) salvaContatoriOfferta(datiCassa(), o->offerta, passo.pezziApp, passo.sommaValoreSoglia);
}
