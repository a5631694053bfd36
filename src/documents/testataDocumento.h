#pragma once

#include "till/riepilogoDocumento.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// The header of a document made from a sale: the immediate invoice (`fatte`) and the customer credit
// (`crete`) share one layout, the seven VAT slots written slot by slot between `totiva` and
// `codpagamento`. The holder's texts are cut to the widths of their columns.
// The holder as the header copies it, from the holder boxes.
struct IntestatarioFattura {
    int codice = 0;
    QString cognome, nome, indirizzo, cap, citta, provincia, piva;
};

struct TestataDocumento {
    int codiceAzienda = 1;
    int anno = 0;
    int numero = 0;
    QDateTime momento;
    IntestatarioFattura intestatario;
    QString stato;  // `fl1ts`
    int commesso = 0;
    QString tipo;  // `codtipdoc`
    int scontrino = 0;
};

// The numbering of a document made from a sale as its holder form shows it: the type's description as
// `numtipo` keeps it, and the counter's next number.
struct NumerazioneDocumento {
    QString descrizione;
    int prossimo = 0;
};
// Creates, when missing, the numbering type (with `descrizione`) and the year's counter row, then reads
// the type's description back. Throws db::ErroreDatabase.
NumerazioneDocumento preparaNumerazione(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo,
                                        const QString& descrizione);

// The INSERT of a header into `tabella` (the program's own "fatte" or "crete").
QString sqlTestataDocumento(const QString& tabella);
// Its values in the statement's order; the total is the slots' gross.
QVariantList valoriTestataDocumento(const TestataDocumento& testata, const RiepilogoDocumento& riepilogo);
// The UPDATE of a stored header's totals and slots, and its values, the header named by its key.
QString sqlRiepilogoTestata(const QString& tabella);
QVariantList valoriRiepilogoTestata(const RiepilogoDocumento& riepilogo, int codiceAzienda, int anno, int numero,
                                    const QString& tipo);
