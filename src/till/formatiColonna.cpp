/*
 * Turns stored values into column text, with date and time sharing one parser.
 */
#include "till/formatiColonna.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "db/valuta.h"

namespace {

QString parteDelMomento(const QVariant& valore, bool ora)
{
    if (valore.isNull()) return {};
    const QDateTime momento = db::dataDaTesto(valore.toString());
    // Text that does not parse as a date is shown unchanged, so odd stored values stay visible.
    if (!momento.isValid()) return valore.toString();
    return ora ? momento.time().toString(QStringLiteral("HH:mm:ss"))
               : momento.date().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QString colonnaData(const QVariant& valore) { return parteDelMomento(valore, false); }

QString colonnaOra(const QVariant& valore) { return parteDelMomento(valore, true); }

QString colonnaImporto(const QVariant& valore)
{
    return valore.isNull() ? QString() : formattaImporto(Valuta::daDouble(valore.toDouble()));
}
