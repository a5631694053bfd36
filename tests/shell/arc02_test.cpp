#include "db/database.h"
#include "platform/orologio.h"
#include "shell/arc02.h"
#include "support/baseTemporanea.h"
#include "till/percorsi.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"
#include "widgets/pulsanteTouch.h"

#include "shell/formShell.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// A menu that notes its unload.
class MenuFinto : public QWidget {
public:
    bool chiuso = false;

protected:
    void closeEvent(QCloseEvent* evento) override
    {
        chiuso = true;
        QWidget::closeEvent(evento);
    }
};

// The archive form over a fresh base at 5 March 2025 09:07, with the menus and the start form
// standing in as windows that note their unload.
class FormArchivio : public ::testing::Test {
protected:
    void SetUp() override
    {
        impostaPercorsi(statoCondiviso(), base.unita(), base.unita());
        finestre.formMain = &menu;
        finestre.formMainA = &menuA;
        finestre.formCom02 = &com02;
    }

    void TearDown() override
    {
        // The form goes before the window pointers are cleared and before the base and the clock
        // are destroyed. If it has already deleted itself, the QPointer is null and the delete
        // does nothing.
        delete form.data();
        finestre.formMain = finestre.formMainA = finestre.formCom02 = nullptr;
    }

    // Only the year varies. A repeated year gives another row, but the form's list shows that year
    // once.
    void inserisciAnni(std::initializer_list<int> anni)
    {
        for (const int anno : anni)
            db::esegui(base.dati(), QStringLiteral("INSERT INTO venmo (bannoc, bnumer, bns) VALUES (?, 1, 1)"), {anno});
    }

    int righeVenmo()
    {
        QSqlQuery rimasti = db::esegui(base.dati(), QStringLiteral("SELECT count(*) FROM venmo"));
        // -1 marks a query without a row, so it cannot pass for an empty table.
        return rimasti.next() ? rimasti.value(0).toInt() : -1;
    }

    static void eliminaChiusi() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declaration order matters: the clock comes before the setting that takes it, and the message
    // list before the handler that writes to it. Destruction runs the other way round.
    BaseTemporanea base;
    MenuFinto menu, menuA, com02;
    FormShell& finestre = formShell();
    const OrologioFisso adesso{QDateTime(QDate(2025, 3, 5), QTime(9, 7))};
    const ImpostazioneOrologio orologioFisso{adesso};
    QStringList mostrati;
    const SostituzioneMsgBox risposte{[this](const RichiestaMsgBox& richiesta) {
        mostrati << richiesta.prompt;
        return 1;
    }};
    QPointer<arc02> form;
};

TEST_F(FormArchivio, ArchiviaDalFormEPoiEsceDalProgramma)
{
    inserisciAnni({2009, 2009, 2010, 2011, 2024, 2025});
    form = new arc02;
    EXPECT_TRUE(QDir(base.cartella() + QStringLiteral("/bkp")).exists());
    // The name carries the clock's date and time to the minute: 5 March 2025 09:07 becomes
    // 202503050907. The .MDB ending appears only on the file.
    EXPECT_EQ(QDir::fromNativeSeparators(form->nuovow()->text()),
              base.cartella() + QStringLiteral("/bkp/Dati202503050907"));
    ASSERT_EQ(form->nrcassaw()->count(), 4);
    EXPECT_EQ(form->nrcassaw()->itemText(0), QStringLiteral("2009"));
    EXPECT_EQ(form->nrcassaw()->itemText(3), QStringLiteral("2024"));
    EXPECT_TRUE(form->txtStatus()->toPlainText().endsWith(u": Pronto per eseguire la copia degli archivi"));

    // The chosen year and those before it are removed: 2009 twice and 2010 once make the counter
    // 3, and three of the six rows stay.
    form->nrcassaw()->setCurrentIndex(1);  // 2010
    form->Command1()->click();

    EXPECT_TRUE(menu.chiuso);
    EXPECT_TRUE(menuA.chiuso);
    // A run closes the two menus but not the start form, which closes on the way out.
    EXPECT_FALSE(com02.chiuso);
    EXPECT_EQ(form->cntw()->text(), QStringLiteral("3"));
    EXPECT_FALSE(form->Command1()->isEnabled());
    EXPECT_TRUE(mostrati.isEmpty());
    EXPECT_TRUE(form->txtStatus()->toPlainText().endsWith(u": ==== ELABORAZIONE TERMINATA  ===="));
    EXPECT_TRUE(QFile::exists(base.cartella() + QStringLiteral("/bkp/Dati202503050907.MDB")));
    EXPECT_EQ(righeVenmo(), 3);

    form->Command2()->click();
    EXPECT_TRUE(com02.chiuso);
    eliminaChiusi();
    EXPECT_TRUE(form.isNull());
}

// With no old year left the copy is still made and nothing is deleted.
TEST_F(FormArchivio, SenzaAnniFaComunqueLaCopia)
{
    inserisciAnni({2025});
    form = new arc02;
    ASSERT_EQ(form->nrcassaw()->count(), 0);
    form->Command1()->click();

    EXPECT_TRUE(mostrati.isEmpty());
    EXPECT_TRUE(QFile::exists(base.cartella() + QStringLiteral("/bkp/Dati202503050907.MDB")));
    EXPECT_TRUE(form->txtStatus()->toPlainText().endsWith(
        u": ==== NON CI SONO MOVIMENTI DA ELIMINARE PER QUESTA SELEZIONE ===="));
    EXPECT_EQ(form->cntw()->text(), QStringLiteral("0"));
    EXPECT_EQ(righeVenmo(), 1);
}

// The title-bar close goes the way of USCITA: before a run it leaves the program alone, after a run
// it ends it, as no window is left to come back to.
TEST_F(FormArchivio, ChiusuraDellaFinestraComeUscita)
{
    inserisciAnni({2009});
    form = new arc02;
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(com02.chiuso);
    EXPECT_FALSE(menu.chiuso);
    // The first form's pending deletion is carried out before the pointer is given the next form.
    eliminaChiusi();

    form = new arc02;
    form->Command1()->click();
    EXPECT_EQ(righeVenmo(), 0);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(com02.chiuso);
    eliminaChiusi();
    EXPECT_TRUE(form.isNull());
}

}  // namespace
