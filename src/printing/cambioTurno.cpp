/*
 * Turns the figures of a shift into the printed report in two stages: a builder composes the list
 * of commands in one printer language, then a print function passes the list to the matching
 * transport and reduces the outcome to a bool. The XON/XOFF and Ditron builders wrap one shared
 * list of texts, while the two Orvi builders share only the opening and then order the figures in
 * their own ways. The figures arrive as finished text and are joined to their labels unchanged;
 * only the declared difference needs arithmetic. The Orvi print functions also read the shop's row
 * for the header.
 */
#include "printing/cambioTurno.h"

#include "db/numeriItaliani.h"
#include "printing/centratura.h"
#include "printing/codificaDitron.h"
#include "printing/codificaXonXoff.h"
#include "printing/comandoOrvi.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/invioXonXoff.h"
#include "printing/letturaScontrinoOrvi.h"
#include "printing/mandaFileDitron.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/testi.h"

namespace {

const QString titolo = QStringLiteral("## CAMBIO TURNO ##");
// Eleven characters, counting the blank at the end. `nomeSuRiga` subtracts that same 11, so the
// two must change together: on a 40-character line the name gets 29.
const QString operatore = QStringLiteral("OPERATORE: ");
const QString cassa = QStringLiteral("CASSA NUM. ");

// The value labels; each ends with the blanks before its figure.
const QString fondoCassa = QStringLiteral("FONDO CASSA:  ");
// Like the labels around it, this is padded to 14 characters, so that the figures start in the
// same column; a new label needs the same length to line up.
const QString contanti = QStringLiteral("CONTANTI   :  ");
const QString carte = QStringLiteral("CARTE CRED.:  ");
const QString bancomat = QStringLiteral("BANCOMAT   :  ");
const QString tickets = QStringLiteral("TICKETS    :  ");
const QString versamenti = QStringLiteral("VERSAMENTI :  ");
const QString acconti = QStringLiteral("ACCONTI    :  ");
const QString prelievi = QStringLiteral("PRELIEVI   :  ");
const QString saldoCassa = QStringLiteral("SALDO CASSA:  ");
const QString fiscale = QStringLiteral("FISCALE    :  ");
const QString nonFiscale = QStringLiteral("NO FISCALE :  ");

// The operator's name on the reports of the printers whose line holds the label and the name: cut
// to the width less the label; a printer narrower than the label gets no name at all.
QString nomeSuRiga(const CambioTurno& t) { return primiCaratteri(t.nomeOperatore, t.larghezzaScontrino - 11); }

// The texts of the report on the XON/XOFF and Ditron printers, which carry the same lines.
QStringList testiCambioTurno(const CambioTurno& t, bool conFondoCassa)
{
    const QString separatore = ripetiTesto(QStringLiteral("-"), t.larghezzaScontrino);
    const FigureTotali& f = t.figure;
    QStringList testi{separatore, operatore + nomeSuRiga(t), cassa + QString::number(t.numeroCassa), separatore};
    // The fund line is the one difference between the two reports: the XON/XOFF builder asks for
    // it and the Ditron builder does not.
    if (conFondoCassa) testi << fondoCassa + f.apw;
    testi << contanti + f.cow << carte + f.caw << bancomat + f.baw << tickets + f.tiw << separatore << fiscale + f.tvw
          << nonFiscale + f.nofiscaw << separatore << QStringLiteral("TOTALE V.  :  ") + f.ttw << separatore
          << prelievi + f.prw << saldoCassa + f.saw << QStringLiteral("SALDO CONT.:  ") + f.saldocw << separatore;
    return testi;
}

// The Orvi shift-report header: the shop's three centred lines, then the VAT number as stored, or the
// dashes centred after the label when the shop's row is missing.
QStringList intestazioneOrvi(const std::optional<IntestazioneNegozio>& negozio, int larghezza)
{
    QStringList comandi = comandiNegozioOrvi(negozio, larghezza);
    const QString partitaIva = QStringLiteral("    PARTITA IVA ");
    comandi << ComandoOrvi::rigaTesto(
        1,
        partitaIva
            + (negozio ? negozio->piva
                       : QString(spaziCentratura(larghezza, 11), QLatin1Char(' ')) + QString(11, QLatin1Char('-'))));
    return comandi;
}

// Header, empty line, title, separator, operator and till: how both Orvi reports begin.
QStringList inizioOrvi(const CambioTurno& t, const std::optional<IntestazioneNegozio>& negozio)
{
    QStringList comandi = intestazioneOrvi(negozio, t.larghezzaScontrino);
    // The name is cut at a fixed 20 characters here, not by the paper width: with the 11 of the
    // label the line reaches 31 at most. No separator follows the till number, so a builder that
    // wants one there adds it itself.
    comandi << ComandoOrvi::rigaTesto(1, QString()) << ComandoOrvi::rigaTesto(1, titolo)
            << ComandoOrvi::rigaTesto(1, ripetiTesto(QStringLiteral("-"), t.larghezzaScontrino))
            << ComandoOrvi::rigaTesto(1, operatore + primiCaratteri(t.nomeOperatore, 20))
            << ComandoOrvi::rigaTesto(1, cassa + QString::number(t.numeroCassa));
    return comandi;
}

}  // namespace

QStringList comandiCambioTurnoXONXOFFc(const CambioTurno& turno)
{
    // The opening "j" travels in the same write as the title; the texts after it take one write
    // each.
    QStringList comandi{QStringLiteral("j") + CodificaXonXoff::riga(titolo)};
    for (const QString& testo : testiCambioTurno(turno, true)) comandi << CodificaXonXoff::riga(testo);
    // This ends the non-fiscal document, and is the same command `comandiFineForzata` gives for
    // one left open on this printer.
    comandi << QStringLiteral("J");
    return comandi;
}

