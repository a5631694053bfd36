/*
 * Shows a message box and answers with the code of the key pressed. The constructor works out
 * icon, layout and position from the request, and creaPulsanti places the keys the layout provides
 * for. Clicks, Esc on the cancel key and the window's close command end in premiPulsante, which
 * applies the alarm rule and then ends the dialog with done(). usaFrmMsgBox installs the function
 * that picks this box or the platform's own for each request.
 */
#include "widgets/frmMsgBox.h"

#include "platform/suono.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace {

constexpr QPoint angoloIcona{6, 3};
constexpr int latoIcona = 32;

QFont fontMessaggio()
{
    // The box writes in the classic message font, keeping the system's italic and strike-out.
    QFont font(QStringLiteral("MS Sans Serif"));
    // The hint lets Qt choose another sans serif face where the named one is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(15);
    font.setBold(false);
    const QFont sistema = QApplication::font();
    font.setItalic(sistema.italic());
    font.setStrikeOut(sistema.strikeOut());
    return font;
}

QPixmap iconaDiSistema(const QStyle* stile, int codice, const QWidget* finestra)
{
    QStyle::StandardPixmap icona;
    switch (codice) {
    case 1: icona = QStyle::SP_MessageBoxCritical; break;
    case 2: icona = QStyle::SP_MessageBoxQuestion; break;
    case 3: icona = QStyle::SP_MessageBoxWarning; break;
    case 4: icona = QStyle::SP_MessageBoxInformation; break;
    // A null pixmap means no icon: the constructor tells the layout so, and paintEvent draws none.
    default: return {};
    }
    return stile->standardIcon(icona, nullptr, finestra).pixmap(latoIcona, latoIcona);
}

// Line breaks may come as CR LF or a lone CR; each starts one new line.
QString righeDelPrompt(QString prompt)
{
    // The pairs must go first: replacing the lone CR first would turn "a\r\nb" into "a\n\nb", with
    // an empty line between.
    return prompt.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace

frmMsgBox::frmMsgBox(const RichiestaMsgBox& richiesta)
    : QDialog(richiesta.proprietario, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , richiesta_(richiesta)
    , insieme_(insiemePulsanti(richiesta.stile))
    , testo_(righeDelPrompt(richiesta.prompt))
{
    setModal(true);
    setAutoFillBackground(true);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, coloreVb(15984574));
    setPalette(tavolozza);
    // This comes before the layout and the keys, because the text is measured with this font and
    // creaPulsanti copies it to the keys.
    setFont(fontMessaggio());

    icona_ = iconaDiSistema(style(), codiceIcona(richiesta.stile), this);
    const QScreen* schermo =
        richiesta.proprietario ? richiesta.proprietario->screen() : QGuiApplication::primaryScreen();
    const QRect areaSchermo = schermo ? schermo->geometry() : QRect(0, 0, 1024, 768);
    layout_ = calcolaLayoutMsgBox(testo_, richiesta.stile, richiesta.allineamento, QFontMetrics(font()),
                                  !icona_.isNull(), areaSchermo.width());
    // The keys take their places from layout_, so it must be computed by now.
    creaPulsanti();
    setFixedSize(layout_.interno);

    if (testoDestraSinistra(richiesta.stile)) {
        setLayoutDirection(Qt::RightToLeft);
        const int larghezza = layout_.interno.width();
        // The layout direction does not move children placed by hand, so each key is mirrored
        // here. In a box 300 wide, a key at 24 that is 80 wide moves to 196, leaving 24 on its
        // right.
        for (PulsanteTouch* pulsante : cmdAction_)
            pulsante->move(larghezza - pulsante->x() - pulsante->width(), pulsante->y());
        // QRect::right() is left + width - 1, hence the extra 1: in a box 300 wide, a text area at
        // 40 that is 200 wide has right() 239 and moves to 60.
        layout_.testo.moveLeft(larghezza - layout_.testo.right() - 1);
    }

    std::optional<QRect> areaProprietario;
    if (richiesta.proprietario) areaProprietario = richiesta.proprietario->window()->frameGeometry();
    // size() is already final here, since setFixedSize ran above.
    move(calcolaPosizioneMsgBox(richiesta.x, richiesta.y, size(), areaProprietario, areaSchermo));

    setWindowTitle(richiesta.titolo.isEmpty() ? QCoreApplication::applicationName() : richiesta.titolo);
}

void frmMsgBox::creaPulsanti()
{
    auto* primo = new PulsanteTouch(QStringLiteral("OK"), this);
    primo->setGeometry(24, 72, MisureMsgBox::larghezzaPulsante, MisureMsgBox::altezzaPulsante);
    primo->setFont(font());
    primo->setColori({coloreVb(16110006), coloreVb(13432063), coloreVb(16110006), coloreVb(13003064)});
    for (qsizetype i = 0; i < insieme_.pulsanti.size(); ++i) {
        // The first key is the pattern: copies take its font, size, colours and focus policy, but
        // caption, code, place and cancel mark are set below for each one.
        PulsanteTouch* pulsante = i == 0 ? primo : primo->creaCopia();
        const PulsanteMsgBox& voce = insieme_.pulsanti.at(i);
        pulsante->setCaption(voce.caption);
        pulsante->setDato(QString::number(voce.codice));
        pulsante->move(layout_.pulsanti.at(i));
        // A negative indiceAnnulla matches no key, so Esc then does nothing.
        pulsante->setAnnulla(i == insieme_.indiceAnnulla);
        connect(pulsante, &QPushButton::clicked, this, [this, pulsante] { premiPulsante(pulsante->dato().toInt()); });
        cmdAction_.append(pulsante);
    }
}

void frmMsgBox::premiPulsante(int codice)
{
    // The code is stored before the alarm check, so a press the alarm refuses is recorded too,
    // until the next press replaces it.
    risultato_ = codice;
    StatoCondiviso& stato = statoCondiviso();
    if (stato.allarmeAttivo) {
        // Only the OK key silences the alarm. A box without one could never be closed, so there any
        // key silences it.
        const bool haOk = std::any_of(insieme_.pulsanti.cbegin(), insieme_.pulsanti.cend(),
                                      [](const PulsanteMsgBox& p) { return p.codice == rispostaMsg::ok; });
        if (codice != rispostaMsg::ok && haOk) return;
        servizioSuono().fermaSuono();
        stato.allarmeAttivo = false;
    }
    done(codice);
}

void frmMsgBox::reject()
{
    // Esc presses the key marked as cancel, if any; the box never closes by itself.
}

void frmMsgBox::closeEvent(QCloseEvent* evento)
{
    // Qt must not close the window by itself, as that would skip the answer; when closing is
    // allowed, done() ends the dialog instead.
    evento->ignore();
    // The window's close command answers with the last key, and is subject to the same alarm rule.
    if (insieme_.chiudibile) premiPulsante(insieme_.pulsanti.last().codice);
}

void frmMsgBox::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A show event can come more than once, but the first focus and the sound belong only to the
    // first.
    if (attivato_) return;
    attivato_ = true;
    cmdAction_.at(indicePulsanteConFocus(richiesta_.stile, int(cmdAction_.size())))->setFocus();
    servizioSuono().suonaSistema(suonoDaIcona(codiceIcona(richiesta_.stile)));
}

