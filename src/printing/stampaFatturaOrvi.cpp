#include "printing/stampaFatturaOrvi.h"

#include "platform/codificaWindows.h"
#include "platform/registro.h"
#include "printing/comandoOrvi.h"
#include "printing/controlloOrvi.h"
#include "printing/dispositivoFiscale.h"
#include "printing/linguaggioStampante.h"
#include "printing/nettiFattura.h"
#include "printing/rifiutoOrvi.h"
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
        // The device adds the VAT-included amounts of each rate: composed as the invoice by net prices is, at
        // a rate of 0 its lines carry the stored amounts, and each rate's total is the stored summary's.
        // Pel takes every line in one department: its only rate holds the whole invoice.
        const DocumentoFiscale documento = leggiDocumentoFiscale(f_.righe);
        const NettiFattura voci = vociNette(documento, [this](const RigaMovimento& r) {
            return AliquotaRiga{modello_ == Modello::tamno ? codiceRiga(r) : QStringLiteral("1"), 0};
        });
        if (voci.rifiuto != NettiFattura::Rifiuto::nessuno) {
            rifiuto_ = voci.rifiuto == NettiFattura::Rifiuto::totaleNegativo
                ? QStringLiteral("il totale della fattura è negativo")
                : QStringLiteral("nessun prezzo al centesimo dà l'importo registrato delle righe con IVA %1")
                      .arg(voci.codiceRifiutato);
            return {};
        }
        for (const VoceNetta& v : voci.voci) passaVoce(v);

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
        aggiungi(QStringLiteral("5/1/0////"), RuoloComandoFattura::pagamento);
        return comandi_;
    }

private:
    void aggiungi(const QString& riga, RuoloComandoFattura ruolo) { comandi_.append({riga, ruolo}); }

    // The row's code as the invoice stored it.
    QString codiceRiga(const RigaMovimento& r) const
    {
        const qsizetype i = &r - f_.righe.constData();
        return f_.codici.size() == f_.righe.size() && i >= 0 && i < f_.codici.size() ? codiceIva(f_.codici[i])
                                                                                      : codiceIva(r.iva);
    }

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

    void riga(QStringView codiceComando, const QString& codice, const QString& descrizione, double quantita,
              Valuta prezzo, RuoloComandoFattura ruolo)
    {
        ComandoOrvi c(codiceComando);
        c.descrizione(descrizione, 20).vuoti().numero(quantita).importo(prezzo).campo(reparto(codice));
        if (modello_ == Modello::pel)
            c.campo(QStringLiteral("4"));
        else if (codice == u"04" || codice == u"05" || codice == u"10" || codice == u"22")
            c.campo(QString::number(codice.toInt()));
        aggiungi(c, ruolo);
    }

    // A discount on the line before it ("4/0/1") or on the subtotal ("4/1/1"), which the device spreads
    // over its departments itself: only an invoice of one department gets it.
    void sconto(Valuta importo, const QString& descrizione, bool subtotale)
    {
        ComandoOrvi c(u"4");
        c.numero(importo).descrizione(descrizione, 16);
        c.vuoti().campo(QStringLiteral("4")).campo(subtotale ? QStringLiteral("1") : QStringLiteral("0"));
        c.fine(QStringLiteral("1"));
        aggiungi(c, RuoloComandoFattura::sconto);
    }

    void passaVoce(const VoceNetta& v)
    {
        const QString descrizione = descrizioneVoce(v, v.fiscale->riga->descrizione);
        const double pezzi = double(v.quantita);
        // A discount's lines, its shares by rate too, are discounts: never in the log.
        const RuoloComandoFattura ruolo = v.fiscale->voce == VoceFiscale::scontoArticolo && !v.eccedenza
            ? RuoloComandoFattura::sconto
            : RuoloComandoFattura::riga;
        switch (v.stampa) {
        case VoceNetta::Stampa::vendita: riga(u"3/S", v.codice, descrizione, pezzi, v.prezzo, ruolo); break;
        case VoceNetta::Stampa::storno: riga(u"3/V", v.codice, descrizione, pezzi, v.prezzo, ruolo); break;
        case VoceNetta::Stampa::reso: riga(u"3/R", v.codice, descrizione, pezzi, v.prezzo, ruolo); break;
        case VoceNetta::Stampa::sconto: sconto(v.prezzo, descrizione, false); break;
        case VoceNetta::Stampa::scontoSubtotale: sconto(v.prezzo, descrizione, true); break;
        }
    }

