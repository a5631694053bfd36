#include "sale/immissioneCodice.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "sale/allarme.h"
#include "sale/completamentoRiga.h"
#include "sale/controlloImporto.h"
#include "sale/limitiTessera.h"
#include "sale/ricercaArticolo.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "sale/tessera.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/codiciEan.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/tabellaArticoli.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

#include <optional>

namespace {

constexpr int stileErrore = stileMsg::errore;
constexpr qsizetype lunghezzaCodice = 13;
constexpr qsizetype cifrePrefissoTessera = 7;
constexpr qsizetype cifreControlloTessera = 4;  // a code beginning like a card skips the check digit
constexpr qsizetype lunghezzaMinimaMX = 3;

// The shop's card prefix as the codes carry it: seven digits with zeros on the left.
QString testoPrefissoTessera(qint32 prefisso)
{
    return QStringLiteral("%1").arg(prefisso, int(cifrePrefissoTessera), 10, QLatin1Char('0'));
}

bool codiceNumerico(const QString& codice) { return !codice.isEmpty() && verificaSoloCifre(codice); }

bool cifraControlloGiusta(const QString& codice)
{
    return codice.size() == lunghezzaCodice && codice.back().digitValue() == cifraControlloEan(codice);
}

// The code of a keypad entry: the part after the first "X" when there is one, else the whole text,
// with 13 digits when it is a number.
QString codiceDelTesto(const QString& testo)
{
    const qsizetype x = testo.indexOf(QLatin1Char('X'), 0, Qt::CaseInsensitive);
    return formattaCodice13(x >= 0 ? testo.mid(x + 1) : testo);
}

bool eCodiceArticolo(const QSqlDatabase& dati, const QString& codice) { return TabellaArticoli().esiste(dati, codice); }

// The till's balance in `totali`; none when the till has no row there.
std::optional<Valuta> saldoCassa(const QSqlDatabase& dati, int numeroCassa)
{
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT saldo FROM totali WHERE nrcassa = ?"), {numeroCassa});
    if (!query.next()) return std::nullopt;
    return Valuta::daDouble(query.value(0).toDouble());
}

void segnalaErroreDati(QWidget* proprietario, const db::ErroreDatabase& errore)
{
    ShowMsg(
        messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere i dati della vendita.\n")),
        stileErrore, proprietario);
}

}  // namespace

QString testoDopoTastoCx(const QString& testo, int indice)
{
    static const char* const aggiunte[] = {"X", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "00", ","};
    constexpr int tastoCancella = 13;
    if (indice == tastoCancella) return {};
    if (indice < 0 || indice >= tastoCancella) return testo;
    return testo + QLatin1String(aggiunte[indice]);
}

ImmissioneCodice::ImmissioneCodice(StatoCondiviso& condiviso, StatoVendita& vendita, VistaVendita& vista,
                                   ScritturaRighe& scrittura, CompletamentoRiga& completamento,
                                   RicercaArticolo& ricerca, SchermoImmissione& schermo)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , vista_(vista)
    , scrittura_(scrittura)
    , completamento_(completamento)
    , ricerca_(ricerca)
    , schermo_(schermo)
{}

void ImmissioneCodice::eanw_Invio()
{
    const QString testo = vista_.testoImmissione().trimmed();
    if (testo.isEmpty() || vendita_.richiamoUltimoScontrino) return;
    testoImmesso_ = testo.contains(QLatin1Char('X'), Qt::CaseInsensitive) ? testo : QStringLiteral("1X") + testo;
    try {
        esaminaCodice();
    } catch (const db::ErroreDatabase& errore) {
        segnalaErroreDati(vista_.finestraVendita(), errore);
    }
    vista_.impostaTestoImmissione({});
    vista_.attivaImmissione();
}

// The code of the entry: a number with a right check digit (unless it begins like a card), then a
// card of a known customer or an article for the lookup.
void ImmissioneCodice::esaminaCodice()
{
    QWidget* finestra = vista_.finestraVendita();
    const VoceImmessa voce = leggiVoceImmessa(testoImmesso_);
    // The quantity is the lookup's to check: a card drops it, so "3X" or "X" before a card is no error.
    if (!codiceNumerico(voce.codice)) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Dati non validi..."));
        return;
    }
    const QString prefisso = testoPrefissoTessera(condiviso_.prefissoTessera);
    if (!cifraControlloGiusta(voce.codice)
        && voce.codice.left(cifreControlloTessera) != prefisso.left(cifreControlloTessera)) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Codice Ean errato..."));
        return;
    }

    vista_.impostaTestoImmissione({});
    if (voce.codice.left(cifrePrefissoTessera) == prefisso) {
        if (cercaTitolareTessera(datiCassa(condiviso_), voce.codice)) {
            schermo_.associaTessera(voce.codice);
            return;
        }
        // A card nobody holds may still be an article; a quantity typed before it does not count.
        testoImmesso_ = QStringLiteral("1X") + voce.codice;
    }
    ricerca_.cercaArticolo(testoImmesso_);
}

void ImmissioneCodice::cx_Click(int indice)
{
    vista_.impostaTestoImmissione(testoDopoTastoCx(vista_.testoImmissione(), indice));
    vista_.attivaImmissione();
    schermo_.riportaPuntatore();
}

