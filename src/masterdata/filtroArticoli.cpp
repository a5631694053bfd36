#include "masterdata/filtroArticoli.h"

DataFiltro leggiDataFiltro(const QString& testo)
{
    const QString data = testo.trimmed();
    if (data.isEmpty()) return {};
    for (const char* formato : {"d/M/yyyy", "d/M/yy"}) {
        QDate letta = QDate::fromString(data, QString::fromLatin1(formato));
        if (!letta.isValid()) continue;
        if (letta.year() < 1930) letta = letta.addYears(100);  // two digits: 1930 to 2029
        return {letta, false};
    }
    return {std::nullopt, true};
}

std::optional<CriteriArticoli> leggiCriteri(const CaselleFiltro& caselle)
{
    const DataFiltro dal = leggiDataFiltro(caselle.dal);
    const DataFiltro al = leggiDataFiltro(caselle.al);
    if (dal.dataErrata || al.dataErrata) return std::nullopt;
    CriteriArticoli criteri;
    criteri.codice = caselle.codice.trimmed();
    criteri.descrizione = caselle.descrizione.trimmed();
    criteri.reparto = caselle.reparto;
    criteri.dal = dal.data;
    criteri.al = al.data;
    criteri.tipoArticolo = caselle.tipoArticolo;
    criteri.soloInOfferta = caselle.soloInOfferta;
    return criteri;
}