public:
    QString rifiuto_;  // why the invoice cannot be composed; empty when it is

private:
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

// A command as an invoice held in part keeps it, with its role: "<role>|<command>".
QString comandoDaTenere(const ComandoFattura& comando)
{
    return QString::number(int(comando.ruolo)) + u'|' + comando.riga;
}

ComandoFattura comandoTenuto(const QString& tenuto)
{
    const int ruolo = tenuto.left(1).toInt();
    if (tenuto.indexOf(u'|') != 1 || ruolo > int(RuoloComandoFattura::pagamento))
        return {tenuto, RuoloComandoFattura::coda};
    return {tenuto.mid(2), RuoloComandoFattura(ruolo)};
}

// The commands from `primo` on, kept; `iniziato` when the device holds the invoice's beginning.
EsitoStampa resto(const QList<ComandoFattura>& comandi, qsizetype primo, bool iniziato)
{
    QStringList tenuti;
    for (qsizetype i = primo; i < comandi.size(); ++i) tenuti << comandoDaTenere(comandi[i]);
    return EsitoStampa::finoA(tenuti, 0, iniziato || primo > 0);
}

// Whether the control gave up on a device that stayed busy: the paper ran out or the cover is open.
bool cartaFinita(const EsitoOrvi& risposta)
{
    static const LinguaggioDocumento::RecuperoRiga recupero =
        linguaggioDocumento(TipoStampante::orviControllo, DocumentoBloccato::fiscale).recupero;
    return risposta.risposta && recupero.perCarta(*risposta.risposta);
}

// The void of the invoice the device holds up to `fermo`, at the command `riga` it would not take.
EsitoStampa annullaFattura(ControlloOrvi& orvi, EsitoStampa fermo, const QString& riga)
{
    const EsitoOrvi annullo = DispositivoFiscale::cassa().annullaSuOrvi(orvi);
    if (annullo.accettato) {
        qCWarning(logPrinting).noquote() << "Orvi invoice voided on the device at" << riga;
        return EsitoStampa::annullata();
    }
    // A void left without an answer leaves the stop unknown: the retry asks the device.
    fermo.incerto = fermo.incerto || annullo.incerto;
    fermo.annulloRifiutato = rifiutatoDalDispositivo(annullo);
    return fermo;
}

