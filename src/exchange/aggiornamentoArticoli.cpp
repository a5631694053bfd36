#include "exchange/aggiornamentoArticoli.h"

#include "exchange/fileSede.h"
#include "till/tabellaUtenti.h"

#include <QDir>
#include <QFileInfo>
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
    if (punto.listino.isEmpty()) punto.listino = QStringLiteral("01");
    return punto;
}

AggiornamentoArticoli::AggiornamentoArticoli(ClientFtp& ftp, const ImpostazioniSede& impostazioni,
                                             const QString& cartellaBase, const QSqlDatabase& dati,
                                             TabellaArticoli& articoli)
    : ftp_(ftp)
    , impostazioni_(impostazioni)
    , cartellaBase_(cartellaBase)
    , dati_(dati)
    , articoli_(articoli)
{}

void AggiornamentoArticoli::stato(const QString& messaggio, bool ancheSilenzioso)
{
    if (stato_ && (!silenzioso_ || ancheSilenzioso)) stato_(messaggio);
}

EsitoAggiornamento AggiornamentoArticoli::esegui(bool silenzioso)
{
    silenzioso_ = silenzioso;
    const auto punto = leggiPuntoVendita(dati_);
    if (!punto && !silenzioso) return EsitoAggiornamento::datiPvMancanti;
    const QString codice = punto ? punto->codice : QString();
    listino_ = punto ? punto->listino : QStringLiteral("01");

    if (ftp_.connettiSede(impostazioni_.hostSede, impostazioni_.portaSede, impostazioni_.utenteSede,
                          impostazioni_.passwordSede)
        == 0) {
        stato(QStringLiteral("ATTENZIONE !!! CONNESSIONE NON DISPONIBILE ...."));
        return EsitoAggiornamento::interrotto;
    }
    stato(QStringLiteral("Connessione con il server eseguita ..."));
    if (ftp_.ftpCambiaCartella(impostazioni_.cartella(QStringLiteral("clienti/articoli"))) == 0) {
        stato(QStringLiteral("ATTENZIONE !!! IMPOSSIBILE TROVARE AREA CLIENTI ...."));
        return EsitoAggiornamento::interrotto;
    }
    stato(QStringLiteral("Individuata l'area Clienti riservata ..."));

    const QString cartella = cartellaScambio(cartellaBase_, QStringLiteral("variazioni"));
    QDir locale(cartella);
    for (const QString& vecchio : locale.entryList(QDir::Files | QDir::Hidden)) locale.remove(vecchio);

    QStringList scaricati;
    for (int i = 0; i < ftp_.ftpContaFile(); ++i) {
        const QString nome = ftp_.ftpNomeFile(i).trimmed();
        if (codice.isEmpty() || !nome.startsWith(codice)) continue;
        // A name with a folder in it would land outside the local folder.
        if (!nomeSemplice(nome)) {
            qCWarning(logFtp).noquote() << "server file name not taken:" << nome;
            continue;
        }
        const QString percorso = locale.filePath(nome);
        if (ftp_.ftpScarica(nome, percorso) == 0) {
            stato(QStringLiteral("ATTENZIONE !!! IMPOSSIBILE SCARICARE TUTTE LE VARIAZIONI DAL SITO ..."));
            return EsitoAggiornamento::interrotto;
        }
        scaricati.append(nome);
        stato(QStringLiteral("Scarico il file ") + QDir::toNativeSeparators(percorso), true);
    }
    if (scaricati.isEmpty()) {
        stato(QStringLiteral("Non ci sono variazioni da scaricare per il codice ") + codice + QStringLiteral(" ..."));
        ftp_.ftpDisconnetti();
        return EsitoAggiornamento::nessunaVariazione;
    }
    stato(QStringLiteral("Scaricate le variazioni dal sito per il codice ") + codice + QStringLiteral("  ..."));
    stato(QStringLiteral("Elaborazione dati in corso ..."));

    const QString unito = locale.filePath(QStringLiteral("variazioni.txt"));
    QStringList file;
    for (const QString& nome : scaricati) file.append(locale.filePath(nome));
    QString errore;
    if (!unisciFile(file, unito, &errore)) {
        qCWarning(logFtp).noquote() << "join of the change files failed:" << errore;
        stato(QStringLiteral("Errore interno dei file ..."));
        ftp_.ftpDisconnetti();
        return EsitoAggiornamento::interrotto;
    }

    if (inizioApplicazione_) inizioApplicazione_();
    ApplicazioneVariazioni applicazione(dati_, articoli_);
    const EsitoVariazioni esito =
        applicazione.applica(unito, listino_ == QLatin1String("02"), QDate::currentDate(),
                             [this](int numero, int totale, const VariazioneArticolo* variazione) {
                                 if (variazione)
                                     stato(QStringLiteral("Aggiornato articolo: ") + variazione->desart.left(30));
                                 else
                                     stato(QStringLiteral("Riga %1 non valida: scartata").arg(numero));
                                 if (avanzamento_ && !silenzioso_) avanzamento_(numero, totale);
                             });
    if (!esito.confermato) {
        qCWarning(logFtp).noquote() << "apply of the article changes failed:" << esito.errore;
        stato(QStringLiteral("Errore nella lettura del file ..."));
        ftp_.ftpDisconnetti();
        return EsitoAggiornamento::interrotto;
    }

    bool cancellati = true;
    for (const QString& nome : scaricati) cancellati = ftp_.ftpCancellaFile(nome) != 0 && cancellati;
    if (!cancellati)
        stato(QStringLiteral("Impossibile eliminare i file sul server ..."));
    else
        stato(QStringLiteral("Tutti i files  sono stati scaricati ...OK"));
    ftp_.ftpDisconnetti();
    stato(QStringLiteral("Disconnessione dal server in corso ..."));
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
