#include "sale/controlloImporto.h"

#include "db/numeriItaliani.h"
#include "sale/vistaVendita.h"
#include "till/importi.h"
#include "till/msgBox.h"

#include <QRegularExpression>

namespace {

constexpr int lunghezzaCodice = 13;
const QString primaImporto = QStringLiteral("ATTENZIONE!!! Prima devi inserire l'importo...");

void rifiutaImporto(VistaVendita& vista, const QString& testo)
{
    ShowMsg(testo, stileMsg::errore, vista.finestraVendita());
    vista.impostaTestoImmissione({});
}

}  // namespace

double valoreIniziale(const QString& testo)
{
    static const QRegularExpression numeroIniziale(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch trovato = numeroIniziale.match(testo);
    return trovato.hasMatch() ? trovato.captured(0).trimmed().toDouble() : 0;
}

std::optional<Valuta> controllaImporto(VistaVendita& vista, bool dividi, Valuta importoMassimo)
{
    if (vista.testoImmissione().trimmed().isEmpty()) vista.impostaTestoImmissione(QStringLiteral("0"));
    // A quantity with no amount after its sign ("1x") gives no amount: it is never taken as cents.
    const QString digitato = vista.testoImmissione().trimmed();
    if (digitato.endsWith(QLatin1Char('x'), Qt::CaseInsensitive)) {
        rifiutaImporto(vista, primaImporto);
        return std::nullopt;
    }
    if (vista.testoImmissione().contains(QLatin1Char('x'), Qt::CaseInsensitive)) {
        vista.M_X();
        // A text M_X refused has had its message and left the box empty.
        if (vista.testoImmissione().isEmpty()) return std::nullopt;
    }

    const QString testo = vista.testoImmissione().trimmed();
    // Money is typed in whole cents; a percent, or a price the caller made, is read as a number up
    // to three decimals (the fixed price's own check keeps it to the cent).
    const std::optional<Valuta> importo =
        dividi ? leggiImportoDigitato(testo) : leggiNumeroDiTipo(TipoNumero::quantita, testo);
    if (!importo || *importo <= Valuta() || (dividi && *importo != importo->arrotondataAiCentesimi())) {
        rifiutaImporto(vista, primaImporto);
        return std::nullopt;
    }
    if (importoMassimo > Valuta() && *importo > importoMassimo) {
        rifiutaImporto(vista,
                       QStringLiteral("ATTENZIONE!!! L'importo massimo consentito è di ")
                           + formattaImporto(importoMassimo) + QStringLiteral(" ..."));
        return std::nullopt;
    }
    // The box shows the amount as typed (a decimal point made a comma), or the euros its cents make.
    QString accettato = testo;
    vista.impostaTestoImmissione(importo == leggiImporto(testo) ? convertiPuntoInVirgola(accettato)
                                                                : testoNumero(*importo));
    return importo;
}

QString formattaCodice13(const QString& codice)
{
    if (codice.size() > lunghezzaCodice) return {};
    static const QRegularExpression cifre(QStringLiteral("^\\d+$"));
    const QString testo = codice.trimmed();
    if (!cifre.match(testo).hasMatch()) return codice;
    return testo.rightJustified(lunghezzaCodice, QLatin1Char('0'));
}
