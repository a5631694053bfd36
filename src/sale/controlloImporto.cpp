#include "sale/controlloImporto.h"

#include "db/numeriItaliani.h"
#include "sale/vistaVendita.h"
#include "till/msgBox.h"

#include <QRegularExpression>

namespace {

constexpr int lunghezzaCodice = 13;

void rifiutaImporto(VistaVendita& vista, const QString& testo)
{
    ShowMsg(testo, stileMsg::errore, vista.finestraVendita());
    vista.impostaTestoImmissione({});
}

// Keyboards type a point where the keypad has the decimal comma.
QString conVirgolaDecimale(QString testo)
{
    if (!testo.contains(QLatin1Char(','))) {
        const qsizetype punto = testo.indexOf(QLatin1Char('.'));
        if (punto >= 0) testo[punto] = QLatin1Char(',');
    }
    return testo;
}

// `dividiImportoPerCento`: an amount without a decimal comma is a number of cents.
QString dividiImportoPerCento(const QString& testo)
{
    if (testo.contains(QLatin1Char(','))) return testo;
    return testoNumero(valoreIniziale(testo) / 100);
}

}  // namespace

double valoreIniziale(const QString& testo)
{
    static const QRegularExpression numeroIniziale(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch trovato = numeroIniziale.match(testo);
    return trovato.hasMatch() ? trovato.captured(0).trimmed().toDouble() : 0;
}

void controllaImporto(VistaVendita& vista, bool dividi, Valuta importoMassimo)
{
    if (vista.testoImmissione().trimmed().isEmpty()) vista.impostaTestoImmissione(QStringLiteral("0"));
    if (vista.testoImmissione().contains(QLatin1Char('x'), Qt::CaseInsensitive)) vista.M_X();

    QString testo = conVirgolaDecimale(vista.testoImmissione().trimmed());
    if (valoreIniziale(QString(testo).replace(QLatin1Char(','), QLatin1Char('.'))) <= 0) {
        rifiutaImporto(vista, QStringLiteral("ATTENZIONE!!! Prima devi inserire l'importo..."));
        return;
    }
    if (dividi) testo = dividiImportoPerCento(testo);
    vista.impostaTestoImmissione(testo);

    if (importoMassimo > Valuta() && Valuta::daDouble(leggiNumero(testo).value_or(0)) > importoMassimo)
        rifiutaImporto(vista,
                       QStringLiteral("ATTENZIONE!!! L'importo massimo consentito è di ")
                           + formattaImporto(importoMassimo) + QStringLiteral(" ..."));
}

QString formattaCodice13(const QString& codice)
{
    if (codice.size() > lunghezzaCodice) return {};
    static const QRegularExpression cifre(QStringLiteral("^\\d+$"));
    const QString testo = codice.trimmed();
    if (!cifre.match(testo).hasMatch()) return codice;
    return testo.rightJustified(lunghezzaCodice, QLatin1Char('0'));
}
