/*
 * Lists the departments in a searchable grid and starts the work done on them: opening, creating,
 * deleting, loading them into the Orvi device and printing their totals. A touch on a row keeps
 * its code in `selezionato_`, and VEDI and CANCELLA work from that code. The editor receives it
 * through the shared `repartoCorrente` and this window then closes, so a new list is built on the
 * way back. Deletion, upload and totals go back to the database with the query the grid holds at
 * that moment, so a search also narrows what they reach.
 */
#include "masterdata/ali04.h"

#include "masterdata/ali04a.h"
#include "masterdata/editoriArchivio.h"
#include "masterdata/formArticoli.h"
#include "platform/driverDitron.h"
#include "printing/caricamentoRepartiOrvi.h"
#include "printing/dispositivoFiscale.h"
#include "printing/stampaTotaliReparti.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/elencoContiene.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/tabellaReparti.h"
#include "widgets/pulsanteTouch.h"

namespace {

const QString primaSeleziona = QStringLiteral("Prima devi selezionare un reparto...");

}  // namespace

// Member initialisers run in the order the header declares the members, whatever the order written
// here, so moving a button field in the header changes the order in which the buttons are added.
ali04::ali04(QWidget* parent)
    : GrigliaElenco(
        {QStringLiteral("ali04"), QStringLiteral("Gestione Reparti"), QStringLiteral("GESTIONE REPARTI"), 7, 7}, parent)
    , command1_(aggiungiPulsante(QStringLiteral("NUOVO")))
    , command4_(aggiungiPulsante(QStringLiteral("CANCELLA")))
    , myButton1_(aggiungiPulsante(QStringLiteral("Aggiorna Cassa Fisc.")))
    , command3_(aggiungiPulsante(QStringLiteral("VEDI")))
    , command5_(aggiungiPulsante(QStringLiteral("STAMPA")))
    , command2_(aggiungiPulsante(QStringLiteral("ESCI")))
{
    command2_->setAnnulla(true);
    connect(command1_, &QPushButton::clicked, this, &ali04::nuovo);
    connect(command4_, &QPushButton::clicked, this, &ali04::cancella);
    connect(myButton1_, &QPushButton::clicked, this, &ali04::aggiornaCassa);
    connect(command3_, &QPushButton::clicked, this, &ali04::vedi);
    connect(command5_, &QPushButton::clicked, this, &ali04::stampa);
    connect(command2_, &QPushButton::clicked, this, &ali04::esci);

    // Without `reparti_gestione` a department can still be opened with VEDI; the editor checks the
    // same right and disables its own CONFERMA.
    const AbilitazioniOperatore diritti = leggiDirittiCollegato(this);
    StatoCondiviso& stato = statoCondiviso();
    const bool gestione = diritti.concessa(QStringLiteral("reparti_gestione"));
    command1_->setEnabled(gestione);
    command4_->setEnabled(gestione);
    command5_->setEnabled(diritti.concessa(QStringLiteral("reparti_stampa")));

    stato.repartoCorrente = 0;
    esegui(queryElencoReparti());
    impostaLarghezze({600, 3000, 500, 1200, 800, 800, 1200, 1000, 900, 800});
}

// Defaulted here because the header only forward-declares `DriverDitron`, and `unique_ptr` needs
// the complete type to delete it.
ali04::~ali04() = default;

void ali04::apri(QWidget* apertoDa) { mostraSopra(new ali04, apertoDa); }

QueryElenco ali04::queryDaCodice(int codice) const { return queryRepartiDaCodice(codice); }

QueryElenco ali04::queryDaDescrizione(const QString& testo) const { return queryRepartiDaNome(testo); }

void ali04::rigaToccata(int riga, bool doppio)
{
    // Column 0 must stay the department code in the list's queries. A touch outside the data rows
    // leaves the earlier selection as it was.
    if (riga >= 0 && riga < modello().rowCount()) selezionato_ = modello().valore(riga, 0).toInt();
    if (doppio) apriEditor();
}

void ali04::apriEditor()
{
    // The code has to be in the shared state before the editor is created, because its constructor
    // already loads from it. This window closes last, as it is the one the editor is shown over.
    statoCondiviso().repartoCorrente = selezionato_;
    ali04a::apri(this);
    close();
}

void ali04::nuovo()
{
    // Code 0 makes the editor start a new department, even when a row was touched before.
    selezionato_ = 0;
    apriEditor();
}

void ali04::vedi()
{
    // Without this check a selection of 0 would open the editor on a new department instead of
    // showing one.
    if (selezionato_ == 0) {
        ShowMsg(primaSeleziona, stileMsg::informazione, this);
        return;
    }
    apriEditor();
}

