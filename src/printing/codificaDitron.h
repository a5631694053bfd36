#pragma once

#include "db/valuta.h"
#include "printing/caratteriControllo.h"

#include <QString>

// The one encoder of the Ditron command language. A text value stands between apostrophes and an
// apostrophe inside it is written twice; control characters are dropped, since a CR or LF would
// split the command file's line. Amounts are bare digits of cents and quantities bare digits of the
// whole number, both without sign. Each line is written here exactly as the printer takes it.
// The text functions stay inline: the test print and the closing program quote texts too.
class CodificaDitron {
public:
    // The text with every apostrophe doubled, for a writer that puts the apostrophes itself.
    static QString raddoppiaApici(const QString& testo)
    {
        QString pulito = togliCaratteriControllo(testo);
        pulito.replace(QLatin1Char('\''), QStringLiteral("''"));
        return pulito;
    }

    // A quoted text value: apostrophe, text with its apostrophes doubled, apostrophe.
    static QString racchiudiApici(const QString& testo)
    {
        return QLatin1Char('\'') + raddoppiaApici(testo) + QLatin1Char('\'');
    }

    // A line of a non-fiscal document.
    static QString rigaNonFiscale(const QString& testo)
    {
        return QStringLiteral("NOFIS RIGA=") + racchiudiApici(testo);
    }

    // A non-fiscal line of `larghezza` characters: the text cut so that a tenth of the room beside
    // the amount (rounded up) stays blank, blanks, then the amount ending at the width; both counted
    // before the apostrophes are doubled. Too narrow for the amount, the line is the amount alone, cut
    // to the width.
    static QString rigaNonFiscaleImporto(const QString& testo, const QString& importo, int larghezza);

    // Cents of the absolute value, bare digits (-2,50 -> "250", 0 -> "000").
    static QString importo(Valuta valore);
    // The absolute value rounded to a whole number, bare digits (-3 -> "3", 0,35 -> "0").
    static QString quantita(double valore);

    // A sale: "VEND DES='..', PREZZO=.., REP=n " and, for other than one piece, ", QTY=..".
    static QString rigaVendita(const QString& descrizione, Valuta prezzo, int reparto, double quantita);
    // A sale with its fields in the invoice's order: "VEND REP=n, QTY=.., PREZZO=.., DES='..'".
    static QString rigaVenditaReparto(const QString& descrizione, Valuta prezzo, int reparto, double quantita);
    // A void (`storno`) or a goods return of a line sold at `prezzo`: the sale in the invoice's order
    // with its flag.
    static QString rigaStorno(const QString& descrizione, Valuta prezzo, int reparto, double quantita, bool storno);
    // A discount: on the last line, or on the subtotal (`subtotale`).
    static QString rigaSconto(const QString& descrizione, Valuta valore, bool subtotale);
    // A free text line inside the fiscal receipt.
    static QString rigaMessaggio(const QString& testo);
    // A payment closing the receipt: T is 1 contanti, 2 bancomat, 3 credit card, 4 tickets.
    static QString rigaChiusura(int tipoPagamento, Valuta valore);
    // The customer display: the same text and amount for the operator and the customer.
    static QString rigaVisore(const QString& testo, const QString& testoImporto);
    // A total line of a non-fiscal document, printed large.
    static QString rigaNonFiscaleTotale(const QString& testo);

    // A display amount: "#,###,##0.00" with blanks on the left up to `larghezza`.
    static QString importoVisore(Valuta valore, int larghezza);

    // Whether the line opens a document on the printer: a receipt's sale line, an invoice, a non-fiscal
    // text. The reset, clear and key lines that come before them open nothing.
    static bool apreDocumento(const QString& riga);
    // Whether the line may end the document open on the printer: a payment of a receipt or an invoice,
    // the end of a non-fiscal text.
    static bool chiudeDocumento(const QString& riga);
    // Whether the line changes what a receipt or an invoice adds up to: a sale, void or return, a
    // discount, a payment.
    static bool rigaDiImporto(const QString& riga);
};
