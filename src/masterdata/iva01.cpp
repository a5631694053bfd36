/*
 * Shows the VAT rates in a touch grid and starts their insertion, editing and deletion. A touch on
 * a row keeps its code both in selezionata_ and in the shared codiceIvaCorrente; the shared one
 * carries the choice to iva02, which reads it while it is being constructed. Opening the editor
 * closes this list, so a fresh one with no selection runs the full query on return. Inserting and
 * deleting need the right iva_gestione, viewing does not.
 */
#include "masterdata/iva01.h"

#include "masterdata/editoriArchivio.h"
#include "masterdata/formArticoli.h"
#include "masterdata/iva02.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/elencoContiene.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/tabellaAliquote.h"
#include "widgets/pulsanteTouch.h"

namespace {

const QString primaSeleziona = QStringLiteral("Prima devi selezionare un'aliquota ...");

}  // namespace

iva01::iva01(QWidget* parent)
    : GrigliaElenco({QStringLiteral("iva01"), QStringLiteral("Gestione Aliquote IVA"),
                     QStringLiteral("GESTIONE ALIQUOTE IVA"), 37, 45},
                    parent)
    , command1_(aggiungiPulsante(QStringLiteral("NUOVO")))
    , command4_(aggiungiPulsante(QStringLiteral("CANCELLA")))
    , command3_(aggiungiPulsante(QStringLiteral("VEDI")))
    , command2_(aggiungiPulsante(QStringLiteral("ESCI")))
{
    command2_->setAnnulla(true);
    connect(command1_, &QPushButton::clicked, this, &iva01::nuovo);
    connect(command4_, &QPushButton::clicked, this, &iva01::cancella);
    connect(command3_, &QPushButton::clicked, this, &iva01::vedi);
    connect(command2_, &QPushButton::clicked, this, &iva01::esci);

    const AbilitazioniOperatore diritti = leggiDirittiCollegato(this);
    StatoCondiviso& stato = statoCondiviso();
    const bool gestione = diritti.concessa(QStringLiteral("iva_gestione"));
    command1_->setEnabled(gestione);
    command4_->setEnabled(gestione);

    // A code left by an earlier form must not count as chosen here, so the shared code starts
    // empty like selezionata_.
    stato.codiceIvaCorrente.clear();
    esegui(queryElencoAliquote());
    impostaLarghezze({1000, 4500, 3500, 1500});
}

void iva01::apri(QWidget* apertoDa) { mostraSopra(new iva01, apertoDa); }

QueryElenco iva01::queryDaCodice(int codice) const { return queryAliquoteDaCodice(codice); }

QueryElenco iva01::queryDaDescrizione(const QString& testo) const { return queryAliquoteDaDescrizione(testo); }

void iva01::rigaToccata(int riga, bool doppio)
{
    // A touch outside the data rows leaves the previous selection as it was. Column 0 of the query
    // holds the code.
    if (riga >= 0 && riga < modello().rowCount()) {
        selezionata_ = modello().valore(riga, 0).toString();
        statoCondiviso().codiceIvaCorrente = *selezionata_;
    }
    if (doppio) apriEditor();
}

void iva01::apriEditor()
{
    // Must be set before iva02 is created. No selection becomes an empty code, which the editor
    // takes as a new rate; nuovo relies on this by resetting the selection first.
    statoCondiviso().codiceIvaCorrente = selezionata_.value_or(QString());
    iva02::apri(this);
    close();
}

void iva01::nuovo()
{
    selezionata_.reset();
    apriEditor();
}

void iva01::vedi()
{
    if (!selezionata_) {
        ShowMsg(primaSeleziona, stileMsg::informazione, this);
        return;
    }
    apriEditor();
}

void iva01::cancella()
{
    if (!selezionata_) {
        ShowMsg(primaSeleziona, stileMsg::errore, this);
        return;
    }
    if (ShowMsg(QStringLiteral("Sei sicuro di voler eliminare l'aliquota selezionata?"), stileMsg::siNo, this)
        != rispostaMsg::si)
        return;
    try {
        const QSqlDatabase dati = datiCassa(statoCondiviso());
        // Ends without a message when the selected code is not found in the query the list is
        // showing.
        if (!elencoContiene(dati, modello().query(), QStringLiteral("codali"), *selezionata_)) return;
        const UsiAliquota usi = eliminaAliquota(dati, *selezionata_);
        // A rate still in use stays in the archive and stays selected; the message gives both
        // counts, for example 2 departments and 15 articles.
        if (usi.usata()) {
            ShowMsg(QStringLiteral("ATTENZIONE!!! L'aliquota è usata da %1 reparti e %2 articoli: non può essere "
                                   "eliminata...")
                        .arg(usi.reparti)
                        .arg(usi.articoli),
                    stileMsg::errore, this);
            return;
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    // The deleted code is dropped from both places before the rows are read again.
    selezionata_.reset();
    statoCondiviso().codiceIvaCorrente.clear();
    modello().ricarica();
}

void iva01::esci() { close(); }
