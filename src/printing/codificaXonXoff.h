#pragma once

#include "db/valuta.h"
#include "printing/caratteriControllo.h"

#include <QString>

// The one encoder of the XON/XOFF printer language (Custom and Dravenol). A text element is the text
// between double quotes, so a double quote inside it would end the element early and let the rest be
// read as commands; it is dropped, as are control characters. Amounts are the absolute value in whole
// cents, taken from the amount itself and never from a text read back as cents.
// The text helpers are inline so that the shell's test print can use them without the rest.
class CodificaXonXoff {
public:
    // The text as it may stand inside a text element.
    static QString pulisci(const QString& testo)
    {
        QString pulito = togliCaratteriControllo(testo);
        pulito.remove(QLatin1Char('"'));
        return pulito;
    }

    // A text element: double quote, text, double quote.
    static QString testo(const QString& testo) { return QLatin1Char('"') + pulisci(testo) + QLatin1Char('"'); }

    // A printed line: the text element followed by the line end "@".
    static QString riga(const QString& testo) { return CodificaXonXoff::testo(testo) + QLatin1Char('@'); }

    // A data text (description, customer or shop data) as it is printed: trimmed, punctuation as
    // blanks, capitals, cut to `larghezza` characters (none below 1).
    static QString testoDati(const QString& testo, int larghezza);

    // The absolute value in cents, at least three digits: 0 -> "000", 0,07 -> "007", -2,00 -> "200".
    static QString importo(Valuta importo);

    // The quantity element: the shortest decimal text with a comma followed by "*"; nothing for
    // exactly 1 (3 -> "3*", 1,5 -> "1,5*", 0,345 -> "0,345*").
    static QString quantita(double quantita);

    // A sale: [<qty>*]"<description>"<amount>H<n>R. The description is given already cut; a void or
    // return line of the Dravenol printer has none (`conDescrizione` false).
    static QString vendita(double quantita, const QString& descrizione, Valuta prezzo, int indice,
                           bool conDescrizione = true);
    // "0M" and "9M" before a sale command.
    static QString storno() { return QStringLiteral("0M"); }
    static QString reso() { return QStringLiteral("9M"); }
    // <amount>H3M"<description>"@: a discount on the sale just registered.
    static QString scontoArticolo(Valuta importo, const QString& descrizione);
    // =<amount>H4M: a discount on the subtotal.
    static QString scontoSubtotale(Valuta importo);
    // <amount>H<kind>T, and <kind>T for the rest still due.
    static QString pagamento(Valuta importo, int tipoPagamento);
    static QString pagamentoResto(int tipoPagamento);
    // Whether `comando` is a payment, the command a receipt ends with.
    static bool ePagamento(const QString& comando);
    // "<text>"1% and "<text>"2%: the upper and lower line of the customer display.
    static QString rigaDisplay(int numeroRiga, const QString& testo);
};
