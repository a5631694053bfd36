/*
 * Turns sales, discounts, payments, messages and display texts into Ditron command lines, and
 * classifies lines that are already written. Texts pass through racchiudiApici, while amounts and
 * quantities share convertiInCifre and differ only in the mode given. Nothing is kept between
 * calls, so the order in which a document's lines are sent rests with the caller.
 */
#include "printing/codificaDitron.h"

#include "db/numeriItaliani.h"
#include "till/importi.h"
#include "till/testi.h"

namespace {

// Modes of convertiInCifre: the first yields cents, the second the rounded whole number.
constexpr int modoCentesimi = 1;
constexpr int modoIntero = 2;

}  // namespace

QString CodificaDitron::importo(Valuta valore) { return convertiInCifre(valore, modoCentesimi); }

QString CodificaDitron::quantita(double valore) { return convertiInCifre(valore, modoIntero); }

QString CodificaDitron::rigaVendita(const QString& descrizione, Valuta prezzo, int reparto, double quantita)
{
    // The blank after the department stays before ", QTY": the printer is given the line as written.
    QString riga = QStringLiteral("VEND DES=") + racchiudiApici(descrizione) + QStringLiteral(", PREZZO=")
        + importo(prezzo) + QStringLiteral(", REP=") + QString::number(reparto) + QLatin1Char(' ');
    // Exactly one piece leaves the line ending in "REP=3 "; two pieces give "REP=3 , QTY=2". The
    // class name is needed because the parameter hides the method.
    if (quantita != 1) riga += QStringLiteral(", QTY=") + CodificaDitron::quantita(quantita);
    return riga;
}

QString CodificaDitron::rigaVenditaReparto(const QString& descrizione, Valuta prezzo, int reparto, double quantita)
{
    return QStringLiteral("VEND REP=") + QString::number(reparto) + QStringLiteral(", QTY=")
        + CodificaDitron::quantita(quantita) + QStringLiteral(", PREZZO=") + importo(prezzo) + QStringLiteral(", DES=")
        + racchiudiApici(descrizione);
}

QString CodificaDitron::rigaStorno(const QString& descrizione, Valuta prezzo, int reparto, double quantita, bool storno)
{
    // Price and quantity lose their sign in the encoding, so this flag alone tells a void or a
    // return from a sale.
    return rigaVenditaReparto(descrizione, prezzo, reparto, quantita)
        + (storno ? QStringLiteral(", STORNO") : QStringLiteral(", RESO"));
}

QString CodificaDitron::rigaSconto(const QString& descrizione, Valuta valore, bool subtotale)
{
    return QStringLiteral("SCONTO VALORE=") + importo(valore) + QStringLiteral(", DESCR=") + racchiudiApici(descrizione)
        + (subtotale ? QStringLiteral(", SUBT") : QString());
}

QString CodificaDitron::rigaMessaggio(const QString& testo)
{
    return QStringLiteral("PRMSG RIGA=") + racchiudiApici(testo);
}

QString CodificaDitron::rigaChiusura(int tipoPagamento, Valuta valore)
{
    return QStringLiteral("CHIUS T=") + QString::number(tipoPagamento) + QStringLiteral(", IMP=") + importo(valore);
}

QString CodificaDitron::rigaVisore(const QString& testo, const QString& testoImporto)
{
    const QString t = racchiudiApici(testo);
    const QString i = racchiudiApici(testoImporto);
    return QStringLiteral("VIS OPE1=") + t + QStringLiteral(", OPE2=") + i + QStringLiteral(", CLI1=") + t
        + QStringLiteral(", CLI2=") + i;
}

QString CodificaDitron::rigaNonFiscaleTotale(const QString& testo)
{
    return rigaNonFiscale(testo) + QStringLiteral(", OPZ=8");
}

QString CodificaDitron::importoVisore(Valuta valore, int larghezza)
{
    // rightJustified pads but does not cut: an amount longer than `larghezza` comes back whole.
    return formattaImporto(valore).rightJustified(larghezza, QLatin1Char(' '));
}

QString CodificaDitron::rigaNonFiscaleImporto(const QString& testo, const QString& importo, int larghezza)
{
    // With width 32 and an amount of 5 characters, 27 remain; (27 + 9) / 10 keeps 3 blank, so the
    // text gets at most 24.
    const int spazio = larghezza - int(importo.size());
    if (spazio < 0) return rigaNonFiscale(primiCaratteri(importo, larghezza));
    // Control characters go before the cut, though rigaNonFiscale drops them too: counted here and
    // removed later, they would pull the amount left of the width.
    const QString testoMostrato = togliCaratteriControllo(testo).left(spazio - (spazio + 9) / 10);
    return rigaNonFiscale(testoMostrato + ripetiTesto(QStringLiteral(" "), spazio - int(testoMostrato.size()))
                          + importo);
}

bool CodificaDitron::apreDocumento(const QString& riga)
{
    // Collapsing the blanks lets an indented or widely spaced command match. True for each VEND
    // line, voids and returns included, not just the first of a receipt.
    const QString parole = riga.simplified();
    return parole.startsWith(u"VEND ") || parole.startsWith(u"FATTURA ") || parole == u"NOFIS APRI";
}

bool CodificaDitron::chiudeDocumento(const QString& riga)
{
    const QString parole = riga.simplified();
    return parole.startsWith(u"CHIUS ") || parole == u"NOFIS CHIUDI";
}

bool CodificaDitron::rigaDiImporto(const QString& riga)
{
    // Voids and returns need no test of their own, as they also start with VEND.
    const QString parole = riga.simplified();
    return parole.startsWith(u"VEND ") || parole.startsWith(u"SCONTO ") || parole.startsWith(u"CHIUS ");
}
