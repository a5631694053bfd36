#include "app/formDisponibili.h"
#include "platform/cartellaBase.h"
#include "platform/registro.h"
#include "shell/com02.h"
#include "widgets/frmMsgBox.h"

#include "control/lumeraApi.h"
#include "platform/registroComponenti.h"

#include <QApplication>

namespace {

// The Orvi control ships beside the program; it registers itself the first time, or again when
// the registered library has gone (a moved installation) or is not the control at all.
void registraControlloOrvi()
{
    const QString libreria = QCoreApplication::applicationDirPath() + QStringLiteral("/liblumera.so");
    QString errore;
    if (!assicuraRegistrazione(QString::fromLatin1(lumera::progId), libreria, percorsoRegistroComponenti(), &errore))
        qCWarning(logShell).noquote() << "Orvi control not registered:" << errore;
}

}  // namespace

// The till starts from its start form; the form ends the program when it is unloaded.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vesk"));
    QApplication::setQuitOnLastWindowClosed(false);
    // From the first message on; a base folder not made yet is made by the start form.
    avviaRegistro(cartellaBase() + QStringLiteral("vesk.log"));
    usaFrmMsgBox();
    registraFormDisponibili();
    registraControlloOrvi();

    com02 avvio;
    if (!avvio.carica(unitaCorrente(), QCoreApplication::applicationDirPath())) return 1;
    return QApplication::exec();
}
