#include "widgets/pulsanteTouch.h"

#include "widgets/coloriVb.h"

#include <QPainter>
#include <QStyle>

#include <QShortcut>
#include <algorithm>

namespace {

// The key's font, made smaller step by step until the caption fits the key (long captions of small
// keys, a font that is wider here than the one the forms were drawn with).
QFont fontCheEntra(QFont font, const QRect& area, int formato, const QString& testo)
{
    constexpr int passi = 8;
    for (int passo = 0; passo < passi; ++passo) {
        const QRect ingombro = QFontMetrics(font).boundingRect(area, formato, testo);
        if (ingombro.width() <= area.width() && ingombro.height() <= area.height()) break;
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 0.9);
        else if (font.pixelSize() > 1)
            font.setPixelSize(std::max(1, int(font.pixelSize() * 0.9)));
    }
    return font;
}

}  // namespace

PulsanteTouch::Colori PulsanteTouch::coloriStandard()
{
    return {coloreVb(16110006), coloreVb(13432063), coloreVb(13948116), coloreVb(13003064)};
}

PulsanteTouch::PulsanteTouch(QWidget* parent)
    : PulsanteTouch(QString(), parent)
{}

PulsanteTouch::PulsanteTouch(const QString& caption, QWidget* parent)
    : QPushButton(parent)
    , colori_(coloriStandard())
{
    setAttribute(Qt::WA_Hover);
    setCaption(caption);
}

void PulsanteTouch::setCaption(const QString& caption)
{
    caption_ = caption;
    // The push button's own text feeds size hints and accessibility; escape it so "&" stays literal.
    QString testo = caption;
    setText(testo.replace(QLatin1Char('&'), QStringLiteral("&&")));
    update();
}

void PulsanteTouch::setPremuto(bool premuto)
{
    if (premuto_ == premuto) return;
    premuto_ = premuto;
    update();
}

void PulsanteTouch::setColori(const Colori& colori)
{
    colori_ = colori;
    update();
}

void PulsanteTouch::setColoreSfondo(const QColor& colore)
{
    colori_.sfondo = colore;
    update();
}

void PulsanteTouch::setColoreTesto(const QColor& colore)
{
    colori_.testo = colore;
    update();
}

bool PulsanteTouch::annulla() const { return esc_ && esc_->isEnabled(); }

void PulsanteTouch::setAnnulla(bool annulla)
{
    // Most keys never carry the mark: the shortcut is made for the first one that does.
    if (!esc_) {
        if (!annulla) return;
        esc_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        esc_->setContext(Qt::WindowShortcut);
        connect(esc_, &QShortcut::activated, this, [this] {
            if (isEnabled() && isVisible()) click();
        });
    }
    esc_->setEnabled(annulla);
}

PulsanteTouch* PulsanteTouch::creaCopia() const
{
    auto* copia = new PulsanteTouch(parentWidget());
    copia->setFont(font());
    copia->resize(size());
    copia->setColori(colori_);
    copia->setFocusPolicy(focusPolicy());
    return copia;
}

QColor PulsanteTouch::coloreFaccia() const
{
    if (!isEnabled()) return colori_.sfondoDisabilitato;
    if (underMouse() && !isDown() && !premuto_) return colori_.sfondoSotto;
    return colori_.sfondo;
}

void PulsanteTouch::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    const bool abbassato = isDown() || premuto_;
    const QRectF bordo = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    pittore.setPen(QPen(colori_.sfondo.darker(170), 1));
    pittore.setBrush(coloreFaccia());
    pittore.drawRoundedRect(bordo, 6, 6);

    // Pressed keys sink: a dark rim inside the border and the caption moved down and right.
    if (abbassato) {
        pittore.setPen(QPen(colori_.sfondo.darker(220), 3));
        pittore.setBrush(Qt::NoBrush);
        pittore.drawRoundedRect(bordo.adjusted(2, 2, -2, -2), 5, 5);
    }
    if (hasFocus()) {
        pittore.setPen(QPen(colori_.testo, 1, Qt::DotLine));
        pittore.setBrush(Qt::NoBrush);
        pittore.drawRoundedRect(bordo.adjusted(4, 4, -4, -4), 4, 4);
    }

    QRect areaTesto = rect().adjusted(6, 4, -6, -4);
    if (abbassato) areaTesto.translate(1, 1);
    // An icon (the arrows of the lists) fills half the key, in the middle.
    if (!icon().isNull()) {
        const int lato = qMin(areaTesto.width(), areaTesto.height()) / 2;
        QRect areaIcona(0, 0, lato, lato);
        areaIcona.moveCenter(areaTesto.center());
        icon().paint(&pittore, areaIcona, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    constexpr int formato = Qt::AlignCenter | Qt::TextWordWrap;
    pittore.setPen(isEnabled() ? colori_.testo : colori_.testo.lighter(160));
    pittore.setFont(fontCheEntra(font(), areaTesto, formato, caption_));
    pittore.drawText(areaTesto, formato, caption_);
}

void impostaFrecceSuGiu(QAbstractButton* su, QAbstractButton* giu)
{
    su->setIcon(su->style()->standardIcon(QStyle::SP_ArrowUp));
    giu->setIcon(giu->style()->standardIcon(QStyle::SP_ArrowDown));
}