// Sends the commands and stops at the first the device does not take. Tamno (the one with a log)
// tells why its opening or a line was refused; either model tells a device that stopped answering.
EsitoStampa invia(ControlloOrvi& orvi, const QList<ComandoFattura>& comandi, bool iniziato, LogTamno* log,
                  QWidget* proprietario)
{
    for (qsizetype i = 0; i < comandi.size(); ++i) {
        const ComandoFattura& c = comandi[i];
        // From the payment on, the device may end the invoice: each payment is journaled before it goes,
        // so that a stop names the one on its way.
        if (c.ruolo == RuoloComandoFattura::pagamento) DispositivoFiscale::cassa().riparte(resto(comandi, i, true));
        const EsitoOrvi risposta = orvi.invia(c.riga);
        const bool accettato = risposta.accettato;
        if (log && c.ruolo != RuoloComandoFattura::sconto
            && (accettato || c.ruolo == RuoloComandoFattura::numero || c.ruolo == RuoloComandoFattura::coda
                || c.ruolo == RuoloComandoFattura::pagamento))
            log->scrivi(c.riga);
        if (accettato) continue;
        EsitoStampa fermo = conRifiuto(resto(comandi, i, iniziato), risposta);
        if (risposta.incerto && (iniziato || i > 0 || c.ruolo == RuoloComandoFattura::apertura)) {
            fermo = resto(comandi, i, true);
            fermo.incerto = true;
        }
        // The stop is journaled before the operator is told anything.
        DispositivoFiscale::cassa().ferma(fermo);
        const bool silenzioso = orvi.silenzioso();
        if (silenzioso || (log && c.ruolo == RuoloComandoFattura::apertura))
            mostraMsgBoxDiSistema(messaggioStampanteNonCollegata, proprietario);
        // A command the device will not take would close the invoice other than it was stored: it is
        // voided at once, before any box (a device switched off and on meanwhile would get the void with
        // nothing open). A refused payment is never voided, nor a line the paper out (or the cover open)
        // stopped, which the device did not refuse: the invoice waits for the retry.
        const bool carta = !silenzioso && cartaFinita(risposta);
        const bool daAnnullare =
            !silenzioso && !carta && c.ruolo != RuoloComandoFattura::pagamento && (iniziato || i > 0);
        const EsitoStampa esito = daAnnullare ? annullaFattura(orvi, fermo, c.riga) : fermo;
        // The paper out is told as such on either model; a line refused for its content, on Tamno, as the
        // departments not programmed.
        if (carta)
            mostraMsgBoxDiSistema(messaggioCartaEsaurita(), proprietario);
        else if (!silenzioso && log && c.ruolo == RuoloComandoFattura::riga)
            mostraMsgBoxDiSistema(repartiNonProgrammati, proprietario);
        return esito;
    }
    return EsitoStampa::completo();
}

ControlloOrvi::Parametri parametriTamno(const ConfigurazioneCassa& configurazione)
{
    ControlloOrvi::Parametri parametri;
    parametri.collegamento = configurazione.interfacciaStampante.trimmed() == QLatin1String("ETH") ? 2 : 1;
    parametri.portaCom = configurazione.portaStampante;
    parametri.indirizzo = configurazione.ipStampante;
    return parametri;
}

ControlloOrvi::Parametri parametriPel(const ConfigurazioneCassa& configurazione)
{
    ControlloOrvi::Parametri parametri;
    parametri.collegamento = 1;
    parametri.portaCom = configurazione.portaStampante;
    parametri.impostaUdp = false;
    return parametri;
}

bool modelloTamno(const ConfigurazioneCassa& configurazione)
{
    return configurazione.modelloOrvi.trimmed() == QLatin1String("K");
}

// Sets the link up and sends the commands through the till's door; the link stays as the control keeps
// it.
EsitoStampa stampa(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                   const ControlloOrvi::Parametri& parametri, const QList<ComandoFattura>& comandi, bool iniziato,
                   LogTamno* log, QWidget* proprietario)
{
    if (comandi.isEmpty()) return EsitoStampa::completo();
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, resto(comandi, 0, true).resto)) return resto(comandi, 0, iniziato);
    EsitoStampa esito = resto(comandi, 0, iniziato);
    if (orvi.inizializza(parametri)) {
        esito = invia(orvi, comandi, iniziato, log, proprietario);
        dispositivo.termina(esito);
    } else {
        dispositivo.termina(esito);
        mostraMsgBoxDiSistema(messaggioStampanteNonCollegata, proprietario);
    }
    return esito;
}

LogTamno logTamno(const ConfigurazioneCassa& configurazione, bool continua)
{
    return LogTamno(configurazione.cartellaBase + QStringLiteral("tamno.txt"), continua);
}

}  // namespace

