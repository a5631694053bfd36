/*
 * Lays out a copy of an invoice as a list of Orvi print commands, in printing order: shop,
 * heading, sold lines, piece count, VAT and total, recipient, then operator, till and invoice
 * number. Each text line goes through rigaTesto with a style number. The shop, the invoice header
 * and the operator may be missing: dashes replace the VAT number and the operator, while the VAT
 * and total block is left out.
 */
#include "printing/copiaFatturaOrvi.h"

#include "db/numeriItaliani.h"
#include "printing/comandoOrvi.h"
#include "till/testi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int larghezzaRiga = 32;
constexpr int larghezzaDescrizione = 20;

}  // namespace

qint64 pezziCopiaFattura(const QList<CopiaFatturaOrvi::Riga>& righe)
{
    double pezzi = 0;
    // Rounds after each addition, not once at the end, so fractions do not build up: 0,4 three
    // times stays 0. With the default rounding, halves go to the even number: 1,5 and 1,5 give 2,
    // then 3,5 becomes 4.
    for (const CopiaFatturaOrvi::Riga& riga : righe) pezzi = std::nearbyint(pezzi + riga.quantita);
    return static_cast<qint64>(pezzi);
}

QStringList comandiCopiaFattura(const CopiaFatturaOrvi& c)
{
    QStringList comandi = comandiNegozioOrvi(c.negozio, larghezzaRiga);
    const auto riga = [&comandi](int stile, const QString& testo) { comandi << ComandoOrvi::rigaTesto(stile, testo); };
    riga(1, QStringLiteral("    PARTITA IVA ") + (c.negozio ? c.negozio->piva : QString(11, QLatin1Char('-'))));
    riga(1, QString());
    const QString stelle = ripetiTesto(QStringLiteral("*"), c.larghezzaScontrino);
    riga(1, stelle);
    riga(1, QStringLiteral("COPIA CONFORME"));
    riga(1, stelle);
    riga(1, QStringLiteral("- - - - - - - - - - - - - - - - - -"));
    riga(1, QString(28, QLatin1Char(' ')) + QStringLiteral("EURO"));
    for (const CopiaFatturaOrvi::Riga& r : c.righe) {
        // One piece or a fraction below it prints no quantity line.
        if (r.quantita > 1)
            riga(1,
                 QStringLiteral(" ") + testoNumero(r.quantita) + QStringLiteral("  X      ")
                     + formattaImporto(r.prezzo));
        // Cleaned before it is cut and measured: rigaTesto would drop a "/" only after the blanks
        // were counted, and the total would shift left.
        const QString descrizione = ComandoOrvi::pulisci(r.descrizione).left(larghezzaDescrizione);
        const QString totale = formattaImporto(r.totale);
        // A description of 4 characters and a total of 5 leave 23 blanks, so the total ends at
        // column 32 and the VAT text follows beyond it. A total over 12 characters beside a full
        // description gets no blanks.
        const int spazi = std::max(0, larghezzaRiga - int(descrizione.size()) - int(totale.size()));
        riga(1, descrizione + QString(spazi, QLatin1Char(' ')) + totale + QLatin1Char(' ') + r.iva);
    }
    riga(1, QStringLiteral("-- - - - - - - -- - - - - - - --"));
    riga(1, QStringLiteral("NUMERO PEZZI ") + QString::number(pezziCopiaFattura(c.righe)));
    if (c.testata) {
        for (const CopiaFatturaOrvi::Aliquota& a : c.testata->aliquote) {
            // Rates with nothing taxable are skipped.
            if (a.imponibile == Valuta()) continue;
            riga(1,
                 QStringLiteral("IMPONIBILE AL ") + a.codice + QStringLiteral("%     ")
                     + formattaImporto(a.imponibile));
            riga(1, QStringLiteral("I.V.A. AL     ") + a.codice + QStringLiteral("%     ") + formattaImporto(a.iva));
        }
        riga(1, QStringLiteral("TOT.FATTURA   ") + QString(7, QLatin1Char(' ')) + formattaImporto(c.testata->totale));
    }
    riga(3, QStringLiteral("- - - - - - - - - -"));
    riga(1, QStringLiteral("DESTINATARIO:"));
    riga(1, c.destinatario.nome);
    riga(1, c.destinatario.indirizzo);
    riga(1, c.destinatario.cap + QLatin1Char(' ') + c.destinatario.citta);
    riga(1, QStringLiteral("P.IVA ") + c.destinatario.piva);
    // The label's 11 characters and 21 of the name fill the 32 columns.
    riga(1,
         QStringLiteral("OPERATORE: ") + (c.operatore ? c.operatore->trimmed().left(21) : QStringLiteral("--------")));
    riga(1, QStringLiteral("CASSA NUM. ") + QString::number(c.numeroCassa));
    riga(1,
         QStringLiteral("FATTURA NR. ") + QString::number(c.numero) + QStringLiteral(" DEL ")
             + c.data.toString(QStringLiteral("dd-MM-yyyy")));
    riga(3, QStringLiteral("- - - - - - - - -"));
    // Sent without fine, so the line keeps its slash: "m/".
    comandi << ComandoOrvi(u"m").riga();
    return comandi;
}
