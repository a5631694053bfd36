/*
 * Checks the text commands built for printing customer credits on a Ditron printer, comparing
 * strings only, with no driver or database. The first test covers the two-column line on its own,
 * with text on the left and the amount on the right. The second covers whole documents, the credit
 * statement and the totals list, which share the same opening commands and closing lines.
 */
#include "printing/codificaDitron.h"
#include "printing/stampaCrediti.h"

#include <gtest/gtest.h>

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

}  // namespace

TEST(StampaCrediti0, RigaConImportoADueColonne)
{
    // 26 letters plus 6, one more than the 31 that fit beside the amount at width 40.
    const QString cognome32 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF");
    struct Caso {
        const char* nome;
        QString testo, importo;
        int larghezza;
        QString attesa;
    };
    // In the rows with room for text, text, blanks and amount fill the width exactly: 10 + 25 + 5
    // = 40 for the date. When space runs out the text goes first, then the amount loses its right
    // end.
    const Caso casi[] = {
        {"date and amount, width 40", QStringLiteral("05/03/2024"), QStringLiteral("12,50"), 40,
         QStringLiteral("05/03/2024") + blanks(25) + QStringLiteral("12,50")},
        {"surname of 32 cut to 31", cognome32, QStringLiteral("12,50"), 40,
         cognome32.left(31) + blanks(4) + QStringLiteral("12,50")},
        // Counted before the doubling: the printed line is still 40 characters.
        {"apostrophe doubled", QStringLiteral("D'AMICO"), QStringLiteral("1,00"), 40,
         QStringLiteral("D''AMICO") + blanks(29) + QStringLiteral("1,00")},
        {"no room for text", QStringLiteral("ROSSI"), QStringLiteral("12,50"), 5, QStringLiteral("12,50")},
        {"room below zero: the amount alone, cut", QStringLiteral("ROSSI"), QStringLiteral("1.234,50"), 5,
         QStringLiteral("1.234")},
        {"line break dropped", QStringLiteral("A\nB"), QStringLiteral("1,00"), 12,
         QStringLiteral("AB") + blanks(6) + QStringLiteral("1,00")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The wrapper is added here, so attesa holds only what stands between the quotes, with
        // apostrophes already doubled.
        EXPECT_EQ(CodificaDitron::rigaNonFiscaleImporto(c.testo, c.importo, c.larghezza),
                  QStringLiteral("NOFIS RIGA='") + c.attesa + QLatin1Char('\''));
    }
}

TEST(StampaCrediti0, EstrattoETotaliConClienteASommaZero)
{
    const QString separatore = QStringLiteral("NOFIS RIGA='") + QString(20, QLatin1Char('-')) + QLatin1Char('\'');
    // Operator names are quoted like every text; the padding of the session is dropped.
    const QStringList coda{separatore, QStringLiteral("NOFIS RIGA='OPERATORE: D''ARCO'"),
                           QStringLiteral("NOFIS RIGA='CASSA NUM. 2'"), QStringLiteral("NOFIS CHIUDI"),
                           QStringLiteral("RESPRN")};
    const QString operatore = QStringLiteral("D'ARCO") + blanks(24);
    // The two credits cancel out, yet the statement must still list both movements.
    const QList<CreditoEstratto> aSommaZero{{QDate(2024, 3, 5), Valuta::daCentesimi(1000)},
                                            {QDate(2024, 3, 6), Valuta::daCentesimi(-1000)}};
    EXPECT_EQ(righeEstrattoCrediti(aSommaZero, QStringLiteral("NERI"), 20, operatore, 2),
              QStringList({QStringLiteral("RESPRN"), QStringLiteral("NOFIS APRI"),
                           QStringLiteral("NOFIS RIGA='05/03/2024     10,00'"),
                           QStringLiteral("NOFIS RIGA='06/03/2024    -10,00'")})
                  + coda);
    // With no credits there are no rows, but the document is still opened, signed and closed.
    EXPECT_EQ(righeEstrattoCrediti({}, QString(), 20, operatore, 2),
              QStringList({QStringLiteral("RESPRN"), QStringLiteral("NOFIS APRI")}) + coda);

    QStringList totali = coda;
    // Index 3 puts the total after the till number and before NOFIS CHIUDI.
    totali.insert(3, QStringLiteral("NOFIS RIGA='TOTALE CREDITI: 0'"));
    EXPECT_EQ(righeTotaliCrediti({}, 20, operatore, 2),
              QStringList({QStringLiteral("RESPRN"), QStringLiteral("NOFIS APRI")}) + totali);
    // The total drops its trailing zero (20,5), while the customer's row keeps two decimals
    // (20,50).
    totali[3] = QStringLiteral("NOFIS RIGA='TOTALE CREDITI: 20,5'");
    // NERI has a zero balance and gets no row, unlike in the statement.
    EXPECT_EQ(
        righeTotaliCrediti({{QStringLiteral("NERI"), Valuta()}, {QStringLiteral("BIANCHI"), Valuta::daCentesimi(2050)}},
                           20, operatore, 2),
        QStringList({QStringLiteral("RESPRN"), QStringLiteral("NOFIS APRI"),
                     QStringLiteral("NOFIS RIGA='BIANCHI        20,50'")})
            + totali);
}
