/*
 * Turns the text boxes of the article filter into search criteria, stopping at a date that cannot
 * be read. `leggiCriteri` passes both date boxes through `leggiDataFiltro`, which keeps an empty
 * box apart from a wrong one.
 */
#include "masterdata/filtroArticoli.h"

DataFiltro leggiDataFiltro(const QString& testo)
{
    const QString data = testo.trimmed();
    if (data.isEmpty()) return {};
    // Two digits of the year name 1930 to 2029; four name the year itself, 1925 too.
    const QString giornoMese = data.section(u'/', 0, 1);
    // Takes everything after the second slash, so a surplus part such as the 5 of 1/2/2024/5
    // spoils the year and the text is refused.
    const QString anno = data.section(u'/', 2);
    if (anno.size() != 2 && anno.size() != 4) return {std::nullopt, true};
    QString annoIntero = anno;
    bool numero = false;
    // With two digits, 29 becomes 2029 and 30 becomes 1930.
    if (const int breve = anno.toInt(&numero); anno.size() == 2 && numero && breve >= 0)
        annoIntero = QString::number(breve < 30 ? 2000 + breve : 1900 + breve);
    const QDate letta = QDate::fromString(giornoMese + u'/' + annoIntero, QStringLiteral("d/M/yyyy"));
    if (!letta.isValid()) return {std::nullopt, true};
    return {letta, false};
}

std::optional<CriteriArticoli> leggiCriteri(const CaselleFiltro& caselle)
{
    const DataFiltro dal = leggiDataFiltro(caselle.dal);
    const DataFiltro al = leggiDataFiltro(caselle.al);
    // An empty box passes here with no date, leaving that end of the period open.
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
