/*
 * Builds the operator's text from a list of receipts, telling suspended ones from open ones
 * because a suspended receipt must be resumed before it can be ended; an empty list gives an empty
 * text.
 */
#include "till/scontriniAperti.h"

#include <QStringList>

namespace {

// A missing value shows as "-", as in "Scontrino n. 12 del -".
QString numeroOVuoto(std::optional<int> valore) { return valore ? QString::number(*valore) : QStringLiteral("-"); }

}  // namespace

QString scontriniDaChiudere(const QList<ScontrinoAperto>& aperti)
{
    QStringList righe;
    for (const ScontrinoAperto& s : aperti) {
        const QString scontrino =
            QStringLiteral("Scontrino n. %1 del %2").arg(numeroOVuoto(s.numero), numeroOVuoto(s.anno));
        righe << (s.sospeso ? scontrino
                                  + QStringLiteral(" sospeso: riprenderlo in VENDITA con SOSPENDI SCONTRINO, poi "
                                                   "chiuderlo o annullarlo.")
                            : scontrino + QStringLiteral(" aperto: chiuderlo o annullarlo in VENDITA."));
    }
    return righe.join(QLatin1Char('\n'));
}
