#pragma once

#include "db/valuta.h"
#include "till/valoriNominati.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

// The till's configuration: the paths and fixed keys set at start-up, the login modes, the till's
// `utenti` row and its `comunicazioni` rows. Loaded by the main menu and refreshed by the settings
// forms; every other form only reads it. Fixed-length texts are padded with blanks on the right.
struct ConfigurazioneCassa {
    // --- paths and fixed keys, set once at start-up ---
    QString cartellaUnita;      // the folder standing for the drive the till started from
    QString cartellaBase;       // the base folder, with a trailing separator
    QString percorsoDati;       // dati.mdb
    QString percorsoCaselle;    // caselle.mdb
    QString fileScontrinoOrvi;  // orvi/scontrino.tx
    QString fileComandiDitron;  // ditron/comandi.txt
    QString fileLogDitron;      // ditron/log_ditron.txt
    QString nomeQuilbet;        // image name of the companion server-import program
    QString percorsoQuilbet;
    QString nomeDriverOrvi;        // image name of the Orvi driver program
    QString nomeDriverDitron;      // image name of the Ditron driver program
    QString percorsoDriverDitron;  // always on drive C
    QString percorsoChiusura;      // the daily closing program
    int codiceAzienda = 0;         // key of this till's `utenti` row
    QString codiceListino;         // price list in use; changed by the sale forms

    // --- login modes, from `utenti` row 1 at start-up ---
    QString modoAccesso;  // blank: automatic login as operator 1
    QString modoBadge;    // "S" badge reader, "N" on-screen keyboard

    // --- the till's `utenti` row ---
    QString tipoUtente;      // 1
    QString ragioneSociale;  // 30
    int numeroCassa = 0;
    QString percorsoServer;  // UNC path of the server share
    qint32 prefissoTessera = 0;
    TipoStampante tipoStampante = TipoStampante::nessuna;  // `tipoporta`, 1
    QString modelloOrvi;                                   // 1
    QString interfacciaStampante;                          // "SERIALE", "ETH" or "USB"
    QString ipStampante;
    QString prefissoOfferta;  // 2
    int opzioneAaa = 0;
    QString esplosioneBilance;  // 1
    QString gestioneClienti;    // 1
    int ivaDitron = 0;
    int risoluzioneMonitor = 0;
    int modoAllarme = 0;
    QString origineIva;  // 1
    int numeroCassetto = 0;
    int stampaEsenzioni = 0;
    int secondoVideoAttivo = 0;
    qint32 secondoVideoTop = 0;
    qint32 secondoVideoLeft = 0;
    qint32 secondoVideoAltezza = 0;
    qint32 secondoVideoLarghezza = 0;
    QString tipoBilancia;
    QString escludiDisplay;
    QString controlloScontrino;

    // --- `comunicazioni` rows ---
    int portaStampante = 0;
    bool scannerSeriale = false;
    QString collegamentoScanner;  // ModoScanner
    int portaScanner = 0;
    int baudScanner = 0;
    QString paritaScanner;
    int bitDatiScanner = 0;
    int bitStopScanner = 0;
    int larghezzaDisplay = 0;
    int larghezzaScontrino = 0;
    Valuta importoMassimo;  // 0: no limit
    bool bilanciaPresente = false;
    int portaBilancia = 0;
    int baudBilancia = 0;
    QString paritaBilancia;
    int bitDatiBilancia = 0;
    int bitStopBilancia = 0;
};

// Reads the login modes from the till's row (none when the row is missing).
void leggiModiAccesso(ConfigurazioneCassa& configurazione, const std::optional<QSqlRecord>& rigaCassa);

// Reads the till's `utenti` row into the configuration, with each column's rule for Null.
// Fields whose column is Null and whose rule is "unchanged" keep what they held.
void leggiRigaCassa(ConfigurazioneCassa& configurazione, const QSqlRecord& riga);

// Reads the `comunicazioni` rows 1 to 7; missing rows leave their fields unchanged.
void leggiComunicazioni(ConfigurazioneCassa& configurazione, const QSqlDatabase& dati);

// Text of the printer frame for a printer type: empty for types without a caption.
QString descrizioneStampante(TipoStampante tipo);

// `usaTastieraVideo`: the on-screen keyboards open unless the Orvi printer is driven by its outside
// driver program.
bool usaTastieraVideo(TipoStampante tipo);