void ali04::cancella()
{
    if (selezionato_ == 0) {
        ShowMsg(primaSeleziona, stileMsg::errore, this);
        return;
    }
    try {
        const QSqlDatabase dati = datiCassa(statoCondiviso());
        QString domanda = QStringLiteral("Sei sicuro di voler eliminare il reparto selezionato?");
        // The count only adds a warning to the question: a department used by, say, 12 articles
        // can still be deleted after a SI.
        if (const int articoli = articoliDelReparto(dati, selezionato_); articoli > 0)
            domanda += QStringLiteral("\nIl reparto è usato da %1 articoli.").arg(articoli);
        if (ShowMsg(domanda, stileMsg::siNo, this) != rispostaMsg::si) return;
        // Checked after the answer, just before deleting: a department the grid's query no longer
        // yields is left alone without a message.
        if (!elencoContiene(dati, modello().query(), QStringLiteral("reparto"), selezionato_)) return;
        eliminaReparto(dati, selezionato_);
        // Both copies of the code are cleared, so that VEDI or CANCELLA cannot go on working with
        // the deleted department.
        selezionato_ = 0;
        statoCondiviso().repartoCorrente = 0;
        modello().ricarica();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

void ali04::aggiornaCassa()
{
    if (stampanteOccupata(statoCondiviso(), this)) return;
    if (ShowMsg(QStringLiteral("Sei sicuro di voler aggiornare i reparti?"), stileMsg::siNo, this) == rispostaMsg::si) {
        const StatoCondiviso& stato = statoCondiviso();
        QList<Reparto> reparti;
        try {
            // The departments are read before the device is addressed, so a database error ends
            // here with nothing sent.
            reparti = repartiElencati(datiCassa(stato), modello().query());
        } catch (const db::ErroreDatabase& errore) {
            ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
            return;
        }
        // A department that fails is named in its own message through the callback. The error
        // branch below depends on `collegato` alone.
        const EsitoCaricamentoReparti esito =
            caricaRepartiOrvi(DispositivoFiscale::cassa().orvi(), stato, reparti, [this](int reparto) {
                ShowMsg(QStringLiteral("Reparto non aggiornato o inserito=") + QString::number(reparto),
                        stileMsg::informazione, this);
            });
        if (!esito.collegato) {
            ShowMsg(QStringLiteral("Attenzione ... Reparti non aggiornati ") + esito.risposta, stileMsg::errore, this);
            return;
        }
    }
    ShowMsg(QStringLiteral("Elaborazione terminata "), stileMsg::informazione, this);
}

void ali04::stampa()
{
    const StatoCondiviso& stato = statoCondiviso();
    if (stampanteOccupata(stato, this)) return;
    try {
        // Read before the question, so that an empty list is refused without asking for a
        // confirmation.
        const QList<TotaleReparto> reparti = totaliElencati(datiCassa(stato), modello().query());
        if (reparti.isEmpty()) {
            ShowMsg(QStringLiteral("ATTENZIONE!!! Non ci sono reparti da stampare..."), stileMsg::errore, this);
            return;
        }
        if (ShowMsg(QStringLiteral("Sei sicuro di voler stampare il totale dei registri?"),
                    stileMsg::siNo | stileMsg::domanda, this)
            != rispostaMsg::si)
            return;
        // The Ditron driver is created at the first print that needs it and then kept for the life
        // of the window. With another printer type the pointer passed on can be null.
        if (stato.tipoStampante == TipoStampante::ditron && !CoEcrCom1_)
            CoEcrCom1_ = nuovoDriverDitron();
        // Three outcomes: no value when the configured printer does not print these totals, true
        // when printed, false when the print failed.
        const std::optional<bool> stampato =
            stampaTotaliReparti(stato, reparti, DispositivoFiscale::cassa().orvi(), CoEcrCom1_.get(), this);
        if (!stampato)
            ShowMsg(QStringLiteral("ATTENZIONE!!! La stampante configurata non stampa i totali reparti..."),
                    stileMsg::avviso, this);
        else if (*stampato)
            ShowMsg(QStringLiteral("Stampa effettuata con successo..."), stileMsg::informazione, this);
        else
            ShowMsg(QStringLiteral("ATTENZIONE!!! Stampa non effettuata..."), stileMsg::errore, this);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

void ali04::esci()
{
    try {
        // Runs on ESCI and not when the window closes behind the editor. An error is shown but
        // does not keep the list open.
        assegnaPosizioniMancanti(datiCassa(statoCondiviso()));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    close();
}
