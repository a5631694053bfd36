#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real FTP server on loopback for the exchange tests: Debian's pyftpdlib run by /usr/bin/python3 on
// 127.0.0.1 and a port the kernel picks, serving the folder `radice()` to one account. It can refuse
// a folder, every delete, or every upload after the first few, and make a folder write-only;
// `sospendi` stops it (SIGSTOP) to play a dead server. Ended by its own pid when the fixture goes. Throws
// std::runtime_error when the server does not come up.
class ServerFtp {
public:
    struct Opzioni {
        QString cartellaRifiutata = {};  // relative to the root: listing it answers 550
        bool rifiutaCancellazioni = false;
        int inviiConsentiti = -1;            // uploads accepted before every later one is refused; -1 all
        QString cartellaSoloScrittura = {};  // relative to the root: may be entered and written, not listed
    };

    ServerFtp();
    explicit ServerFtp(const Opzioni& opzioni);
    ~ServerFtp();
    ServerFtp(const ServerFtp&) = delete;
    ServerFtp& operator=(const ServerFtp&) = delete;

    int porta() const { return porta_; }
    QString radice() const;  // the login folder
    static QString utente() { return QStringLiteral("sede"); }
    static QString password() { return QStringLiteral("segreta"); }

    // Writes a file under the root (folders made as needed).
    void scrivi(const QString& percorso, const QByteArray& contenuto) const;
    QByteArray leggi(const QString& percorso) const;
    bool esiste(const QString& percorso) const;

    void sospendi();
    void riprendi();

private:
    QTemporaryDir cartella_;
    QProcess processo_;
    int porta_ = 0;
    bool sospeso_ = false;
};
