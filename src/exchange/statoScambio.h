#pragma once

#include <QString>

#include <functional>

// Where an exchange run writes its status lines: the form's status log, or nothing.
using StatoScambio = std::function<void(const QString& messaggio)>;

// Writes a status line when there is a receiver and the line has a text.
inline void riportaStato(const StatoScambio& stato, const QString& messaggio)
{
    if (stato && !messaggio.isEmpty()) stato(messaggio);
}
