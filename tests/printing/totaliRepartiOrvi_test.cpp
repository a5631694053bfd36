/*
 * Drives two department reports through a simulated device and compares the commands it received,
 * in order. The first report takes its figures from the `reparti` table, which each test fills
 * after `SetUp` has emptied it. The second asks the device for each department with `d/<code>/`,
 * prints what the queued reply holds and adds up the takings. The last test checks the reading of
 * such a reply on plain strings, without a device.
 */
#include "db/database.h"
#include "printing/controlloOrvi.h"
#include "printing/totaliRepartiOrvi.h"
#include "support/orviSuPty.h"

#include <gtest/gtest.h>

#include <memory>

// Readable texts in the failure reports.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

// The till's departments in front of the device simulator.
class RepartiOrvi : public OrviSuPty {
protected:
    void SetUp() override
    {
        OrviSuPty::SetUp();
        // A skip or fatal failure in the base `SetUp` returns only from that function, so it is
        // checked again here before the base is used.
        if (IsSkipped() || HasFatalFailure()) return;
        db::esegui(base.dati(), QStringLiteral("DELETE FROM reparti"));
    }

    // The `QVariant` parameters let a test store Null; the VAT code is text so that `04` keeps its
    // zero.
    void reparto(int codice, const QVariant& descrizione, const QString& iva, const QVariant& incasso,
                 const QVariant& quantita) const
    {
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO reparti (reparto, descrizione, iva, incasso, \"quantità\") "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {codice, descrizione, iva, incasso, quantita});
    }

    static SimulatoreOrvi::RispostaComando risposta(const QByteArray& dati, const QByteArray& errore = "00")
    {
        SimulatoreOrvi::RispostaComando r;
        r.errore = errore;
        r.dati = dati;
        return r;
    }

};

// One block per department with takings, in code order, on the link the till is set to.
TEST_F(RepartiOrvi, StampaTotaliReparti)
{
    // Rows go in out of order to show that the report sorts by code. This description is trimmed,
    // cut to 32 characters and only then loses its slash, which would end a field of the command:
    // 31 characters are printed.
    reparto(4, QStringLiteral("  BEVANDE/ALCOLICI E SUCCHI DI FRUTTA  "), QStringLiteral("22"), 1234.5, 1500);
    reparto(1, QStringLiteral("ALIMENTARI"), QStringLiteral("04"), 12.5, 3);
    // Takings of 0 leave the department out even with 7 articles, and so do Null takings in
    // department 3. Department 5 with -2 is printed, so the test is for non-zero and not for
    // positive.
    reparto(2, QStringLiteral("PANE"), QStringLiteral("04"), 0, 7);
    reparto(3, QVariant(), QStringLiteral("10"), QVariant(), QVariant());
    reparto(5, QVariant(), QStringLiteral("10"), -2, QVariant());

    EXPECT_TRUE(stampaTotaliORVIzir(configurazione));

    const QStringList attesi{
        QStringLiteral("7/1/1/    STAMPA TOTALI REPARTI/"),
        QStringLiteral("w/1/1/"),
        QStringLiteral("7/1/1/ALIMENTARI/"),
        QStringLiteral("7/1/1/CODICE REPARTO: 1 - IVA: 04/"),
        QStringLiteral("7/1/1/INCASSO: 12,50/"),
        QStringLiteral("7/1/1/ARTICOLI: 3/"),
        QStringLiteral("w/1/1/"),
        QStringLiteral("7/1/1/BEVANDEALCOLICI E SUCCHI DI FRU/"),
        QStringLiteral("7/1/1/CODICE REPARTO: 4 - IVA: 22/"),
        QStringLiteral("7/1/1/INCASSO: 1.234,50/"),
        QStringLiteral("7/1/1/ARTICOLI: 1.500/"),
        QStringLiteral("w/1/1/"),
        QStringLiteral("7/1/1/"),
        QStringLiteral("7/1/1/CODICE REPARTO: 5 - IVA: 10/"),
        QStringLiteral("7/1/1/INCASSO: -2,00/"),
        QStringLiteral("7/1/1/ARTICOLI:/"),  // a Null quantity prints empty
        QStringLiteral("w/1/1/"),
        QStringLiteral("m/"),
    };
    EXPECT_EQ(dispositivo.comandi(), attesi);
}

