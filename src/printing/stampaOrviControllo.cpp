#include "printing/stampaOrviControllo.h"

#include "db/database.h"
#include "platform/codificaWindows.h"
#include "platform/registro.h"
#include "printing/caratteriControllo.h"
#include "printing/comandoOrvi.h"
#include "printing/controlloOrvi.h"
#include "printing/nonFiscaleOrvi.h"
#include "printing/scontrinoOrvi.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"
#include "till/tabellaUtenti.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString troppiTentativi = QStringLiteral("Troppi Tentativi");
const QString comandoIgnorato = QStringLiteral("Comando ignorato");
const QString spaziatura = QStringLiteral("w/1/1");

// The operator's plain OK box under the program's own title.
void avvisa(const QString& testo) { ShowMsg(testo, stileMsg::ok, QString(), nullptr, 0, -1, -1); }

QList<RepartoIva> leggiReparti(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT reparto, iva FROM reparti ORDER BY reparto"));
    QList<RepartoIva> reparti;
    while (q.next()) reparti.append({q.value(0).toInt(), q.value(1).toString()});
    return reparti;
}

std::optional<ClienteScontrino> leggiCliente(const QSqlDatabase& dati, const QString& tessera)
{
    if (tessera.trimmed().isEmpty()) return std::nullopt;
    QSqlQuery q = db::esegui(
        dati,
        QStringLiteral("SELECT cognome, nome, puntisal FROM clienti WHERE tessera = ? ORDER BY cognome, nome LIMIT 1"),
        {tessera});
    if (!q.next()) return std::nullopt;
    return ClienteScontrino{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble()};
}

std::optional<IntestazioneNegozio> leggiNegozio(const QSqlDatabase& dati)
{
    const std::optional<QSqlRecord> riga = cercaRigaUtenti(dati, 1);
    if (!riga) return std::nullopt;
    return IntestazioneNegozio{
        riga->value(QStringLiteral("dscutente")).toString(), riga->value(QStringLiteral("indirizzo")).toString(),
        riga->value(QStringLiteral("località")).toString(), riga->value(QStringLiteral("pr")).toString(),
        riga->value(QStringLiteral("piva")).toString()};
}

}  // namespace

StampaOrviControllo::StampaOrviControllo(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi)
    : configurazione_(configurazione)
    , orvi_(orvi)
{}

EsitoOrvi StampaOrviControllo::invia(const QString& comando)
{
    if (interrotto_) return {};
    const EsitoOrvi esito = orvi_.invia(comando);
    interrotto_ = orvi_.silenzioso();
    return esito;
}

bool StampaOrviControllo::stampaORVIZIR(const ScontrinoDaStampare& scontrino)
{
    ScontrinoOrvi s;
    try {
        const QSqlDatabase dati = datiCassa(configurazione_);
        s.righe = movimenti_.righeDocumento(dati, scontrino.anno, scontrino.numeroDocumento);
        s.reparti = leggiReparti(dati);
        s.cliente = leggiCliente(dati, scontrino.tessera);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "Orvi receipt" << scontrino.numeroDocumento
                                         << "not printed:" << errore.testo();
        return false;
    }
    s.repartoIniziale = scontrino.repartoCorrente;
    s.numeroDocumento = scontrino.numeroDocumento;
    s.numeroCassa = configurazione_.numeroCassa;
    s.nomeOperatore = scontrino.nomeOperatore;
    s.larghezzaScontrino = configurazione_.larghezzaScontrino;
    s.larghezzaDescrizione = scontrino.larghezzaDescrizione;
    s.numeroCassetto = configurazione_.numeroCassetto;
    s.stampaEsenzioni = configurazione_.stampaEsenzioni == 1;
    s.tessera = scontrino.tessera;
    s.stampaNomeCliente = scontrino.stampaNomeCliente;
    s.puntiScontrino = scontrino.puntiScontrino;
    s.puntiUtilizzati = scontrino.puntiUtilizzati;

    interrotto_ = false;
    if (!orvi_.inizializza(configurazione_)) return false;
    bool stampato = true;
    for (const ComandoScontrinoOrvi& comando : comandiScontrinoOrvi(s)) {
        if (comando.svuotaPrima) orvi_.svuotaTicket();
        const EsitoOrvi esito = invia(comando.riga);
        bool accettato = esito.accettato;
        if (!accettato && comando.ruolo == RuoloComandoOrvi::riga && !interrotto_)
            accettato = recuperoRigaRifiutata(comando.riga, esito, scontrino.numeroDocumento);
        switch (comando.ruolo) {
        case RuoloComandoOrvi::apertura:
        case RuoloComandoOrvi::riga:
        case RuoloComandoOrvi::scontoTotale:
        case RuoloComandoOrvi::pagamento: stampato = stampato && accettato; break;
        case RuoloComandoOrvi::cassetto:
        case RuoloComandoOrvi::testo: break;
        }
        if (interrotto_) break;
    }
    orvi_.chiudi();
    return stampato && !interrotto_;
}

