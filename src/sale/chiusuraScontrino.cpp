#include "sale/chiusuraScontrino.h"

#include "db/numeriItaliani.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "sale/tastiPagamento.h"
#include "sale/vistaPagamento.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <QMap>

namespace {

const QString statoRigaFiscale = QStringLiteral("F");
const QString messaggioTotaleNegativo =
    QStringLiteral("ATTENZIONE!!! Il totale dello scontrino non può essere inferiore a 0...");

constexpr CasellaPagamento pagamenti[] = {CasellaPagamento::bancomat, CasellaPagamento::carta, CasellaPagamento::ticket,
                                          CasellaPagamento::contanti};

// What one department takes from the receipt.
struct IncassoReparto {
    Valuta incasso;
    double quantita = 0;
};

}  // namespace

ChiusuraScontrino::ChiusuraScontrino(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura,
                                     VistaVendita& vista, VistaPagamento& pannello, TastiPagamento& tasti,
                                     ControlloOrvi& orvi, std::function<void()> registraPunti)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , scrittura_(scrittura)
    , vista_(vista)
    , pannello_(pannello)
    , tasti_(tasti)
    , orvi_(orvi)
    , registraPunti_(std::move(registraPunti))
{}

void ChiusuraScontrino::stampa()
{
    const StatoCondiviso& c = condiviso_;
    if (c.statoScontrinoCorrente == statoScontrino::aperto) {
        // Checked before anything is booked: a receipt of nothing cannot print.
        if (tasti_.totaleConto() == Valuta()) {
            ShowMsg(messaggioTotaleNegativo, stileMsg::errore, vista_.finestraVendita());
            pannello_.lasciaEventi();
            return;
        }
        if (registraPagamenti()) {
            // No key may start a second close while the receipt prints.
            pannello_.abilitaChiusura(false);
            if (!stampaConRiprova(true)) {
                ShowMsg(QStringLiteral("ATTENZIONE!!! Lo scontrino non è stato stampato e resta aperto..."),
                        stileMsg::errore, vista_.finestraVendita());
                pannello_.abilitaChiusura(true);
            } else if (chiudiRigheScontrino(statoRigaFiscale)) {
                pannello_.chiudi_scontrino();
            } else {
                pannello_.abilitaChiusura(true);
            }
        }
    }
    if (c.secondoVideoAttivo == 1) pannello_.ricaricaVideoCliente();
    pannello_.lasciaEventi();
}

bool ChiusuraScontrino::chiudiNonFiscale(const QString& statoRiga)
{
    if (!registraPagamenti()) return false;
    pannello_.abilitaChiusura(false);
    const bool stampato = stampaConRiprova(false);
    pannello_.lasciaEventi();
    if (!stampato)
        ShowMsg(QStringLiteral("ATTENZIONE!!! Lo scontrino non è stato stampato e resta aperto..."), stileMsg::errore,
                vista_.finestraVendita());
    if (!stampato || !chiudiRigheScontrino(statoRiga)) {
        pannello_.abilitaChiusura(true);
        return false;
    }
    if (condiviso_.secondoVideoAttivo == 1) pannello_.ricaricaVideoCliente();
    pannello_.chiudi_scontrino();
    return true;
}

