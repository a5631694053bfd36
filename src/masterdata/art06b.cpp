/*
 * Picks one article from a list and attaches it to the offer whose number the constructor
 * received. A touch stores the code in codiceScelto_, and inserisci() checks it against the
 * current list before writing it to the offer. The caller's refresh function runs after a
 * successful attachment and again from closeEvent(), so the offer's own list is brought up to date
 * however the picker is closed.
 */
#include "masterdata/art06b.h"

#include "masterdata/aperturaArticoli.h"
#include "till/basiDati.h"
#include "till/formAperti.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QCloseEvent>

art06b::art06b(int offerta, std::function<void()> aggiornaOfferta, QWidget* parent)
    : GrigliaArticoli(ElencoArticoli::perOfferta, {},
                      {QStringLiteral("art06b"), QStringLiteral("Ricerca Articolo da inserire in Offerta"),
                       QStringLiteral("             RICERCA ARTICOLO"), 15000, 9000, true},
                      {33, 34, 31, 70, 2000, 5200}, parent)
    , offerta_(offerta)
    , aggiornaOfferta_(std::move(aggiornaOfferta))
    , command1_(aggiungiPulsante(QStringLiteral("INSERISCI IN OFFERTA")))
    , cmdesc_(nullptr)
{
    // The gap has to be added between the two buttons, so cmdesc_ starts as null in the
    // initialiser list and is created here.
    aggiungiSpazio();
    cmdesc_ = aggiungiPulsante(QStringLiteral("ANNULLA"));
    cmdesc_->setAnnulla(true);
    connect(command1_, &QPushButton::clicked, this, &art06b::inserisci);
    connect(cmdesc_, &QPushButton::clicked, this, &QWidget::close);

    segnaFormAperto(formApertoArt06b);
    registraElencoAperto(this);
    vedo();
    impostaLarghezze({1500, 5000, 800, 1000, 2000}, 1, {0}, {3});
}

// A touch only picks; a double touch picks and attaches.
void art06b::rigaToccata(int riga, bool doppio)
{
    scegliRiga(riga);
    if (doppio) inserisci();
}

void art06b::scegliRiga(int riga)
{
    // A touch outside the rows yields no code and keeps the earlier pick.
    if (const std::optional<QString> codice = codiceRiga(riga)) codiceScelto_ = *codice;
}

void art06b::inserisci()
{
    if (codiceScelto_.trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("Devi prima selezionare un articolo..."), stileMsg::informazione, this);
        return;
    }
    // Only an article the list still holds is attached.
    try {
        const QSqlDatabase dati = datiCassa(statoCondiviso());
        if (articoloElencato(dati, modello().query(), codiceScelto_)) {
            inserisciInOfferta(dati, codiceScelto_, offerta_);
            if (aggiornaOfferta_) aggiornaOfferta_();
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        // After a database error the form stays open with the pick intact, so the insertion can be
        // repeated.
        return;
    }
    codiceScelto_.clear();
    close();
}

void art06b::closeEvent(QCloseEvent* evento)
{
    codiceScelto_.clear();
    // The function may be empty, hence the test before the call.
    if (aggiornaOfferta_) aggiornaOfferta_();
    GrigliaArticoli::closeEvent(evento);
}
