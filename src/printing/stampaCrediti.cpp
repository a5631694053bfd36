/*
 * Composes two non-fiscal Ditron documents on customer credits as lists of command lines, without
 * sending them. Both start with the reset and the opening, add one line per amount while summing,
 * and finish with the operator, the till, the closing and a second reset. The sum decides whether
 * the statement has a total line, while the report prints its total in every case.
 */
#include "printing/stampaCrediti.h"

#include "db/numeriItaliani.h"
#include "printing/codificaDitron.h"
#include "till/testi.h"

namespace {

QString rigaImporto(const QString& testo, Valuta importo, int larghezza)
{
    return CodificaDitron::rigaNonFiscaleImporto(testo, formattaImporto(importo), larghezza);
}

QString separatore(int larghezza)
{
    return CodificaDitron::rigaNonFiscale(ripetiTesto(QStringLiteral("-"), larghezza));
}

QStringList operatoreECassa(const QString& nomeOperatore, int numeroCassa)
{
    return {CodificaDitron::rigaNonFiscale(QStringLiteral("OPERATORE: ") + nomeOperatore.trimmed()),
            CodificaDitron::rigaNonFiscale(QStringLiteral("CASSA NUM. ") + QString::number(numeroCassa))};
}

const QString stampanteReset = QStringLiteral("RESPRN");
const QString apertura = QStringLiteral("NOFIS APRI");
const QString chiusura = QStringLiteral("NOFIS CHIUDI");

}  // namespace

QStringList righeEstrattoCrediti(const QList<CreditoEstratto>& crediti, const QString& cognome, int larghezza,
                                 const QString& nomeOperatore, int numeroCassa)
{
    QStringList righe{stampanteReset, apertura};
    Valuta somma;
    for (const CreditoEstratto& c : crediti) {
        somma += c.totale;
        righe << rigaImporto(c.data.toString(QStringLiteral("dd/MM/yyyy")), c.totale, larghezza);
    }
    // Credits of 10,00 and -10,00 still get their own lines but no total, since the sum is zero.
    // An empty list also sums to zero, leaving just the separator, operator and till between
    // opening and closing.
    if (somma != Valuta()) righe << separatore(larghezza) << rigaImporto(cognome, somma, larghezza);
    righe << separatore(larghezza) << operatoreECassa(nomeOperatore, numeroCassa) << chiusura << stampanteReset;
    return righe;
}

QStringList righeTotaliCrediti(const QList<TotaleCreditiCliente>& clienti, int larghezza, const QString& nomeOperatore,
                               int numeroCassa)
{
    QStringList righe{stampanteReset, apertura};
    Valuta totale;
    for (const TotaleCreditiCliente& c : clienti) {
        totale += c.totale;
        // Skipping a zero customer cannot make the grand total differ from the printed lines.
        if (c.totale != Valuta()) righe << rigaImporto(c.cognome, c.totale, larghezza);
    }
    righe << separatore(larghezza) << operatoreECassa(nomeOperatore, numeroCassa)
          << CodificaDitron::rigaNonFiscale(QStringLiteral("TOTALE CREDITI: ")
                                            + primiCaratteri(testoNumero(totale), larghezza - 16))
          << chiusura << stampanteReset;
    return righe;
}
