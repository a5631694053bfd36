/*
 * Sets up a list with two search boxes that query on each text change, and leaves the queries
 * themselves to the derived class. A change in either box marks that box with the focus colour and
 * runs its query, so the box changed last decides what is listed. Enter leads from the code to the
 * description and from there to the grid.
 */
#include "masterdata/grigliaElenco.h"

#include "db/numeriItaliani.h"
#include "widgets/caselleNumeriche.h"

#include <QLineEdit>
#include <QTableView>

#include <limits>

// These lists keep white search boxes.
GrigliaElenco::Impostazioni::Impostazioni(const QString& nomeForm, const QString& caption, const QString& titolo,
                                          int slotCodice, int slotDescrizione)
    : FormElenco::Impostazioni{nomeForm, caption, titolo, 11910, 8520, false, 0xFFFFFF}
    , slotCodice(slotCodice)
    , slotDescrizione(slotDescrizione)
{
}

GrigliaElenco::GrigliaElenco(const Impostazioni& impostazioni, QWidget* parent)
    : FormElenco(impostazioni, parent)
    , codcw_(aggiungiRicerca(QStringLiteral("codcw"), QStringLiteral("Ricerca per Codice"),
                             Tastiera{TipoTastiera::numerica, impostazioni.slotCodice, 300, 2000}))
    , ricw_(aggiungiRicerca(QStringLiteral("ricw"), QStringLiteral("Ricerca per Descrizione"),
                            Tastiera{TipoTastiera::alfanumerica, impostazioni.slotDescrizione, 70, 2000}))
{
    (new CaselleNumeriche(this))->dichiara(codcw_, regolaCodiceCercato);
    connect(codcw_, &QLineEdit::textChanged, this, &GrigliaElenco::cercaCodice);
    // The slots call queries that are pure virtual in this class, so no box text may change
    // between these connections and the end of the derived constructor.
    connect(ricw_, &QLineEdit::textChanged, this, [this](const QString& testo) {
        chiaro();
        coloraCasella(ricw_, coloreCasellaFuoco);
        esegui(queryDaDescrizione(testo));
    });
    connect(codcw_, &QLineEdit::returnPressed, ricw_, qOverload<>(&QWidget::setFocus));
    connect(ricw_, &QLineEdit::returnPressed, flex1(), qOverload<>(&QWidget::setFocus));
    versoGriglia(ricw_);
}

void GrigliaElenco::cercaCodice()
{
    // An emptied box lists everything from 0, as the box then shows.
    if (codcw_->text().isEmpty()) {
        // `setText` emits `textChanged`, which runs this method again with "0"; going on here
        // would query twice.
        codcw_->setText(QStringLiteral("0"));
        return;
    }
    chiaro();
    coloraCasella(codcw_, coloreCasellaFuoco);
    // Read as 64 bits, so 3000000000 is left out instead of being cut to an int.
    const std::optional<qint64> codice = leggiInteroDigitato(codcw_->text());
    // Text that is no whole number (a hardware keyboard) leaves the list as it was.
    if (codice && *codice >= std::numeric_limits<int>::min() && *codice <= std::numeric_limits<int>::max())
        esegui(queryDaCodice(int(*codice)));
}