bool StampaOrviControllo::recuperoRigaRifiutata(const QString& comando, const EsitoOrvi& rifiuto, int numeroDocumento)
{
    const QString risposta = rifiuto.risposta.value_or(QString());
    QString daRinviare = comando;
    if (risposta.startsWith(troppiTentativi))
        avvisa(QStringLiteral("Attenzione, Carta scontrino esaurita o sportelletto aperto, inserire un nuovo rollino "
                              "di carta, chiudere bene lo sportelletto e cliccare su OK"));
    if (risposta.startsWith(comandoIgnorato)) {
        avvisa(QStringLiteral("Attenzione.... Errore Stampante,premere OK per continuare "));
        invia(spaziatura);
        daRinviare = comandoConReparto10(comando);
    }
    orvi_.svuotaTicket();
    const EsitoOrvi rinvio = invia(daRinviare);
    if (configurazione_.controlloScontrino.trimmed().toInt() == 1)
        registraRifiuto(numeroDocumento, daRinviare, rinvio.risposta.value_or(QString()));
    bool accettato = rinvio.accettato;
    if (!accettato) accettato = invia(daRinviare).accettato;
    invia(spaziatura);
    return accettato;
}

// Every refusal of the receipt stays in its log, each as the command sent again and the reply to it.
void StampaOrviControllo::registraRifiuto(int numeroDocumento, const QString& comando, const QString& risposta) const
{
    QFile log(configurazione_.cartellaBase + QString::number(numeroDocumento) + QStringLiteral(".txt"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)
        || log.write(aWindows1252(comando + QStringLiteral("\r\n") + QStringLiteral("7/1/1/ERRORE-")
                                  + togliCaratteriControllo(risposta) + QStringLiteral("\r\n")))
            < 0)
        qCWarning(logPrinting).noquote() << "Orvi receipt log not written:" << log.fileName() << log.errorString();
}

bool StampaOrviControllo::stampaNonFiscaleORVIZIR(const ScontrinoDaStampare& scontrino, const QString& pezzi)
{
    NonFiscaleOrvi d;
    try {
        const QSqlDatabase dati = datiCassa(configurazione_);
        d.righe = movimenti_.righeDocumento(dati, scontrino.anno, scontrino.numeroDocumento);
        d.negozio = leggiNegozio(dati);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "Orvi non-fiscal receipt" << scontrino.numeroDocumento
                                         << "not printed:" << errore.testo();
        return false;
    }
    d.larghezzaScontrino = configurazione_.larghezzaScontrino;
    d.larghezzaDescrizione = scontrino.larghezzaDescrizione;
    d.numeroCassa = configurazione_.numeroCassa;
    d.numeroDocumento = scontrino.numeroDocumento;
    d.nomeOperatore = scontrino.nomeOperatore;
    d.pezzi = pezzi;

    interrotto_ = false;
    if (!orvi_.inizializza(configurazione_)) return false;
    bool stampato = true;
    for (const QString& comando : comandiNonFiscaleOrvi(d)) {
        stampato = invia(comando).accettato && stampato;
        if (interrotto_) break;
    }
    orvi_.chiudi();
    return stampato && !interrotto_;
}
