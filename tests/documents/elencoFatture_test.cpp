/*
 * Checks the invoice list in two ways: as a query loaded into a paged model, and as a form driven
 * by clicks. SetUp inserts five invoices, and the clock is fixed on the day of three of them. Two
 * tests run queryElencoFatture into models of their own to check order, totals and scrolling. The
 * last opens the form by its key, changes the filters and touches rows. The opener registered in
 * SetUp records what a row hands over instead of building an editor, and TearDown takes the
 * registrations out again.
 */
#include "db/database.h"
#include "documents/aperturaEditorFattura.h"
#include "documents/elencoFatture.h"
#include "documents/ristampa03.h"
#include "platform/orologio.h"
#include "shell/formNonDisponibili.h"
#include "shell/formShell.h"
#include "support/cassaDiProva.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Number, year and type passed to the editor's opener. The defaulted equality lets a whole vector
// of openings be compared in one expectation.
struct Aperta {
    int numero;
    int anno;
    QString codtipdoc;
    bool operator==(const Aperta&) const = default;
};

// Invoices of two operators over three days, numbers repeated across years and document types, with
// today on 5 March 2025 and MARIA logged in.
class ElencoFatture : public ::testing::Test {
protected:
    void SetUp() override
    {
        StatoCondiviso& stato = cassa.stato();
        stato.codOperatore = 1;
        // Padded with blanks to 30 characters, yet the form test expects the operator box to show
        // the plain name.
        stato.nomeOperatore = QStringLiteral("MARIA").leftJustified(30);
        db::esegui(dati(),
                   QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso) VALUES (1, 'MARIA'), "
                                  "(2, 'LUCA')"));
        fattura(3, 2025, "FA", "2025-03-05 00:00:00", 1, 10);
        fattura(5, 2025, "FA", "2025-03-05 00:00:00", 1, 20);
        fattura(4, 2025, "NC", "2025-03-05 00:00:00", 2, 30);
        fattura(9, 2025, "FA", "2025-03-04 00:00:00", 1, 40.5);
        fattura(1, 2024, "FA", "2024-12-31 00:00:00", 2, 50, 2);
        // The lambda writes into this fixture's vector and returns null, so no window is made and
        // only the values handed over are tested.
        registraEditorFattura([this](QWidget*, int numero, int anno, const QString& codtipdoc,
                                     const QString&) -> QWidget* {
            aperte.push_back({numero, anno, codtipdoc});
            return nullptr;
        });
    }

    void TearDown() override
    {
        // The registered lambda holds a pointer to this fixture, so it must be replaced before the
        // fixture is destroyed.
        registraEditorFattura({});
        formShell().aperturaForm.erase(FormCassa::ristampa03);
        // The form test leaves its window open. The loop runs over a returned list of pointers, so
        // deleting a window does not disturb it.
        for (QWidget* finestra : QApplication::topLevelWidgets())
            if (qobject_cast<ristampa03*>(finestra)) delete finestra;
    }

    QSqlDatabase dati() const { return cassa.dati(); }

    // Inserts an invoice head alone, with no rows. Hour and customer are the same for all, so they
    // cannot decide the order.
    void fattura(int numero, int anno, const char* tipo, const char* data, int commesso, double totale,
                 int codutente = 1)
    {
        db::esegui(dati(),
                   QStringLiteral("INSERT INTO fatte (codutente, anno, numero, codtipdoc, dataor, ora, commesso, "
                                  "dsccliente, totale) VALUES (?, ?, ?, ?, ?, '10:00', ?, 'ROSSI', ?)"),
                   {codutente, anno, numero, QLatin1String(tipo), QLatin1String(data), commesso, totale});
    }

    // Reads the loaded page, not the whole result: with 4 rows per page and 13 records it returns
    // 4 numbers.
    static QList<int> numeri(const ModelloElenco& modello)
    {
        QList<int> n;
        for (int r = 0; r < modello.rowCount(); ++r) n << modello.valore(r, colonnaFatture::numero).toInt();
        return n;
    }

    // The click goes to the viewport, which receives a table view's mouse events.
    static void tocca(ristampa03& elenco, int riga)
    {
        QTableView* griglia = elenco.flex1();
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                          griglia->visualRect(griglia->model()->index(riga, 1)).center());
    }

    CassaDiProva cassa;
    // The clock is declared before the setting that uses it: members are destroyed in reverse
    // order, so the setting goes first.
    OrologioFisso orologioFisso{QDateTime(QDate(2025, 3, 5), QTime(18, 0))};
    ImpostazioneOrologio impostazioneOrologio{orologioFisso};
    std::vector<Aperta> aperte;
};