bool ChiusuraScontrino::stampaConRiprova(bool fiscale)
{
    const StatoCondiviso& c = condiviso_;
    QString codiceIvaCorrente = scrittura_.stato().ultimoCodiceIva;
    const StampantiVendita stampanti{orvi_, pannello_.driverDitron(), vista_.finestraVendita()};
    const auto stampaUnaVolta = [&] {
        try {
            if (!fiscale) return ::stampaNonFiscale(c, vendita_, scrittura_.movimenti(), stampanti);
            return stampaScontrinoFiscale(c, vendita_, scrittura_.movimenti(), stampanti, importoContanti_,
                                          codiceIvaCorrente);
        } catch (const db::ErroreDatabase& errore) {
            ShowMsg(messaggioErroreDatabase(
                        errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere le righe dello scontrino.\n")),
                    stileMsg::errore, vista_.finestraVendita());
            return false;
        }
    };
    if (stampaUnaVolta()) return true;
    // The Ditron hand-over has offered its own retry already.
    if (c.tipoStampante == TipoStampante::ditron) return false;
    if (ShowMsg(QStringLiteral(
                    "Errore communicazione con la stampante. Per riprovare l'ultima operazione, cliccare su SI."),
                stileMsg::siNo + stileMsg::domanda, vista_.finestraVendita())
        != rispostaMsg::si)
        return false;
    return stampaUnaVolta();
}

bool ChiusuraScontrino::registraPagamenti()
{
    const StatoCondiviso& c = condiviso_;
    try {
        if (scrittura_.movimenti().haPagamenti(datiCassa(c), c.annoLavoro, c.numeroDocumento)) return true;
        if (!leggiPagamenti()) return false;
        GruppoRighe gruppo(scrittura_);
        scriviPagamenti();
        registraScontrino();
        gruppo.conferma();
        return true;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(
                    errore, QStringLiteral("ATTENZIONE!!! Impossibile registrare i pagamenti dello scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
        return false;
    }
}

// The panel's amounts against the receipt total. With nothing entered the amount typed, or else the
// amount still due, is taken as contanti; a total of nothing leaves nothing to take.
bool ChiusuraScontrino::leggiPagamenti()
{
    const Valuta totale = tasti_.totaleConto();
    pannello_.impostaCasellaPagamento(CasellaPagamento::totale, formattaImporto(totale));
    for (int passo = 0;; ++passo) {
        for (const CasellaPagamento casella : pagamenti)
            pannello_.impostaCasellaPagamento(casella, formattaImporto(tasti_.importo(casella)));
        const Valuta pagato = tasti_.pagato();
        pannello_.impostaCasellaPagamento(CasellaPagamento::resto, formattaImporto(pagato - totale));
        if (pagato != Valuta()) break;
        // A refused typed amount leaves the box empty: the next pass takes the amount due.
        if (totale == Valuta() || passo == 2) {
            ShowMsg(messaggioTotaleNegativo, stileMsg::errore, vista_.finestraVendita());
            return false;
        }
        tasti_.pagaImporto(CasellaPagamento::contanti);
    }
    if (totale < Valuta()) {
        ShowMsg(messaggioTotaleNegativo, stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    if (tasti_.importo(CasellaPagamento::resto) < Valuta()) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Il totale pagamento è inferiore al totale scontrino..."),
                stileMsg::errore, vista_.finestraVendita());
        pannello_.impostaCasellaPagamento(CasellaPagamento::resto, {});
        pannello_.impostaCasellaPagamento(CasellaPagamento::contanti, {});
        return false;
    }
    return true;
}

void ChiusuraScontrino::scriviPagamenti()
{
    const struct {
        int tipo;
        const char* codice;
        const char* descrizione;
        Valuta importo;
    } righe[] = {
        {tipoRecord::totale, "TOTALE", "== TOTALE ==", tasti_.totaleConto()},
        {tipoRecord::ticket, "TICKETS", "== TICKETS ==", tasti_.importo(CasellaPagamento::ticket)},
        {tipoRecord::carta, "CARTA CRED.", "== CARTA CREDITO ==", tasti_.importo(CasellaPagamento::carta)},
        {tipoRecord::bancomat, "BANCOMAT", "== BANCOMAT ==", tasti_.importo(CasellaPagamento::bancomat)},
        {tipoRecord::contanti, "CONTANTI", "== CONTANTI ==", tasti_.importo(CasellaPagamento::contanti)},
        {tipoRecord::resto, "RESTO", "== RESTO ==", tasti_.importo(CasellaPagamento::resto)},
    };
    const QString testoTotale = pannello_.totaleConto();
    for (const auto& r : righe) {
        if (r.importo == Valuta()) continue;
        RigaCorrente riga;
        riga.tipoRecordCorrente = r.tipo;
        riga.codiceCorrente = QString::fromLatin1(r.codice).leftJustified(13);
        riga.descrizioneCorrente = QString::fromLatin1(r.descrizione);
        riga.importoCorrente = r.importo;
        riga.quantitaCorrente = 1;
        riga.repartoCorrente = 0;
        scrittura_.movim(riga);
        if (r.tipo == tipoRecord::totale) pannello_.impostaTitoloTotali(testoTotale);
        if (r.tipo == tipoRecord::resto) pannello_.impostaRestoUltimo(formattaImporto(r.importo));
    }
    importoContanti_ = tasti_.importo(CasellaPagamento::contanti);
}

// Card, points, stock and takings of the receipt's stored lines, the payment lines included.
void ChiusuraScontrino::registraScontrino()
{
    const StatoCondiviso& c = condiviso_;
    const QSqlDatabase dati = datiCassa(c);
    TabellaMovimenti& movimenti = scrittura_.movimenti();
    if (!vendita_.tesseraScontrino.trimmed().isEmpty())
        movimenti.assegnaTessera(dati, c.annoLavoro, c.numeroDocumento, vendita_.tesseraScontrino);
    if (registraPunti_) registraPunti_();

    QMap<QString, double> uscite;
    QMap<int, IncassoReparto> reparti;
    int scontrini = 0;
    Valuta incasso;
    for (const RigaMovimento& riga : movimenti.righeDocumento(dati, c.annoLavoro, c.numeroDocumento)) {
        // A void carries a negative quantity and amount, and so gives back what it voids.
        if (riga.tiporecord == tipoRecord::articolo) uscite[riga.eanrig] += riga.quantita;
        if (riga.tiporecord == tipoRecord::articolo || riga.tiporecord == tipoRecord::reparto) {
            IncassoReparto& reparto = reparti[riga.codrep];
            reparto.incasso += riga.totrig;
            reparto.quantita += riga.quantita;
        }
        if (riga.tiporecord == tipoRecord::totale) {
            ++scontrini;
            incasso += riga.totrig;
        }
    }
    for (auto u = uscite.cbegin(); u != uscite.cend(); ++u) articoli_.registraUscita(dati, u.key(), u.value());
    for (auto r = reparti.cbegin(); r != reparti.cend(); ++r)
        incassi_.aggiungiReparto(dati, r.key(), r.value().incasso, r.value().quantita);
    if (scontrini > 0) incassi_.aggiungiOperatore(dati, c.codOperatore, scontrini, incasso);
}

bool ChiusuraScontrino::chiudiRigheScontrino(const QString& statoRiga)
{
    const StatoCondiviso& c = condiviso_;
    try {
        scrittura_.movimenti().chiudiRighe(datiCassa(c), c.annoLavoro, c.numeroDocumento, statoRiga);
        return true;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile chiudere lo scontrino.\n")),
                stileMsg::errore, vista_.finestraVendita());
        return false;
    }
}
