#include "sale/letturaScanner.h"

#include "platform/suono.h"
#include "sale/allarme.h"
#include "sale/vistaVendita.h"
#include "till/codiciEan.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

#include <QDeadlineTimer>
#include <QScopedValueRollback>
#include <QSerialPort>

#include <utility>

namespace {

constexpr char ritornoCarrello = '\r';

bool cifra(QChar carattere) { return carattere >= QLatin1Char('0') && carattere <= QLatin1Char('9'); }

// The digits and capital "X" of a scan; every other character goes.
QString cifreEX(const QString& testo)
{
    QString tenuti;
    for (const QChar carattere : testo)
        if (cifra(carattere) || carattere == QLatin1Char('X')) tenuti += carattere;
    return tenuti;
}

}  // namespace

qint64 tempoMonotonoDiSistema() { return QDeadlineTimer::current().deadline(); }

LetturaScanner::LetturaScanner(StatoCondiviso& condiviso, QSerialPort& canaleScanner, QSerialPort& scanner,
                               VistaVendita& vista, SchermoScanner& schermo, TempoMonotono adesso)
    : condiviso_(condiviso)
    , canaleScanner_(canaleScanner)
    , scanner_(scanner)
    , vista_(vista)
    , schermo_(schermo)
    , adesso_(std::move(adesso))
{
    raccolta_.setSingleShot(true);
    raccolta_.setInterval(attesaLetturaMs);
    QObject::connect(&raccolta_, &QTimer::timeout, &raccolta_, [this] { elaboraLettura(); });
}

void LetturaScanner::tmrreceive_Timer()
{
    if (!canaleScanner_.isOpen()) return;
    if (inConsegna_) {
        // The code before is still being handled; a scan meanwhile waits, unless the alarm drops it.
        if (condiviso_.allarmeAttivo) canaleScanner_.readAll();
        return;
    }
    const QByteArray arrivati = canaleScanner_.readAll();
    if (arrivati.isEmpty()) {
        // A scanner that ends its codes with nothing has gone quiet: its code is complete.
        if (!cifreInAttesa_.isEmpty()) consegnaDiretta(std::exchange(cifreInAttesa_, {}));
        return;
    }
    for (const char byte : arrivati) {
        if (byte == ritornoCarrello)
            consegnaDiretta(std::exchange(cifreInAttesa_, {}));
        else if (cifra(QLatin1Char(byte)))
            cifreInAttesa_ += QLatin1Char(byte);
    }
}

void LetturaScanner::consegnaDiretta(const QString& cifre)
{
    if (condiviso_.allarmeAttivo || cifre.isEmpty()) return;
    const DestinazioneCodice destinazione = schermo_.destinazioneCodice();
    consegna(destinazione, destinazione == DestinazioneCodice::immissione ? vista_.testoImmissione() + cifre : cifre);
}

void LetturaScanner::MSComm2_OnComm()
{
    if (raccolta_.isActive()) return;
    istanteArrivo_ = adesso_();
    raccolta_.start();
}

void LetturaScanner::elaboraLettura()
{
    if (!scanner_.isOpen()) {
        schermo_.riprendiScanner();
        return;
    }
    if (inConsegna_ && !condiviso_.allarmeAttivo) {
        raccolta_.start();
        return;
    }
    const QString ricevuto = QString::fromLatin1(scanner_.readAll());
    scanner_.clear(QSerialPort::Output);
    if (condiviso_.allarmeAttivo || inConsegna_) return;

    QString copia = ricevuto.trimmed();
    const bool valido = normalizzaEan(copia).valido;
    const bool vicina = istanteUltimaLettura_ && istanteArrivo_ - *istanteUltimaLettura_ <= finestraLetturaMs;
    if (!valido && !vicina) {
        // A misread on its own: refused here, with the scanner's own message and its own end of the alarm.
        suonaAllarme(condiviso_, condiviso_.allarmeAttivo);
        ShowMsg(QStringLiteral("Attenzione ... Dati non validi ") + ricevuto.trimmed(), 0, QString(),
                vista_.finestraVendita(), 0, -1, -1);
        servizioSuono().fermaSuono();
        condiviso_.allarmeAttivo = false;
        return;
    }
    // A misread close behind a good read is handed on: the receiving box refuses it itself.
    istanteUltimaLettura_ = istanteArrivo_;
    const QString testo = vista_.testoImmissione() + cifreEX(ricevuto);
    if (!testo.trimmed().isEmpty()) consegna(schermo_.destinazioneCodice(), testo);
    if (!scanner_.isOpen()) schermo_.riprendiScanner();
}

void LetturaScanner::consegna(DestinazioneCodice destinazione, const QString& testo)
{
    const QScopedValueRollback inCorso(inConsegna_, true);
    schermo_.consegnaCodice(destinazione, testo);
}
