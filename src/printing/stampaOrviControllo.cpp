#include "printing/stampaOrviControllo.h"

#include "db/database.h"
#include "platform/codificaWindows.h"
#include "platform/registro.h"
#include "printing/caratteriControllo.h"
#include "printing/comandoOrvi.h"
#include "printing/controlloOrvi.h"
#include "printing/nonFiscaleOrvi.h"
#include "printing/scontrinoOrvi.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"

#include <QFile>

namespace {

const QString troppiTentativi = QStringLiteral("Troppi Tentativi");
const QString comandoIgnorato = QStringLiteral("Comando ignorato");
const QString spaziatura = QStringLiteral("w/1/1");

// The operator's plain OK box under the program's own title.
void avvisa(const QString& testo) { ShowMsg(testo, stileMsg::ok, QString(), nullptr, 0, -1, -1); }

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
        s = leggiScontrinoOrvi(configurazione_, movimenti_, scontrino);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "Orvi receipt" << scontrino.numeroDocumento
                                         << "not printed:" << errore.testo();
        return false;
    }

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
        d = leggiNonFiscaleOrvi(configurazione_, movimenti_, scontrino, pezzi);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "Orvi non-fiscal receipt" << scontrino.numeroDocumento
                                         << "not printed:" << errore.testo();
        return false;
    }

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
