#pragma once

#include "masterdata/regoleOfferta.h"
#include "till/modelloElenco.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QTime>
#include <QVariant>

#include <optional>

// The SQL of the offer list and the offer editor over `offerte` and the articles' `numpro`. Every
// function throws db::ErroreDatabase when the tables cannot be read or written.

// Offer numbers are 16-bit: the highest a new offer may take.
inline constexpr int offertaMassima = 32767;
inline const QString messaggioOfferteEsaurite =
    QStringLiteral("ATTENZIONE!!! Raggiunto il numero massimo di offerte (%1)...").arg(offertaMassima);

// One search of the offer list; each replaces the one before.
struct RicercaOfferte {
    enum class Campo { nessuna, descrizione, dataInizio, dataFine };
    Campo campo = Campo::nessuna;
    QString testo;  // descrizione: contained as typed
    QDate data;     // dataInizio: starting on or after; dataFine: ending on or before
};

QueryElenco queryElencoOfferte(const RicercaOfferte& ricerca = {});

// The number of a new offer: the highest stored + 1, 1 without offers; none past `offertaMassima`.
std::optional<int> numeroNuovaOfferta(const QSqlDatabase& dati);

// Deletes every offer and takes every article out of its offer (`numpro` and `codpro` 0 where
// `numpro` is not 0). One transaction.
void eliminaTutteLeOfferte(const QSqlDatabase& dati);

// An offer as the editor opens it.
struct OffertaLetta {
    QString descrizione;
    QDate dataInizio;
    QDate dataFine;
    std::optional<QTime> oraInizio;
    std::optional<QTime> oraFine;
    double prezzo = 0;
    ImportiOfferta importi;
    std::optional<double> sogliav;
    std::optional<int> soloclienti;  // none: never written
    QVariant timbro;                 // the row's identity stamp
};

std::optional<OffertaLetta> leggiOffertaEditor(const QSqlDatabase& dati, int offerta);

// What a save of the editor did.
struct OffertaSalvata {
    enum class Esito {
        salvata,
        eliminata,  // the row the editor loaded is gone (another till deleted it): nothing written
        esaurite    // a new offer found no free number up to `offertaMassima`: nothing written
    };
    Esito esito = Esito::salvata;
    int numero = 0;  // the number it is stored under
};

// The offer row the editor loaded: its identity stamp (db/timbroRiga.h), and its values as the boxes
// showed them (none when the editor's own check refuses them as loaded).
struct OffertaCaricata {
    QVariant timbro;
    std::optional<DatiOfferta> valori;
};

// Stores the offer. A new one (`nuova`) takes its number inside the save's write transaction: `numero`
// while it is free, else the next after the highest (another till stored an offer under `numero`
// meanwhile), past `offertaMassima` the lowest one free, with its fixed columns (`progressivo`, `tipo`
// 1, `operazione` "I", `bdat_lett` the moment `adesso`, the counters 0) and every value. An existing
// row keeps those and takes only the values that differ from the ones `caricata` holds (none: every
// value), so that what another path stored meanwhile stands; a row deleted meanwhile, or deleted and
// stored again under its number (its stamp is not the one `caricata` holds), is not written.
OffertaSalvata salvaOfferta(const QSqlDatabase& dati, int numero, bool nuova, const DatiOfferta& offerta,
                            const QDateTime& adesso, const std::optional<OffertaCaricata>& caricata = std::nullopt);

// The articles of an offer, as the editor lists them.
QueryElenco queryArticoliOfferta(int offerta);

// Takes the article out of the offer when it still belongs to it; false when it did not.
bool togliArticoloDaOfferta(const QSqlDatabase& dati, const QString& codice, int offerta);

// Times are stored on the day every date/time column starts from.
QString testoOra(const QTime& ora);
std::optional<QTime> leggiOraMemorizzata(const QVariant& valore);
