#include "printing/stampaFatturaOrvi.h"

#include "platform/codificaWindows.h"
#include "platform/registro.h"
#include "printing/comandoOrvi.h"
#include "printing/controlloOrvi.h"
#include "printing/righeFiscali.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"

#include <QFile>

#include <algorithm>

namespace {

const QString repartiNonProgrammati =
    QStringLiteral("Reparti Fiscali non programmati sulla stampante,da ARCHIVI DI BASE aggiornare i Reparti");
const QString senzaRighe = QStringLiteral("Attenzione !!! Selezionare prima un numero scontrino");

enum class Modello { tamno, pel };

// A holder text as a field carries it: trimmed, lines joined by a blank, no "/", at most `larghezza`
// characters (a negative width leaves nothing).
QString campoIntestatario(QString testo, int larghezza)
{
    testo.replace(QLatin1String("\r\n"), QLatin1String(" "));
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return ComandoOrvi::pulisci(testo.trimmed()).left(std::max(0, larghezza));
}

QString codiceIva(const QString& iva)
{
    const int valore = iva.trimmed().toInt();
    return QStringLiteral("%1").arg(valore, 2, 10, QLatin1Char('0'));
}

class Costruttore {
public:
    Costruttore(const FatturaOrvi& f, Modello modello)
        : f_(f)
        , modello_(modello)
    {}

    QList<ComandoFattura> costruisci()
    {
        const int w = f_.larghezzaScontrino;
        const IntestatarioStampa& h = f_.intestatario;
        if (modello_ == Modello::tamno) {
            aggiungi(comandoAperturaFattura, RuoloComandoFattura::apertura);
            aggiungi(QStringLiteral("I/   %1/1").arg(f_.numero - 1, 6, 10, QLatin1Char('0')),
                     RuoloComandoFattura::numero);
        } else {
            aggiungi(QStringLiteral("3/F/OPEN//1/1/1/4/"), RuoloComandoFattura::apertura);
            aggiungi(QStringLiteral("I/ABC%1/1").arg(f_.numero, 9, 10, QLatin1Char('0')), RuoloComandoFattura::numero);
        }
        const DocumentoFiscale documento = leggiDocumentoFiscale(f_.righe);
        for (const RigaFiscale& r : documento.merci) passaRiga(r);
        for (const RigaFiscale& r : documento.scontiTotale) sconto(r.importo, r.riga->descrizione);

        ComandoOrvi nome(modello_ == Modello::tamno ? u"J" : u"j");
        nome.campo(campoIntestatario(h.cognome, w)).campo(campoIntestatario(h.nome, w));
        nome.campo(campoIntestatario(h.indirizzo, w)).campo(campoIntestatario(h.citta, w - 9));
        nome.campo(campoIntestatario(h.cap, 5)).campo(campoIntestatario(h.provincia, 2)).vuoti(3);
        const QString piva = campoIntestatario(h.piva, 11);
        if (modello_ == Modello::tamno) {
            aggiungi(QStringLiteral("I/%1/0").arg(piva), RuoloComandoFattura::coda);
        } else {
            aggiungi(QStringLiteral("'/1/%1/1111111111111111/").arg(piva), RuoloComandoFattura::coda);
        }
        aggiungi(nome, RuoloComandoFattura::coda);
        aggiungi(QStringLiteral("5/1/0////"), RuoloComandoFattura::coda);
        return comandi_;
    }

private:
    void aggiungi(const QString& riga, RuoloComandoFattura ruolo) { comandi_.append({riga, ruolo}); }

    // Tamno: the first department of the code; none keeps the previous line's (1 at the start).
    QString reparto(const QString& codice)
    {
        if (modello_ == Modello::pel) return QStringLiteral("1");
        for (const RepartoIva& r : f_.reparti) {
            if (!r.iva.trimmed().isEmpty() && codiceIva(r.iva) == codice) {
                reparto_ = r.reparto;
                break;
            }
        }
        return QString::number(reparto_);
    }

    void riga(QStringView codiceComando, const RigaMovimento& r, double quantita, Valuta prezzo)
    {
        const QString codice = codiceIva(r.iva);
        ComandoOrvi c(codiceComando);
        c.descrizione(r.descrizione, 20).vuoti().numero(quantita).importo(prezzo).campo(reparto(codice));
        if (modello_ == Modello::pel)
            c.campo(QStringLiteral("4"));
        else if (codice == u"04" || codice == u"05" || codice == u"10" || codice == u"22")
            c.campo(QString::number(codice.toInt()));
        aggiungi(c, RuoloComandoFattura::riga);
    }

    void sconto(Valuta importo, const QString& descrizione)
    {
        if (importo == Valuta()) return;
        ComandoOrvi c(u"4");
        c.numero(-importo.arrotondataAiCentesimi(Arrotondamento::metaLontanoDaZero)).descrizione(descrizione, 16);
        c.vuoti().campo(QStringLiteral("4")).campo(QStringLiteral("1")).fine(QStringLiteral("1"));
        aggiungi(c, RuoloComandoFattura::sconto);
    }

