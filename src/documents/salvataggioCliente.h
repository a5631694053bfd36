#pragma once

#include "db/numeriDigitati.h"
#include "documents/tabellaClienti.h"

#include <QDate>
#include <QString>

#include <array>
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
    NumeriCaricati caricati;  // the discount and points as loaded, by box name
};

// The customer boxes by their names ("cognomew", "tel1w", ...) with the text each holds: the one table
// through which the record form and the holder panels read and fill their boxes (the check box is
// the caller's).
struct CampoCliente {
    const char* nome;
    QString CaselleCliente::*testo;
};
extern const std::array<CampoCliente, 20> campiCliente;

// The boxes `chiaro` gives back the window colour.
extern const std::array<const char*, 15> caselleChiaroCliente;

CaselleCliente leggiCaselleCliente(const std::function<QString(const char* nome)>& testo);
void scriviCaselleCliente(const CaselleCliente& caselle,
                          const std::function<void(const char* nome, const QString& testo)>& imposta);

// A stored customer as the boxes show it; without one, the boxes of no customer (discount and points
// at zero).
CaselleCliente caselleDaCliente(const std::optional<Cliente>& cliente);

// The number boxes of a customer: the discount a percent, the points with a sign. An empty box is
// none, stored as 0.
extern const RegolaNumero regolaScontoCliente;
extern const RegolaNumero regolaPuntiCliente;

// The customer's columns that the boxes hold, from boxes already checked: every number by its box's
// rule (a box its rule refuses leaves its column as it was), the birth date as day/month/year,
// state "A". Columns no box shows are left as they are. With `mostrate` (the boxes as the form filled
// them) only the boxes whose text differs from it are written: a column the operator left alone keeps
// what the row holds now, whoever wrote it since.
void applicaCaselle(Cliente& cliente, const CaselleCliente& caselle, const CaselleCliente* mostrate = nullptr);
// Whether any box (the check box too) differs between the two.
bool caselleCambiate(const CaselleCliente& caselle, const CaselleCliente& mostrate);

// The box a refused save puts the operator back on.
enum class CasellaRifiutata { nessuna, cognome, dataNascita, sconto, tessera };

// The loyalty-card prefix of this till (`utenti.tessera` of the till's own row): none when the row is
// missing or holds no prefix, and then any card passes.
std::optional<QString> leggiPrefissoTessera(const QSqlDatabase& datiLocali, int codiceAzienda);

// The save checks in their order, stopping at the first refusal with its message over `proprietario`
// (surname, birth date, discount, card; a missing card asks whether to go on). `nessuna` lets the
// save go on.
CasellaRifiutata controllaCliente(const CaselleCliente& caselle, const std::optional<QString>& prefissoTessera,
                                  QWidget* proprietario);

// A new customer stored under `salvato` because another till took the code `proposto` meanwhile.
QString messaggioCodiceClienteCambiato(int proposto, int salvato);

// The row a save writes for customer `codice` from checked boxes, dated `oggi`: state "A", the
// default card (the code in 13 digits) when none was typed.
Cliente clienteDaCaselle(const CaselleCliente& caselle, int codice, const QDate& oggi);