namespace {

QList<ComandoFattura> comandiFattura(const FatturaOrvi& fattura, Modello modello, QString* rifiuto)
{
    Costruttore costruttore(fattura, modello);
    QList<ComandoFattura> comandi = costruttore.costruisci();
    if (rifiuto) *rifiuto = costruttore.rifiuto_;
    return comandi;
}

}  // namespace

QList<ComandoFattura> comandiFatturaTamno(const FatturaOrvi& fattura, QString* rifiuto)
{
    return comandiFattura(fattura, Modello::tamno, rifiuto);
}

QList<ComandoFattura> comandiFatturaPel(const FatturaOrvi& fattura, QString* rifiuto)
{
    return comandiFattura(fattura, Modello::pel, rifiuto);
}

namespace {

// A new invoice: one without rows is not begun, nor one whose stored amounts no commands can print.
EsitoStampa stampaNuova(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                        const ControlloOrvi::Parametri& parametri, Modello modello, const FatturaOrvi& fattura,
                        LogTamno* log, QWidget* proprietario)
{
    if (fattura.righe.isEmpty()) {
        mostraMsgBoxDiSistema(senzaRighe, proprietario);
        return EsitoStampa::nulla();
    }
    QString rifiuto;
    const QList<ComandoFattura> comandi = comandiFattura(fattura, modello, &rifiuto);
    if (!rifiuto.isEmpty()) {
        // Sending it would print amounts other than the stored ones: it stays stored, not printed.
        ShowMsg(QStringLiteral("ATTENZIONE!!! La fattura n. %1 è registrata ma non può essere stampata: %2. Resta "
                               "registrata senza stampa e la vendita viene chiusa...")
                    .arg(fattura.numero)
                    .arg(rifiuto),
                stileMsg::errore, proprietario);
        EsitoStampa esito = EsitoStampa::nulla();
        esito.nonComponibile = true;
        return esito;
    }
    return stampa(orvi, configurazione, parametri, comandi, false, log, proprietario);
}

}  // namespace

EsitoStampa stampaFatturaTamno(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                               const FatturaOrvi& fattura, QWidget* proprietario)
{
    LogTamno log = logTamno(configurazione, false);
    return stampaNuova(orvi, configurazione, parametriTamno(configurazione), Modello::tamno, fattura, &log,
                       proprietario);
}

EsitoStampa stampaFatturaPel(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione, const FatturaOrvi& fattura,
                             QWidget* proprietario)
{
    return stampaNuova(orvi, configurazione, parametriPel(configurazione), Modello::pel, fattura, nullptr,
                       proprietario);
}

EsitoStampa riprendiFatturaOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                const QStringList& resto, QWidget* proprietario)
{
    QList<ComandoFattura> comandi;
    for (const QString& tenuto : resto) comandi << comandoTenuto(tenuto);
    const bool iniziato = !apreLaFatturaOrvi(resto);
    if (!modelloTamno(configurazione))
        return stampa(orvi, configurazione, parametriPel(configurazione), comandi, iniziato, nullptr, proprietario);
    LogTamno log = logTamno(configurazione, iniziato);
    return stampa(orvi, configurazione, parametriTamno(configurazione), comandi, iniziato, &log, proprietario);
}

bool apreLaFatturaOrvi(const QStringList& tenuti)
{
    return std::any_of(tenuti.cbegin(), tenuti.cend(), [](const QString& tenuto) {
        return comandoTenuto(tenuto).ruolo == RuoloComandoFattura::apertura;
    });
}

bool pagamentoDellaFatturaOrvi(const QString& tenuto)
{
    return comandoTenuto(tenuto).ruolo == RuoloComandoFattura::pagamento;
}

bool importoDellaFatturaOrvi(const QString& tenuto)
{
    const RuoloComandoFattura ruolo = comandoTenuto(tenuto).ruolo;
    return ruolo == RuoloComandoFattura::apertura || ruolo == RuoloComandoFattura::riga
        || ruolo == RuoloComandoFattura::sconto;
}
