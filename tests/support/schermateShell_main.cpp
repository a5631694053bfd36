// Renders the start form, the main menu and the administration menu of a new till to PNG files in
// the folder given as argument, at their designed sizes, so that their layout can be looked at.

#include "shell/com02.h"
#include "shell/formShell.h"
#include "shell/main.h"
#include "shell/mainA.h"
#include "support/baseTemporanea.h"
#include "support/salvaSchermata.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: schermateShell <output folder>\n";
        return 2;
    }
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(cartella);

    BaseTemporanea base;
    SostituzioneMsgBox risposte([](const RichiestaMsgBox& richiesta) {
        QTextStream(stderr) << "message: " << richiesta.prompt << "\n";
        return 1;
    });

    com02 avvio;
    if (!avvio.carica(base.unita(), QCoreApplication::applicationDirPath())) return 1;
    avvio.DBCombo1()->setCurrentIndex(avvio.DBCombo1()->findData(1));
    bool ok = salvaSchermata(&avvio, cartella, QStringLiteral("com02"));

    avvio.passw()->setText(passwordMasterIniziale());
    avvio.login();
    auto* menu = qobject_cast<frmMain*>(formShell().formMain.data());
    if (!menu) return 1;
    ok = salvaSchermata(menu, cartella, QStringLiteral("main")) && ok;

    menu->apriArchivi();
    auto* amministrazione = formShell().formMainA.data();
    if (!amministrazione) return 1;
    ok = salvaSchermata(amministrazione, cartella, QStringLiteral("mainA")) && ok;
    return ok ? 0 : 1;
}
