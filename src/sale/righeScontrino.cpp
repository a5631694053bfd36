#include "sale/righeScontrino.h"

#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <cmath>

namespace {

// Lines of these kinds and above are totals, payments, money movements and points.
constexpr int primoTipoNonVendita = tipoRecord::totale;

}  // namespace

int quantitaIntera(double quantita) { return static_cast<int>(std::nearbyint(quantita)); }

RigheScontrino leggiRigheScontrino(TabellaMovimenti& movimenti, const QSqlDatabase& database, int anno, int numero)
{
    const QList<RigaRicaricata> lette = movimenti.righeScontrino(database, anno, numero);
    RigheScontrino righe;
    righe.numeroRighe = int(lette.size());
    for (const RigaRicaricata& riga : lette) {
        // A card given after the first line is on the lines from there on: the receipt keeps it.
        if (righe.tessera.trimmed().isEmpty()) righe.tessera = riga.tessera;
        if (riga.tiporecord >= primoTipoNonVendita) continue;
        righe.perTotali.append({quantitaIntera(riga.quantita), riga.totrig, riga.codofferta != 0});
    }
    return righe;
}
