/*
 * Builds the pieces common to both menus and places their windows. `creaAreaPulsanti` returns the
 * coloured container that `creaPulsanteMenu` then takes as parent, so Qt deletes the buttons with
 * the area and the area with its menu. The two window helpers keep no state and act only on the
 * widget passed in.
 */
#include "shell/menuComuni.h"

#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
constexpr quint32 coloreSfondoPulsanti = 16772045;
}

QWidget* creaAreaPulsanti(QWidget* menu, const QRect& posto)
{
    auto* area = new QWidget(menu);
    area->setObjectName(QStringLiteral("areaPulsanti"));
    area->setGeometry(posto);
    // A child widget paints its palette's Window colour only with auto-fill on.
    area->setAutoFillBackground(true);
    QPalette tavolozza = area->palette();
    tavolozza.setColor(QPalette::Window, coloreVb(coloreSfondoPulsanti));
    area->setPalette(tavolozza);
    return area;
}

PulsanteTouch* creaPulsanteMenu(QWidget* area, const char* nome, const char* caption, int puntiCarattere,
                                const QRect& postoTwips)
{
    auto* pulsante = new PulsanteTouch(QString::fromUtf8(caption), area);
    pulsante->setObjectName(QString::fromLatin1(nome));
    QFont carattere(QStringLiteral("Consolas"), puntiCarattere);
    carattere.setBold(true);
    pulsante->setFont(carattere);
    pulsante->setGeometry(rettangoloDaTwips(postoTwips.x(), postoTwips.y(), postoTwips.width(), postoTwips.height()));
    return pulsante;
}

void centraSulloSchermo(QWidget* finestra)
{
    const QScreen* schermo = QGuiApplication::primaryScreen();
    if (!schermo) return;
    // frameGeometry and move both count the window frame, so the centred corner is passed on
    // unchanged.
    QRect posto = finestra->frameGeometry();
    posto.moveCenter(schermo->availableGeometry().center());
    finestra->move(posto.topLeft());
}

void mostraDavanti(QWidget* finestra)
{
    // A minimised window is shown again as it was before (maximised, full screen or normal).
    if (finestra->isMinimized()) finestra->setWindowState(finestra->windowState() & ~Qt::WindowMinimized);
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}
