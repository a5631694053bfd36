#include "sale/quantitaPlu.h"

#include "db/numeriItaliani.h"
#include "sale/allarme.h"
#include "sale/tessera.h"
#include "sale/vistaVendita.h"
#include "till/codiciEan.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

#include <QRegularExpression>

namespace {

constexpr int lunghezzaMinima = 3;
constexpr int posizioniSegno = 20;     // the sign is looked for in the first 20 characters only
constexpr int lunghezzaCodiceEan = 8;  // a shorter text is never a code
constexpr int lunghezzaCodice = 13;
constexpr int cifrePrefissoPlu = 4;

bool eSegno(QChar c) { return c == QLatin1Char('X') || c == QLatin1Char('x'); }

bool soloCifre(const QString& testo)
{
    static const QRegularExpression cifre(QStringLiteral("^\\d+$"));
    return cifre.match(testo).hasMatch();
}

// A value of digits written as 13 digits; its leading zeros beyond that do not count.
QString codiceTredici(const QString& cifre)
{
    QString codice = cifre;
    while (codice.size() > lunghezzaCodice && codice.startsWith(QLatin1Char('0'))) codice.remove(0, 1);
    return codice.rightJustified(lunghezzaCodice, QLatin1Char('0'));
}

}  // namespace

LetturaQuantita leggiQuantitaPerValore(const QString& testoImmesso)
{
    const QString testo = testoImmesso.trimmed();
    LetturaQuantita lettura;
    if (testo.size() < lunghezzaMinima || eSegno(testo.front()) || eSegno(testo.back())) {
        lettura.testo = testo;
        lettura.testo.remove(QLatin1Char('X')).remove(QLatin1Char('x'));
        return lettura;
    }

    const QString inizio = testo.left(posizioniSegno);
    const qsizetype segno = std::find_if(inizio.cbegin(), inizio.cend(), eSegno) - inizio.cbegin();
    // Blanks around the value are no part of it: " 7 " is digits alone, in cents.
    const QString parteValore = testo.mid(segno + 1).trimmed();
    const std::optional<double> quantita = leggiQuantitaDigitata(testo.left(segno));
    // Only a value of digits can be a code: a price typed with decimals never is. A code is no amount
    // and is not read as one.
    bool eanValido = false;
    QString codice;
    if (soloCifre(parteValore)) {
        codice = codiceTredici(parteValore);
        eanValido = normalizzaEan(codice).valido;
    }
    if (testo.size() < lunghezzaCodiceEan) eanValido = false;
    const std::optional<Valuta> valore = eanValido ? std::optional(Valuta()) : leggiImporto(parteValore);
    if (segno >= inizio.size() || !quantita || !valore) {
        lettura.accettata = false;
        return lettura;
    }

    // Only a price of digits alone counts in cents: "3X1.234" is 3 x 1.234,00.
    Valuta prezzo = *valore;
    if (soloCifre(parteValore) && !inizio.contains(QLatin1Char(',')) && !eanValido) prezzo = prezzo.proporzione(1, 100);
    lettura.quantita = *quantita;
    lettura.eanValido = eanValido;
    lettura.testo = eanValido ? codice : formattaImporto(prezzo.perQuantita(*quantita));
    return lettura;
}

std::optional<bool> M_X(VistaVendita& vista, RigaCorrente& riga, const ConfigurazioneCassa& configurazione,
                        bool& allarmeAttivo)
{
    const LetturaQuantita lettura = leggiQuantitaPerValore(vista.testoImmissione());
    if (!lettura.accettata) {
        suonaAllarme(configurazione, allarmeAttivo);
        ShowMsg(QStringLiteral("ATTENZIONE!!! Dati non validi..."),
                stileMsg::secondoPulsante + stileMsg::avviso + stileMsg::okAnnulla, vista.finestraVendita());
        vista.impostaTestoImmissione({});
        return std::nullopt;
    }
    if (lettura.quantita) riga.quantitaCorrente = *lettura.quantita;
    vista.impostaTestoImmissione(lettura.testo);
    return lettura.eanValido;
}

VocePlu leggiVocePlu(const QSqlDatabase& dati, const QString& testo, qint32 prefissoTessera)
{
    QString voce = testo;
    const QString prefisso = QStringLiteral("%1").arg(prefissoTessera, 7, 10, QLatin1Char('0'));
    if (voce.left(cifrePrefissoPlu) == prefisso.left(cifrePrefissoPlu)) {
        voce.replace(QLatin1Char('A'), QLatin1Char('0'));
        const QString tessera =
            voce.trimmed().size() == lunghezzaCodice - 1 ? QLatin1Char('0') + voce.trimmed() : voce.trimmed();
        if (cercaTitolareTessera(dati, tessera)) return {tessera, {}};
    }
    if (!voce.contains(QLatin1Char('X'), Qt::CaseInsensitive)) voce.prepend(QStringLiteral("1X"));
    return {{}, voce};
}