void ImmissioneCodice::ci_Click()
{
    // Disabled while it works: a second press meanwhile does nothing.
    schermo_.abilitaInvio(false);
    const QString testo = vista_.testoImmissione().trimmed();
    testoImmesso_ = testo;
    const bool movimento = vendita_.modoPrelievo || vendita_.modoVersamento || vendita_.modoFondo;
    try {
        // A text with a decimal mark or thousands ("2,50", "2.50") is money handed over, never a code.
        const std::optional<Valuta> consegnato =
            testo.contains(QLatin1Char(',')) || testo.contains(QLatin1Char('.')) ? leggiImporto(testo) : std::nullopt;
        if (!movimento && consegnato) {
            // The money the customer hands over: the change is shown and the amount stays.
            if (!importoSufficiente(*consegnato)) {
                vista_.impostaTestoImmissione({});
                testoImmesso_.clear();
            }
        } else {
            if (movimento)
                registraMovimento(testo);
            else if (testo.contains(QLatin1Char('X'), Qt::CaseInsensitive) && testo.size() >= lunghezzaMinimaMX
                     && !eCodiceArticolo(datiCassa(condiviso_), codiceDelTesto(testo)))
                vista_.M_X();
            else
                eanw_Invio();
            vista_.impostaTestoImmissione({});
            vista_.attivaImmissione();
        }
    } catch (const db::ErroreDatabase& errore) {
        segnalaErroreDati(vista_.finestraVendita(), errore);
        vista_.impostaTestoImmissione({});
        vista_.attivaImmissione();
    }
    schermo_.riportaPuntatore();
    schermo_.abilitaInvio(true);
}

// The change for a tendered amount; false, after the message, when the amount does not cover the
// receipt total.
bool ImmissioneCodice::importoSufficiente(Valuta consegnato)
{
    if (schermo_.testoTotaleConto().trimmed().isEmpty()) schermo_.impostaTotaleConto(QStringLiteral("0"));
    // The total is the screen's own display of two decimals.
    const Valuta totale = leggiImporto(schermo_.testoTotaleConto()).value_or(Valuta());
    if (consegnato < totale) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! L'importo inserito non è sufficiente..."), stileErrore,
                vista_.finestraVendita());
        return false;
    }
    schermo_.impostaResto(formattaImporto(consegnato - totale));
    return true;
}

// The amount of a withdrawal, deposit or opening float: checked, then written as the line the mode's
// key prepared. A withdrawal never takes more than the till holds.
void ImmissioneCodice::registraMovimento(const QString& testo)
{
    StatoCondiviso& c = condiviso_;
    QWidget* finestra = vista_.finestraVendita();
    if (testo.isEmpty()) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Prima devi inserire l'importo..."), stileErrore, finestra);
        return;
    }
    const std::optional<Valuta> importo = controllaImporto(vista_, true, c.importoMassimo);
    if (!importo) return;
    // "3X5000" is read as the product: the movement is one line of that amount, whatever quantity
    // the check's `M_X` left behind.
    vendita_.riga.quantitaCorrente = 1;
    vendita_.riga.importoCorrente = *importo;

    if (vendita_.modoPrelievo) {
        schermo_.cal_saldo();
        const std::optional<Valuta> saldo = saldoCassa(datiCassa(condiviso_), c.numeroCassa);
        if (saldo && vendita_.riga.importoCorrente > *saldo) {
            ShowMsg(QStringLiteral("Impossibile fare un prelievo di importo superiore a € ") + formattaImporto(*saldo)
                        + QStringLiteral("."),
                    stileMsg::informazione, finestra);
            return;
        }
    }
    scrittura_.movim(vendita_.riga);
}

void ImmissioneCodice::ripUlt_Click()
{
    StatoCondiviso& c = condiviso_;
    if (c.statoScontrinoCorrente != statoScontrino::aperto) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Articolo o reparto non trovato..."), stileErrore,
                vista_.finestraVendita());
    } else {
        try {
            ripetiUltimaRiga();
        } catch (const db::ErroreDatabase& errore) {
            segnalaErroreDati(vista_.finestraVendita(), errore);
        }
        vendita_.riga.tipoRecordCorrente = tipoRecord::articolo;
    }
    vista_.attivaImmissione();
    schermo_.riportaPuntatore();
}

// The last line once more, one piece of it. The card's limit holds for a repeated article as well.
void ImmissioneCodice::ripetiUltimaRiga()
{
    StatoCondiviso& c = condiviso_;
    vendita_.riga.codiceCorrente = vendita_.riga.codicePrecedente;
    vendita_.riga.tipoRecordCorrente = vendita_.riga.tipoRecordPrecedente;
    // `carica` takes a department line's amount from the entry box.
    if (vendita_.riga.tipoRecordCorrente == tipoRecord::reparto)
        vista_.impostaTestoImmissione(testoNumero(vendita_.riga.importoCorrente));
    vendita_.riga.quantitaCorrente = 1;

    const QString tessera = vendita_.tesseraScontrino.trimmed();
    const bool negativa = c.modoStorno == 1 || vendita_.modoReso;
    const qint64 limite = vendita_.riga.tipoRecordCorrente == tipoRecord::articolo && !tessera.isEmpty()
        ? limiteTesseraArticolo(datiCassa(condiviso_), vendita_.riga.codiceCorrente)
        : 0;
    if (limite == 0) {
        completamento_.carica();
        return;
    }
    if (!negativa
        && superaLimiteTessera(datiCassa(condiviso_), tessera, vendita_.riga.codiceCorrente, limite,
                               vendita_.riga.quantitaCorrente)) {
        segnalaRifiuto(condiviso_, condiviso_.allarmeAttivo, vista_.finestraVendita(),
                       QStringLiteral("ATTENZIONE!!! Quantità venduta superiore a quella stabilita ..."));
        return;
    }
    caricaContandoTessera(condiviso_, completamento_, scrittura_, tessera);
}
