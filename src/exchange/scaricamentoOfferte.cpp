#include "exchange/scaricamentoOfferte.h"

#include "exchange/aggiornamentoArticoli.h"
#include "exchange/fileSede.h"

#include <QDir>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(logFtp)

namespace {
const QString cartellaOfferte = QStringLiteral("clienti/offerte");
}

ScaricamentoOfferte::ScaricamentoOfferte(ClientFtp& ftp, const ImpostazioniSede& impostazioni,
                                         const QString& cartellaBase, const QSqlDatabase& dati,
                                         TabellaArticoli& articoli)
    : ftp_(ftp)
    , impostazioni_(impostazioni)
    , cartellaBase_(cartellaBase)
    , dati_(dati)
    , articoli_(articoli)
{}

void ScaricamentoOfferte::scollega()
{
    ftp_.ftpDisconnetti();
    stato(QStringLiteral("Server scollegato"));
}

EsitoScaricamento ScaricamentoOfferte::esegui()
{
    importazione_ = {};
    QDir locale(cartellaScambio(cartellaBase_, QStringLiteral("offerte")));
    for (const QString& vecchio : locale.entryList(QDir::Files | QDir::Hidden)) locale.remove(vecchio);

    const auto punto = leggiPuntoVendita(dati_);
    if (!punto) return EsitoScaricamento::datiPvMancanti;
    listino_ = punto->listino;

    stato(QStringLiteral("Mi connetto al Server... Attendere Prego "));
    if (ftp_.connettiSede(impostazioni_.hostSede, impostazioni_.portaSede, impostazioni_.utenteSede,
                          impostazioni_.passwordSede)
        == 0) {
        qCWarning(logFtp).noquote() << "promotions: connection failed:" << ftp_.ultimoErrore();
        stato(QStringLiteral("Connessione al server non riuscita.Riprovare più tardi...."));
        return EsitoScaricamento::interrotto;
    }
    stato(QStringLiteral("Server Connesso...."));
    // Listing another folder would fetch files that are no promotions.
    if (ftp_.ftpCambiaCartella(impostazioni_.cartella(cartellaOfferte)) == 0) {
        qCWarning(logFtp).noquote() << "promotions: folder not found:" << ftp_.ultimoErrore();
        stato(QStringLiteral("ATTENZIONE !!! IMPOSSIBILE TROVARE AREA CLIENTI ...."));
        scollega();
        return EsitoScaricamento::interrotto;
    }
    QStringList nomi;
    for (int i = 0; i < ftp_.ftpContaFile(); ++i) {
        const QString nome = ftp_.ftpNomeFile(i).trimmed();
        if (!nome.startsWith(punto->codice)) continue;
        // A name with a folder in it would land outside the local folder.
        if (!nomeSemplice(nome)) {
            qCWarning(logFtp).noquote() << "server file name not taken:" << nome;
            continue;
        }
        nomi.append(nome);
    }
    stato(QStringLiteral("Scarico offerte ...."));
    QStringList scaricati;
    for (const QString& nome : nomi) {
        const QString percorso = locale.filePath(nome);
        if (ftp_.ftpScarica(nome, percorso) == 0) {
            qCWarning(logFtp).noquote() << "promotions: download failed:" << nome << ftp_.ultimoErrore();
            stato(QStringLiteral("ATTENZIONE !!! IMPOSSIBILE SCARICARE TUTTE LE OFFERTE DAL SITO ..."));
            scollega();
            return EsitoScaricamento::interrotto;
        }
        scaricati.append(percorso);
        stato(QStringLiteral("File ricevuto ") + nome);
    }
    if (nomi.isEmpty()) {
        stato(QStringLiteral("NON CI SONO OFFERTE DA SCARICARE... Riprovare più tardi...."));
        scollega();
        return EsitoScaricamento::nessunaOfferta;
    }
    scollega();

    stato(QStringLiteral("Accorpo i file ricevuti "));
    const QString unito = locale.filePath(QStringLiteral("tfile.txt"));
    QString errore;
    if (!unisciFile(scaricati, unito, &errore)) {
        qCWarning(logFtp).noquote() << "join of the promotion files failed:" << errore;
        stato(QStringLiteral("Errore interno dei file ..."));
        return EsitoScaricamento::interrotto;
    }
    stato(QStringLiteral("Importo le offerte ricevute "));

    ImportazioneOfferte importazione(dati_, articoli_);
    importazione.impostaInizio([this](int totale) {
        stato(QStringLiteral("Pulisco files di appoggio ...."));
        if (inizio_) inizio_(totale);
    });
    importazione.impostaRigaScritta([this](int fatte, const RigaOffertaSede& riga) {
        stato(QStringLiteral("Articolo: ") + riga.descrizione);
        if (avanzamento_) avanzamento_(fatte);
    });
    importazione_ = importazione.importa(unito);
    switch (importazione_.stato) {
    case EsitoImportazione::Stato::importato: break;
    case EsitoImportazione::Stato::rigaErrata:
        qCWarning(logFtp).noquote() << "promotions: line" << importazione_.riga << "refused:" << importazione_.errore;
        stato(QStringLiteral("Riga %1 non valida: offerte non importate").arg(importazione_.riga));
        return EsitoScaricamento::interrotto;
    case EsitoImportazione::Stato::nonLeggibile:
    case EsitoImportazione::Stato::erroreDati:
        qCWarning(logFtp).noquote() << "promotions: import failed:" << importazione_.errore;
        stato(QStringLiteral("Errore nella lettura del file ..."));
        return EsitoScaricamento::interrotto;
    }
    stato(QStringLiteral("ELABORAZIONE TERMINATA "));
    cancellaSulServer(nomi);
    return EsitoScaricamento::importato;
}

void ScaricamentoOfferte::cancellaSulServer(const QStringList& nomi)
{
    // A file left on the server comes again with the next download, once the review is done.
    if (ftp_.connettiSede(impostazioni_.hostSede, impostazioni_.portaSede, impostazioni_.utenteSede,
                          impostazioni_.passwordSede)
            == 0
        || ftp_.ftpCambiaCartella(impostazioni_.cartella(cartellaOfferte)) == 0) {
        qCWarning(logFtp).noquote() << "promotions: files not deleted on the server:" << ftp_.ultimoErrore();
        ftp_.ftpDisconnetti();
        return;
    }
    for (const QString& nome : nomi) {
        if (ftp_.ftpCancellaFile(nome) == 0)
            qCWarning(logFtp).noquote() << "promotions: not deleted on the server:" << nome << ftp_.ultimoErrore();
    }
    ftp_.ftpDisconnetti();
}
