/*
 * Reads the `reparti` table for the sale screen, by department code, by key position, or a page of
 * keys at a time. The free lookup builds a `RicercaReparto` for one call, while an instance that
 * is kept reuses its prepared statement. Prices pass through `leggiPrezzo`, which tells a column
 * without a value from a price of zero.
 */
#include "sale/repartiVendita.h"

#include "db/database.h"
#include "sale/tastiReparto.h"

namespace {

constexpr int tastiPerPagina = 9;

// A fixed price written with a decimal comma by older tills is read as well.
std::optional<Valuta> leggiPrezzo(const QVariant& valore)
{
    if (valore.isNull()) return std::nullopt;
    if (valore.typeId() == QMetaType::QString) {
        bool ok = false;
        const double numero = valore.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // Text such as "1,50" becomes 1.5. Text that is no number gives a price of zero, not none;
        // only Null means that there is no fixed price.
        return Valuta::daDouble(ok ? numero : 0);
    }
    return Valuta::daDouble(valore.toDouble());
}

}  // namespace

std::optional<RepartoVendita> cercaReparto(const QSqlDatabase& dati, int reparto)
{
    return RicercaReparto().cerca(dati, reparto);
}

RicercaReparto::RicercaReparto()
    : query_(QStringLiteral("SELECT reparto, descrizione, iva, prezzo, icone FROM reparti WHERE reparto = ?"))
{}

std::optional<RepartoVendita> RicercaReparto::cerca(const QSqlDatabase& dati, int reparto)
{
    QSqlQuery& query = query_.esegui(dati, {reparto});
    std::optional<RepartoVendita> trovato;
    if (query.next()) {
        RepartoVendita& r = trovato.emplace();
        r.reparto = query.value(0).toInt();
        r.descrizione = query.value(1).toString();
        if (!query.value(2).isNull()) r.iva = query.value(2).toString().trimmed();
        r.prezzo = leggiPrezzo(query.value(3));
        r.icone = query.value(4).toInt();
    }
    // The values are copied into `trovato` first, because finishing releases the result so that
    // the prepared statement can run again.
    query.finish();
    return trovato;
}

std::optional<int> repartoInPosizione(const QSqlDatabase& dati, int posizione)
{
    QSqlQuery query = db::esegui(
        dati, QStringLiteral("SELECT reparto FROM reparti WHERE posizione = ? ORDER BY reparto LIMIT 1"), {posizione});
    if (!query.next()) return std::nullopt;
    return query.value(0).toInt();
}

QList<TastoReparto> leggiTastiReparto(const QSqlDatabase& dati, int pagina)
{
    // Page 1 starts at position 10 and ends at 18, so position 12 becomes key 3.
    const int prima = pagina * tastiPerPagina + 1;
    QSqlQuery query =
        db::esegui(dati,
                   QStringLiteral("SELECT posizione, descrizione, colore, flagAttiv FROM reparti "
                                  "WHERE posizione >= ? AND posizione <= ? ORDER BY posizione, reparto DESC"),
                   {prima, prima + tastiPerPagina - 1});
    QList<TastoReparto> tasti;
    while (query.next()) {
        TastoReparto t;
        t.tasto = query.value(0).toInt() - prima + 1;
        t.caption = formattaDidascaliaTasto(query.value(1).toString());
        t.colore = coloreTastoReparto(query.value(2));
        t.attivo = query.value(3).toString().trimmed() == QLatin1String("S");
        tasti.append(t);
    }
    return tasti;
}
