#pragma once

#include "db/database.h"
#include "sale/scontoTotale.h"
#include "till/scontrinoCorrente.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <utility>

class DisplayStampante;
class QWidget;
class GruppoRighe;
struct StatoVendita;
class VistaVendita;

// The sale screen's values around the line being written that live as long as the screen.
struct StatoRighe {
    QString ultimoCodiceIva;  // of the previous line: the fallback of a line without one
    int ultimoReparto = 0;
    bool rigaSenzaQuantita = false;   // set by a discount or offer writer around its `movim`
    double quantitaRigaBilancia = 0;  // of the scale receipt line being exploded, 0: none
    Valuta prezzoRigaBilancia;
    double scontoCliente = 0;  // customer discount percent (invoice editor only; see movim)
};

// `movim`, the one writer of receipt lines: it stores the line it is given in `movimenti` as a line of
// the open receipt, shows it on the sale screen and the printer's display, and clears the sale screen's line
// in preparation for the next one.
class ScritturaRighe {
public:
    ScritturaRighe(StatoCondiviso& condiviso, StatoVendita& vendita, VistaVendita& vista, DisplayStampante& display);

    // Returns the line as stored: a scale receipt line takes that line's quantity and price.
    RigaCorrente movim(RigaCorrente riga);

    StatoRighe& stato() { return stato_; }
    // Whether a group of lines is open: a writer inside it leaves failures to the group's owner.
    bool gruppoAperto() const { return gruppo_ != nullptr; }
    const StatoRighe& stato() const { return stato_; }
    // The receipt lines' statements, shared with the procedures that write through this writer.
    TabellaMovimenti& movimenti() { return movimenti_; }
    // After lines at the end of the receipt were taken off: the line counter and the grid on the last
    // line left, `ultima` (0: none), as after that line was written.
    void suUltimaRiga(int ultima);

private:
    friend class GruppoRighe;

    // What the screen shows of a line once it is stored.
    struct RigaDaMostrare {
        std::optional<RigaMovimento> riga;  // none: the line was refused
        QString descrizione;                // whole, as the caller gave it
        Valuta importo;
        double quantita = 0;
        int tipoRecord = ::tipoRecord::articolo;
        bool senzaQuantita = false;
        bool apertura = false;        // the line opened the receipt
        bool pagamentiTolti = false;  // a failed close's payment lines left the receipt with it
        // What the line changed in the percent-on-total line, stored with it.
        std::optional<VariazioneScontoTotale> variazioneSconto;

        // The receipt changed by this line at its end and by nothing else.
        bool soloAggiunta() const { return riga && !pagamentiTolti && !variazioneSconto; }
    };

    RigaCorrente scriviRiga(RigaCorrente riga);
    void registraRiga(RigaCorrente& riga, RigaDaMostrare& mostra);
    void dimenticaRiga();
    void mostraRighe();
    QList<int> stampaInDiretta(const QList<RigaDaMostrare>& righe);
    void togliRigheNonPrese(const QList<int>& nonPrese);
    void mostraRiga(const RigaDaMostrare& riga);
    QSqlDatabase dati() const;

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    VistaVendita& vista_;
    DisplayStampante& display_;
    StatoRighe stato_;
    TabellaMovimenti movimenti_;
    db::IstruzioniTransazione transazioni_;  // of the groups of lines, one at every key
    GruppoRighe* gruppo_ = nullptr;
    QList<RigaDaMostrare> daMostrare_;
};

// The message for a line the database refused: nothing of it was stored.
void segnalaRigaNonRegistrata(QWidget* proprietario, const db::ErroreDatabase& errore);

// The lines of one entry stored as one: the sale line, its offer line and the offer's counters are
// committed together or not at all, and the screen shows them only once they are stored. A group
// opened while another is open joins it. Throws db::ErroreDatabase when the transaction cannot begin.
class GruppoRighe {
public:
    explicit GruppoRighe(ScritturaRighe& scrittura);
    ~GruppoRighe();
    GruppoRighe(const GruppoRighe&) = delete;
    GruppoRighe& operator=(const GruppoRighe&) = delete;

    // Commits (throws db::ErroreDatabase when the commit fails) and then shows the lines written.
    // A group that joined another leaves both to it.
    void conferma();

private:
    ScritturaRighe& scrittura_;
    std::optional<db::Transazione> transazione_;  // the outermost group's only
    bool confermato_ = false;
    // The receipt in progress as it was, restored when nothing is stored.
    QString statoScontrino_;
    int numeroRiga_ = 0;
    int numeroUltimoScontrino_ = 0;
};
