#pragma once

#include "till/tabellaArticoli.h"

#include <QDate>
#include <QString>

#include <optional>

// The boxes of the article search filter `lis01`, read into the criteria the article list takes.
struct CaselleFiltro {
    QString codice;
    QString descrizione;
    std::optional<int> reparto;
    QString dal;
    QString al;
    int tipoArticolo = 0;
    bool soloInOfferta = false;
};

// A date box in the day/month/year order of the till: empty is none; a text that is no date gives
// `dataErrata`.
struct DataFiltro {
    std::optional<QDate> data;
    bool dataErrata = false;
};
DataFiltro leggiDataFiltro(const QString& testo);

// The criteria, or none when a date box holds no date (the search must not run then).
std::optional<CriteriArticoli> leggiCriteri(const CaselleFiltro& caselle);
