#include "masterdata/controlloReparto.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

std::optional<std::optional<Valuta>> leggiPrezzoReparto(const QString& testo)
{
    QString t = testo.trimmed();
    if (t.isEmpty()) return std::optional<Valuta>();
    const qsizetype virgola = t.indexOf(QLatin1Char(','));
    if (virgola >= 0) {
        t = t.left(virgola).remove(QLatin1Char('.')) + QLatin1Char('.') + t.mid(virgola + 1);
    }
    static const QRegularExpression importo(QStringLiteral("^-?\\d*(\\.\\d*)?$"));
    bool numero = false;
    const double valore = QLocale::c().toDouble(t, &numero);
    if (!numero || !importo.match(t).hasMatch() || !std::isfinite(valore)) return std::nullopt;
    return std::optional<Valuta>(Valuta::daDouble(valore));
}

std::variant<Reparto, RifiutoReparto> leggiCaselleReparto(const CaselleReparto& c)
{
    using Casella = RifiutoReparto::Casella;
    bool numero = false;
    const int codice = c.codice.trimmed().toInt(&numero);
    if (!numero || codice < 1 || codice > std::numeric_limits<qint16>::max())
        return RifiutoReparto{Casella::codice,
                              QStringLiteral("ATTENZIONE!!! Il codice reparto deve essere un numero da 1 a 32767...")};
    if (c.iva.trimmed().isEmpty())
        return RifiutoReparto{Casella::iva, QStringLiteral("ATTENZIONE!!! Scegliere l'aliquota IVA del reparto...")};
    const auto prezzo = leggiPrezzoReparto(c.prezzo);
    if (!prezzo)
        return RifiutoReparto{Casella::prezzo, QStringLiteral("ATTENZIONE!!! Il prezzo deve essere numerico...")};
    const auto prezzomax = leggiPrezzoReparto(c.prezzomax);
    if (!prezzomax)
        return RifiutoReparto{Casella::prezzomax, QStringLiteral("ATTENZIONE!!! Il prezzo deve essere numerico...")};
    double marg = 0;
    if (!c.marg.trimmed().isEmpty()) {
        QString testo = c.marg.trimmed();
        marg = QLocale::c().toDouble(testo.replace(QLatin1Char(','), QLatin1Char('.')), &numero);
        if (!numero || !std::isfinite(marg))
            return RifiutoReparto{Casella::marg, QStringLiteral("ATTENZIONE!!! Il margine deve essere numerico...")};
    }
    Reparto r;
    r.reparto = codice;
    r.descrizione = c.descrizione;
    r.iva = c.iva;
    r.prezzo = *prezzo;
    r.prezzomax = *prezzomax;
    r.fmarg = c.margineFisso ? QStringLiteral("S") : QStringLiteral("N");
    r.marg = marg;
    r.note = c.note;
    r.colore = c.colore;
    r.flagAttiv = c.attivo ? QStringLiteral("S") : QStringLiteral("N");
    r.posizione = c.posizione;
    r.icone = c.icone ? 1 : 0;
    r.escludopunti = c.escludopunti ? 1 : 0;
    return r;
}
