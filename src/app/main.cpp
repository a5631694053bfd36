#include "platform/cartellaBase.h"
#include "app/formDisponibili.h"
#include "shell/com02.h"

#include <QApplication>

// The till starts from its start form; the form ends the program when it is unloaded.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vesk"));
    QApplication::setQuitOnLastWindowClosed(false);
    registraFormDisponibili();

    com02 avvio;
    if (!avvio.carica(unitaCorrente(), QCoreApplication::applicationDirPath())) return 1;
    return QApplication::exec();
}
