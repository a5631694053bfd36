#include "masterdata/controlloReparto.h"

#include "db/numeriItaliani.h"

#include <limits>

std::optional<std::optional<Valuta>> leggiPrezzoReparto(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return std::optional<Valuta>();
    const std::optional<Valuta> importo = leggiImporto(testo);
    if (!importo) return std::nullopt;
    return importo;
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
    const std::optional<double> marg =
        c.marg.trimmed().isEmpty() ? std::optional<double>(0) : leggiNumeroDigitato(c.marg);
    if (!marg) return RifiutoReparto{Casella::marg, QStringLiteral("ATTENZIONE!!! Il margine deve essere numerico...")};
    Reparto r;
    r.reparto = codice;
    r.descrizione = c.descrizione;
    r.iva = c.iva;
    r.prezzo = *prezzo;
    r.prezzomax = *prezzomax;
    r.fmarg = c.margineFisso ? QStringLiteral("S") : QStringLiteral("N");
    r.marg = *marg;
    r.note = c.note;
    r.colore = c.colore;
    r.flagAttiv = c.attivo ? QStringLiteral("S") : QStringLiteral("N");
    r.posizione = c.posizione;
    r.icone = c.icone ? 1 : 0;
    r.escludopunti = c.escludopunti ? 1 : 0;
    return r;
}
