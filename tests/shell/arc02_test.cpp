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

TEST(arc02, ArchiviaDalFormEPoiEsceDalProgramma)
{
    BaseTemporanea base;
    for (const int anno : {2009, 2009, 2010, 2011, 2024, 2025})
        db::esegui(base.dati(), QStringLiteral("INSERT INTO venmo (bannoc, bnumer, bns) VALUES (?, 1, 1)"), {anno});
    StatoCondiviso& stato = statoCondiviso();
    impostaPercorsi(stato, base.unita(), base.unita());
    MenuFinto menu, menuA, com02;
    FormShell& finestre = formShell();
    finestre.formMain = &menu;
    finestre.formMainA = &menuA;
    finestre.formCom02 = &com02;
    const OrologioFisso adesso(QDateTime(QDate(2025, 3, 5), QTime(9, 7)));
    const ImpostazioneOrologio orologioFisso(adesso);
    QStringList mostrati;
    const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
        mostrati << richiesta.prompt;
        return 1;
    });

    QPointer<arc02> form = new arc02;
    EXPECT_TRUE(QDir(base.cartella() + QStringLiteral("/bkp")).exists());
    EXPECT_EQ(QDir::fromNativeSeparators(form->nuovow()->text()),
              base.cartella() + QStringLiteral("/bkp/Dati202503050907"));
    ASSERT_EQ(form->nrcassaw()->count(), 4);
    EXPECT_EQ(form->nrcassaw()->itemText(0), QStringLiteral("2009"));
    EXPECT_EQ(form->nrcassaw()->itemText(3), QStringLiteral("2024"));
    EXPECT_TRUE(form->txtStatus()->toPlainText().endsWith(u": Pronto per eseguire la copia degli archivi"));

    form->nrcassaw()->setCurrentIndex(1);  // 2010
    form->Command1()->click();

    EXPECT_TRUE(menu.chiuso);
    EXPECT_TRUE(menuA.chiuso);
    EXPECT_FALSE(com02.chiuso);
    EXPECT_EQ(form->cntw()->text(), QStringLiteral("3"));
    EXPECT_FALSE(form->Command1()->isEnabled());
    EXPECT_TRUE(mostrati.isEmpty());
    EXPECT_TRUE(form->txtStatus()->toPlainText().endsWith(u": ==== ELABORAZIONE TERMINATA  ===="));
    EXPECT_TRUE(QFile::exists(base.cartella() + QStringLiteral("/bkp/Dati202503050907.MDB")));
    QSqlQuery rimasti = db::esegui(base.dati(), QStringLiteral("SELECT count(*) FROM venmo"));
    ASSERT_TRUE(rimasti.next());
    EXPECT_EQ(rimasti.value(0).toInt(), 3);

    form->Command2()->click();
    EXPECT_TRUE(com02.chiuso);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    finestre.formMain = finestre.formMainA = finestre.formCom02 = nullptr;
}

}  // namespace
