/*
 * Shows the offers in a list and turns touches, buttons and searches into queries, deletions or an
 * open editor. A touch stores the number in the row's first column as the current offer, and VEDI
 * hands that number to the editor; NUOVO replaces it with a fresh one first. Each search builds a
 * new query and runs it in place of the last, while the constructor runs the unfiltered one so the
 * list starts full. Failures of the number lookup and of the deletion are caught here and shown as
 * messages.
 */
#include "masterdata/off01.h"

#include "masterdata/off02.h"
#include "platform/orologio.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/finestrePerChiave.h"
#include "widgets/pulsanteTouch.h"

#include <QLineEdit>
#include <QPointer>

namespace {

QString captionOfferte()
{
    const StatoCondiviso& stato = statoCondiviso();
    // The company name always fills 30 characters, so the year keeps its place: a name of 12 gets
    // 18 spaces, one of 40 loses its last 10.
    return QStringLiteral("Gestione Offerte  %1 %2 %3")
        .arg(stato.codiceAzienda)
        .arg(stato.ragioneSociale.leftJustified(30, u' ', true))
        .arg(orologio().oggi().year());
}

}  // namespace

off01::off01(QWidget* parent)
    : FormElenco({QStringLiteral("off01"), captionOfferte(), QStringLiteral("GESTIONE OFFERTE")}, parent)
    , ricw_(aggiungiRicerca(QStringLiteral("ricw"), QStringLiteral("Ricerca alfabetica"),
                            Tastiera{TipoTastiera::alfanumerica, 12, 70, 2000}, 4))
    , data1w_(aggiungiRicerca(QStringLiteral("data1w"), QStringLiteral("Data inizio"),
                              Tastiera{TipoTastiera::date, 18, 6500, 2000}))
    , data2w_(aggiungiRicerca(QStringLiteral("data2w"), QStringLiteral("Data fine"),
                              Tastiera{TipoTastiera::date, 19, 7500, 2000}))
    , command1_(aggiungiPulsante(QStringLiteral("NUOVO")))
    , command6_(aggiungiPulsante(QStringLiteral("ELIMINA")))
    , command4_(aggiungiPulsante(QStringLiteral("VEDI")))
    , cmdesc_(aggiungiPulsante(QStringLiteral("ESCI")))
{
    data1w_->setMaxLength(13);
    cmdesc_->setAnnulla(true);

    connect(command1_, &QPushButton::clicked, this, &off01::nuovo);
    connect(command6_, &QPushButton::clicked, this, &off01::elimina);
    connect(command4_, &QPushButton::clicked, this, &off01::vedi);
    connect(cmdesc_, &QPushButton::clicked, this, &QWidget::close);
    // Enter searches by its own box alone; whatever stands in the other two is not combined with
    // it.
    connect(ricw_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaOfferte::Campo::descrizione); });
    connect(data1w_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaOfferte::Campo::dataInizio); });
    connect(data2w_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaOfferte::Campo::dataFine); });
    versoGriglia(ricw_);

    // Without the right, or without a `commessi` row, the list only shows.
    const bool gestione = leggiDirittiCollegato(this).concessa(QStringLiteral("offerte_gestione"));
    command1_->setEnabled(gestione);
    command6_->setEnabled(gestione);

    esegui(queryElencoOfferte());
    vedo();
}

void off01::apri(QWidget* apertoDa) { mostraSopra(new off01, apertoDa); }

void off01::vedo() { impostaLarghezze({1000, 5500, 1200, 1050, 1200, 1050}, 1, {}); }

void off01::casellaAlFuoco(QLineEdit* casella)
{
    // Only the start date is emptied on focus, ready for a new one; the other boxes keep their
    // text. The rows stay as they are, because a search waits for Enter.
    if (casella == data1w_) data1w_->clear();
}

void off01::rigaToccata(int riga, bool doppio)
{
    // The row is chosen before the double touch is handled because vedi opens whatever number is
    // current.
    scegliRiga(riga);
    if (doppio) vedi();
}

