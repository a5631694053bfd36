/*
 * Lists the articles selected by the search criteria and turns touches and buttons into actions on
 * one article or on the whole list. Single-article actions pass through statoCondiviso(): the
 * code, and for a new article the mode, are written there before the editor opens, because the
 * editor reads them as it loads. The bulk commands hand the list's own query to the database
 * functions and close the form once they succeed.
 */
#include "masterdata/art06.h"

#include "masterdata/aperturaArticoli.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/formAperti.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

namespace {

const QString terminata = QStringLiteral("Operazione Terminata con successo");

}  // namespace

// The buttons are made in the initialiser list, so they exist by the time applicaDiritti()
// switches them at the end.
art06::art06(const CriteriArticoli& criteri, QWidget* parent)
    : GrigliaArticoli(ElencoArticoli::gestione, criteri,
                      {QStringLiteral("art06"), QStringLiteral("Gestione Articoli"),
                       QStringLiteral("             GESTIONE ARTICOLI"), 15000, 9000, true},
                      {4, 5, 6, 70, 2000, 5200}, parent)
    , command1_(aggiungiPulsante(QStringLiteral("NUOVO")))
    , command4_(aggiungiPulsante(QStringLiteral("Escludo / Includo")))
    , command6_(aggiungiPulsante(QStringLiteral("ELIMINA OFFERTE")))
    , cmdesc_(aggiungiPulsante(QStringLiteral("ESCI")))
{
    cmdesc_->setAnnulla(true);
    connect(command1_, &QPushButton::clicked, this, &art06::nuovo);
    connect(command4_, &QPushButton::clicked, this, &art06::escludoIncludo);
    connect(command6_, &QPushButton::clicked, this, &art06::eliminaOfferte);
    connect(cmdesc_, &QPushButton::clicked, this, &art06::esci);

    segnaFormAperto(formApertoArt06);
    registraElencoAperto(this);
    vedo();
    impostaLarghezze({1500, 4500, 500, 700, 1500, 700, 700, 700}, 1, {0}, {3});
    applicaDiritti();
}

void art06::applicaDiritti()
{
    // Read once, while the form is being built. ESCI is not tied to a right, so an operator
    // without rights can still leave.
    const AbilitazioniOperatore diritti = leggiDirittiCollegato(this);
    const bool articoli = diritti.concessa(QStringLiteral("articoli_gestione"));
    command1_->setEnabled(articoli);
    command4_->setEnabled(articoli);
    command6_->setEnabled(diritti.concessa(QStringLiteral("offerte_gestione")));
}

// A double touch opens as a single one: the article keeps one editor, brought forward again.
void art06::rigaToccata(int riga, bool) { apriRiga(riga); }

void art06::apriRiga(int riga)
{
    const std::optional<QString> codice = codiceRiga(riga);
    if (!codice) {
        ShowMsg(QStringLiteral("Selezionare l'articolo desiderato..."), stileMsg::informazione, this);
        return;
    }
    // Has to be set before the editor opens. The list stays open behind the editor, whereas
    // nuovo() closes it.
    statoCondiviso().codiceCorrente = *codice;
    apriEditorArticolo(this);
}

void art06::nuovo()
{
    StatoCondiviso& stato = statoCondiviso();
    stato.modoEditorArticolo = QStringLiteral("N");
    // Without this the editor would load the article touched last instead of starting empty.
    stato.codiceCorrente.clear();
    apriEditorArticolo(this);
    close();
}

void art06::escludoIncludo()
{
    if (ShowMsg(QStringLiteral("Sei sicuro di voler Escludere/Includere questo reparto dal calcolo punti?"),
                stileMsg::siNo | stileMsg::domanda | stileMsg::secondoPulsante, this)
        != rispostaMsg::si)
        return;
    try {
        // Works from the list's query, so no row has to be selected first.
        invertiEsclusionePunti(datiCassa(statoCondiviso()), modello().query());
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        // The list stays open after a failure, and the operator can try again.
        return;
    }
    ShowMsg(terminata, stileMsg::informazione, QString(), this, 0, -1, -1);
    close();
}

void art06::eliminaOfferte()
{
    if (ShowMsg(QStringLiteral("Sei sicuro di voler eliminare tutte le offerte?"),
                stileMsg::siNo | stileMsg::domanda | stileMsg::secondoPulsante, this)
        != rispostaMsg::si)
        return;
    try {
        // The search criteria behind the query decide which articles are handed over.
        eliminaOfferteElencate(datiCassa(statoCondiviso()), modello().query());
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    ShowMsg(terminata, stileMsg::informazione, QString(), this, 0, -1, -1);
    close();
}

void art06::esci()
{
    statoCondiviso().filtroClienti.clear();
    apriFiltroArticoli(this);
    close();
}
