/*
 * Turns keypad input into payments: an amount goes into the panel field of one payment kind, then
 * the change is worked out again. The payments are held only as the texts of those fields, so
 * methods read them back into amounts and write them formatted. Entry checks the total and sets
 * the ticket difference; going back to the receipt is allowed only once the payment kinds are all
 * at zero, which the clearing methods bring about.
 */
#include "sale/tastiPagamento.h"

#include "db/numeriItaliani.h"
#include "sale/calcoloResiduo.h"
#include "sale/controlloImporto.h"
#include "sale/statoVendita.h"
#include "sale/vistaVendita.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

#include <algorithm>

namespace {

// The kinds that count as money handed over. The total and the change belong to the same enum but
// stay out, or pagato() would add them to the payments.
constexpr CasellaPagamento pagamenti[] = {CasellaPagamento::bancomat, CasellaPagamento::carta, CasellaPagamento::ticket,
                                          CasellaPagamento::contanti};

// Empty and unreadable texts both give 0, so callers can add up fields without checking each one.
Valuta leggiCasella(const QString& testo) { return leggiImporto(testo.trimmed()).value_or(Valuta()); }

}  // namespace

TastiPagamento::TastiPagamento(StatoCondiviso& condiviso, StatoVendita& vendita, VistaVendita& vista,
                               VistaPagamento& pannello, std::function<bool()> scontoAutomatico)
    : condiviso_(condiviso)
    , vendita_(vendita)
    , vista_(vista)
    , pannello_(pannello)
    , scontoAutomatico_(std::move(scontoAutomatico))
{}

Valuta TastiPagamento::importo(CasellaPagamento casella) const
{
    return leggiCasella(pannello_.casellaPagamento(casella));
}

Valuta TastiPagamento::totaleConto() const { return leggiCasella(pannello_.totaleConto()); }

Valuta TastiPagamento::pagato() const
{
    Valuta somma;
    for (const CasellaPagamento casella : pagamenti) somma += importo(casella);
    return somma;
}

// The free function of the same name, picked by the leading ::, works on copies of the texts,
// which are then written back: a call changes the panel as well as answering. The offer total is
// only read.
Valuta TastiPagamento::calcolaResiduo()
{
    CaselleResiduo caselle{
        pannello_.casellaPagamento(CasellaPagamento::bancomat), pannello_.casellaPagamento(CasellaPagamento::carta),
        pannello_.casellaPagamento(CasellaPagamento::ticket),   pannello_.casellaPagamento(CasellaPagamento::contanti),
        pannello_.casellaPagamento(CasellaPagamento::totale),   pannello_.totalePromozioni()};
    const Valuta residuo = leggiCasella(::calcolaResiduo(caselle));
    pannello_.impostaCasellaPagamento(CasellaPagamento::bancomat, caselle.bancow);
    pannello_.impostaCasellaPagamento(CasellaPagamento::carta, caselle.cartew);
    pannello_.impostaCasellaPagamento(CasellaPagamento::ticket, caselle.ticketw);
    pannello_.impostaCasellaPagamento(CasellaPagamento::contanti, caselle.contaw);
    pannello_.impostaCasellaPagamento(CasellaPagamento::totale, caselle.tot2w);
    return residuo;
}

bool TastiPagamento::totaleDaPagare()
{
    // A receipt without lines, or whose lines add up to nothing, has nothing to pay.
    if (condiviso_.statoScontrinoCorrente == statoScontrino::aperto && totaleConto() != Valuta()) return true;
    ShowMsg(QStringLiteral("ATTENZIONE!!! Il totale conto è nullo."), stileMsg::errore, vista_.finestraVendita());
    return false;
}

bool TastiPagamento::entraPagamento()
{
    // The check is on the total before the automatic discount.
    const bool daPagare = condiviso_.statoScontrinoCorrente == statoScontrino::aperto && totaleConto() != Valuta();
    // The discount runs even when the check above failed. Calling an empty std::function throws,
    // hence the test first.
    if (scontoAutomatico_ && scontoAutomatico_()) pannello_.disabilitaScontoTotale();
    if (!daPagare) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Il totale conto è nullo."), stileMsg::errore, vista_.finestraVendita());
        return false;
    }
    // The total is read again here, after the discount. A total of 50,00 with 12,00 of offer lines
    // gives 38,00.
    pannello_.impostaDifferenzaTicket(formattaImporto(totaleConto() - leggiCasella(pannello_.totalePromozioni())));
    return true;
}

void TastiPagamento::aggiornaResto()
{
    const Valuta somma = pagato();
    // With nothing paid the change is 0, not minus the total. On a total of 20,00, payments of
    // 50,00 give 30,00 and payments of 15,00 give -5,00.
    pannello_.impostaCasellaPagamento(CasellaPagamento::resto,
                                      formattaImporto(somma == Valuta() ? Valuta() : somma - totaleConto()));
}

