#pragma once

#include "db/istruzionePreparata.h"
#include "exchange/elencoRevisione.h"
#include "exchange/rigaOffertaSede.h"
#include "exchange/rigaOffertaSedeFissa.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <utility>

// The line numbers of an import: 1, 2, 3 ... within each promotion (number and year) in the order
// its lines come, even when other promotions' lines come between them.
class NumerazioneRighe {
public:
    struct Posto {
        int bns = 0;
        bool nuovaPromozione = false;  // the first line of its promotion: its header is written with it
    };
    Posto prossima(int numero, int anno)
    {
        int& contatore = contatori_[{numero, anno}];
        return {++contatore, contatore == 1};
    }

private:
    QHash<std::pair<int, int>, int> contatori_;
};

// The SQL of the two promotion tables: the headers `locte` and the lines `locmo`. Every function
// throws db::ErroreDatabase when a table cannot be read or written.
class TabellaPromozioni {
public:
    TabellaPromozioni();

    // Empties both tables (the caller holds the transaction).
    void svuota(const QSqlDatabase& dati);
    // The header of a promotion from its first line.
    void inserisciTestata(const QSqlDatabase& dati, const RigaOffertaSede& riga);
    // A line with its number within the promotion and its mark of an unknown article.
    void inserisciRiga(const QSqlDatabase& dati, const RigaOffertaSede& riga, int bns, const QString& dsccolore);

    // The same from the fixed-column file: no promotion text; the lines start unmarked, without
    // dates of their own, with their article's values and mark-up.
    void inserisciTestata(const QSqlDatabase& dati, const RigaOffertaSedeFissa& riga);
    void inserisciRiga(const QSqlDatabase& dati, const LineaOffertaFissa& linea, int bns);

    static int contaTestate(const QSqlDatabase& dati);
    // The headers as the promotions form lists them: anno, numero, DataInz, DataFin, codutente,
    // dataor, cliente, dsccliente, tipo, by number.
    static QSqlQuery testate(const QSqlDatabase& dati);
    // The number of lines of a promotion.
    static int contaRighe(const QSqlDatabase& dati, int numero, int anno);

    // Flips the mark of one line: "X" when it was empty, empty otherwise.
    static void invertiSelezione(const QSqlDatabase& dati, int numero, int anno, int bns);
    // Select-all over the lines a query shows: all cleared when any holds "X", otherwise all marked.
    static void selezionaTutte(const QSqlDatabase& dati, const QueryRevisione& elenco);
    // Deletes the promotion's headers and lines in one transaction. False (nothing deleted) when it
    // has no header.
    static bool cancellaPromozione(const QSqlDatabase& dati, int numero, int anno);

private:
    IstruzionePreparata testata_;
    IstruzionePreparata riga_;
    IstruzionePreparata testataFissa_;
    IstruzionePreparata rigaFissa_;
};
