/*
 * Carries a whole run in `esegui`, a straight sequence whose failures before the join leave
 * through one lambda that logs, reports and disconnects. The list of names built from the listing
 * drives both the transfers and the later deletions, so a file that reaches the server during the
 * run is neither joined nor deleted. Two separate connections are used, one to fetch and one to
 * delete, with the join and the apply between them while disconnected.
 */
#include "exchange/scaricamentoSede.h"

#include "exchange/fileSede.h"

#include <QDir>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(logFtp)

ScaricamentoSede::ScaricamentoSede(ClientFtp& ftp, const ImpostazioniSede& impostazioni)
    : ftp_(ftp)
    , impostazioni_(impostazioni)
{}

bool ScaricamentoSede::connetti()
{
    return ftp_.connettiSede(impostazioni_.hostSede, impostazioni_.portaSede, impostazioni_.utenteSede,
                             impostazioni_.passwordSede)
        != 0;
}

EsitoScaricamentoSede ScaricamentoSede::esegui(const Richiesta& richiesta, const TestiScaricamento& testi,
                                               const StatoScambio& stato, const Applica& applica)
{
    const auto scrivi = [&stato](const QString& messaggio) { riportaStato(stato, messaggio); };
    // The client's last error is read before the disconnect, which is another call on the same
    // client, so the log tells of the step that failed.
    const auto interrompi = [&](const QString& messaggio, const char* perche) {
        qCWarning(logFtp).noquote() << richiesta.cartellaRemota << perche << ftp_.ultimoErrore();
        scrivi(messaggio);
        ftp_.ftpDisconnetti();
        return EsitoScaricamentoSede::interrotto;
    };

    QDir locale(richiesta.cartellaLocale);
    // Hidden files go too, subfolders stay.
    for (const QString& vecchio : locale.entryList(QDir::Files | QDir::Hidden)) locale.remove(vecchio);

    if (!connetti()) return interrompi(testi.connessioneFallita, "connection failed:");
    scrivi(testi.connesso);
    const QString cartella = impostazioni_.cartella(richiesta.cartellaRemota);
    // Listing another folder would fetch files that are not meant for this run.
    if (ftp_.ftpCambiaCartella(cartella) == 0) return interrompi(testi.cartellaNonTrovata, "folder not entered:");
    const int voci = ftp_.ftpContaFile();
    // Zero entries is no failure: the run goes on and ends as `nessunFile`. Only a negative count
    // means that the listing failed.
    if (voci < 0) return interrompi(testi.cartellaNonTrovata, "folder not listed:");
    scrivi(testi.cartellaTrovata);

    QStringList nomi;
    for (int i = 0; i < voci; ++i) {
        const QString nome = ftp_.ftpNomeFile(i).trimmed();
        // Every text starts with an empty one, so without the first test an empty code would take
        // the whole folder. The match respects case: "012" takes "012a.txt" but not "013a.txt".
        if (richiesta.codice.isEmpty() || !nome.startsWith(richiesta.codice)) continue;
        // A name with a folder in it would land outside the local folder.
        if (!nomeSemplice(nome)) {
            qCWarning(logFtp).noquote() << "server file name not taken:" << nome;
            continue;
        }
        nomi.append(nome);
    }
    scrivi(testi.inizioScarico);
    QStringList scaricati;
    for (const QString& nome : nomi) {
        const QString percorso = locale.filePath(nome);
        // One failed transfer ends the run before anything is joined or deleted, even if earlier
        // files are already here.
        if (ftp_.ftpScarica(nome, percorso) == 0) return interrompi(testi.scaricoFallito, "download failed:");
        scaricati.append(percorso);
        scrivi(testi.fileScaricato + nome);
    }
    if (nomi.isEmpty()) {
        scrivi(testi.nessunFile);
        ftp_.ftpDisconnetti();
        scrivi(testi.scollegatoSenzaFile);
        return EsitoScaricamentoSede::nessunFile;
    }
    scrivi(testi.fileScaricati);
    ftp_.ftpDisconnetti();
    scrivi(testi.scollegato);

    scrivi(testi.unione);
    const QString unito = locale.filePath(richiesta.fileUnito);
    QString errore;
    if (!unisciFile(scaricati, unito, &errore)) {
        qCWarning(logFtp).noquote() << "join of the downloaded files failed:" << errore;
        scrivi(testi.unioneFallita);
        return EsitoScaricamentoSede::interrotto;
    }
    scrivi(testi.unito);
    if (!applica(unito)) return EsitoScaricamentoSede::nonApplicato;

    // The apply is already committed, so a failed deletion changes the status lines but not the
    // outcome.
    if (!cancellaSulServer(cartella, nomi)) scrivi(testi.cancellazioneFallita);
    scrivi(testi.cancellazioneFinita);
    return EsitoScaricamentoSede::applicato;
}

// Opens its own connection, since `esegui` closed the first one before the join. A refused file
// does not stop the others: with three names and the second refused, the third is still tried and
// the result is false.
bool ScaricamentoSede::cancellaSulServer(const QString& cartella, const QStringList& nomi)
{
    // A file left on the server comes again with the next run.
    bool cancellati = connetti() && ftp_.ftpCambiaCartella(cartella) != 0;
    if (cancellati) {
        for (const QString& nome : nomi) {
            if (ftp_.ftpCancellaFile(nome) != 0) continue;
            qCWarning(logFtp).noquote() << "not deleted on the server:" << nome << ftp_.ultimoErrore();
            cancellati = false;
        }
    } else {
        qCWarning(logFtp).noquote() << "files not deleted on the server:" << ftp_.ultimoErrore();
    }
    ftp_.ftpDisconnetti();
    return cancellati;
}
