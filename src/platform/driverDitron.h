#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The Ditron driver control: what the till asks of it to print on a Ditron printer. Every form that
// prints on that printer holds one; tests put a recording double in its place.
// Results: 0 is success, anything else a failure (see `EsitoDitron`).
class DriverDitron {
public:
    virtual ~DriverDitron() = default;

    // Connects to the printer; `porta` is "PORT = " followed by the COM port number.
    virtual int ecrApriPorta(const QString& porta) = 0;
    // Runs one command line, or a whole command file when `comando` is `comandoFile(...)`. `risposta`
    // gets a short text about the outcome; no caller needs it.
    virtual int ecrEsegui(const QString& comando, QString& risposta) = 0;
    // Releases the port.
    virtual void ecrChiudiPorta() = 0;

    // The texts the callers pass, formed in one place.
    static QString testoPorta(int numeroPorta);
    static QString comandoFile(const QString& fileComandi, const QString& fileLog);

    // The log of a command file run holds one line for each line sent, in file order: the line, a tab
    // and "OK", or "ERRORE" and the reason when the line did not reach the printer; the run stops there.
    static QByteArray rigaLog(const QByteArray& riga, bool inviata, const QString& motivo = {});
    // How many lines at the start of the run the log reports sent: the first line not reported "OK"
    // (failed, or never tried) is the first the printer may not have. A missing log: none.
    static int righeInviate(const QString& fileLog);
    // Whether the log names the line the run stopped at as not sent, so that the printer did not take it.
    // A run that ended with that line unlogged (the log line lost, the driver stopped) leaves its fate
    // unknown: the printer may have taken it.
    static bool fermoNelLog(const QString& fileLog);

    // What the log of a run says of the run of `righe`, read after the run's caller stopped with it
    // (the till killed): the lines at the start of the run the printer took, and whether the log names
    // the next one not sent. A line after those that the log does not name may have been taken, none
    // after it. None when there is no log or it is not the log of those lines (another run's).
    struct CorsaNelLog {
        int inviate = 0;
        bool fermo = false;
    };
    static std::optional<CorsaNelLog> corsaNelLog(const QString& fileLog, const QStringList& righe);
    // An empty log in place of whatever was there: a run that names no line yet. False when it cannot
    // be made.
    static bool svuotaLog(const QString& fileLog);
};

// Nonzero results of the driver.
enum EsitoDitron : int {
    ditronOk = 0,
    ditronPortaNonValida = 1,    // "PORT = n" not understood
    ditronPortaNonAperta = 2,    // the port cannot be opened, or a command came with no port open
    ditronFileNonLeggibile = 3,  // the command or log file named by "@..." cannot be used
    ditronInvioFallito = 4,      // a line did not reach the printer (write error or time-out)
};

// The driver on this system: the printer's serial port (COM n through the port mapping), every line
// of a command file sent in order and ended by CR LF, each line logged with its outcome. Text goes
// to the printer as the bytes the file holds (Windows-1252); a single command is encoded the same way.
class DriverDitronSeriale final : public DriverDitron {
public:
    DriverDitronSeriale();
    ~DriverDitronSeriale() override;
    DriverDitronSeriale(const DriverDitronSeriale&) = delete;
    DriverDitronSeriale& operator=(const DriverDitronSeriale&) = delete;

    int ecrApriPorta(const QString& porta) override;
    int ecrEsegui(const QString& comando, QString& risposta) override;
    void ecrChiudiPorta() override;

private:
    struct Porta;
    std::unique_ptr<Porta> porta_;
};

// The driver every form that prints on a Ditron printer makes for itself: the serial one, unless
// another maker stands in its place (a test's printer).
std::unique_ptr<DriverDitron> nuovoDriverDitron();
using FabbricaDriverDitron = std::function<std::unique_ptr<DriverDitron>()>;
// From here on `nuovoDriverDitron` makes what `fabbrica` makes; an empty one: the serial driver again.
void impostaFabbricaDriverDitron(FabbricaDriverDitron fabbrica);