// With an empty box the field's own amount is added back to what is due, because the residue
// already counts it: 15,00 due and 5,00 in the field make 20,00. A refused amount returns before
// any field is written.
void TastiPagamento::pagaImporto(CasellaPagamento casella)
{
    Valuta valore;
    if (vista_.testoImmissione().trimmed().isEmpty()) {
        // The whole amount still due, by this kind: what the field held is replaced. Nothing is due
        // once other kinds cover the total (a ticket above it): a payment line is never negative.
        valore = std::max(Valuta(), calcolaResiduo() + importo(casella));
        vista_.impostaTestoImmissione(testoNumero(valore));
    } else {
        const std::optional<Valuta> digitato = controllaImporto(vista_, true, condiviso_.importoMassimo);
        // The box comes back enabled: the quick contanti key disabled it.
        if (!digitato) {
            vista_.attivaImmissione();
            return;
        }
        valore = *digitato;
    }
    pannello_.impostaCasellaPagamento(CasellaPagamento::resto, QStringLiteral("0"));
    // A typed amount does not pass through calcolaResiduo(), so blank fields are filled here.
    for (const CasellaPagamento pagamento : pagamenti)
        if (pannello_.casellaPagamento(pagamento).trimmed().isEmpty())
            pannello_.impostaCasellaPagamento(pagamento, QStringLiteral("0"));
    pannello_.impostaCasellaPagamento(casella, formattaImporto(valore));
    aggiornaResto();
    vista_.riprendiImmissione();
}

// An empty box is refused here, while pagaImporto() takes it as the amount due. With 10,00 already
// in the field, 3x5,00 makes 25,00.
void TastiPagamento::pagaTicket()
{
    const QString testo = vista_.testoImmissione().trimmed();
    if (testo.isEmpty() || !testo.contains(QLatin1Char('x'), Qt::CaseInsensitive)) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Inserire prima l'importo nel formato NUMEROxVALORE..."), stileMsg::errore,
                vista_.finestraVendita());
        vista_.attivaImmissione();
        return;
    }
    const Valuta precedenti = importo(CasellaPagamento::ticket);
    const std::optional<Valuta> digitato = controllaImporto(vista_, true, condiviso_.importoMassimo);
    if (!digitato) return;
    const Valuta valore = *digitato;
    pannello_.impostaCasellaPagamento(CasellaPagamento::resto, QStringLiteral("0"));
    for (const CasellaPagamento pagamento : pagamenti)
        if (pannello_.casellaPagamento(pagamento).trimmed().isEmpty())
            pannello_.impostaCasellaPagamento(pagamento, QStringLiteral("0"));
    // Tickets add up over several presses.
    pannello_.impostaCasellaPagamento(CasellaPagamento::ticket, formattaImporto(valore + precedenti));
    aggiornaResto();
    // Of a total of 50,00 with 12,00 of offers, 25,00 in tickets leaves 13,00; 45,00 gives -7,00.
    pannello_.impostaDifferenzaTicket(formattaImporto(totaleConto() - importo(CasellaPagamento::ticket)
                                                      - leggiCasella(pannello_.totalePromozioni())));
    vista_.impostaTestoImmissione({});
}

void TastiPagamento::annullaPagamenti()
{
    if (ShowMsg(QStringLiteral("Sei sicuro di voler annullare tutti i pagamenti?"),
                stileMsg::siNo + stileMsg::domanda + stileMsg::secondoPulsante, vista_.finestraVendita())
        == rispostaMsg::si)
        azzeraPagamenti();
    vista_.riprendiImmissione();
}

// The total is only formatted again, never cleared. The amount of the line in preparation goes
// too, as it would otherwise be kept for the next line.
void TastiPagamento::azzeraPagamenti()
{
    pannello_.impostaCasellaPagamento(CasellaPagamento::totale, formattaImporto(importo(CasellaPagamento::totale)));
    for (const CasellaPagamento casella : pagamenti) pannello_.impostaCasellaPagamento(casella, formattaImporto(Valuta()));
    pannello_.impostaCasellaPagamento(CasellaPagamento::resto, formattaImporto(Valuta()));
    vendita_.riga.importoCorrente = Valuta();
}

// Amounts are compared, not texts: a field showing "0", "0,00" or nothing does not hold the
// operator back.
bool TastiPagamento::tornaAlloScontrino()
{
    const auto entrato = [this](CasellaPagamento casella) { return importo(casella) != Valuta(); };
    if (std::none_of(std::begin(pagamenti), std::end(pagamenti), entrato)) return true;
    ShowMsg(QStringLiteral("ATTENZIONE!!! Devi prima annullare tutti i pagamenti,se vuoi tornare sullo scontrino..."),
            stileMsg::errore, vista_.finestraVendita());
    pannello_.premiSospensione();
    return false;
}