QStringList righeCambioTurnoDITRON(const CambioTurno& turno)
{
    // The printed lines have to lie between the opening and the closing of the non-fiscal
    // document, with a "RESPRN" outside each. If the printer stops in between,
    // `comandiFineForzata` supplies the same last two commands to end it.
    QStringList righe{QStringLiteral("RESPRN"), QStringLiteral("NOFIS  APRI"), CodificaDitron::rigaNonFiscale(titolo)};
    for (const QString& testo : testiCambioTurno(turno, false)) righe << CodificaDitron::rigaNonFiscale(testo);
    righe << QStringLiteral("NOFIS CHIUDI") << QStringLiteral("RESPRN");
    return righe;
}

QStringList comandiCambioTurnoORVI(const CambioTurno& turno, const std::optional<IntestazioneNegozio>& negozio)
{
    // This report alone prints `versamentow` and `accontow`. It leaves out the sales totals,
    // `saldocw` and the declared amount, so a `dichiarato` other than 0 has no effect here.
    const FigureTotali& f = turno.figure;
    QStringList comandi = inizioOrvi(turno, negozio);
    for (const QString& testo : {fondoCassa + f.apw, versamenti + f.versamentow, carte + f.caw, contanti + f.cow,
                                 acconti + f.accontow, prelievi + f.prw, bancomat + f.baw, tickets + f.tiw,
                                 saldoCassa + f.saw, ripetiTesto(QStringLiteral("-"), turno.larghezzaScontrino)})
        comandi << ComandoOrvi::rigaTesto(1, testo);
    // The text is ended, as on the control: a text left open makes the device refuse the next receipt.
    comandi << ComandoOrvi(u"m").riga();
    return comandi;
}

QStringList comandiCambioTurnoORVIZIR(const CambioTurno& turno, const std::optional<IntestazioneNegozio>& negozio)
{
    const FigureTotali& f = turno.figure;
    const QString separatore = ripetiTesto(QStringLiteral("-"), turno.larghezzaScontrino);
    QStringList comandi = inizioOrvi(turno, negozio);
    // The list starts with its own separator because `inizioOrvi` stops at the till number. The
    // closing rule is drawn with the section sign (U+00A7) instead of dashes, and the declared
    // amount, if there is one, prints below it.
    for (const QString& testo :
         {separatore, contanti + f.cow, carte + f.caw, bancomat + f.baw, tickets + f.tiw, separatore, fiscale + f.tvw,
          nonFiscale + f.nofiscaw, separatore, QStringLiteral("TOT.VENDITE:  ") + f.ttw, separatore, fondoCassa + f.apw,
          prelievi + f.prw, saldoCassa + f.saw, QStringLiteral("SALDO CONTANTI:  ") + f.saldocw,
          ripetiTesto(QString(QChar(0x00A7)), turno.larghezzaScontrino)})
        comandi << ComandoOrvi::rigaTesto(1, testo);
    // A blank box also arrives as 0, so an amount of 0 cannot be told from one never entered, and
    // both lines are left out.
    if (turno.dichiarato != Valuta()) {
        // The balance exists only as display text and has to be read back into an amount. Text
        // that cannot be read counts as 0, which makes the difference equal to the whole declared
        // amount. With 500 declared against a balance of 480 the difference is 20; with 450 it is
        // -30, so a shortage prints as negative.
        const Valuta saldo = leggiImporto(f.saw).value_or(Valuta());
        comandi << ComandoOrvi::rigaTesto(1, QStringLiteral("DICHIARATO:  ") + formattaImporto(turno.dichiarato))
                << ComandoOrvi::rigaTesto(1, QStringLiteral("DIFFERENZA:  ")
                                                 + formattaImporto(turno.dichiarato - saldo));
    }
    // The end of the text must come after the optional lines above, which belong to the same
    // document.
    comandi << ComandoOrvi(u"m").riga();
    return comandi;
}

bool stampaCambioTurnoXONXOFFc(const ConfigurazioneCassa& configurazione, const CambioTurno& turno)
{
    // The type is passed as a constant and not taken from the configuration, because the commands
    // are built for this printer alone; the caller has to choose the right function.
    return inviaComandiXonXoff(configurazione, TipoStampante::xonXoffCustom,
                               comandiCambioTurnoXONXOFFc(turno));
}

bool stampaCambioTurnoDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, const CambioTurno& turno,
                             QWidget* proprietario)
{
    return mandaFileDITRON(driver, configurazione, righeCambioTurnoDITRON(turno), false, modoVenditaDITRON(),
                           proprietario)
        .stampato();
}

bool stampaCambioTurnoORVI(const ConfigurazioneCassa& configurazione, const CambioTurno& turno)
{
    // The row is read before anything is handed over, so a database error thrown here leaves no
    // part of the report in the command file.
    const auto negozio = leggiIntestazioneNegozio(datiCassa(configurazione));
    return consegnaDocumentoOrvi(configurazione, comandiCambioTurnoORVI(turno, negozio)).stampato();
}

bool stampaCambioTurnoORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione, const CambioTurno& turno)
{
    // The whole list, shop header included, is ready before the control is used: a database error
    // leaves the device untouched.
    const QStringList comandi = comandiCambioTurnoORVIZIR(turno, leggiIntestazioneNegozio(datiCassa(configurazione)));
    return inviaServizioOrvi(orvi, configurazione, comandi).stampato();
}
