#pragma once

#include "db/istruzionePreparata.h"
#include "db/valuta.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// One row of the articles (`codean`) as the till reads it. Columns without a value are none; the
// list prices and the points columns without one count 0.
struct Articolo {
    QString eanare;
    std::optional<QString> desart;
    std::optional<Valuta> przpub;
    Valuta prezzo2;
    Valuta prezzo3;
    std::optional<int> numpro;
    std::optional<int> codrep;
    std::optional<qint64> qlimite;
    QVariant ivart;  // as stored: blank and Null both mean none
    std::optional<int> tipart;
    int escludopunti = 0;
    bool aPeso = false;       // `bilancia` 1: weighed on the scale at the till
    double valoreApp = 0;     // points of one piece of a gift article
    int codrepSoloPunti = 0;  // 0: a gift tied to no department
};

// The SQL of the articles, with the statements of the line path prepared once. Every function throws
// db::ErroreDatabase when `codean` cannot be read or written.
class TabellaArticoli {
public:
    TabellaArticoli();

    // The article of a code, or of the weighed-price article an in-store code names (`codiceInterno`).
    std::optional<Articolo> cerca(const QSqlDatabase& dati, const QString& codice);
    // The article of exactly that code.
    std::optional<Articolo> cercaEsatto(const QSqlDatabase& dati, const QString& codice);
    // The first article, in code order, with that scale code (`codbil`).
    std::optional<Articolo> cercaPerCodiceBilancia(const QSqlDatabase& dati, const QString& codiceBilancia);
    bool esiste(const QSqlDatabase& dati, const QString& codice);

    // An in-store code ("2...", the price written in it) that is no article itself names a weighed-price
    // article (`tipart` 5): the first, in code order, whose 13-character code has the same first seven
    // characters. The article lookup and the line completion both go through here, so the article that
    // was checked is the article that is priced. None when the code is not an in-store code or no
    // article matches.
    std::optional<QString> codiceInterno(const QSqlDatabase& dati, const QString& codice);

    // The first article, in code order, whose code begins with the first seven characters of the
    // in-store code `codice` and that is no gift article (`tipart` 2): the article the points of an
    // in-store code count by. None when there is none.
    std::optional<Articolo> cercaPerPrefissoInterno(const QSqlDatabase& dati, const QString& codice);

    // The article's sold quantity `even` rises and its stock `egia` falls by `quantita`, an empty
    // counter counting 0. False when no article has that code.
    bool scaricaGiacenza(const QSqlDatabase& dati, const QString& codice, int quantita);
    // A sold quantity as stored, a weight too, leaves the stock of the receipt close: `qtaUscita`
    // rises by it and `giacenza` becomes `qtaEntrata` less the new `qtaUscita` (empty counts 0).
    // False when no article has that code (nothing changes).
    bool registraUscita(const QSqlDatabase& dati, const QString& codice, double quantita);

    // The VAT code of the article an advance becomes: `codali`, as a number, of the first VAT rate (in
    // code order) whose description holds "acconto" in any letter case and whose rate is 0; 4 without
    // such a rate.
    int codiceIvaAcconto(const QSqlDatabase& dati);
    // The article that deducts an advance in a later sale: one piece in stock at the advance's amount
    // with the opposite sign, advance kind (`tipart` 3), department 1.
    void inserisciAcconto(const QSqlDatabase& dati, const QString& codice, const QString& descrizione, Valuta importo,
                          int codiceIva);

private:
    IstruzionePreparata esatto_;
    IstruzionePreparata perBilancia_;
    IstruzionePreparata esistenza_;
    IstruzionePreparata interno_;
    IstruzionePreparata prefissoInterno_;
    IstruzionePreparata giacenza_;
    IstruzionePreparata uscita_;
    IstruzionePreparata ivaAcconto_;
    IstruzionePreparata inserimentoAcconto_;
};
