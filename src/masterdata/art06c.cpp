/*
 * Shows the PLUs of one department, narrowed by a text search, and returns the code chosen to a
 * waiting caller. scegli() blocks in a local event loop until the picker closes or is destroyed,
 * then reads the answer. A touch fills selezionato_, and aggiungi() copies it to codiceScelto_
 * once the current list is seen to hold it.
 */
#include "masterdata/art06c.h"

#include "masterdata/elencoPlu.h"
#include "till/basiDati.h"
#include "till/elencoContiene.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

art06c::art06c(int reparto, QWidget* parent)
    : FormElenco({QStringLiteral("art06c"), QStringLiteral("Ricerca PLU da inserire nello scontrino"),
                  QStringLiteral("RICERCA PLU"), 11910, 8520, true},
                 parent)
    , reparto_(reparto)
    , ricw_(aggiungiRicerca(QStringLiteral("ricw"), QStringLiteral("Ricerca alfabetica"), std::nullopt))
    , command1_(aggiungiPulsante(QStringLiteral("AGGIUNGI")))
    , command2_(nullptr)
{
    // The sale screen owns the picker and deletes it once it has the answer.
    setAttribute(Qt::WA_DeleteOnClose, false);
    aggiungiSpazio();
    command2_ = aggiungiPulsante(QStringLiteral("ANNULLA"));
    command2_->setAnnulla(true);
    versoGriglia(ricw_);
    connect(ricw_, &QLineEdit::returnPressed, this, &art06c::cerca);
    connect(command1_, &QPushButton::clicked, this, &art06c::aggiungi);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);

    esegui(queryElencoPlu(reparto_));
    impostaLarghezze({1500, 6000, 1500, 1500, 0});
}

std::optional<QString> art06c::scegli(QWidget* proprietario, const QString& reparto)
{
    // toInt() gives 0 for a text that is not a number. QPointer turns null if the parent destroys
    // the picker during the wait, which makes both the read and the delete below harmless.
    QPointer<art06c> picker = new art06c(reparto.toInt(), proprietario);
    picker->setWindowModality(Qt::ApplicationModal);
    QEventLoop attesa;
    connect(picker, &FormElenco::chiuso, &attesa, &QEventLoop::quit);
    // The sale screen may go while the picker waits: then the picker goes with it.
    connect(picker, &QObject::destroyed, &attesa, &QEventLoop::quit);
    picker->show();
    attesa.exec();
    std::optional<QString> scelto = picker ? picker->codiceScelto() : std::nullopt;
    delete picker;
    return scelto;
}

void art06c::vedo() { nrartw()->setText(QString::number(modello().numeroRecord())); }

// Replaces the query of the model, which is the one aggiungi() later checks the touched code
// against.
void art06c::cerca() { esegui(queryElencoPlu(reparto_, ricw_->text())); }

void art06c::rigaToccata(int riga, bool doppio)
{
    scegliRiga(riga);
    if (doppio) aggiungi();
}

void art06c::scegliRiga(int riga)
{
    // A touch outside the rows keeps the earlier selection.
    if (riga < 0 || riga >= modello().rowCount()) return;
    // Column 0 holds the code. It is kept apart from codiceScelto_, so that a touch followed by
    // ANNULLA still returns nothing.
    selezionato_ = modello().valore(riga, 0).toString().trimmed();
}

void art06c::aggiungi()
{
    if (!selezionato_ || selezionato_->isEmpty()) {
        ShowMsg(QStringLiteral("Devi prima selezionare un PLU..."), stileMsg::informazione, this);
        return;
    }
    // A code the list no longer holds (a search after the touch) is not rung up.
    try {
        if (elencoContiene(datiCassa(statoCondiviso()), modello().query(), colonnaCodicePlu, *selezionato_))
            codiceScelto_ = selezionato_;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    // Also reached when the list no longer holds the code; codiceScelto_ then stays empty and the
    // caller gets the same answer as after ANNULLA.
    close();
}
