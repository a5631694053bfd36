#pragma once

#include "exchange/clientFtp.h"
#include "exchange/impostazioniSede.h"
#include "exchange/scaricamentoSede.h"
#include "exchange/statoScambio.h"
#include "exchange/variazioniArticoli.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

// The till's shop identity for the exchanges: read from its `utenti` row (codutente 1).
struct PuntoVendita {
    QString codice;   // `codicePuntoVendita`
    QString listino;  // the price list, "01" when the row has none
};
std::optional<PuntoVendita> leggiPuntoVendita(const QSqlDatabase& dati);

// How a run of the article changes ended.
enum class EsitoAggiornamento {
    datiPvMancanti,  // no till row: the form says so and opens the settings
    interrotto,      // a failure with its status line
    nessunaVariazione,
    applicato,
};

// The article changes from the head office: downloads the shop's files, joins them into
// `variazioni/variazioni.txt` of the base folder and applies them in one transaction. The files are
// deleted on the server only once the apply has committed, so that a failed apply finds them again.
class AggiornamentoArticoli {
public:
    using Stato = StatoScambio;
    // `stato` gets every status line; `avanzamento` the lines applied out of the total.
    explicit AggiornamentoArticoli(const RisorseScambio& risorse);

    void impostaStato(Stato stato) { stato_ = std::move(stato); }
    void impostaAvanzamento(std::function<void(int fatte, int totale)> avanzamento)
    {
        avanzamento_ = std::move(avanzamento);
    }
    // Called just before the apply opens its transaction.
    void impostaInizioApplicazione(std::function<void()> inizio) { inizioApplicazione_ = std::move(inizio); }

    // `silenzioso`: the run of `aggiorna_auto`, which writes only its "Scarico il file " lines.
    EsitoAggiornamento esegui(bool silenzioso = false);

    // The price list the last run used.
    QString codiceListino() const { return listino_; }

private:
    void stato(const QString& messaggio, bool ancheSilenzioso = false);
    // Applies the joined file; true once committed, else the failure's status line is written.
    bool applicaVariazioni(const QString& unito, EsitoVariazioni& esito);

    RisorseScambio risorse_;
    Stato stato_;
    std::function<void(int, int)> avanzamento_;
    std::function<void()> inizioApplicazione_;
    bool silenzioso_ = false;
    QString listino_;
};
