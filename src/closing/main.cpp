#include "closing/chiusuraGiornata.h"
#include "closing/segnaleChiusura.h"
#include "platform/cartellaBase.h"
#include "platform/driverDitron.h"
#include "platform/registro.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QWidget>

// The daily closing runs without arguments on the till's base folder and ends by itself; the till
// learns the outcome from the exit status only.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("chiusura"));
    avviaRegistro(cartellaBase() + QStringLiteral("vesk.log"));
    usaFrmMsgBox();

    SegnaleChiusura segnale;
    if (!segnale.prendi()) return chiusuraGiaInCorso;

    // The program's form: the whole run takes place while it loads, and it is never shown.
    QWidget finestra;
    finestra.setObjectName(QStringLiteral("main"));
    finestra.setWindowTitle(QStringLiteral("Chiusura fiscale"));

    DriverDitronSeriale ditron;
    return eseguiChiusuraGiornata(cartellaBase(), ditron);
}
