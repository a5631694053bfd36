#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The head office's FTP area through libcurl: one handle for a run, binary transfers, every remote
// name taken relative to the folder entered ("\" read as "/"). A dead server ends a call after the
// connect or stall time-out instead of freezing the till. Results follow the callers' convention:
// 1 done, 0 failed; `ultimoErrore` holds the reason for the log (never the password).
class ClientFtp {
public:
    ClientFtp();
    ~ClientFtp();
    ClientFtp(const ClientFtp&) = delete;
    ClientFtp& operator=(const ClientFtp&) = delete;

    void ftpServer(const QString& host) { host_ = host; }
    void ftpUtente(const QString& utente) { utente_ = utente; }
    void ftpPassword(const QString& password) { password_ = password; }
    void ftpPorta(int porta) { porta_ = porta; }
    // Seconds to reach the server, and seconds without a byte moving before a call gives up.
    void impostaTempiMassimi(int connessione, int stallo);
    // Called while a transfer runs with the bytes moved and the bytes expected (0: not known).
    void impostaAvanzamento(std::function<void(qint64 fatti, qint64 totali)> avanzamento);

    int ftpConnetti();
    // Enters `cartella` (CWD) without listing it: a folder that may be written but not listed is
    // entered too. 0 when the server refuses it.
    int ftpCambiaCartella(const QString& cartella);
    // The entries of the folder entered, listed on the first call after entering it; -1 when the
    // server refuses the listing.
    int ftpContaFile();
    QString ftpNomeFile(int indice) const { return elenco_ ? elenco_->value(indice) : QString(); }
    int ftpScarica(const QString& remoto, const QString& locale);
    // Stores the file under a temporary name and renames it when complete, so the head office never
    // reads half a file.
    int ftpInvia(const QString& locale, const QString& remoto);
    int ftpCancellaFile(const QString& remoto);
    void ftpDisconnetti();

    QString ultimoErrore() const { return errore_; }

    // Sets the head office's account and connects: `ftpConnetti`'s result.
    int connettiSede(const QString& host, int porta, const QString& utente, const QString& password);

private:
    QByteArray url(const QString& percorso) const;
    QString percorsoRemoto(const QString& nome) const;
    bool esegui();
    void reimposta();

    struct Maniglia;
    std::unique_ptr<Maniglia> maniglia_;
    QString host_;
    QString utente_;
    QString password_;
    int porta_ = 21;
    int tempoConnessione_ = 20;
    int tempoStallo_ = 60;
    std::function<void(qint64, qint64)> avanzamento_;
    QString cartella_;
    std::optional<QStringList> elenco_;
    QString errore_;
};
