/*
 * Prints the operators' counters as a non-fiscal document in the language of the configured
 * printer. Three builders turn the same list into commands without touching a printer;
 * stampaTotaliOperatori picks one by printer type, hands its commands to that language's sender
 * and reduces the outcome to printed or not. The texts of the lines come from shared helpers, so a
 * change there shows on all three printers.
 */
#include "printing/totaliOperatori.h"

#include "db/numeriItaliani.h"
#include "printing/codificaDitron.h"
#include "printing/codificaXonXoff.h"
#include "printing/comandoOrvi.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/intestazioneXonXoff.h"
#include "printing/invioXonXoff.h"
#include "printing/mandaFileDitron.h"
#include "till/configurazioneCassa.h"

namespace {

const QString titolo = QStringLiteral("   STAMPA MOVIMENTI OPERATORI");
constexpr int larghezzaNome = 32;

// The counters as the report's lines print them; an empty counter prints nothing after its label.
QStringList testiOperatore(const TotaliOperatore& o)
{
    const auto importo = [](const QVariant& v) { return v.isNull() ? QString() : formattaImporto(v.toDouble()); };
    const auto conta = [](const QVariant& v) { return v.isNull() ? QString() : formattaIntero(v.toDouble()); };
    return {QStringLiteral("Tot.Incasso: ") + importo(o.incasso),
            QStringLiteral("Tot.Scontrini: ") + conta(o.scontrini),
            QStringLiteral("Tot.Scontr.Annull.: ") + conta(o.annullati)};
}

QString codice(const TotaliOperatore& o) { return QStringLiteral("Cod.Operatore: ") + o.codice.toString(); }

// Trimming comes first, so outer blanks use up none of the width: "  Maria Rossi" at 5 gives
// "Maria". A negative width is raised to 0, which gives an empty name, since QString::left returns
// the whole text for a negative count.
QString nome(const TotaliOperatore& o, int larghezza) { return o.nome.trimmed().left(std::max(larghezza, 0)); }

}  // namespace

QStringList comandiOperatoriXONXOFFc(const QStringList& intestazione, const std::vector<TotaliOperatore>& operatori)
{
    QStringList comandi{QStringLiteral("j")};
    comandi << intestazione << CodificaXonXoff::riga(titolo) << QStringLiteral("@");
    for (const TotaliOperatore& o : operatori) {
        comandi << CodificaXonXoff::riga(nome(o, larghezzaNome)) << CodificaXonXoff::riga(codice(o));
        for (const QString& testo : testiOperatore(o)) comandi << CodificaXonXoff::riga(testo);
        comandi << QStringLiteral("@");
    }
    // Has to stay the last entry: stampaTotaliOperatori takes it off with takeLast and passes it
    // to the sender as the closing command.
    comandi << QStringLiteral("J");
    return comandi;
}

QStringList comandiOperatoriORVI(const std::vector<TotaliOperatore>& operatori)
{
    const QString separatore = QStringLiteral("w/1/1/");
    QStringList comandi{ComandoOrvi::rigaTesto(1, titolo), separatore};
    for (const TotaliOperatore& o : operatori) {
        comandi << ComandoOrvi::rigaTesto(1, nome(o, larghezzaNome)) << ComandoOrvi::rigaTesto(1, codice(o) + u' ');
        for (const QString& testo : testiOperatore(o)) comandi << ComandoOrvi::rigaTesto(1, testo);
        comandi << separatore;
    }
    comandi << QStringLiteral("m/");
    return comandi;
}

QStringList righeOperatoriDITRON(const std::vector<TotaliOperatore>& operatori, int larghezzaScontrino)
{
    // Six entries stand even with no operators: four here and two at the end. Each operator adds
    // six more (name, code, three counters, blank line), so two operators give 18.
    QStringList righe{QStringLiteral("RESPRN"), QStringLiteral("NOFIS APRI"), CodificaDitron::rigaNonFiscale(titolo),
                      CodificaDitron::rigaNonFiscale({})};
    for (const TotaliOperatore& o : operatori) {
        righe << CodificaDitron::rigaNonFiscale(nome(o, larghezzaScontrino))
              << CodificaDitron::rigaNonFiscale(codice(o));
        for (const QString& testo : testiOperatore(o)) righe << CodificaDitron::rigaNonFiscale(testo);
        righe << CodificaDitron::rigaNonFiscale({});
    }
    righe << QStringLiteral("NOFIS CHIUDI") << QStringLiteral("RESPRN");
    return righe;
}

// The database is read only for the Custom header, while the driver and the owner widget serve
// only the Ditron branch.
EsitoStampaOperatori stampaTotaliOperatori(const QSqlDatabase& dati, const ConfigurazioneCassa& configurazione,
                                           DriverDitron& driver, const std::vector<TotaliOperatore>& operatori,
                                           QWidget* proprietario, const TempiXonXoff& tempiXonXoff)
{
    const auto esito = [](bool stampato) {
        return stampato ? EsitoStampaOperatori::stampato : EsitoStampaOperatori::nonStampato;
    };
    switch (configurazione.tipoStampante) {
    case TipoStampante::xonXoffCustom: {
        const QStringList intestazione =
            stampaIntestazioneXONXOFFc(dati, configurazione.codiceAzienda, configurazione.larghezzaScontrino);
        QStringList comandi = comandiOperatoriXONXOFFc(intestazione, operatori);
        // The closing "J" goes apart: a failed write must not leave the printer in the open document.
        const QString chiusura = comandi.takeLast();
        return esito(inviaComandiXonXoff(configurazione, TipoStampante::xonXoffCustom, comandi, chiusura,
                                         tempiXonXoff));
    }
    case TipoStampante::orviDriver:
        return esito(consegnaDocumentoOrvi(configurazione, comandiOperatoriORVI(operatori)).stampato());
    case TipoStampante::ditron:
        // The operator list's own driver holds the port for this run only; comandi.txt stays.
        return esito(mandaFileDITRON(driver, configurazione,
                                     righeOperatoriDITRON(operatori, configurazione.larghezzaScontrino), false,
                                     modoPropriaDITRON(), proprietario)
                         .stampato());
    // Nothing has been built or sent here, so the caller can tell a type without this report from
    // a failed print.
    default: return EsitoStampaOperatori::nessunReport;
    }
}
