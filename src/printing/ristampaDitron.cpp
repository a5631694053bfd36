/*
 * Lays out a stored receipt as a non-fiscal Ditron document and sends it as a command file.
 * righeRistampaDITRON makes two uses of the same stored lines, first for the goods and later for
 * the totals, with the operator and card blocks between them. It does not check the width it is
 * given; ristampaDITRON does so before calling it.
 */
#include "printing/ristampaDitron.h"

#include "db/numeriItaliani.h"
#include "platform/driverDitron.h"
#include "platform/fileComandi.h"
#include "platform/registro.h"
#include "printing/codificaDitron.h"
#include "printing/mandaFileDitron.h"
#include "printing/nonFiscaleDitron.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Narrower, the heading, the card block and a description beside its amount do not fit.
constexpr int larghezzaMinima = 18;

QString riga(const QString& testo) { return CodificaDitron::rigaNonFiscale(testo); }

}  // namespace

QStringList righeRistampaDITRON(const ScontrinoRistampa& scontrino, int larghezza, const QString& nomeOperatore,
                                int numeroCassa)
{
    const QList<RigaMovimento>& righe = scontrino.righe;
    const QString trattini = ripetiTesto(QStringLiteral("-"), larghezza);
    // RESPRN stands at both ends of the list, outside the non-fiscal opening and its NOFIS CHIUDI.
    QStringList comandi{QStringLiteral("RESPRN")};
    comandi << aperturaNonFiscaleDitron(larghezza);
    for (const RigaMovimento& r : righe) {
        // Kinds are compared by number: those from `totale` upwards are left out of the goods, so
        // the number given to a new kind decides whether it prints here.
        if (r.tiporecord >= tipoRecord::totale) continue;
        // Three pieces at 1.50 take two lines, the quantity with the unit price and then the
        // description with the line total; a quantity of 1 or less, negative ones included, takes
        // only the second.
        if (r.quantita > 1)
            comandi << riga(CodificaDitron::quantita(r.quantita) + QStringLiteral(" X ") + formattaImporto(r.prezzo));
        comandi << CodificaDitron::rigaNonFiscaleImporto(r.descrizione, formattaImporto(r.totrig), larghezza);
    }
    comandi << riga(trattini) << riga(QStringLiteral("OPERATORE: ") + nomeOperatore.trimmed())
            << riga(QStringLiteral("CASSA NUM. ") + QString::number(numeroCassa))
            << riga(QStringLiteral("RIFERIMENTO NUM. ") + QString::number(scontrino.numeroRiferimento))
            << riga(trattini);

    // The card must be taken from the lines before the test below, which reads it from `vendita`.
    VenditaDitron vendita;
    prendiTesseraDalleRighe(vendita, righe);
    vendita.stampaNomeCliente = scontrino.stampaNomeCliente;
    // The holder is dereferenced inside, so its presence is tested first; a holder without a card
    // number prints no block.
    if (scontrino.titolare && !vendita.tesseraScontrino.trimmed().isEmpty())
        for (const QString& testo : testiTessera(*scontrino.titolare, vendita, larghezza, etichetteTesseraNonFiscale()))
            comandi << riga(testo);

    // The piece count is given the same limit, `totale`, as the goods loop.
    comandi << totaliNonFiscaleDitron(righe, larghezza)
            << riga(QStringLiteral("N. PEZZI ") + QString::number(contaPezziRistampa(righe, tipoRecord::totale)))
            << QStringLiteral("NOFIS CHIUDI") << QStringLiteral("RESPRN");
    return comandi;
}

bool ristampaDITRON(DriverDitron& driver, const StatoCondiviso& cassa, const ScontrinoRistampa& scontrino,
                    QWidget* proprietario)
{
    // A width of 17 stops here with a message and nothing sent; 18 is accepted.
    if (cassa.larghezzaScontrino < larghezzaMinima) {
        qCWarning(logPrinting) << "ristampa: larghezza scontrino" << cassa.larghezzaScontrino << "troppo piccola";
        ShowMsg(QStringLiteral("ATTENZIONE!!! Larghezza dello scontrino non valida, controllare la configurazione..."),
                stileMsg::avviso, proprietario);
        return false;
    }
    const QStringList righe =
        righeRistampaDITRON(scontrino, cassa.larghezzaScontrino, cassa.nomeOperatore, cassa.numeroCassa);
    return mandaFileDITRON(driver, cassa, righe, false,
                           modoPropriaDITRON(QStringLiteral("ATTENZIONE!!! Stampa non effettuata...")), proprietario)
        .stampato();
}
