#pragma once

#include "exchange/clientFtp.h"
#include "exchange/impostazioniSede.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Where the running program lives and how it is updated: the folder the staged files go into, the
// program the update script starts again, and the script itself (installed next to the program).
struct InstallazioneProgramma {
    QString cartella;
    QString eseguibile;
    QString script;
    qint64 pid = 0;  // the process the script waits for: the running till
};
InstallazioneProgramma installazioneCorrente();

// Whether `firma` is the detached Ed25519 signature of `contenuto` by `chiavePubblica`.
bool firmaValida(const QByteArray& contenuto, const QByteArray& firma, const QByteArray& chiavePubblica);

// Reads a zip archive's central directory and answers the first entry that may not be unpacked (an
// absolute path, a ".." step, a link), "" when every entry is plain; an unreadable archive is
// answered with its name.
QString voceNonAmmessa(const QString& archivio);

// The software update: downloads "vesk.zip" and its signature "vesk.zip.sig" into the base folder,
// verifies the signature against the key of the settings, checks the entries, unpacks them into
// the staging folder "aggiornamento" of the base folder and checks that the program folder takes
// the new files. Only then `avvia` hands over to the update script.
class AggiornamentoSoftware {
public:
    using Stato = std::function<void(const QString& messaggio)>;

    AggiornamentoSoftware(ClientFtp& ftp, const ImpostazioniSede& impostazioni, const QString& cartellaBase,
                          const InstallazioneProgramma& installazione);

    void impostaStato(Stato stato) { stato_ = std::move(stato); }

    // True when the staged update is ready to be installed; otherwise the last status says why and
    // nothing is left in the staging folder.
    bool prepara();

    // Starts the script detached: it waits for the till's process to end, moves the staged files into the program
    // folder, starts the program again and logs to "aggiorna.log" of the base folder.
    bool avvia() const;

    QString cartellaTemporanea() const;
    QString fileLog() const;

private:
    bool scarica();
    bool verifica();
    bool estrai();
    bool fallisce(const QString& messaggio);

    ClientFtp& ftp_;
    const ImpostazioniSede& impostazioni_;
    QString cartellaBase_;
    InstallazioneProgramma installazione_;
    Stato stato_;
};
