/*
 * Brings the head office's article changes into the till's database and reports the run in status
 * lines. esegui reads the shop's code and price list, then hands ScaricamentoSede the folders, the
 * texts and a callback to applicaVariazioni, which applies the joined file. The outcome of the
 * apply comes back through a shared EsitoVariazioni that esegui reads for its closing lines. The
 * silent flag and the price list are members, set before the download starts because stato and the
 * callback depend on them.
 */
#include "exchange/aggiornamentoArticoli.h"

#include "db/database.h"
#include "exchange/fileSede.h"
#include "exchange/scaricamentoSede.h"
#include "till/messaggioErroreDatabase.h"
#include "till/tabellaUtenti.h"

#include <QDir>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(logFtp)

std::optional<PuntoVendita> leggiPuntoVendita(const QSqlDatabase& dati)
{
    const auto riga = cercaRigaUtenti(dati, 1);
    if (!riga) return std::nullopt;
    PuntoVendita punto;
    punto.codice =
        codicePuntoVendita(riga->value(QStringLiteral("prepv")).toInt(), riga->value(QStringLiteral("codpv")).toInt());
    punto.listino = riga->value(QStringLiteral("codlis")).toString().trimmed();
    // A missing value and one made of spaces both end up empty after trimming, so both fall back
    // to "01".
    if (punto.listino.isEmpty()) punto.listino = QStringLiteral("01");
    return punto;
}

AggiornamentoArticoli::AggiornamentoArticoli(const RisorseScambio& risorse)
    : risorse_(risorse)
{}

// In a silent run a line passes only if its caller sets `ancheSilenzioso`. esegui sets it for the
// download's messages, whose texts testiArticoli has already reduced, while the lines of the apply
// are dropped here.
void AggiornamentoArticoli::stato(const QString& messaggio, bool ancheSilenzioso)
{
    if (stato_ && (!silenzioso_ || ancheSilenzioso)) stato_(messaggio);
}

namespace {

TestiScaricamento testiArticoli(const QString& codice, const QString& cartellaLocale, bool silenzioso)
{
    const QString fileScaricato = QStringLiteral("Scarico il file ") + QDir::toNativeSeparators(cartellaLocale + u'/');
    // A run without messages writes only the names of the files it takes.
    if (silenzioso) return {.fileScaricato = fileScaricato};
    return {
        .connessioneFallita = QStringLiteral("ATTENZIONE !!! CONNESSIONE NON DISPONIBILE ...."),
        .connesso = QStringLiteral("Connessione con il server eseguita ..."),
        .cartellaNonTrovata = QStringLiteral("ATTENZIONE !!! IMPOSSIBILE TROVARE AREA CLIENTI ...."),
        .cartellaTrovata = QStringLiteral("Individuata l'area Clienti riservata ..."),
        .fileScaricato = fileScaricato,
        .scaricoFallito = QStringLiteral("ATTENZIONE !!! IMPOSSIBILE SCARICARE TUTTE LE VARIAZIONI DAL SITO ..."),
        .nessunFile =
            QStringLiteral("Non ci sono variazioni da scaricare per il codice ") + codice + QStringLiteral(" ..."),
        .fileScaricati =
            QStringLiteral("Scaricate le variazioni dal sito per il codice ") + codice + QStringLiteral("  ..."),
        .scollegato = QStringLiteral("Disconnessione dal server in corso ..."),
        .unione = QStringLiteral("Elaborazione dati in corso ..."),
        .unioneFallita = QStringLiteral("Errore interno dei file ..."),
        .cancellazioneFallita = QStringLiteral("Impossibile eliminare i file sul server ..."),
        .cancellazioneFinita = QStringLiteral("Tutti i files  sono stati scaricati ...OK"),
    };
}

}  // namespace

