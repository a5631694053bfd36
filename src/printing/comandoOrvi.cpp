/*
 * Builds one command line by chained calls, so the order of the calls is the order of the fields.
 * After fine the line is closed, and debug builds assert if another field is added.
 */
#include "printing/comandoOrvi.h"

#include "db/numeriItaliani.h"
#include "printing/caratteriControllo.h"
#include "printing/testiStampante.h"
#include "till/importi.h"

#include <algorithm>

ComandoOrvi::ComandoOrvi(QStringView codice)
    : riga_(codice.toString() + QLatin1Char('/'))
{}

ComandoOrvi& ComandoOrvi::campo(const QString& testo)
{
    Q_ASSERT(!chiuso_);
    // An empty text still writes its "/", which keeps the following fields in their positions.
    riga_ += pulisci(testo) + QLatin1Char('/');
    return *this;
}

ComandoOrvi& ComandoOrvi::vuoti(int quanti)
{
    Q_ASSERT(!chiuso_);
    riga_ += QString(std::max(0, quanti), QLatin1Char('/'));
    return *this;
}

ComandoOrvi& ComandoOrvi::descrizione(const QString& testo, int larghezza)
{
    // The cut comes before campo's own cleaning, so the field can end up shorter than `larghezza`,
    // not longer.
    return campo(primiCaratteri(pulisciDescrizioneFiscale(testo), larghezza));
}

ComandoOrvi& ComandoOrvi::numero(double valore) { return campo(convertiVirgolaInPunto(valore)); }

ComandoOrvi& ComandoOrvi::numero(Valuta valore) { return campo(convertiVirgolaInPunto(valore)); }

ComandoOrvi& ComandoOrvi::importo(Valuta valore) { return campo(convertiVirgolaInPunto(formattaImporto(valore))); }

ComandoOrvi& ComandoOrvi::fine(const QString& testo)
{
    Q_ASSERT(!chiuso_);
    riga_ += pulisci(testo);
    chiuso_ = true;
    return *this;
}

QString ComandoOrvi::pulisci(const QString& testo)
{
    QString pulito = togliCaratteriControllo(testo);
    pulito.remove(QLatin1Char('/'));
    return pulito;
}

QString ComandoOrvi::rigaTesto(int stile, const QString& testo)
{
    // An empty text gives "7/1/1/" for style 1.
    return ComandoOrvi(u"7").campo(QStringLiteral("1")).campo(QString::number(stile)).fine(testo);
}
