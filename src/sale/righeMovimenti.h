#pragma once

#include "db/istruzionePreparata.h"
#include "db/valuta.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// One receipt line as `movim` stores it in `movimenti` (`RigaMovimento`). `bflag1` and `bflag2`
// stay empty until the receipt is suspended, closed or booked.
struct RigaMovimento {
    int bns = 0;
    int bannoc = 0;
    int bnumer = 0;
    double progressivo = 0;
    QDateTime momento;  // `bdator` takes its date, `bora` the whole moment
    int numcassa = 0;
    int codutente = 0;
    int tiporecord = 3;
    int tipart = 0;
    int escludopunti = 0;
    Valuta prezzo;
    double quantita = 0;
    Valuta totrig;
    double sconto = 0;
    QString descrizione;
    QString desoff;
    int codofferta = 0;
    int codrep = 0;
    QString aggiornogiacenza = QStringLiteral("N");
    QString iva;
    Valuta valorenom;
    QString tiposconto;
    QString eanrig;
    int operatore = 0;
    QString tessera;  // empty: the column stays Null
    QString bflag3 = QStringLiteral("P");
};

// A line of the receipt in progress as the void check reads it.
struct RigaVenduta {
    Valuta prezzo;
    double quantita = 0;
};

// The SQL of the receipt lines that `movim` and `carica` write and read. Every function throws
// db::ErroreDatabase when the database refuses.

// `bns` of the last line of the receipt, 0 when it has none.
int ultimaRigaScontrino(const QSqlDatabase& dati, int anno, int numero);

// Whether the receipt already holds a line of kind `tiporecord`.
bool scontrinoHaTipoRecord(const QSqlDatabase& dati, int anno, int numero, int tiporecord);

void inserisciRigaMovimento(const QSqlDatabase& dati, const RigaMovimento& riga);

// The lines of the receipt of that kind and code, in line order.
QList<RigaVenduta> righeVendute(const QSqlDatabase& dati, int anno, int numero, int tiporecord, const QString& eanrig);

// The two statements every receipt line runs, prepared once for the life of the line writer.
class IstruzioniRiga {
public:
    IstruzioniRiga();

    int ultimaRigaScontrino(const QSqlDatabase& dati, int anno, int numero);
    void inserisciRigaMovimento(const QSqlDatabase& dati, const RigaMovimento& riga);

private:
    IstruzionePreparata ultimaRiga_;
    IstruzionePreparata inserimento_;
};
