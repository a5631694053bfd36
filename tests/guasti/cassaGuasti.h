#pragma once

#include "platform/orologio.h"
#include "support/orviDellaBuild.h"
#include "support/orviDellaCassa.h"
#include "support/programmaOrviSimulato.h"
#include "support/stampanteDitronSimulata.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/variabileAmbiente.h"
#include "till/msgBox.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

class PulsanteTouch;
class QWidget;
class ven02a;
struct StatoCondiviso;

namespace giroGuasti {

// The till's database files as they stand on disk, and the files its own Ditron driver writes beside
// them (the command file and the run's log): what a till killed with kill -9 leaves, the committed state
// only.
class Istantanea {
public:
    void prendi(const QString& cartellaBase);
    bool presa() const { return presa_; }
    // The database of the base folder made what it was when taken, through its open connection, and the
    // driver's files with it.
    void rimetti(const QSqlDatabase& dati, const QString& cartellaBase) const;

private:
    QTemporaryDir cartella_;
    bool presa_ = false;
};

// Nobody looks at the run's windows: each is shown, its keys visible or not as they would be, and never
// painted.
class FinestreNonDipinte : public QObject {
protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// A till of one printer type on a base folder of its own, copied from one template made once by the
// schema updater: operator 1 with every right, the receipt counters at 41, the department ALIMENTARI
// with PASTA at 12,50 and the exempt article FRANCOBOLLO at 3,00, the customer VERDI, on 10/05/2024 at 9:30. Its Orvi
// device, the simulator on a pty (COM 3), outlives the till's restarts; on the XON/XOFF printer types the
// printer on COM 3 is the XON/XOFF stand-in instead; on type "6" every Ditron driver the till makes runs its
// lines on one Ditron printer, which outlives the till's restarts too; on type "3" the stand-in of the Orvi
// driver program takes the command file at every box and when the case says, and outlives the restarts. Every box is answered by `risponditore` and recorded.
class CassaGuasti {
public:
    explicit CassaGuasti(int tipoStampante);
    ~CassaGuasti();
    CassaGuasti(const CassaGuasti&) = delete;
    CassaGuasti& operator=(const CassaGuasti&) = delete;

    // Whether the device started; when not, the test has been skipped or failed with the reason.
    bool avviata() const { return avviata_; }

    QSqlDatabase dati() const;
    StatoCondiviso& stato() const;
    QString cartellaBase() const;

    // VENDITA, opened on first use and again once it closed.
    ven02a* vendita();
    // The key `nome` of the sale screen, pressed from the panel that shows it (home, the functions, the
    // troubleshooting panel); a key the operator cannot reach is noted in `nascosti` and pressed all the
    // same, so that the case goes on.
    void premi(const char* nome);
    // The same where the operator looks for the key before doing anything else: false, nothing pressed,
    // where no panel shows it.
    bool premiSeRaggiungibile(const char* nome);
    void digita(const QString& testo);
    // On the Dravenol printer: a sale line of 2,00 it takes while selling, then one of 12,50 it does not
    // take (the line held until the till gives up), which leaves the sale. Whether both went so.
    bool rigaNonPresaDalDravenol();
    // The key named `nome` (its name, else its caption) of another window `dove`, as `premi` does.
    void premiIn(QWidget* dove, const char* nome);
    // The open window named `nome`.
    static QWidget* finestra(const char* nome);
    // The till killed and started again on `istantanea`: a new screen (VENDITA, open), the link made
    // anew, nothing of the old process kept.
    void riavvia(const Istantanea& istantanea);
    // The few presses an operator makes to end what the till holds: the panel's retry and the forced close
    // while the journal holds a document (`forzataPrima`: the forced close first), the sale's CONTANTI while
    // the sale is open, then those again.
    void finisciCioCheResta(bool forzataPrima = false);

    int tipoStampante() const { return tipoStampante_; }
    // The printer type lists the exempt goods after the fiscal receipt (the Orvi device), so that they
    // are no part of its total; the other types sell them on it.
    bool esentiDopoLoScontrino() const { return tipoStampante_ == 7; }
    // The printer type prints invoices: the Ditron printer and the Orvi device through the till's control.
    // On the others (the XON/XOFF printers, the Orvi driver program's file) an invoice closes its sale with
    // nothing printed.
    bool stampaFatture() const { return tipoStampante_ == 6 || tipoStampante_ == 7; }

    OrviDellaBuild dispositivo;
    // The printer of types "1" and "4".
    std::optional<StampanteXonXoffSimulata> xonXoff;
    // The printer of type "6".
    std::optional<StampanteDitronSimulata> ditron;
    // The Orvi driver program of type "3", with its device.
    std::optional<ProgrammaOrviSimulato> programmaOrvi;
    // The moments the driver program of type "3" looks for the command file: at every box, and when the
    // case says (before a check, after a key whose document shows no box).
    void prendiFileOrvi();
    std::function<int(const RichiestaMsgBox&)> risponditore;
    // Looks at the till at every box, before it is answered.
    std::function<void()> aOgniMessaggio;
    QStringList detti;
    QStringList nascosti;
    // The invoice the case stored, which the operator opens again once a restart closed its editor.
    std::optional<int> fatturaRegistrata;

private:
    void preparaStato();
    PulsanteTouch* visibile(const QString& nome);

    int tipoStampante_;
    FinestreNonDipinte nonDipinte_;
    QTemporaryDir unita_;
    VariabileAmbiente drive_;
    std::optional<VariabileAmbiente> comXonXoff_;
    OrologioFisso orologioFisso_;
    ImpostazioneOrologio impostazioneOrologio_;
    SostituzioneMsgBox msgBox_;
    std::optional<OrviDellaCassa> orvi_;
    QPointer<ven02a> schermo_;
    bool avviata_ = false;
};

class Guasti;

// The till killed here, as kill -9 kills it: its base folder taken as it stands, and the device takes
// nothing more from the process that dies. `istantanea.presa()` tells afterwards that it was killed.
void uccidiCassa(const CassaGuasti& cassa, Guasti& guasti, Istantanea& istantanea);

}  // namespace giroGuasti
