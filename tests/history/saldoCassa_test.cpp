/*
 * Checks the cash balance worked out by SaldoCassa and that both panels of ristampa05 show the
 * same figures. Each parameterised case stores a float and a list of rows through CassaPrelievi,
 * reads the totals directly, then clicks through the form and compares its boxes with the same
 * expected numbers. The rows must be stored before either reading. A separate test presses the
 * totals button twice and compares the till's stored row after each press.
 */
#include "db/numeriItaliani.h"
#include "history/cassaPrelievi.h"
#include "history/ristampa05.h"
#include "till/saldoCassa.h"
#include "till/valoriNominati.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The tables below fill this by position, so the field order matters. A row that names no operator
// belongs to operator 1, whose rows are the ones counted.
struct Linea {
    int tipo;
    const char* bflag1;  // null: Null
    double totrig;
    int operatore = 1;
};

struct Caso {
    const char* nome;
    // An invalid QVariant means a Null float, which is a different case from a float of 0.
    QVariant fondocassa;
    std::vector<Linea> linee;
    double contanti, saldoContanti, saldo, saldoc, totaleVendite, apertura;
};

// Float 100; a fiscal receipt paid 50 in cash with 10 change; a withdrawal of 15.
const std::vector<Linea> base = {{tipoRecord::totale, "F", 40},
                                 {tipoRecord::contanti, "F", 50},
                                 {tipoRecord::resto, "F", 10},
                                 {tipoRecord::prelievo, "N", 15}};

// The list is taken by value, so the shared base stays unchanged for the other cases.
std::vector<Linea> con(std::vector<Linea> linee, std::initializer_list<Linea> altre)
{
    linee.insert(linee.end(), altre);
    return linee;
}

class SaldoCassaPrelievi : public ::testing::TestWithParam<Caso> {
protected:
    CassaPrelievi cassa;
};

TEST_P(SaldoCassaPrelievi, UnSoloCalcoloPerIDuePannelli)
{
    const Caso& c = GetParam();
    cassa.fondoCassa(c.fondocassa);
    for (const Linea& l : c.linee)
        cassa.riga(l.tipo, l.bflag1 ? QVariant(QString::fromLatin1(l.bflag1)) : QVariant(), l.totrig, l.operatore);

    const TotaliCassa t = SaldoCassa().leggiTotali(cassa.dati(), 1, 1);
    EXPECT_EQ(t.contanti, Valuta::daDouble(c.contanti));
    EXPECT_EQ(t.saldoContanti(), Valuta::daDouble(c.saldoContanti));
    EXPECT_EQ(t.saldo, Valuta::daDouble(c.saldo));
    // saldoc is a float, so it is compared with a tolerance of a few units in the last place; the
    // Valuta amounts must match exactly.
    EXPECT_FLOAT_EQ(t.saldoc, float(c.saldoc));
    EXPECT_EQ(t.totaleVendite(), Valuta::daDouble(c.totaleVendite));
    EXPECT_EQ(t.apertura, Valuta::daDouble(c.apertura));

    // The withdrawal panel and the Totali panel show the same calculation.
    ristampa05 form;
    form.vedi_Click();
    EXPECT_EQ(form.importow(10)->text(), formattaImporto(c.saldoContanti));
    form.MyButton3_Click();
    EXPECT_EQ(form.casellaTotali(QStringLiteral("saw"))->text(), formattaImporto(c.saldo));
    EXPECT_EQ(form.casellaTotali(QStringLiteral("saldocw"))->text(), formattaImporto(c.saldoc));
    EXPECT_EQ(form.casellaTotali(QStringLiteral("ttw"))->text(), formattaImporto(c.totaleVendite));
    EXPECT_EQ(form.casellaTotali(QStringLiteral("apw"))->text(), formattaImporto(c.apertura));
}

// In base, contanti is 50 - 10 = 40 and saldoContanti 100 + 40 - 15 = 125. A non-fiscal sale of 20
// raises saldo by 20, not 40, although it has both a total and a cash row. A deposit of 30 raises
// saldoContanti and saldo but not saldoc; a card payment raises saldo and the sales but not the
// cash. Rows flagged P, A or Null and those of operator 2 change nothing. With a Null float, the
// stored float row supplies the opening 50.
INSTANTIATE_TEST_SUITE_P(
    Casi, SaldoCassaPrelievi,
    ::testing::Values(
        Caso{"base", 100.0, base, 40, 125, 125, 125, 40, 100},
        Caso{"nonFiscale", 100.0, con(base, {{tipoRecord::totale, "N", 20}, {tipoRecord::contanti, "N", 20}}), 40, 125,
             145, 145, 60, 100},
        Caso{"acconto", 100.0, con(base, {{tipoRecord::acconto, "N", 30}}), 40, 155, 155, 125, 40, 100},
        Caso{"accontoENonFiscale", 100.0, con(base, {{tipoRecord::acconto, "N", 30}, {tipoRecord::totale, "N", 20}}),
             40, 155, 175, 145, 60, 100},
        Caso{"bancomat", 100.0, con(base, {{tipoRecord::bancomat, "F", 30}}), 40, 125, 155, 125, 70, 100},
        Caso{"preContoEAnnullato", 100.0,
             con(base,
                 {{tipoRecord::totale, "P", 99},
                  {tipoRecord::contanti, "A", 99},
                  {tipoRecord::prelievo, "A", 99},
                  {tipoRecord::contanti, nullptr, 99}}),
             40, 125, 125, 125, 40, 100},
        Caso{"altroOperatore", 100.0,
             con(base, {{tipoRecord::contanti, "F", 70, 2}, {tipoRecord::prelievo, "N", 5, 2}}), 40, 125, 125, 125, 40,
             100},
        Caso{"fondoNullConRigaFondo", QVariant(), {{tipoRecord::fondoCassa, "N", 50}}, 0, 50, 50, 50, 0, 50}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST(SaldoCassaTotali, LaSecondaChiamataNonCambiaLaRigaDellaCassa)
{
    CassaPrelievi cassa;
    cassa.fondoCassa(100.0);
    for (const Linea& l : base) cassa.riga(l.tipo, QString::fromLatin1(l.bflag1), l.totrig);
    // Queries afresh at each call. An aggregate without GROUP BY yields one record even from an
    // empty table, and COUNT(*) exposes a second row that the MAX values alone would hide.
    const auto riga = [&] {
        QSqlQuery q = db::esegui(cassa.dati(),
                                 QStringLiteral("SELECT COUNT(*), MAX(saldo), MAX(saldoc), MAX(prelievi) "
                                                "FROM totali WHERE nrcassa = 2"));
        q.next();
        return QVariantList{q.value(0), q.value(1), q.value(2), q.value(3)};
    };
    ristampa05 form;
    form.MyButton3_Click();
    const QVariantList prima = riga();
    EXPECT_EQ(prima, (QVariantList{1, 125.0, 125.0, 15.0}));
    form.MyButton3_Click();
    EXPECT_EQ(riga(), prima);
}

}  // namespace
