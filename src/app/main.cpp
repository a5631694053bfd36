#include "app/formDisponibili.h"
#include "platform/cartellaBase.h"
#include "shell/com02.h"
#include "widgets/frmMsgBox.h"

#include "control/lumeraApi.h"
#include "platform/registroComponenti.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// The Orvi control ships beside the program; it registers itself the first time, or again when
// the registered library has gone (a moved installation).
void registraControlloOrvi()
{
    if (QFileInfo::exists(libreriaRegistrata(QString::fromLatin1(lumera::progId)))) return;
    const QString libreria = QCoreApplication::applicationDirPath() + QStringLiteral("/liblumera.so");
    QString errore;
    if (!registraComponente(libreria, percorsoRegistroComponenti(), &errore))
        qWarning("vesk: Orvi control not registered: %s", qPrintable(errore));
}

}  // namespace

// The till starts from its start form; the form ends the program when it is unloaded.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vesk"));
    QApplication::setQuitOnLastWindowClosed(false);
    usaFrmMsgBox();
    registraFormDisponibili();
    registraControlloOrvi();

    com02 avvio;
    if (!avvio.carica(unitaCorrente(), QCoreApplication::applicationDirPath())) return 1;
    return QApplication::exec();
}
