#pragma once

#include "exchange/clientFtp.h"
#include "exchange/importazioneOfferte.h"
#include "exchange/impostazioniSede.h"
#include "exchange/scaricamentoSede.h"
#include "exchange/statoScambio.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class TabellaArticoli;

// How a promotions download ended.
enum class EsitoScaricamento {
    datiPvMancanti,  // no till row: the form says so and opens the settings
    interrotto,      // a failure with its status line; the server files stay
    nessunaOfferta,  // nothing for the shop on the server
    importato,       // the import committed and the files are gone from the server
};

// `scarica_offerta`: fetches the shop's promotion files from `clienti/offerte`, joins them into
// `offerte/tfile.txt` of the base folder and imports them. The files are deleted on the server only
// once the import has committed, so that a failed run finds them again.
class ScaricamentoOfferte {
public:
    using Stato = StatoScambio;
    explicit ScaricamentoOfferte(const RisorseScambio& risorse);

    void impostaStato(Stato stato) { stato_ = std::move(stato); }
    // Called just before the import's transaction opens, with the lines to store.
    void impostaInizioImportazione(std::function<void(int totale)> inizio) { inizio_ = std::move(inizio); }
    // Called after each stored line.
    void impostaAvanzamento(std::function<void(int fatte)> avanzamento) { avanzamento_ = std::move(avanzamento); }

    EsitoScaricamento esegui();

    // The import of the last run (lines stored, the last line's promotion).
    const EsitoImportazione& importazione() const { return importazione_; }
    QString codiceListino() const { return listino_; }

private:
    RisorseScambio risorse_;
    Stato stato_;
    std::function<void(int)> inizio_;
    std::function<void(int)> avanzamento_;
    EsitoImportazione importazione_;
    QString listino_ = QStringLiteral("01");
};
