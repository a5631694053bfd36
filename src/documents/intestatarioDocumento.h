#pragma once

#include "documents/salvataggioCliente.h"
#include "documents/tabellaClienti.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QWidget;

// The holder of a document made from a sale (an invoice, a customer credit): the holder list's query,
// the checks of the holder boxes and the save of the holder as a customer. The holder panel runs them;
// they need no window.

// The texts of the holder boxes as the operator left them: the customer's, and the code.
struct CaselleIntestatario : CaselleCliente {
    QString codice;
};

// The box a refused check puts the operator back on.
enum class CasellaIntestatario { nessuna, codice, cognome, dataNascita, piva, indirizzo, citta, sconto };

// The holder list: code, `Ragione_Sociale` and `CodFis`. Without a search text every customer, with
// `soloCodiceFiscaleNumerico` only those whose tax code is numeric; with one, those whose surname or
// first name contains it. Local lists show surname and first name, ordered by them and the tax code;
// the server's shows its `dsccliente`.
QueryElenco queryIntestatari(const TabellaClienti& tabella, const QString& ricerca,
                             bool soloCodiceFiscaleNumerico = false);

// H1: the boxes the checks read without their blanks around.
void rifilaIntestatario(CaselleIntestatario& caselle);
// H2: the holder's code, 0 (after "ATTENZIONE!!! Devi selezionare un cliente ...") when none.
int codiceIntestatario(const CaselleIntestatario& caselle, QWidget* proprietario);
// H3: the field checks in order, stopping at the first refusal with its message.
CasellaIntestatario controllaIntestatario(const CaselleIntestatario& caselle, QWidget* proprietario);

// The credit form's H2 and H3: the code is the number the box begins with ("12 x" is 12, "abc" 0),
// and only the surname and the discount are checked (the discount is stored with the holder).
int codiceIntestatarioCredito(const CaselleIntestatario& caselle, QWidget* proprietario);
CasellaIntestatario controllaIntestatarioCredito(const CaselleIntestatario& caselle, QWidget* proprietario);
// A card typed for a credit holder must begin with this till's prefix (`utenti.tessera`); an empty
// card, or a till without prefix, passes. False after "ATTENZIONE!!! Questa tessera non è valida per
// questo punto vendita...". Throws db::ErroreDatabase.
bool tesseraDelNegozio(const QString& tessera, const QSqlDatabase& datiLocali, QWidget* proprietario,
                       int codiceAzienda = 1);
// A customer as the holder panel showed it: the boxes as it filled them from the row, and the row's
// identity stamp.
struct ClienteMostrato {
    CaselleCliente caselle;
    QVariant timbro;
};

// H4: the holder stored as customer `codice`, dated `oggi`: a new holder (`nuovo`, the code proposed by
// NUOVO) is added, under a free code when another till took that one meanwhile; a chosen customer is
// updated (added when no row holds its code). Returns the code it is stored under (0, with nothing
// written, when no code was free) and the stamp of its row; none, with nothing written, when the
// customer the panel showed (`mostrato`) is gone: another till deleted it while the panel was open, or
// deleted it and stored another customer under its code. Throws db::ErroreDatabase.
// Without `segnaAggiornamento` the row keeps its `dataagg` and `flagagg` (the credit form's save).
// With `mostrato`, a chosen customer gets only the boxes the operator changed, and nothing at all when
// none was changed: what another window saved meanwhile stays.
std::optional<ClienteInserito> salvaIntestatario(const TabellaClienti& tabella, const CaselleIntestatario& caselle,
                                                 int codice, bool nuovo, const QDate& oggi,
                                                 bool segnaAggiornamento = true,
                                                 const std::optional<ClienteMostrato>& mostrato = std::nullopt);
