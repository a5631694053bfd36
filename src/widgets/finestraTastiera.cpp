/*
 * Builds a window of touch keys and turns each press into input for the boxes selected for its
 * keyboard type. A subclass places its keys with aggiungiTasto or aggiungiCifre; a click then
 * calls its premiTasto with the key's index, and scriviTasto carries text to the boxes. Plain text
 * is added to what a box holds, while a name in braces goes through inviaTasto as a key press and
 * release. The window's place comes from the state shared through statoTastiere().
 */
#include "widgets/finestraTastiera.h"

#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/statoTastiere.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <optional>

namespace {

struct Tasto {
    Qt::Key codice;
    QString testo;
};

// The table is tried first, then the function keys, then single characters, so a lone "F" is too
// short for the second step and is typed as a letter.
std::optional<Tasto> tastoDaNome(const QString& nome)
{
    static const std::pair<const char*, Tasto> nomi[] = {
        {"BKSP", {Qt::Key_Backspace, QStringLiteral("\b")}},
        {"TAB", {Qt::Key_Tab, QStringLiteral("\t")}},
        {"ENTER", {Qt::Key_Return, QStringLiteral("\r")}},
        {"UP", {Qt::Key_Up, {}}},
        {"DOWN", {Qt::Key_Down, {}}},
        {"LEFT", {Qt::Key_Left, {}}},
        {"RIGHT", {Qt::Key_Right, {}}},
        {"ESC", {Qt::Key_Escape, QStringLiteral("\x1b")}},
    };
    for (const auto& [testo, tasto] : nomi)
        if (nome == QLatin1String(testo)) return tasto;
    if (nome.size() >= 2 && nome.startsWith(QLatin1Char('F'))) {
        bool numero = false;
        const int funzione = nome.mid(1).toInt(&numero);
        // Qt numbers the function keys in sequence, so "F5" becomes Key_F1 + 4. "F13" fails the
        // range and, being longer than one character, ends as unknown.
        if (numero && funzione >= 1 && funzione <= 12) return Tasto{Qt::Key(Qt::Key_F1 + funzione - 1), {}};
    }
    // A character in braces stands for itself, typed as a key.
    if (nome.size() == 1) return Tasto{Qt::Key(nome.at(0).toUpper().unicode()), nome};
    return std::nullopt;
}

}  // namespace

bool inviaTasto(QWidget* casella, const QString& nome)
{
    const std::optional<Tasto> tasto = tastoDaNome(nome);
    if (!tasto) return false;
    QKeyEvent premuto(QEvent::KeyPress, tasto->codice, Qt::NoModifier, tasto->testo);
    // sendEvent runs the box's handlers before it returns and does not take ownership, so the
    // event can live on the stack.
    QCoreApplication::sendEvent(casella, &premuto);
    // The press may have closed the box's form; the release only goes to a box that still exists.
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto->codice, Qt::NoModifier, tasto->testo);
    QCoreApplication::sendEvent(casella, &rilasciato);
    return true;
}

FinestraTastiera::FinestraTastiera(TipoTastiera tipo, QSize internoTwips, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowDoesNotAcceptFocus)
    , tipo_(tipo)
{
    // The box being typed into keeps the focus, so the physical keyboard goes on working beside this one.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // An accepted close deletes the window, so it must be created with new, and a pointer kept to
    // it elsewhere needs a guard.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(internoTwips.width()), pixelDaTwips(internoTwips.height()));
}

QFont FinestraTastiera::fontTasti(double punti)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(punti);
    font.setBold(true);
    return font;
}