// The device's figures: its text and cents as given, the sum in the till's format; a refused, short
// or non-numeric reply counts as a department that does not exist.
TEST_F(RepartiOrvi, ControlloReparti)
{
    ControlloOrvi orvi;
    const auto stampa = SimulatoreOrvi::RispostaComando{};
    // One reply is used up per command, so each query's reply is followed by one for the line
    // printed after it. A further command between them would shift every later reply.
    for (const auto& r :
         {risposta("ALIMENTARI/0/0/0/0/0/1250/"), stampa, risposta("", "08"), stampa, risposta("CORTO/1/2/"), stampa,
          risposta("NUMERO/0/0/0/0/0/mille/"), stampa, risposta("BEVANDE/0/0/0/0/0/99")})
        dispositivo.accodaComando(r);

    stampaControlloReparti(orvi, configurazione, {1, 2, 3, 4, 10});

    // Only the two readable replies count towards the total: 1250 + 99 = 1349 cents, printed as
    // 13,49. The single figures stay in cents, as the device gave them.
    const QStringList attesi{
        QStringLiteral("d/1/"),
        QStringLiteral("7/1/1/ALIMENTARI: 1250/"),
        QStringLiteral("d/2/"),
        QStringLiteral("7/1/1/ Reparto non esiste 2/"),
        QStringLiteral("d/3/"),
        QStringLiteral("7/1/1/ Reparto non esiste 3/"),
        QStringLiteral("d/4/"),
        QStringLiteral("7/1/1/ Reparto non esiste 4/"),
        QStringLiteral("d/10/"),
        QStringLiteral("7/1/1/BEVANDE: 99/"),
        QStringLiteral("7/1/1/TOT.INCASSO : 13,49/"),
        QStringLiteral("m/"),
    };
    EXPECT_EQ(dispositivo.comandi(), attesi);
    EXPECT_FALSE(orvi.aperto());
}

TEST_F(RepartiOrvi, ControlloSenzaReparti)
{
    ControlloOrvi orvi;
    // Without departments the total line and the closing command still go out.
    stampaControlloReparti(orvi, configurazione, {});
    EXPECT_EQ(dispositivo.comandi(), (QStringList{QStringLiteral("7/1/1/TOT.INCASSO : 0,00/"), QStringLiteral("m/")}));
}

TEST(RispostaReparto, Campi)
{
    // Split at the slashes, the text is the fourth field and the takings in cents the tenth; the
    // final slash may be absent. With nine fields, or a tenth that is empty or not a whole number,
    // the entire reply is refused.
    const struct {
        const char* risposta;
        bool letta;
        const char* testo;
        qint64 centesimi;
    } casi[] = {
        {"00/00/00/ALIMENTARI/0/0/0/0/0/1250/", true, "ALIMENTARI", 1250},
        {"00/00/00/ALIMENTARI/0/0/0/0/0/1250", true, "ALIMENTARI", 1250},
        {"00/00/00/A/0/0/0/0/0/-300/", true, "A", -300},
        {"00/00/00/A/0/0/0/0/0", false, "", 0},
        {"00/00/00/A/0/0/0/0/0//", false, "", 0},
        {"00/00/00/A/0/0/0/0/0/12x/", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.risposta);
        const auto dati = leggiRispostaReparto(QString::fromLatin1(caso.risposta));
        ASSERT_EQ(dati.has_value(), caso.letta);
        // A refused reply has no fields to compare, and reading an empty optional is undefined.
        if (!dati) continue;
        EXPECT_EQ(dati->testo, QString::fromLatin1(caso.testo));
        EXPECT_EQ(dati->incasso, Valuta::daCentesimi(caso.centesimi));
    }
}

}  // namespace
