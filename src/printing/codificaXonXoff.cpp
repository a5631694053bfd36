/*
 * Writes the elements of the XON/XOFF printer language and joins them into sale, discount, payment
 * and display commands. Quoted texts go through testo, which cleans them, and amounts through
 * importo. No state is held between calls.
 */
#include "printing/codificaXonXoff.h"

#include "db/numeriItaliani.h"
#include "printing/testiStampante.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

QString CodificaXonXoff::testoDati(const QString& testo, int larghezza)
{
    // A negative width must become 0, because left() with a negative count returns the whole text.
    return pulisciPunteggiatura(testo.trimmed()).left(std::max(0, larghezza));
}

QString CodificaXonXoff::importo(Valuta importo)
{
    return QStringLiteral("%1").arg(std::llabs(importo.centesimi()), 3, 10, QLatin1Char('0'));
}

QString CodificaXonXoff::quantita(double quantita)
{
    if (quantita == 1) return {};
    return testoNumero(quantita) + QLatin1Char('*');
}

QString CodificaXonXoff::vendita(double quantita, const QString& descrizione, Valuta prezzo, int indice,
                                 bool conDescrizione)
{
    // Three of "PANE" at 1,50 with index 2 give 3*"PANE"150H2R; a single piece starts at the text.
    return CodificaXonXoff::quantita(quantita) + (conDescrizione ? testo(descrizione) : QString()) + importo(prezzo)
        + QLatin1Char('H') + QString::number(indice) + QLatin1Char('R');
}

QString CodificaXonXoff::scontoArticolo(Valuta importo, const QString& descrizione)
{
    return CodificaXonXoff::importo(importo) + QStringLiteral("H3M") + riga(descrizione);
}

QString CodificaXonXoff::scontoSubtotale(Valuta importo)
{
    return QLatin1Char('=') + CodificaXonXoff::importo(importo) + QStringLiteral("H4M");
}

QString CodificaXonXoff::pagamento(Valuta importo, int tipoPagamento)
{
    return CodificaXonXoff::importo(importo) + QLatin1Char('H') + pagamentoResto(tipoPagamento);
}

QString CodificaXonXoff::pagamentoResto(int tipoPagamento) { return QString::number(tipoPagamento) + QLatin1Char('T'); }

bool CodificaXonXoff::ePagamento(const QString& comando)
{
    // The amount is optional and has at least three digits, as importo writes it: "1250H1T" and
    // "1T" match, "150H2R" does not.
    static const QRegularExpression forma(QStringLiteral("^(\\d{3,}H)?\\dT$"));
    return forma.match(comando).hasMatch();
}

QString CodificaXonXoff::rigaDisplay(int numeroRiga, const QString& testo)
{
    return CodificaXonXoff::testo(testo) + QString::number(numeroRiga) + QLatin1Char('%');
}
