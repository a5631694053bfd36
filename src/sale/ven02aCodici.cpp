// The code entry on the sale screen: the entry box, the keypad and its Enter, the repeat key, the
// article lookup, and the scanner and scale links that feed them.
#include "sale/dispositiviVendita.h"
#include "sale/impostazioniSeriali.h"
#include "sale/ven02a.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSerialPort>

namespace {

const QString scannerGrezzo = QStringLiteral("1");

// The scanner port control (`MSComm2`) belongs to links "2" and "3" only: it never takes the
// printer's port or the port of the directly read link "1".
bool portaScannerControllata(const StatoCondiviso& c)
{
    return c.scannerSeriale && c.portaScanner != 0 && c.portaScanner != c.portaStampante
        && (c.collegamentoScanner == QLatin1String("2") || c.collegamentoScanner == QLatin1String("3"));
}

// The entry box on a touch screen: a touch empties it, and the caret always comes back after the
// last character.
class EventiCasellaCodice : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* casella = qobject_cast<QLineEdit*>(oggetto);
        if (casella && evento->type() == QEvent::MouseButtonPress) casella->clear();
        if (casella && evento->type() == QEvent::FocusIn) {
            casella->deselect();
            casella->end(false);
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

}  // namespace

void ven02a::preparaCodici()
{
    eanw_->installEventFilter(new EventiCasellaCodice(eanw_));
    letturaScanner_ = std::make_unique<LetturaScanner>(statoCondiviso(), dispositivi_->canaleScanner(),
                                                       dispositivi_->scanner(), *this, *this);
    letturaBilancia_ = std::make_unique<LetturaBilancia>(dispositivi_->bilancia());
}

void ven02a::cercaArticolo(const QString& testoImmesso) { ricerca_.cercaArticolo(testoImmesso); }

void ven02a::eanw_Invio()
{
    if (!eanw_->text().isEmpty() && inStampa()) return;
    immissione_.eanw_Invio();
}

void ven02a::ripUlt_Click()
{
    if (inStampa()) return;
    immissione_.ripUlt_Click();
}

std::optional<double> ven02a::leggiPesoBilancia()
{
    return letturaBilancia_->leggiPesoBilancia(statoCondiviso().tipoBilancia);
}

void ven02a::sospendiScanner()
{
    const StatoCondiviso& c = statoCondiviso();
    if (c.scannerSeriale && c.collegamentoScanner == scannerGrezzo) {
        scannerGrezzoSospeso_ = dispositivi_->letturaScannerAttiva();
        dispositivi_->fermaLetturaScanner();
    } else {
        dispositivi_->chiudiScanner();
    }
}

void ven02a::riprendiScanner()
{
    const StatoCondiviso& c = statoCondiviso();
    if (c.scannerSeriale && c.collegamentoScanner == scannerGrezzo) {
        if (std::exchange(scannerGrezzoSospeso_, false)) dispositivi_->riprendiLetturaScanner();
        return;
    }
    if (portaScannerControllata(c) && !dispositivi_->scanner().isOpen())
        dispositivi_->apriScanner(c.collegamentoScanner, c.portaScanner,
                                  testoImpostazioniSeriale(c.baudScanner, c.paritaScanner, c.bitDatiScanner));
}

void ven02a::riportaPuntatore() { QCursor::setPos(0, 0); }

QString ven02a::testoTotaleConto() const { return totcow_->text(); }

void ven02a::impostaTotaleConto(const QString& testo) { totcow_->setText(testo); }

void ven02a::impostaResto(const QString& testo) { restolsw_->setText(testo); }

void ven02a::abilitaInvio(bool abilita) { ci_->setEnabled(abilita); }

DestinazioneCodice ven02a::destinazioneCodice() const
{
    if (cornice(Cornice::Frame3)->isVisibleTo(this)) return DestinazioneCodice::tessera;
    if (cornice(Cornice::visualizza)->isVisibleTo(this)) return DestinazioneCodice::verificaPrezzo;
    return DestinazioneCodice::immissione;
}

void ven02a::consegnaCodice(DestinazioneCodice destinazione, const QString& testo)
{
    if (destinazione == DestinazioneCodice::immissione) {
        eanw_->setText(testo);
        eanw_->repaint();
        eanw_Invio();
        return;
    }
    // The card and price-check boxes run their own Enter, as if it had been typed.
    QLineEdit* casella = destinazione == DestinazioneCodice::tessera ? tessw_ : riceanw_;
    casella->setText(testo);
    casella->repaint();
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(casella, &invio);
}
