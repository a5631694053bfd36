#pragma once

#include "db/valuta.h"

#include <QDate>
#include <QString>

#include <optional>

class QIODevice;
class StampanteRighe;

// Article (PLU) records for a till's article loader, and the check-digit test of their codes.

// What a record takes of an article: price in currency units, till description, VAT code.
struct ArticoloPlu {
    Valuta prezzo;
    QString descas;
    QString iva;
};

// Kind "1": 408 fixed columns; kinds "4" and "5": comma-separated, "5" with blanks for the code's
// leading zeros, a zero-padded price and the department as "01".
enum class TipoRecordPlu { uno, quattro, cinque };

// One record of an article with its 13-character code (`codiceCorrente`) on a day. None when the
// price does not fit the record's eight digits (below 0 or above 999999,99).
std::optional<QString> rigaEsportazionePlu(TipoRecordPlu tipo, const ArticoloPlu& articolo, const QString& codice,
                                           const QDate& giorno);

// `ctrbar`: the check digit of a code with weights 3 and 1 from its last digit leftwards. The code
// ends at its first blank (13 characters without one).
struct VerdettoEan {
    bool cifraErrata = false;  // the last digit is not the one computed: the code goes to the printer
    bool senzaCifre = false;   // no usable digit before the check digit: the code is cleared
    // `esitoControlloEan`: a blank when the code passed, "E" otherwise.
    QChar esito() const { return cifraErrata || senzaCifre ? QLatin1Char('E') : QLatin1Char(' '); }
};
VerdettoEan ctrbar(const QString& codice);

struct EsitoPlu {
    enum class Stato {
        scritto,       // every record that the kind and the test call for is in the file
        prezzoZero,    // nothing written, the code not tested
        fuoriMisura,   // the price does not fit: nothing written
        nonScrivibile  // the file refused a line
    };
    Stato stato = Stato::scritto;
    QChar esitoControlloEan = QLatin1Char(' ');
};

// `nixford`: appends the article's record to `uscita` (opened and closed by the caller). Kind "1" is
// written before the test and so also for a code that fails it; kinds "4" and "5" only for a code
// that passes. A wrong check digit prints the code on `stampante`; a code without usable digits is
// cleared to 13 blanks in `codiceCorrente`.
EsitoPlu nixford(const ArticoloPlu& articolo, QString& codiceCorrente, TipoRecordPlu tipo, const QDate& oggi,
                 QIODevice& uscita, StampanteRighe& stampante);
