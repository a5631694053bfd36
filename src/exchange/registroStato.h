#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QStringList>

class QProgressBar;

// The status log of the exchange forms (`txtStatus`): locked, one line per message, "hh:mm:ss: "
// before it, the newest line in view. A run writes many lines: they are shown at most every 100 ms,
// and at once when `mostra` is asked for; the box keeps the last 10,000 lines.
class RegistroStato : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit RegistroStato(QWidget* parent = nullptr);

    void scriviStato(const QString& messaggio);
    // Shows the lines still held back and repaints now.
    void mostra();
    // The progress of a long step (a transfer, a file being applied): the lines held back and `barra`
    // at `valore` are repainted at most every 100 ms, and always for the `ultimo` step.
    void avanza(QProgressBar* barra = nullptr, int valore = 0, bool ultimo = false);

private:
    QStringList inAttesa_;
    QElapsedTimer ultimoDisegno_;
};
