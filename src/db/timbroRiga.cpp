#include "db/timbroRiga.h"

namespace {

// The till's tables that its editors load and save back: articles, offers, customers, VAT rates,
// departments, operators, invoice headers and invoice rows.
constexpr db::TabellaConTimbro tabelleDati[] = {
    {"codean", "timbro"},  {"offerte", "timbro"}, {"clienti", "timbro"},          {"aliquote", "timbro"},
    {"reparti", "timbro"}, {"fatte", "timbro"},   {"commessi", "timbrocommesso"}, {"fatmo", "timbro"},
};

// The server's customers, which the customer record and the holder panels save to.
constexpr db::TabellaConTimbro tabelleServer[] = {{"clienti", "timbro"}};

}  // namespace

namespace db {

std::span<const TabellaConTimbro> tabelleConTimbro(TipoDatabase tipo)
{
    switch (tipo) {
    case TipoDatabase::Dati: return tabelleDati;
    case TipoDatabase::Server: return tabelleServer;
    case TipoDatabase::Caselle: break;
    }
    return {};
}

QString colonnaTimbro(const QString& tabella)
{
    for (const TabellaConTimbro& t : tabelleDati)
        if (tabella.compare(QLatin1String(t.tabella), Qt::CaseInsensitive) == 0) return QString::fromLatin1(t.colonna);
    return QStringLiteral("timbro");
}

}  // namespace db
