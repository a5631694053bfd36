// The Totali panel as the shift-change report reads it, and the way out the report takes.
#include "sale/ven02a.h"
#include "widgets/caselleNumeriche.h"

#include <QGroupBox>
#include <QVariant>

// By object name and text property: the boxes are labels, the declared amount an entry box.
QString ven02a::casellaTotali(const QString& nome) const
{
    const QWidget* casella = totax_->findChild<QWidget*>(nome);
    return casella ? casella->property("text").toString() : QString();
}

void ven02a::impostaCasellaTotali(const QString& nome, const QString& testo)
{
    if (QWidget* casella = totax_->findChild<QWidget*>(nome)) casella->setProperty("text", testo);
}

std::optional<Valuta> ven02a::dichiaratoControllato()
{
    if (!numeriTotali_->controlla()) return std::nullopt;
    const LetturaCasella letto = numeriTotali_->valore(dichiaratow_);
    return letto && *letto ? **letto : Valuta();
}

// The report ends the shift: the screen goes as by its exit key, without the key's first step back
// to the home panel; a refused exit leaves the panel as it was.
void ven02a::esciDaVendita()
{
    const bool pannelloAperto = stato_.pannelloFunzioniAperto;
    stato_.pannelloFunzioniAperto = false;
    if (!close()) stato_.pannelloFunzioniAperto = pannelloAperto;
}
