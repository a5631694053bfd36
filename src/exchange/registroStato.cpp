/*
 * Queues status lines and draws them in batches. `scriviStato` stamps a line and queues it,
 * `avanza` decides whether a drawing is due, and `mostra` empties the queue and restarts the
 * timer, so a drawing asked for directly also opens a new pause.
 */
#include "exchange/registroStato.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QTime>

RegistroStato::RegistroStato(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setMaximumBlockCount(10000);
    setObjectName(QStringLiteral("txtStatus"));
}

void RegistroStato::scriviStato(const QString& messaggio)
{
    inAttesa_.append(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(": ") + messaggio);
    avanza();
}

void RegistroStato::avanza(QProgressBar* barra, int valore, bool ultimo)
{
    // The timer is invalid until the first drawing, so the first message shows at once. Lines held
    // back wait for a later call.
    if (!ultimo && ultimoDisegno_.isValid() && ultimoDisegno_.elapsed() < 100) return;
    if (barra) {
        barra->setValue(valore);
        barra->repaint();
    }
    mostra();
}

void RegistroStato::mostra()
{
    if (!inAttesa_.isEmpty()) {
        appendPlainText(inAttesa_.join(QLatin1Char('\n')));
        inAttesa_.clear();
    }
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    // Paints at once, without waiting for the event loop, which a long step may keep from running.
    repaint();
    ultimoDisegno_.restart();
}
