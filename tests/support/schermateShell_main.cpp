// Renders the start form, the main menu and the administration menu of a new till to PNG files in
// the folder given as argument, at their designed sizes, so that their layout can be looked at.

#include "shell/com02.h"
#include "shell/formShell.h"
#include "shell/main.h"
#include "shell/mainA.h"
#include "support/baseTemporanea.h"
#include "support/programmaSchermate.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>

int main(int argc, char** argv)
{
    scegliPiattaformaSchermate();
    QApplication app(argc, argv);
    const QString cartella = cartellaSchermate(argc, argv, "schermateShell");
    if (cartella.isEmpty()) return 2;

    BaseTemporanea base;
    const MessaggiSchermate messaggi;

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
