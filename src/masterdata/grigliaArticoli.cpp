/*
 * Builds the three search boxes of the article list and turns Enter in one of them into a list
 * query. Each query combines the list and criteria fixed at construction with at most one search,
 * so a new search replaces the former one instead of narrowing it. The display pass starts the
 * list without a search, and later passes repeat whatever query the model holds.
 */
#include "masterdata/grigliaArticoli.h"

#include <QLineEdit>

GrigliaArticoli::GrigliaArticoli(ElencoArticoli elenco, CriteriArticoli criteri,
                                 const FormElenco::Impostazioni& impostazioni, const Slot& slot, QWidget* parent)
    : FormElenco(impostazioni, parent)
    , elenco_(elenco)
    , criteri_(std::move(criteri))
    , ricw_(aggiungiRicerca(QStringLiteral("ricw"), QStringLiteral("Ricerca alfabetica"),
                            Tastiera{TipoTastiera::alfanumerica, slot.ricw, slot.left, slot.top}, 2))
    , eanw_(aggiungiRicerca(QStringLiteral("eanw"), QStringLiteral("Ricerca EAN"),
                            Tastiera{TipoTastiera::numerica, slot.eanw, slot.leftNum, slot.top}))
    , gruw_(aggiungiRicerca(QStringLiteral("gruw"), QStringLiteral("Ricerca reparto"),
                            Tastiera{TipoTastiera::alfanumerica, slot.gruw, slot.left, slot.top}))
{
    eanw_->setMaxLength(13);
    connect(ricw_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaArticoli::Campo::descrizione); });
    connect(eanw_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaArticoli::Campo::codice); });
    connect(gruw_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaArticoli::Campo::reparto); });
    versoGriglia(ricw_);
}

void GrigliaArticoli::casellaAlFuoco(QLineEdit* casella)
{
    // The box takes at most 13 characters, so a code left in it would cut off the next one
    // entered.
    if (casella == eanw_) eanw_->clear();
}

void GrigliaArticoli::vedo()
{
    // An empty `origine` means that no query has been run yet, so there is nothing to repeat.
    if (modello().query().origine.isEmpty()) {
        esegui(queryElencoArticoli(elenco_, criteri_, {}));
        return;
    }
    ricarica();
}

void GrigliaArticoli::cerca(RicercaArticoli::Campo campo)
{
    using Campo = RicercaArticoli::Campo;
    RicercaArticoli ricerca{campo, {}};
    switch (campo) {
    case Campo::codice:
        ricerca.testo = eanw_->text();
        // An empty code box starts no search and the rows on show stay.
        if (ricerca.testo.isEmpty()) return;
        break;
    case Campo::reparto:
        ricerca.testo = gruw_->text();
        // Spaces alone count as empty here, while the description below is tested untrimmed.
        if (ricerca.testo.trimmed().isEmpty()) ricerca.campo = Campo::tuttiReparti;
        break;
    case Campo::descrizione:
        ricerca.testo = ricw_->text();
        if (ricerca.testo.isEmpty()) ricerca.campo = Campo::nessuna;
        break;
    default: break;
    }
    esegui(queryElencoArticoli(elenco_, criteri_, ricerca));
}

std::optional<QString> GrigliaArticoli::codiceRiga(int riga) const
{
    // With 20 rows, both -1 and 20 give none.
    if (riga < 0 || riga >= modello().rowCount()) return std::nullopt;
    return modello().valore(riga, 0).toString();
}
