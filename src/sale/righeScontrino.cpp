#include "sale/righeScontrino.h"

#include "db/database.h"
#include "till/valoriNominati.h"

#include <cmath>

namespace {

// Lines of these kinds and above are totals, payments, money movements and points.
constexpr int primoTipoNonVendita = tipoRecord::totale;

}  // namespace

int quantitaIntera(double quantita) { return static_cast<int>(std::nearbyint(quantita)); }

RigheScontrino leggiRigheScontrino(const QSqlDatabase& database, int anno, int numero)
{
    RigheScontrino righe;
    QSqlQuery query =
        db::esegui(database,
                   QStringLiteral("SELECT tiporecord, quantita, totrig, codofferta, tessera FROM movimenti "
                                  "WHERE bnumer = ? AND bannoc = ? ORDER BY bannoc, bnumer, bns"),
                   {numero, anno});
    while (query.next()) {
        if (righe.numeroRighe++ == 0) righe.tessera = query.value(4).toString();
        if (query.value(0).toInt() >= primoTipoNonVendita) continue;
        righe.perTotali.append({quantitaIntera(query.value(1).toDouble()), Valuta::daDouble(query.value(2).toDouble()),
                                query.value(3).toInt() != 0});
    }
    return righe;
}
