#pragma once

#include "db/istruzionePreparata.h"
#include "db/valuta.h"
#include "till/modelloElenco.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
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

// The codes of an article as an invoice row keeps them: EAN, internal code, colour and size.
struct CodiciArticolo {
    QString eanare;
    int codare = 0;
    QString colare;
    QString tagliare;
};

// A change of an article sent by the head office.
struct VariazioneArticolo {
    QString eanare;
    QString desart;
    Valuta przpub;
    Valuta prezzo2;
    double ivart = 0;
    double codrep = 0;
    double tipart = 0;
    QDate dataagg;
};

// An article confirmed from a head-office promotion, linked to its offer.
struct ArticoloInOfferta {
    QString eanare;
    QString desart;
    QString ivart;
    int codrep = 1;
    int numpro = 0;
    Valuta przpub;
    QDate dataagg;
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
    // The articles of exactly these codes with what the points read of them (`eanare`, `numpro`,
    // `tipart`, `escludopunti`, `valoreApp`), in one read, by code: a code of no article is not there.
    QHash<QString, Articolo> cercaPerPunti(const QSqlDatabase& dati, const QStringList& codici);
    // The first article, in code order, with that scale code (`codbil`).
    std::optional<Articolo> cercaPerCodiceBilancia(const QSqlDatabase& dati, const QString& codiceBilancia);
    bool esiste(const QSqlDatabase& dati, const QString& codice);
    // The internal article code (`codare`, 0 when it has none) of the article of a code.
    std::optional<qint64> codiceArticolo(const QSqlDatabase& dati, const QString& codice);
    // The article a document row of code `codice` takes its VAT from: for an in-store code ("2..."),
    // the first in code order whose code begins with its first six characters; otherwise that code's.
    std::optional<Articolo> cercaPerDocumento(const QSqlDatabase& dati, const QString& codice);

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

    // The codes of the article of exactly that EAN, or of the first EAN (in code order) of an internal
    // code.
    std::optional<CodiciArticolo> codiciPerEan(const QSqlDatabase& dati, const QString& codice);
    std::optional<CodiciArticolo> codiciPerCodare(const QSqlDatabase& dati, int codare);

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
    // Writes a head-office change into the article of its code, or adds the article with its counters,
    // `prezzo3`, `numpro` and `codpro` at 0; other columns of an existing article stay as they are.
    void applicaVariazione(const QSqlDatabase& dati, const VariazioneArticolo& variazione);
    // Adds the article of a confirmed promotion line (`codpro` and `tipart` 1, counters and the other
    // prices 0) or changes an existing one's description, VAT code, department, offer, public price
    // and change date; `flagagg` "A" either way, every other column kept.
    void applicaOffertaSede(const QSqlDatabase& dati, const ArticoloInOfferta& articolo);

private:
    IstruzionePreparata esatto_;
    IstruzionePreparata perPunti_;
    IstruzionePreparata perBilancia_;
    IstruzionePreparata esistenza_;
    IstruzionePreparata codiciEan_;
    IstruzionePreparata codiciCodare_;
    IstruzionePreparata interno_;
    IstruzionePreparata prefissoInterno_;
    IstruzionePreparata prefissoDocumento_;
    IstruzionePreparata giacenza_;
    IstruzionePreparata uscita_;
    IstruzionePreparata ivaAcconto_;
    IstruzionePreparata inserimentoAcconto_;
    IstruzionePreparata variazione_;
    IstruzionePreparata offertaSede_;
};

// The criteria of the article search filter, handed to the article list as values.
struct CriteriArticoli {
    QString codice;       // contained in the code (blank: any)
    QString descrizione;  // contained in the description (blank: any)
    std::optional<int> reparto;
    std::optional<QDate> dal;  // changed on or after; none: no date criterion
    std::optional<QDate> al;   // changed on or before; none: no upper bound
    int tipoArticolo = 0;      // `TipoArticolo` 1 to 4; 0 every type
    bool soloInOfferta = false;

