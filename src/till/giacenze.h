#pragma once

#include <QSqlDatabase>
#include <QString>

// `scaricaGiacenza`: `quantita` pieces of the article leave the stock (a negative quantity gives them
// back): the article's sold quantity `even` rises and its stock `egia` falls by it. An empty counter
// counts 0. False when no article has that code (nothing changes).
bool scaricaGiacenza(const QSqlDatabase& dati, const QString& codiceEan, int quantita);