TEST_F(ElencoFatture, OrdineTotaliEFiltri)
{
    // All five totals give 10 + 20 + 30 + 40,50 + 50 = 150,50, and 15050 cents over 5 rows average
    // 3010. Number 9 follows 3 because its day is earlier.
    const struct {
        const char* nome;
        FiltroFatture filtro;
        QList<int> numeri;
        Valuta importo;
        Valuta medio;
    } casi[] = {
        {"every invoice, newest day and highest number first",
         {},
         {5, 4, 3, 9, 1},
         Valuta::daCentesimi(15050),
         Valuta::daCentesimi(3010)},
        {"one operator", {1, {}}, {5, 3, 9}, Valuta::daCentesimi(7050), Valuta::daCentesimi(2350)},
        {"one operator and one day", {1, QDate(2025, 3, 5)}, {5, 3}, Valuta::daUnita(30), Valuta::daUnita(15)},
        {"one row: the average is the total", {2, QDate(2024, 12, 31)}, {1}, Valuta::daUnita(50), Valuta::daUnita(50)},
        {"nothing", {3, {}}, {}, {}, {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ModelloElenco modello;
        // Ten rows per page hold all five invoices, so the page is the entire result.
        modello.impostaRighePerPagina(10);
        modello.esegui(dati(), queryElencoFatture(caso.filtro));
        EXPECT_EQ(numeri(modello), caso.numeri);
        const TotaliElencoFatture totali = totaliFatture(modello);
        EXPECT_EQ(totali.numero, caso.numeri.size());
        EXPECT_EQ(totali.importo, caso.importo);
        EXPECT_EQ(totali.medio, caso.medio);
    }
}

TEST_F(ElencoFatture, ScorrimentoAvantiEIndietro)
{
    // Equal numbers on one day (other tills and types) each keep their place while the page moves.
    for (int i = 0; i < 8; ++i) fattura(20 + i % 3, 2025, i < 4 ? "FA" : "NC", "2025-03-06 00:00:00", 1, i, 3 + i);
    // The loop gives 20, 21, 22, 20, 21, 22, 20, 21: two 22s, three 21s and three 20s. With the
    // five of SetUp that makes 13 records.
    ModelloElenco modello;
    modello.impostaRighePerPagina(4);
    modello.esegui(dati(), queryElencoFatture({}));
    const QList<int> prima = numeri(modello);
    EXPECT_EQ(prima, (QList<int>{22, 22, 21, 21}));
    EXPECT_FALSE(modello.scorriSu());
    QList<int> visti = prima;
    int giu = 0;
    while (modello.scorriGiu()) {
        // A step down moves the page by one record, so only its last row is new.
        visti << numeri(modello).last();
        ++giu;
    }
    EXPECT_EQ(giu, 13 - 4);
    EXPECT_EQ(visti, (QList<int>{22, 22, 21, 21, 21, 20, 20, 20, 5, 4, 3, 9, 1}));
    for (int i = 0; i < giu; ++i) EXPECT_TRUE(modello.scorriSu());
    EXPECT_EQ(numeri(modello), prima);
    EXPECT_FALSE(modello.scorriSu());
}

TEST_F(ElencoFatture, FormDaAperturaARigaToccata)
{
    registraForm(FormCassa::ristampa03, [](QWidget* proprietario) { ristampa03::apri(proprietario); });
    apriForm(FormCassa::ristampa03, nullptr);
    ristampa03* elenco = nullptr;
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (auto* trovato = qobject_cast<ristampa03*>(finestra); trovato && trovato->isVisible()) elenco = trovato;
    ASSERT_NE(elenco, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(elenco));

    // The logged operator's invoices of today.
    EXPECT_EQ(elenco->oper()->currentText(), QStringLiteral("MARIA"));
    EXPECT_EQ(elenco->Text1()->text(), QStringLiteral("05/03/2025"));
    // On 5 March MARIA has 3 and 5, of 10 and 20: 30,00 in all and 15,00 on average. Number 4 is
    // LUCA's.
    EXPECT_EQ(numeri(elenco->modello()), (QList<int>{5, 3}));
    EXPECT_EQ(elenco->nrtotw()->text(), QStringLiteral("2"));
    EXPECT_EQ(elenco->imptotw()->text(), QStringLiteral("30,00"));
    EXPECT_EQ(elenco->impmedw()->text(), QStringLiteral("15,00"));

    // VEDI before any touch says so.
    elenco->vediw()->click();
    EXPECT_EQ(cassa.messaggi.testi(),
              QStringList{QStringLiteral("ATTENZIONE!!! Selezionare la Fattura desiderata...")});

    // An emptied day box lists every day; a day that is not a date yet changes nothing.
    elenco->Text1()->setText(QString());
    EXPECT_EQ(numeri(elenco->modello()), (QList<int>{5, 3, 9}));
    elenco->Text1()->setText(QStringLiteral("04/03"));
    EXPECT_EQ(numeri(elenco->modello()), (QList<int>{5, 3, 9}));
    elenco->Text1()->setText(QStringLiteral("04/03/2025"));
    EXPECT_EQ(numeri(elenco->modello()), (QList<int>{9}));
    // The day box still holds 4 March, when LUCA has no invoice.
    elenco->oper()->setCurrentIndex(elenco->oper()->findText(QStringLiteral("LUCA")));
    EXPECT_TRUE(numeri(elenco->modello()).isEmpty());
    EXPECT_EQ(elenco->impmedw()->text(), QStringLiteral("0,00"));
    elenco->Text1()->setText(QString());
    EXPECT_EQ(numeri(elenco->modello()), (QList<int>{4, 1}));

    // A touched row hands its own number, year and type over; VEDI the same row again.
    tocca(*elenco, 1);
    elenco->vediw()->click();
    // LUCA's list is 4 and 1, so row 1 is the invoice of 2024: the year must come from the row,
    // not from the clock.
    const Aperta anno2024{1, 2024, QStringLiteral("FA")};
    EXPECT_EQ(aperte, (std::vector<Aperta>{anno2024, anno2024}));
    tocca(*elenco, 0);
    EXPECT_EQ(aperte.back(), (Aperta{4, 2025, QStringLiteral("NC")}));

    // With no editor yet the operator is told.
    registraEditorFattura({});
    tocca(*elenco, 0);
    EXPECT_EQ(cassa.messaggi.testi().last(), QStringLiteral("Funzione non ancora disponibile."));

    QSignalSpy scaricato(elenco, &ristampa03::scaricato);
    elenco->esci()->click();
    EXPECT_EQ(scaricato.count(), 1);
}

}  // namespace
