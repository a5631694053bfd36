/*
 * Replaces the promotion tables with the content of one file. `importa` first parses the whole
 * file into memory and stops at the first invalid line, then empties the tables and writes headers
 * and lines inside one transaction. The two optional callbacks report progress from within that
 * run, so a count they receive may still be undone.
 */
#include "exchange/importazioneOfferte.h"

#include "db/database.h"
#include "exchange/tabellaPromozioni.h"
#include "exchange/variazioniArticoli.h"
#include "till/tabellaArticoli.h"

ImportazioneOfferte::ImportazioneOfferte(const QSqlDatabase& dati, TabellaArticoli& articoli)
    : dati_(dati)
    , articoli_(articoli)
{}

EsitoImportazione ImportazioneOfferte::importa(const QString& file)
{
    using Stato = EsitoImportazione::Stato;
    EsitoImportazione esito;
    const auto testo = leggiRigheFile(file);
    if (!testo) {
        esito.stato = Stato::nonLeggibile;
        esito.errore = QStringLiteral("file non leggibile: ") + file;
        return esito;
    }
    // Every line is checked before anything is written: a bad line leaves the tables as they were.
    std::vector<RigaOffertaSede> righe;
    righe.reserve(testo->size());
    for (qsizetype i = 0; i < testo->size(); ++i) {
        auto letta = leggiRigaOffertaSede(testo->at(i));
        // A line that yields nothing is skipped but still counted by `i`, so `riga` matches the
        // line's place in the file.
        if (!letta) continue;
        if (auto* errata = std::get_if<RigaOffertaNonValida>(&*letta)) {
            esito.stato = Stato::rigaErrata;
            esito.riga = static_cast<int>(i + 1);
            esito.errore = errata->motivo;
            return esito;
        }
        righe.push_back(std::move(std::get<RigaOffertaSede>(*letta)));
    }

    if (inizio_) inizio_(static_cast<int>(righe.size()));
    try {
        db::Transazione transazione(dati_);
        TabellaPromozioni promozioni;
        // Also done when the file held no promotion line: the tables then end up empty and the
        // state is `importato`.
        promozioni.svuota(dati_);
        const QString zeri = QStringLiteral("0000000000000");
        NumerazioneRighe numerazione;
        for (const RigaOffertaSede& riga : righe) {
            const auto posto = numerazione.prossima(riga.numero, riga.anno);
            // The header goes in once, before the promotion's first line, even if its other lines
            // come later in the file.
            if (posto.nuovaPromozione) promozioni.inserisciTestata(dati_, riga);
            // A code of thirteen zeros is not looked up and so never gets the mark.
            const bool nuovo = riga.eanrig != zeri && !articoli_.esiste(dati_, riga.eanrig.trimmed());
            promozioni.inserisciRiga(dati_, riga, posto.bns, nuovo ? marcaNuovoEan : QStringLiteral(""));
            ++esito.righe;
            if (rigaScritta_) rigaScritta_(esito.righe, riga);
        }
        if (!transazione.conferma()) {
            esito.stato = Stato::erroreDati;
            esito.errore = QStringLiteral("commit non riuscito");
            // The loop has already counted the lines, but none of them stays.
            esito.righe = 0;
            return esito;
        }
    } catch (const db::ErroreDatabase& e) {
        esito.stato = Stato::erroreDati;
        esito.errore = e.testo();
        esito.righe = 0;
        return esito;
    }
    if (!righe.empty()) {
        esito.numero = righe.back().numero;
        esito.anno = righe.back().anno;
    }
    return esito;
}
