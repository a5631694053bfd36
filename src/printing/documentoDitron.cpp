/*
 * Picks the rows that print as sale lines, chooses their department and composes the loyalty card
 * block. The points travel through the shared VenditaDitron: prendiPuntiDalleRighe must run before
 * testiTessera when the rows carry points, since the block prints and calculates with whatever
 * values are held by then.
 */
#include "printing/documentoDitron.h"

#include "db/numeriItaliani.h"
#include "printing/righeFiscali.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

#include <cmath>

bool rigaDiVenditaDitron(int tiporecord)
{
    return tiporecord == tipoRecord::reparto || tiporecord == tipoRecord::articolo
        || tiporecord == tipoRecord::rigaCollegata || tiporecord == tipoRecord::scontoArticolo;
}

// The sign plays no part: 2 and -2 are whole, 0.350 is not.
bool quantitaSenzaDecimali(double quantita) { return std::trunc(quantita) == quantita; }

int repartoDitron(const RigaMovimento& riga, int ivaDitron)
{
    int reparto = riga.codrep;
    if (reparto == 0 || reparto > 10) reparto = 1;
    if (ivaDitron == 1) {  // a Null code reads as 0 and keeps the department
        // Only the first two characters of the code count. With `ivaDitron` 1, a row of department
        // 7 and code 22 prints in 4; with a code outside the three cases it stays in 7.
        switch (int(std::lround(leggiNumero(riga.iva.left(2)).value_or(0)))) {
        case 4: return 1;
        case 10: return 3;
        case 22: return 4;
        default: break;
        }
    }
    return reparto;
}

void prendiPuntiDalleRighe(VenditaDitron& vendita, const QList<RigaMovimento>& righe)
{
    const PuntiDocumento punti = leggiPunti(righe);
    // Earned and spent fall back separately, so a document with only one of the two lines leaves
    // the other value untouched.
    vendita.puntiScontrino = punti.calcolati.value_or(vendita.puntiScontrino);
    vendita.puntiUsatiScontrino = punti.utilizzati.value_or(vendita.puntiUsatiScontrino);
}

QStringList testiTessera(const TitolareTessera& titolare, const VenditaDitron& vendita, int larghezza,
                         const EtichetteTessera& etichette)
{
    QStringList testi;
    if (vendita.stampaNomeCliente) {
        testi << primiCaratteri(titolare.cognome.trimmed(), larghezza)
              << primiCaratteri(titolare.nome.trimmed(), larghezza);
    }
    // The balance already includes this receipt, so its effect is undone: 120 now, with 15 earned
    // and 5 spent, gives 110 before.
    const double precedenti = titolare.puntisal - vendita.puntiScontrino + vendita.puntiUsatiScontrino;
    // The labels themselves are never cut, so each `taglia` has to cover its label's length for
    // the line to fit: width 32 less 20 leaves 12 characters for the number.
    testi << etichette.tessera + vendita.tesseraScontrino.leftJustified(13)
          << etichette.puntiPrecedenti + primiCaratteri(testoNumero(precedenti), larghezza - etichette.tagliaPrecedenti)
          << etichette.puntiScontrino
            + primiCaratteri(testoNumero(vendita.puntiScontrino), larghezza - etichette.tagliaScontrino)
          << etichette.puntiUtilizzati
            + primiCaratteri(testoNumero(vendita.puntiUsatiScontrino), larghezza - etichette.tagliaUtilizzati)
          << etichette.saldo + primiCaratteri(testoNumero(titolare.puntisal), larghezza - etichette.tagliaSaldo)
          << ripetiTesto(QStringLiteral("-"), larghezza);
    return testi;
}
