/*
 * Rings up a sale from a department key. premiTastoReparto prepares the current line held by
 * CompletamentoRiga, hands over to vendiReparto, then puts line and controls back whichever step
 * ended the press. vendiReparto finds the department, chooses between typed amount, fixed price
 * and PLU picker, and leaves a unit price in the entry box before carica. The box thus carries
 * data between the steps, so their order matters.
 */
#include "sale/venditaReparto.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "sale/completamentoRiga.h"
#include "sale/controlloImporto.h"
#include "sale/repartiVendita.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/valoriNominati.h"

#include <cmath>
#include <optional>

namespace {

constexpr int tastiPerPagina = 9;
constexpr int articoloEsente = 6;
constexpr int ivaEsente = 52;
constexpr int stileAvvisoConAnnulla = stileMsg::secondoPulsante + stileMsg::avviso + stileMsg::okAnnulla;

// The department's VAT code into the line being written; false, after the message, without one.
bool impostaIvaReparto(const RepartoVendita& reparto, RigaCorrente& riga, VistaVendita& vista)
{
    // Written before the check, so a refusal leaves an empty code here and not that of the
    // department sold before.
    riga.codiceIvaReparto = reparto.iva.value_or(QString());
    if (!riga.codiceIvaReparto.isEmpty()) return true;
    ShowMsg(QStringLiteral("ATTENZIONE!!! Codice Iva reparto non esiste ..."), stileAvvisoConAnnulla,
            vista.finestraVendita());
    return false;
}

// The unit price of an amount for `quantita` pieces.
Valuta prezzoUnitario(Valuta importo, double quantita)
{
    // The quantity is scaled to four decimals: 7,50 for 3 pieces is 7,50 x 10000 / 30000 = 2,50. A
    // quantity that cannot be scaled gives a zero price.
    qint64 quantitaScalata = 0;
    if (!arrotondaDecimale(quantita, 4, Arrotondamento::metaAlPari, quantitaScalata)) return {};
    return importo.proporzione(Valuta::decimillesimiPerUnita, quantitaScalata);
}

// Steps of the press up to `carica`; returns when the press ends early.
void vendiReparto(const ConfigurazioneCassa& configurazione, int posizione, VistaVendita& vista,
                  CompletamentoRiga& completamento)
{
    const QSqlDatabase dati = datiCassa(configurazione);
    // A position without a department keeps its own number as the code: key 3 on page 1 then looks
    // up department 12.
    if (const std::optional<int> reparto = repartoInPosizione(dati, posizione))
        completamento.riga().codiceCorrente = QString::number(*reparto);
    bool numerico = false;
    const int codice = completamento.riga().codiceCorrente.toInt(&numerico);
    const std::optional<RepartoVendita> reparto = numerico ? cercaReparto(dati, codice) : std::nullopt;

    // Nothing typed, or a quantity ("2x"), sells at the department's own price.
    const QString digitato = vista.testoImmissione().trimmed();
    const bool prezzoProprio = digitato.isEmpty() || digitato.endsWith(QLatin1Char('x'), Qt::CaseInsensitive);
    bool prezzoFisso = false;
    if (!digitato.isEmpty() && prezzoProprio) {
        // A lone "x" counts as "1x"; digitato keeps the old text, so the next line still sees one
        // character and takes 1 without parsing.
        if (digitato.size() == 1) vista.impostaTestoImmissione(QStringLiteral("1") + digitato);
        const std::optional<double> quantita = digitato.size() == 1 ? 1.0 : leggiQuantitaDigitata(digitato.chopped(1));
        if (!quantita) {
            ShowMsg(QStringLiteral("ATTENZIONE!!! Dati non validi..."), stileAvvisoConAnnulla, vista.finestraVendita());
            vista.impostaTestoImmissione({});
            return;
        }
        completamento.riga().quantitaCorrente = *quantita;
    }
    // Checked ahead of the picker, so a department without a VAT code cannot sell through it
    // either.
    if (reparto && !impostaIvaReparto(*reparto, completamento.riga(), vista)) return;
    if (prezzoProprio && reparto) {
        // A missing price and a price of zero are treated alike. The quantity is already in the
        // line while the modal picker is open.
        if (reparto->prezzo.value_or(Valuta()) == Valuta()) {
            vista.apriSelettorePlu(reparto->icone != 0);
            return;
        }
        // The device prints whole cents: a price or a line total beyond them would be stored one way
        // and printed another.
        const Valuta totale = reparto->prezzo->perQuantita(completamento.riga().quantitaCorrente);
        if (*reparto->prezzo != reparto->prezzo->arrotondataAiCentesimi() || totale != totale.arrotondataAiCentesimi()) {
            ShowMsg(QStringLiteral("ATTENZIONE!!! Dati non validi..."), stileAvvisoConAnnulla, vista.finestraVendita());
            vista.impostaTestoImmissione({});
            return;
        }
        // The total goes into the box so that the amount check below covers it like a typed one:
        // at 3,50 each, "2x" puts 7,00 here and prezzoUnitario brings it back to 3,50.
        vista.impostaTestoImmissione(testoNumero(totale));
        prezzoFisso = true;
    }
    if (reparto && std::lround(leggiNumero(reparto->iva.value_or(QString())).value_or(0)) == ivaEsente)
        completamento.riga().tipoArticoloCorrente = articoloEsente;

    const std::optional<Valuta> importo = controllaImporto(vista, !prezzoFisso, configurazione.importoMassimo);
    if (!importo) return;
    completamento.riga().tipoRecordCorrente = tipoRecord::reparto;
    vista.impostaTestoImmissione(testoNumero(prezzoUnitario(*importo, completamento.riga().quantitaCorrente)));
    // Turned off before the line is written; attivaImmissione at the end of premiTastoReparto
    // turns it on again, after a database error too.
    vista.abilitaImmissione(false);
    completamento.carica();
}

}  // namespace

void premiTastoReparto(const ConfigurazioneCassa& configurazione, int tasto, int paginaReparti, VistaVendita& vista,
                       CompletamentoRiga& completamento)
{
    vista.abilitaTastoReparto(tasto, false);
    // Page 0 covers positions 1 to 9, page 1 positions 10 to 18.
    const int posizione = paginaReparti * tastiPerPagina + tasto;
    completamento.riga().codiceCorrente = QString::number(posizione);
    completamento.riga().quantitaCorrente = 1;
    completamento.riga().tipoArticoloCorrente = 0;
    try {
        vendiReparto(configurazione, posizione, vista, completamento);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere i reparti.\n")),
                stileMsg::errore, vista.finestraVendita());
    }
    // Every path ends with the key usable again, the missing VAT code included.
    completamento.riga().tipoRecordCorrente = tipoRecord::articolo;
    // A typed "2x" must not carry over to the next line.
    completamento.riga().quantitaCorrente = 1;
    vista.abilitaTastoReparto(tasto, true);
    vista.attivaImmissione();
}