    void passaRiga(const RigaFiscale& f)
    {
        switch (f.voce) {
        case VoceFiscale::vendita: riga(u"3/S", *f.riga, f.quantita, f.prezzo); break;
        case VoceFiscale::storno: riga(u"3/V", *f.riga, f.quantita, f.prezzo); break;
        case VoceFiscale::reso: riga(u"3/R", *f.riga, f.quantita, f.prezzo); break;
        case VoceFiscale::scontoArticolo: sconto(f.importo, f.riga->descrizione); break;
        }
    }

    const FatturaOrvi& f_;
    Modello modello_;
    int reparto_ = 1;
    QList<ComandoFattura> comandi_;
};

// The command log of a Tamno invoice, emptied at its start and continued by its retry, Windows text
// like the device files; a log that cannot be written loses only the log.
class LogTamno {
public:
    LogTamno(const QString& percorso, bool continua)
        : file_(percorso)
    {
        if (!file_.open(QIODevice::WriteOnly | (continua ? QIODevice::Append : QIODevice::Truncate)))
            qCWarning(logPrinting) << "log fattura non scritto:" << percorso << file_.errorString();
    }
    void scrivi(const QString& riga)
    {
        if (file_.isOpen()) file_.write(aWindows1252(riga) + "\r\n");
    }

private:
    QFile file_;
};

// Sends the commands from `daComando` on and stops at the first the device does not take. Tamno (the
// one with a log) tells why its opening or a line was refused; either model tells a device that
// stopped answering.
EsitoStampa invia(ControlloOrvi& orvi, const QList<ComandoFattura>& comandi, int daComando, LogTamno* log,
                  QWidget* proprietario)
{
    for (int i = daComando; i < comandi.size(); ++i) {
        const ComandoFattura& c = comandi[i];
        const bool accettato = orvi.invia(c.riga).accettato;
        if (log && c.ruolo != RuoloComandoFattura::sconto
            && (accettato || c.ruolo == RuoloComandoFattura::numero || c.ruolo == RuoloComandoFattura::coda))
            log->scrivi(c.riga);
        if (accettato) continue;
        if (orvi.silenzioso() || (log && c.ruolo == RuoloComandoFattura::apertura))
            mostraMsgBoxDiSistema(messaggioStampanteNonCollegata, proprietario);
        else if (log && c.ruolo == RuoloComandoFattura::riga)
            mostraMsgBoxDiSistema(repartiNonProgrammati, proprietario);
        return EsitoStampa::finoA(i, daComando > 0);
    }
    return EsitoStampa::completo(int(comandi.size()));
}

// Sets the link up and sends the invoice; an invoice without rows is not begun.
EsitoStampa stampa(ControlloOrvi& orvi, const ControlloOrvi::Parametri& parametri, const QList<ComandoFattura>& comandi,
                   const FatturaOrvi& fattura, int daComando, LogTamno* log, QWidget* proprietario)
{
    if (daComando >= comandi.size()) return EsitoStampa::completo(int(comandi.size()));
    if (fattura.righe.isEmpty()) {
        mostraMsgBoxDiSistema(senzaRighe, proprietario);
        return EsitoStampa::fermoA(daComando);
    }
    if (!orvi.inizializza(parametri)) {
        mostraMsgBoxDiSistema(messaggioStampanteNonCollegata, proprietario);
        return EsitoStampa::fermoA(daComando);
    }
    return invia(orvi, comandi, daComando, log, proprietario);
}

}  // namespace

QList<ComandoFattura> comandiFatturaTamno(const FatturaOrvi& fattura)
{
    return Costruttore(fattura, Modello::tamno).costruisci();
}

QList<ComandoFattura> comandiFatturaPel(const FatturaOrvi& fattura)
{
    return Costruttore(fattura, Modello::pel).costruisci();
}

EsitoStampa stampaFatturaTamno(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                               const FatturaOrvi& fattura, QWidget* proprietario, int daComando)
{
    LogTamno log(configurazione.cartellaBase + QStringLiteral("tamno.txt"), daComando > 0);
    ControlloOrvi::Parametri parametri;
    parametri.collegamento = configurazione.interfacciaStampante.trimmed() == QLatin1String("ETH") ? 2 : 1;
    parametri.portaCom = configurazione.portaStampante;
    parametri.indirizzo = configurazione.ipStampante;
    return stampa(orvi, parametri, comandiFatturaTamno(fattura), fattura, daComando, &log, proprietario);
}

EsitoStampa stampaFatturaPel(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione, const FatturaOrvi& fattura,
                             QWidget* proprietario, int daComando)
{
    ControlloOrvi::Parametri parametri;
    parametri.collegamento = 1;
    parametri.portaCom = configurazione.portaStampante;
    parametri.impostaUdp = false;
    return stampa(orvi, parametri, comandiFatturaPel(fattura), fattura, daComando, nullptr, proprietario);
}
