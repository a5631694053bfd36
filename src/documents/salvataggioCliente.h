#pragma once

#include "documents/tabellaClienti.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The texts of the record form's boxes, as the operator left them.
struct CaselleCliente {
    QString cognome, nome, dataNascita, codfis, piva, sconto;
    QString indirizzo, cap, citta, provincia;
    QString telefono1, telefono2, fax, email;
    QString tessera, accumulati, calcolati, utilizzati, saldo, note;
    bool sel = true;
};

// The boxes of a customer panel by their names ("cognomew", "tel1w", ...), each read through `testo`;
// the check box is the caller's.
CaselleCliente leggiCaselleCliente(const std::function<QString(const char* nome)>& testo);

// The box a refused save puts the operator back on.
enum class CasellaRifiutata { nessuna, cognome, dataNascita, sconto, tessera };

// The loyalty-card prefix of this till (`utenti.tessera` of the till's own row): none when the row is
// missing or holds no prefix, and then any card passes.
std::optional<QString> leggiPrefissoTessera(const QSqlDatabase& datiLocali, int codiceAzienda);

// A birth-date box as day/month/year; none for a text that is no date.
std::optional<QDate> leggiDataNascita(const QString& testo);

// The save checks in their order, stopping at the first refusal with its message over `proprietario`
// (surname, birth date, discount, card; a missing card asks whether to go on). `nessuna` lets the
// save go on.
CasellaRifiutata controllaCliente(const CaselleCliente& caselle, const std::optional<QString>& prefissoTessera,
                                  QWidget* proprietario);

// The row a save writes for customer `codice` from checked boxes, dated `oggi`: state "A", the
// default card (the code in 13 digits) when none was typed.
Cliente clienteDaCaselle(const CaselleCliente& caselle, int codice, const QDate& oggi);
