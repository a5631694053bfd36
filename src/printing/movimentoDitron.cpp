/*
 * Turns a money movement into the lines of a Ditron command file and passes them to the shared
 * runner. The lines come from the document alone, so building them touches no port or file; the
 * sender starts one run and leaves any second attempt to its caller.
 */
#include "printing/movimentoDitron.h"

#include "db/numeriItaliani.h"
#include "printing/codificaDitron.h"
#include "printing/mandaFileDitron.h"
#include "till/testi.h"

namespace {

using testiMovimento::allinea;

// A deposit leaves the switch for the last return, which also catches a value outside the four
// kinds, so no amount prints without a label.
QString voce(TipoMovimento tipo)
{
    switch (tipo) {
    case TipoMovimento::prelievo: return QStringLiteral("PRELIEVO");
    case TipoMovimento::fondo: return QStringLiteral("FONDO CASSA");
    case TipoMovimento::acconto: return QStringLiteral("ACCONTO");
    case TipoMovimento::versamento: break;
    }
    return QStringLiteral("VERSAMENTO");
}

}  // namespace

QStringList righeMovimentoDitron(const DocumentoMovimento& d)
{
    const int w = d.larghezzaScontrino;
    const bool acconto = d.tipo == TipoMovimento::acconto;
    const QString trattini = CodificaDitron::rigaNonFiscale(ripetiTesto(QStringLiteral("-"), w));

    QStringList righe{QStringLiteral("RESPRN"), QStringLiteral("NOFIS APRI"),
                      CodificaDitron::rigaNonFiscale(allinea(QString(), QStringLiteral("EURO"), w))};
    for (const RigaMovimento& riga : d.righe) {
        righe << CodificaDitron::rigaNonFiscale(allinea(voce(d.tipo), formattaImporto(riga.prezzo), w));
        if (acconto) righe << CodificaDitron::rigaNonFiscale(QStringLiteral("Cod.Acconto:   ") + riga.eanrig);
    }
    righe << trattini;
    if (acconto) {
        const QString nome = testiMovimento::nomeOperatore30(d.nomeOperatore);
        // 11 and 17 are the lengths of the labels: with w at 32, the name keeps 21 characters and
        // the reference number 15.
        righe << CodificaDitron::rigaNonFiscale(QStringLiteral("OPERATORE: ") + primiCaratteri(nome, w - 11))
              << CodificaDitron::rigaNonFiscale(QStringLiteral("CASSA NUM. ")
                                                + primiCaratteri(QString::number(d.numeroCassa), w - 11))
              << CodificaDitron::rigaNonFiscale(QStringLiteral("RIFERIMENTO NUM. ")
                                                + primiCaratteri(QString::number(d.numeroDocumento), w - 17))
              << trattini;
    }
    // The sum is taken from the lines printed above, and must come before NOFIS CHIUDI ends the
    // note.
    righe << CodificaDitron::rigaNonFiscaleTotale(
        allinea(QStringLiteral("TOTALE €"), formattaImporto(testiMovimento::totale(d.righe)), w))
          << QStringLiteral("NOFIS CHIUDI") << QStringLiteral("RESPRN");
    return righe;
}

EsitoStampa stampaMovimentoDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione,
                                  const DocumentoMovimento& documento, QWidget* proprietario)
{
    // `false` says the printer holds nothing of this document yet: each call sends it from its
    // first line.
    return mandaFileDITRON(driver, configurazione, righeMovimentoDitron(documento), false, modoVenditaUnaCorsaDITRON(),
                           proprietario);
}
