/*
 * Builds the `movimenti` row from a completed sale line and its receipt context, working on its
 * arguments alone. `componiRigaMovimento` has the total computed first, because the nominal value
 * and a line without quantity both take it over, and leaves the VAT code to `risolviCodiceIva`.
 */
#include "sale/composizioneRiga.h"

#include "db/numeriItaliani.h"
#include "db/totaleRiga.h"
#include "till/scontrinoCorrente.h"

#include <cmath>

namespace {

constexpr int tipoArticoloRegalo = 2;
constexpr int tipoScontoTotaleForzato = 5;
const QString ivaPredefinita = QStringLiteral("04");

// Text that is no number counts as 0, which the VAT choice treats as no code.
int valoreCodice(const QString& codice) { return int(std::lround(leggiNumero(codice).value_or(0))); }

QString dueCifre(int valore) { return QStringLiteral("%1").arg(valore, 2, 10, QLatin1Char('0')); }

}  // namespace

Valuta calcolaTotaleRiga(Valuta importo, double quantita, double pesoBilancia, const QString& listino,
                         double scontoCliente)
{
    // On list "01", 2.50 at a weight of 0.250 is 0.625, rounded to the even 0.62; a 10 percent
    // discount then leaves 0.558.
    Valuta totale = pesoBilancia != 0 ? totaleRiga(importo.arrotondata(2), pesoBilancia)
                                      : totaleRiga(importo.arrotondata(3), quantita);
    if (listino == QLatin1String("01") && scontoCliente != 0) totale -= totale.percentuale(scontoCliente);
    return totale;
}

QString risolviCodiceIva(const QString& origineIva, const QString& codiceIvaArticolo, const QString& codiceIvaReparto,
                         const QString& ultimoCodiceIva)
{
    if (origineIva.trimmed() == QLatin1String("R")) {
        const int reparto = valoreCodice(codiceIvaReparto);
        return reparto != 0 ? dueCifre(reparto) : ultimoCodiceIva;
    }
    // The first code not worth 0 wins: a blank article code and a department code "4" give "04".
    for (const QString* codice : {&codiceIvaArticolo, &codiceIvaReparto, &ultimoCodiceIva}) {
        if (const int valore = valoreCodice(*codice); valore != 0) return dueCifre(valore);
    }
    return ivaPredefinita;
}

Valuta valoreNominaleRiga(int tipoRecord, Valuta valoreNominale, Valuta totaleRiga)
{
    if (tipoRecord == 4 || tipoRecord == 6 || tipoRecord == 7) return {};
    return valoreNominale != Valuta() ? valoreNominale : totaleRiga;
}

RigaMovimento componiRigaMovimento(const RigaCorrente& riga, const ContestoRiga& contesto)
{
    RigaMovimento r;
    r.bns = contesto.bns;
    r.bannoc = contesto.anno;
    r.bnumer = contesto.numero;
    r.progressivo = contesto.progressivo;
    r.momento = contesto.momento;
    r.numcassa = contesto.numeroCassa;
    r.codutente = contesto.codiceAzienda;
    // Only the row gets the changed kind; the line keeps its own, and the nominal value below is
    // chosen by that one.
    r.tiporecord = riga.tipoArticoloCorrente == tipoArticoloRegalo && riga.importoCorrente < Valuta()
        ? tipoScontoTotaleForzato
        : riga.tipoRecordCorrente;
    r.tipart = riga.tipoArticoloCorrente;
    r.escludopunti = riga.escludiPuntiCorrente;
    r.prezzo = riga.importoCorrente;
    // The same choice as in `calcolaTotaleRiga`, so the stored quantity is the factor the total
    // was made with.
    r.quantita = riga.pesoBilancia != 0 ? riga.pesoBilancia : riga.quantitaCorrente;
    r.totrig = calcolaTotaleRiga(riga.importoCorrente, riga.quantitaCorrente, riga.pesoBilancia, contesto.listino,
                                 contesto.scontoCliente);
    r.sconto = contesto.scontoCliente;
    r.descrizione = riga.descrizioneCorrente.left(35);
    r.desoff = riga.descrizioneOfferta;
    r.codofferta = riga.codiceOffertaCorrente;
    r.codrep = riga.repartoCorrente != 0 ? riga.repartoCorrente : contesto.ultimoReparto;
    r.iva =
        risolviCodiceIva(contesto.origineIva, riga.codiceIvaCorrente, riga.codiceIvaReparto, contesto.ultimoCodiceIva);
    r.valorenom = valoreNominaleRiga(riga.tipoRecordCorrente, riga.valoreNominale, r.totrig);
    r.tiposconto = contesto.tipoSconto;
    r.percsconto = riga.percentualeSconto;
    r.eanrig = riga.codiceCorrente;
    r.operatore = contesto.codOperatore;
    r.tessera = contesto.tessera.trimmed().isEmpty() ? QString() : contesto.tessera;
    // Must follow the total: 3 pieces at 1.50 become quantity 0 and price 4.50, with the total
    // still 4.50.
    if (contesto.rigaSenzaQuantita) {
        r.quantita = 0;
        r.prezzo = r.totrig;
    }
    return r;
}