// Runs inside ScaricamentoSede::esegui, between the download and the deletion on the server, so
// returning true before the commit could lose the changes.
bool AggiornamentoArticoli::applicaVariazioni(const QString& unito, EsitoVariazioni& esito)
{
    if (inizioApplicazione_) inizioApplicazione_();
    ApplicazioneVariazioni applicazione(risorse_.dati, risorse_.articoli);
    // Only list "02" passes true; "01" and any other code pass false.
    esito = applicazione.applica(unito, listino_ == QLatin1String("02"), QDate::currentDate(),
                                 [this](int numero, int totale, const VariazioneArticolo* variazione) {
                                     // A null `variazione` marks a discarded row, which is
                                     // reported by its number because there is no article to name.
                                     if (variazione)
                                         stato(QStringLiteral("Aggiornato articolo: ") + variazione->desart.left(30));
                                     else
                                         stato(QStringLiteral("Riga %1 non valida: scartata").arg(numero));
                                     // Discarded rows move the progress too, so it can reach the
                                     // total even when some rows are not valid.
                                     if (avanzamento_ && !silenzioso_) avanzamento_(numero, totale);
                                 });
    if (esito.confermato) return true;
    // A database refusal is shown with its cause number and message; otherwise the file could not
    // be read, and the detail goes to the log while the user gets a general line.
    if (esito.erroreDati) {
        const db::ErroreDatabase& errore = *esito.erroreDati;
        stato(QStringLiteral("Errore n. %1: %2")
                  .arg(static_cast<int>(errore.causa()))
                  .arg(messaggioErroreDatabase(errore, QString())));
    } else {
        qCWarning(logFtp).noquote() << "article changes not read:" << esito.errore;
        stato(QStringLiteral("Errore nella lettura del file ..."));
    }
    return false;
}

EsitoAggiornamento AggiornamentoArticoli::esegui(bool silenzioso)
{
    silenzioso_ = silenzioso;
    const auto punto = leggiPuntoVendita(risorse_.dati);
    // A silent run goes on without the till's row, using an empty shop code and list "01"; an
    // interactive one stops so that the form can open the settings.
    if (!punto && !silenzioso) return EsitoAggiornamento::datiPvMancanti;
    const QString codice = punto ? punto->codice : QString();
    listino_ = punto ? punto->listino : QStringLiteral("01");

    const QString cartella = cartellaScambio(risorse_.cartellaBase, QStringLiteral("variazioni"));
    EsitoVariazioni esito;
    const auto applica = [this, &esito](const QString& unito) { return applicaVariazioni(unito, esito); };
    ScaricamentoSede scaricamento(risorse_.ftp, risorse_.impostazioni);
    const auto risultato = scaricamento.esegui(
        {QStringLiteral("clienti/articoli"), cartella, QStringLiteral("variazioni.txt"), codice},
        testiArticoli(codice, cartella, silenzioso), [this](const QString& m) { stato(m, true); }, applica);
    // A failed download and a failed apply are the same result for the caller; the status lines
    // tell them apart.
    switch (risultato) {
    case EsitoScaricamentoSede::interrotto:
    case EsitoScaricamentoSede::nonApplicato: return EsitoAggiornamento::interrotto;
    case EsitoScaricamentoSede::nessunFile: return EsitoAggiornamento::nessunaVariazione;
    case EsitoScaricamentoSede::applicato: break;
    }
    // No row applied and none discarded means the file held no data, which still counts as
    // applied. With 0 applied and 3 discarded the run goes on to the closing lines and shows both
    // counts.
    if (esito.applicate == 0 && esito.righeScartate.isEmpty()) {
        stato(QStringLiteral("Il file scaricato non contiene alcun dato ..."));
        return EsitoAggiornamento::applicato;
    }
    stato(QStringLiteral("ELABORAZIONE TERMINATA.... OK"));
    stato(QStringLiteral("Articoli aggiornati: %1, righe scartate: %2")
              .arg(esito.applicate)
              .arg(esito.righeScartate.size()));
    return EsitoAggiornamento::applicato;
}
