#pragma once

#include "exchange/clientFtp.h"
#include "exchange/impostazioniSede.h"
#include "exchange/statoScambio.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class TabellaArticoli;

// The status lines of a download from the head office, in the words of its form; an empty text is
// not written.
struct TestiScaricamento {
    QString connessioneFallita = {};
    QString connesso = {};
    QString cartellaNonTrovata = {};  // the folder cannot be entered or listed
    QString cartellaTrovata = {};
    QString inizioScarico = {};  // after the listing
    QString fileScaricato = {};  // before each file's name, once it is here
    QString scaricoFallito = {};
    QString nessunFile = {};
    QString fileScaricati = {};        // after the last file
    QString scollegato = {};           // after the downloads, the connection closed
    QString scollegatoSenzaFile = {};  // the connection closed when nothing was taken
    QString unione = {};               // before the join
    QString unioneFallita = {};
    QString unito = {};
    QString cancellazioneFallita = {};  // some file stays on the server
    QString cancellazioneFinita = {};   // after the deletions, whatever their outcome
};

// What a head-office run works with: the server and its settings, the base folder that holds the
// local copies, and the till's tables the files are applied to.
struct RisorseScambio {
    ClientFtp& ftp;
    const ImpostazioniSede& impostazioni;
    QString cartellaBase;
    QSqlDatabase dati;
    TabellaArticoli& articoli;
};

// How a download run ended.
enum class EsitoScaricamentoSede {
    interrotto,  // a failure with its status line: the server files stay
    nessunFile,
    nonApplicato,  // the apply refused the joined file: the server files stay
    applicato,     // applied, and the files deleted on the server
};

// One download from a folder of the head office: connects, enters the folder, fetches the files
// whose name begins with the shop's code into a local folder of the base folder (emptied first),
// closes the connection, joins them into one file and hands it to the apply. Only once the apply has
// committed does it connect again to delete those files on the server, so that a run that fails
// anywhere finds them again.
class ScaricamentoSede {
public:
    struct Richiesta {
        QString cartellaRemota;  // under the root: "clienti/articoli"
        QString cartellaLocale;  // full path of the local folder, which exists
        QString fileUnito;       // name of the joined file in the local folder
        QString codice;          // the shop's code: an empty one takes nothing
    };
    // Applies the joined file; true once it is committed.
    using Applica = std::function<bool(const QString& fileUnito)>;

    ScaricamentoSede(ClientFtp& ftp, const ImpostazioniSede& impostazioni);

    EsitoScaricamentoSede esegui(const Richiesta& richiesta, const TestiScaricamento& testi, const StatoScambio& stato,
                                 const Applica& applica);

private:
    bool connetti();
    bool cancellaSulServer(const QString& cartella, const QStringList& nomi);

    ClientFtp& ftp_;
    const ImpostazioniSede& impostazioni_;
};