PulsanteTouch* FinestraTastiera::aggiungiTasto(int indice, const QRect& twips, const QString& caption, quint32 colore,
                                               const QFont& font)
{
    auto* pulsante = new PulsanteTouch(caption, this);
    pulsante->setGeometry(rettangoloDaTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    pulsante->setFont(font);
    pulsante->setColori({coloreVb(colore), coloreVb(colore), coloreVb(13948116), Qt::black});
    // Tapping a key must not pull the focus out of the box being typed into.
    pulsante->setFocusPolicy(Qt::NoFocus);
    pulsante->setDato(QString::number(indice));
    connect(pulsante, &QPushButton::clicked, this, [this, indice] { premiTasto(indice); });
    // Keys may arrive in any order: adding 7 first makes eight slots, with 0 to 6 null until their
    // keys come. A gap that is never filled stays null, and tasto() returns nullptr for it.
    if (tasti_.size() <= indice) tasti_.resize(indice + 1, nullptr);
    tasti_[indice] = pulsante;
    return pulsante;
}

void FinestraTastiera::aggiungiCifre(const QString& tasto12, const QString& tasto11, quint32 colore, const QFont& font)
{
    // The block is five keys wide and three high, 4200 by 2100 twips or 280 by 140 pixels. The row
    // edges fall at 0, 47, 93 and 140 pixels, so the middle row is one pixel lower than the others
    // but leaves no gap.
    constexpr int lato = 840;
    constexpr int altezza = 700;
    const int cifreInRiga[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int riga = 0; riga < 3; ++riga)
        for (int colonna = 0; colonna < 3; ++colonna) {
            const int cifra = cifreInRiga[riga][colonna];
            aggiungiTasto(cifra, QRect(colonna * lato, riga * altezza, lato, altezza), QString::number(cifra), colore,
                          font);
        }
    aggiungiTasto(13, QRect(3 * lato, 0, 2 * lato, altezza), QStringLiteral("canc"), colore, font);
    aggiungiTasto(10, QRect(3 * lato, altezza, lato, altezza), QStringLiteral("00"), colore, font);
    aggiungiTasto(12, QRect(4 * lato, altezza, lato, altezza), tasto12, colore, font);
    aggiungiTasto(0, QRect(3 * lato, 2 * altezza, lato, altezza), QStringLiteral("0"), colore, font);
    aggiungiTasto(11, QRect(4 * lato, 2 * altezza, lato, altezza), tasto11, colore, font);
}

void FinestraTastiera::scriviTasto(const QString& testo)
{
    if (testo.isEmpty()) return;
    const QList<QWidget*> caselle = bersagli();
    // "{ENTER}" is sent as the key ENTER, while a lone "{" lacks the closing brace and is added as
    // text.
    const bool tastoNominato = testo.startsWith(QLatin1Char('{')) && testo.endsWith(QLatin1Char('}'));
    QPointer<FinestraTastiera> questa(this);
    for (QPointer<QWidget> casella : caselle) {
        if (!casella) continue;
        if (!tastoNominato) {
            impostaTestoCasella(casella, testoCasella(casella) + testo);
            continue;
        }
        // The focus is set before the key is sent because some keys act on it: TAB, for one, moves
        // on from the window's focused widget.
        casella->activateWindow();
        casella->setFocus(Qt::OtherFocusReason);
        cursoreAllaFine(casella);
        inviaTasto(casella, testo.mid(1, testo.size() - 2));
        // The box's form may have closed this keyboard or itself while handling the key.
        if (!questa) return;
    }
}

void FinestraTastiera::spostaAllaPosizione()
{
    move(pixelDaTwips(statoTastiere().tastieraLeft), pixelDaTwips(statoTastiere().tastieraTop));
}

bool FinestraTastiera::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowActivate) {
        spostaAllaPosizione();
        // A platform that activates it all the same (one that ignores the window's hints) has the
        // activation handed back to the form it types into, whose box gets the focus again.
        if (QWidget* proprietario = proprietarioTastiera(tipo_)) proprietario->window()->activateWindow();
    }
    return QWidget::event(evento);
}

void FinestraTastiera::closeEvent(QCloseEvent* evento)
{
    QWidget::closeEvent(evento);
    // Deletion waits for the event loop after the close, so the flag lets caricata() answer false
    // while the object still exists. A refused close leaves it unset.
    if (evento->isAccepted()) chiusa_ = true;
}
