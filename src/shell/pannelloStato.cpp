/*
 * Builds a column of titled frames and disabled keys, then rewrites their texts and colours on
 * request. The widgets themselves are the only store of what is shown: setters write straight into
 * them and `copiaDa` reads them back from another panel. Labels are reached by object name through
 * `etichetta`, the keys and Shape1 through member pointers set in the constructor. Nothing here
 * refreshes by itself, so the date and time move only when the update methods are called.
 */
#include "shell/pannelloStato.h"

#include "platform/orologio.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr quint32 coloreSfondoPannello = 16769184;
const QColor verdeChiaro(128, 255, 128);
const QColor rosso(255, 0, 0);

// Shape1: a circle behind the letter "D" telling whether the printer's display is used.
class SegnaleDisplay : public QWidget {
public:
    explicit SegnaleDisplay(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(28, 28);
    }
    void impostaColore(const QColor& colore)
    {
        colore_ = colore;
        // Only schedules a paint; the new colour appears when `paintEvent` next runs.
        update();
    }
    QColor colore() const { return colore_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(Qt::black);
        pittore.setBrush(colore_);
        // The inset keeps the outline inside the widget: the 28 by 28 area leaves a 26 by 26
        // circle starting at (1, 1).
        pittore.drawEllipse(rect().adjusted(1, 1, -1, -1));
        QFont carattere = font();
        carattere.setBold(true);
        pittore.setFont(carattere);
        pittore.drawText(rect(), Qt::AlignCenter, QStringLiteral("D"));
    }

private:
    QColor colore_ = verdeChiaro;
};

QGroupBox* creaCornice(const QString& titolo, QWidget* parent)
{
    auto* cornice = new QGroupBox(titolo, parent);
    QFont carattere = cornice->font();
    carattere.setBold(true);
    cornice->setFont(carattere);
    return cornice;
}

PulsanteTouch* creaIndicatore(const QString& nome, const QString& caption, QWidget* parent)
{
    auto* pulsante = new PulsanteTouch(caption, parent);
    pulsante->setObjectName(nome);
    // Being disabled, the key ignores touches and shows its disabled face, which is why
    // `impostaIndicatore` changes `sfondoDisabilitato`.
    pulsante->setEnabled(false);
    pulsante->setMinimumHeight(42);
    QFont carattere(QStringLiteral("Consolas"), 11);
    carattere.setBold(true);
    pulsante->setFont(carattere);
    return pulsante;
}

}  // namespace

PannelloStato::PannelloStato(bool conStampante, QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, coloreVb(coloreSfondoPannello));
    setPalette(tavolozza);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(6, 6, 6, 6);
    colonna->setSpacing(6);

    auto* societa = creaCornice(QStringLiteral("SOCIETA'"), this);
    auto* righeSocieta = new QVBoxLayout(societa);
    righeSocieta->setSpacing(1);
    // These object names are the keys used by `impostaSocieta` and `copiaDa`, which use the label
    // found without a null check; a name changed here must change there too.
    for (const char* nome : {"Label4", "Label5", "Label6", "Label7", "Label8"})
        righeSocieta->addWidget(creaEtichetta(QString::fromLatin1(nome), societa));
    colonna->addWidget(societa);

    // Without a printer neither Label3 nor Shape1 exists and `shape1_` stays null, so code that
    // touches them has to check first.
    if (conStampante) {
        auto* stampante = creaCornice(QStringLiteral("STAMPANTE"), this);
        auto* rigaStampante = new QHBoxLayout(stampante);
        // Stretch 1 gives the label the spare width, while the mark keeps its fixed size.
        rigaStampante->addWidget(creaEtichetta(QStringLiteral("Label3"), stampante), 1);
        shape1_ = new SegnaleDisplay(stampante);
        shape1_->setObjectName(QStringLiteral("Shape1"));
        rigaStampante->addWidget(shape1_);
        colonna->addWidget(stampante);
    }

    // The captions start as closed and not connected, but the state colours arrive only with the
    // first `impostaCassaAperta` and `impostaServerCollegato` or with `copiaDa`.
    pv_ = creaIndicatore(QStringLiteral("pv"), QStringLiteral("CASSA"), this);
    pvo_ = creaIndicatore(QStringLiteral("pvo"), QStringLiteral("CASSA CHIUSA"), this);
    pvc_ = creaIndicatore(QStringLiteral("pvc"), QStringLiteral("NON COLLEGATA"), this);
    colonna->addWidget(pv_);
    colonna->addWidget(pvo_);
    colonna->addWidget(pvc_);

    auto* operatore = creaCornice(QStringLiteral("OPERATORE"), this);
    auto* rigaOperatore = new QVBoxLayout(operatore);
    rigaOperatore->addWidget(creaEtichetta(QStringLiteral("commessow"), operatore));
    colonna->addWidget(operatore);

    // The caption's double ampersand shows as one.
    auto* dataOra = creaCornice(QStringLiteral("DATA && ORA"), this);
    auto* righeData = new QVBoxLayout(dataOra);
    QLabel* datw = creaEtichetta(QStringLiteral("datw"), dataOra);
    QLabel* oraw = creaEtichetta(QStringLiteral("oraw"), dataOra);
    for (QLabel* orologio : {datw, oraw}) {
        QFont carattere(QStringLiteral("Consolas"), 14);
        carattere.setBold(true);
        orologio->setFont(carattere);
        orologio->setAlignment(Qt::AlignCenter);
        righeData->addWidget(orologio);
    }
    datw->setStyleSheet(QStringLiteral("color: blue;"));
    oraw->setStyleSheet(QStringLiteral("color: red;"));
    colonna->addWidget(dataOra);
    // The final stretch takes the leftover height, keeping the frames together at the top.
    colonna->addStretch(1);
}