void frmMsgBox::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    if (!icona_.isNull()) {
        // The icon is painted, not a child widget, so it needs its own mirroring: in a box 300
        // wide it starts at 300 - 6 - 32 = 262.
        const QPoint angolo = layoutDirection() == Qt::RightToLeft
            ? QPoint(width() - angoloIcona.x() - latoIcona, angoloIcona.y())
            : angoloIcona;
        pittore.drawPixmap(angolo, icona_);
    }
    pittore.setPen(palette().color(QPalette::WindowText));
    pittore.drawText(
        layout_.testo,
        int(allineamentoTesto(richiesta_.stile, richiesta_.allineamento)) | Qt::AlignTop | Qt::TextWordWrap, testo_);
}

namespace {

// The platform's own box for a request: the keys and icon of its style word, the program's name
// when it has no title.
int mostraMessageBox(const RichiestaMsgBox& richiesta)
{
    QMessageBox box(richiesta.proprietario);
    box.setWindowTitle(richiesta.titolo.isEmpty() ? QCoreApplication::applicationName() : richiesta.titolo);
    box.setText(richiesta.prompt);
    switch (codiceIcona(richiesta.stile)) {
    case 1: box.setIcon(QMessageBox::Critical); break;
    case 2: box.setIcon(QMessageBox::Question); break;
    case 3: box.setIcon(QMessageBox::Warning); break;
    case 4: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const InsiemePulsanti insieme = insiemePulsanti(richiesta.stile);
    // What exec() returns for custom buttons is not the till's code, so each button is kept beside
    // its code and matched with clickedButton() afterwards.
    QList<QPair<QAbstractButton*, int>> codici;
    for (const PulsanteMsgBox& p : insieme.pulsanti)
        codici.append({box.addButton(p.caption, QMessageBox::AcceptRole), p.codice});
    const int predefinito = indicePulsanteConFocus(richiesta.stile, int(codici.size()));
    if (predefinito >= 0 && predefinito < codici.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(codici.at(predefinito).first));
    if (insieme.indiceAnnulla >= 0) box.setEscapeButton(codici.at(insieme.indiceAnnulla).first);
    box.exec();
    for (const auto& [pulsante, codice] : codici)
        if (box.clickedButton() == pulsante) return codice;
    // No known button was clicked; 0 is also what frmMsgBox reports when no key was pressed.
    return 0;
}

}  // namespace

void usaFrmMsgBox()
{
    impostaPresentazioneMsgBox([](const RichiestaMsgBox& richiesta) {
        if (richiesta.diSistema) return mostraMessageBox(richiesta);
        // The owner may go while the box waits (its form unloaded): then the box goes with it.
        QPointer<frmMsgBox> box = new frmMsgBox(richiesta);
        box->exec();
        // If the owner took the box with it, the guarded pointer is null: the answer is 0 and the
        // delete below does nothing.
        const int risultato = box ? box->risultato() : 0;
        delete box;
        return risultato;
    });
}