void off01::scegliRiga(int riga)
{
    // Cleared before the range check, so a touch outside the rows also drops the earlier choice:
    // with offer 7 chosen, a touch on -1 leaves 0 and VEDI refuses to open.
    offertaCorrente_ = 0;
    if (riga < 0 || riga >= modello().rowCount()) {
        ShowMsg(QStringLiteral("Selezionare l'offerta desiderata..."), stileMsg::informazione, this);
        return;
    }
    // A cell that is no number converts to 0, which counts as no choice.
    offertaCorrente_ = modello().valore(riga, 0).toInt();
}

// 0 is "no offer" in the articles: the editor never opens on it.
void off01::vedi()
{
    if (offertaCorrente_ == 0) {
        ShowMsg(QStringLiteral("Selezionare l'offerta desiderata..."), stileMsg::informazione, this);
        return;
    }
    apriEditor();
}

void off01::nuovo()
{
    // Empty means that the numbers have run out, which is reported apart from a database error.
    std::optional<int> numero;
    try {
        numero = numeroNuovaOfferta(datiCassa(statoCondiviso()));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    if (!numero) {
        ShowMsg(messaggioOfferteEsaurite, stileMsg::errore, this);
        return;
    }
    // Assigned only once a number is obtained, so a failed NUOVO leaves the earlier choice in
    // place. The number is not final: the editor's save may come back with another.
    offertaCorrente_ = *numero;
    apriEditor();
}

// One editor per offer: a second VEDI brings the open one forward, whose save a stale copy would undo;
// a new offer is one too, by the number it will be stored under, so a second NUOVO before the first
// is stored does not start another editor that would overwrite it.
void off01::apriEditor()
{
    // The editor can outlive this list, so its callback holds a guarded pointer and does nothing
    // once the list is gone.
    QPointer<off01> elenco = this;
    const int offerta = offertaCorrente_;
    finestreDeiRecord().apri(chiaveRecord(GenereRecord::offerta, QString::number(offerta)), [&]() -> QWidget* {
        auto* editor = new off02(offerta, [elenco] {
            if (elenco) elenco->ricarica();
        });
        mostraSopra(editor, this);
        return editor;
    });
}

void off01::elimina()
{
    // Any answer other than yes leaves the offers alone. The deletion takes neither the chosen row
    // nor the current search into account.
    if (ShowMsg(QStringLiteral("Sei sicuro di voler eliminare tutte le offerte?"),
                stileMsg::siNo + stileMsg::domanda + stileMsg::secondoPulsante, this)
        != rispostaMsg::si)
        return;
    try {
        eliminaTutteLeOfferte(datiCassa(statoCondiviso()));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    // The chosen offer no longer exists, so VEDI must not open the editor on its number. When the
    // deletion throws, this point is not reached and both the choice and the rows stay.
    offertaCorrente_ = 0;
    ricarica();
    ShowMsg(QStringLiteral("Cancellazione offerte terminata. Controlla in gestione Articoli"), stileMsg::informazione,
            this);
}

void off01::cerca(RicercaOfferte::Campo campo)
{
    // Only the member that suits the field is filled below: the text for a description, the date
    // for a start or end date.
    RicercaOfferte ricerca{campo, {}, {}};
    if (campo == RicercaOfferte::Campo::descrizione) {
        ricerca.testo = ricw_->text();
    } else {
        QLineEdit* casella = campo == RicercaOfferte::Campo::dataInizio ? data1w_ : data2w_;
        // Text that yields no date is reported, wiped and given the focus again; the query is not
        // run, so the list keeps its last result.
        const std::optional<QDate> data = leggiDataDigitata(casella->text());
        if (!data) {
            ShowMsg(campo == RicercaOfferte::Campo::dataInizio
                        ? QStringLiteral("ATTENZIONE!!! Data inizio non valida...")
                        : QStringLiteral("ATTENZIONE!!! Data fine non valida..."),
                    stileMsg::errore, this);
            casella->clear();
            casella->setFocus();
            return;
        }
        ricerca.data = *data;
    }
    esegui(queryElencoOfferte(ricerca));
}