    bool vuoti() const;
};

// One search of an article list on top of the filter's criteria; each replaces the one before.
struct RicercaArticoli {
    enum class Campo {
        nessuna,       // the filter's selection in description order
        codice,        // code contains the text
        reparto,       // department name contains the text, in department order
        tuttiReparti,  // the filter's selection in the table's order
        descrizione,   // description contains the text
    };
    Campo campo = Campo::nessuna;
    QString testo;
};

// The two article lists: the article list `art06` and the article picker for offers `art06b`.
enum class ElencoArticoli { gestione, perOfferta };

// The list query of an article list over the criteria and one search.
QueryElenco queryElencoArticoli(ElencoArticoli elenco, const CriteriArticoli& criteri, const RicercaArticoli& ricerca);

// Whether any article matches the criteria.
bool esistonoArticoli(const QSqlDatabase& dati, const CriteriArticoli& criteri);

// "Escludo / Includo" on the rows the list shows: each `escludopunti` becomes 1 when it is Null or 0,
// otherwise 0. One transaction.
void invertiEsclusionePunti(const QSqlDatabase& dati, const QueryElenco& elenco);

// "ELIMINA OFFERTE" on the rows the list shows: the offers they belong to are deleted, and their
// `numpro` and `codpro` become 0, as do those of the other articles of every offer deleted, so that
// the freed number handed out again collects no stray article. One transaction.
void eliminaOfferteElencate(const QSqlDatabase& dati, const QueryElenco& elenco);

// Whether the article of `codice` is among the rows of a list.
bool articoloElencato(const QSqlDatabase& dati, const QueryElenco& elenco, const QString& codice);

// Attaches the article to an offer: writes its `numpro` only. False when no article has the code.
bool inserisciInOfferta(const QSqlDatabase& dati, const QString& codice, int offerta);

// One article as the article editor shows and stores it; a column without a value reads as the
// editor's default.
struct SchedaArticolo {
    QString eanare;
    QString desart;
    Valuta przpub;
    double valoreApp = 0;
    int codrep = 0;
    int ivart = 0;
    bool ivaPresente = false;  // false: `ivart` had no value
    int tipart = 1;
    int escludopunti = 0;
    std::optional<qint64> qlimite;  // Null: none, shown as an empty box
    double qtaEntrata = 0;
    double qtaUscita = 0;
    double giacenza = 0;
    QDate dataagg;
    QString codbil;
    int numpro = 0;
    int codrepsolopunti = 0;
    int unico = 0;
    QString immagine;
    int posimage = 0;
    QVariant timbro;  // the row's identity stamp, as read
};

std::optional<SchedaArticolo> leggiSchedaArticolo(const QSqlDatabase& dati, const QString& codice);

// What `scriviSchedaArticolo` found of the row it writes, where other tills write `codean` too.
enum class SchedaScritta {
    scritta,
    codicePresente,  // a new article whose code another till stored meanwhile: nothing written
    eliminata        // an edited article another till deleted (and maybe stored again) meanwhile: nothing written
};

// Adds a new article (no `caricata`) or edits the one of `scheda.eanare` in one statement: of the
// editor's columns those that differ from the row as the editor loaded it (`caricata`), `dataagg`,
// `pezzi_app` 0 and `flagagg` "A"; `codbil`, `numpro` and the other columns stay as they are. An edit
// never writes `qtaUscita` (the sale's) and sets `giacenza` to `qtaEntrata` less the row's `qtaUscita`.
// Neither lands on a row it did not load: a new code is looked up under the write lock it is added in,
// and an edit writes only the row that still has the stamp `caricata` was read with.
SchedaScritta scriviSchedaArticolo(const QSqlDatabase& dati, const SchedaArticolo& scheda,
                                   const std::optional<SchedaArticolo>& caricata);