QLabel* PannelloStato::creaEtichetta(const QString& nome, QWidget* contenitore)
{
    auto* etichetta = new QLabel(contenitore);
    etichetta->setObjectName(nome);
    // Texts come from outside, such as a database row; as plain text, a name containing angle
    // brackets is shown literally instead of being read as markup.
    etichetta->setTextFormat(Qt::PlainText);
    return etichetta;
}

// The search is recursive, so labels nested inside the frames are found. An unknown name gives
// null, as does Label3 on a panel built without the printer.
QLabel* PannelloStato::etichetta(const QString& nome) const { return findChild<QLabel*>(nome); }

// Values are taken by column name, accent included. A column that the record lacks yields an empty
// text, so an empty record clears Label4 to Label7 and leaves just the prefix in Label8.
void PannelloStato::impostaSocieta(const QSqlRecord& riga)
{
    etichetta(QStringLiteral("Label4"))->setText(riga.value(QStringLiteral("dscutente")).toString());
    etichetta(QStringLiteral("Label5"))->setText(riga.value(QStringLiteral("indirizzo")).toString());
    etichetta(QStringLiteral("Label6"))->setText(riga.value(QStringLiteral("cap")).toString());
    etichetta(QStringLiteral("Label7"))->setText(riga.value(QStringLiteral("località")).toString());
    etichetta(QStringLiteral("Label8"))
        ->setText(QStringLiteral("P.Iva : ") + riga.value(QStringLiteral("piva")).toString());
}

void PannelloStato::impostaStampante(const QString& descrizione)
{
    if (QLabel* label3 = etichetta(QStringLiteral("Label3"))) label3->setText(descrizione);
}

void PannelloStato::impostaDisplayEscluso(bool escluso)
{
    // The cast holds because the constructor assigns nothing but a SegnaleDisplay to `shape1_`; on
    // a panel without the mark the pointer is null and the call does nothing.
    if (auto* segnale = static_cast<SegnaleDisplay*>(shape1_)) segnale->impostaColore(escluso ? rosso : verdeChiaro);
}

QColor PannelloStato::coloreDisplay() const
{
    // An invalid colour tells the caller that this panel has no display mark.
    return shape1_ ? static_cast<SegnaleDisplay*>(shape1_)->colore() : QColor();
}

void PannelloStato::impostaIndicatore(PulsanteTouch* pulsante, const QString& caption, quint32 coloreVbFaccia)
{
    // Starts from the key's present colours and replaces just two of them, so the rest of its look
    // is kept.
    PulsanteTouch::Colori colori = pulsante->colori();
    colori.sfondoDisabilitato = coloreVb(coloreVbFaccia);
    colori.testo = Qt::black;
    pulsante->setColori(colori);
    pulsante->setCaption(caption);
}

void PannelloStato::impostaNumeroCassa(int numeroCassa)
{
    pv_->setCaption(QStringLiteral("CASSA  ") + QString::number(numeroCassa));
}

void PannelloStato::impostaCassaAperta(bool aperta)
{
    if (aperta)
        impostaIndicatore(pvo_, QStringLiteral("CASSA APERTA"), coloreVerdeStato);
    else
        impostaIndicatore(pvo_, QStringLiteral("CASSA CHIUSA"), coloreRossoStato);
}

void PannelloStato::impostaServerCollegato(bool collegato)
{
    if (collegato)
        impostaIndicatore(pvc_, QStringLiteral("COLLEGATA"), coloreVerdeStato);
    else
        impostaIndicatore(pvc_, QStringLiteral("NON COLLEGATA"), coloreRossoStato);
}

void PannelloStato::impostaOperatore(const QString& nomeOperatore)
{
    etichetta(QStringLiteral("commessow"))->setText(nomeOperatore);
}

void PannelloStato::aggiornaData()
{
    QLabel* datw = etichetta(QStringLiteral("datw"));
    // The locale is fixed to Italian, so the date format does not follow the system's settings.
    datw->setText(QLocale(QLocale::Italian, QLocale::Italy).toString(orologio().oggi(), QLocale::ShortFormat));
    // Paints at once instead of waiting for the event loop, so the label changes even while the
    // caller is still busy.
    datw->repaint();
}

void PannelloStato::aggiornaOra()
{
    QLabel* oraw = etichetta(QStringLiteral("oraw"));
    // Without an AM/PM mark "hh" counts 24 hours with a leading zero: five past two in the
    // afternoon shows as 14.05.00.
    oraw->setText(orologio().adesso().time().toString(QStringLiteral("hh.mm.ss")));
    oraw->repaint();
}

void PannelloStato::copiaDa(const PannelloStato& altro)
{
    // Each constructor creates these eight labels, so none is null on either panel. Label3 and
    // Shape1 are left out because one of the two panels may lack them.
    for (const char* nome : {"datw", "oraw", "Label4", "Label5", "Label6", "Label7", "Label8", "commessow"}) {
        const QString n = QString::fromLatin1(nome);
        etichetta(n)->setText(altro.etichetta(n)->text());
    }
    // Only the caption travels here, as `impostaNumeroCassa` sets no colours; the next two keys
    // also carry their state in the colour.
    pv_->setCaption(altro.pv_->caption());
    pvo_->setColori(altro.pvo_->colori());
    pvo_->setCaption(altro.pvo_->caption());
    pvc_->setColori(altro.pvc_->colori());
    pvc_->setCaption(altro.pvc_->caption());
}
