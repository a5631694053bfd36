/*
 * Prints one text as a complete print job, opening and closing the painter within the call.
 */
#include "exchange/stampanteRighe.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

bool StampanteRigheDiSistema::stampaRiga(const QString& riga)
{
    if (QPrinterInfo::defaultPrinter().isNull()) return false;
    QPrinter stampante(QPrinterInfo::defaultPrinter());
    QPainter pittore;
    if (!pittore.begin(&stampante)) return false;
    pittore.setFont(QFont(QStringLiteral("Courier New"), 10));
    // The y given is the baseline: at 0 the letters would lie above the page.
    pittore.drawText(QPointF(0, QFontMetricsF(pittore.font(), &stampante).ascent()), riga);
    return pittore.end();
}
