/*
 * Runs one promotions download from start to finish, reporting each stage as a status line.
 * `esegui` reads the till row, then hands `ScaricamentoSede` the folders, the texts and a function
 * that imports the joined file. That function runs `ImportazioneOfferte`, keeps its result in
 * `importazione_` and answers whether the import succeeded. The outcome of the transfer is finally
 * reduced to the fewer cases the form has to tell apart. The callbacks must be set before
 * `esegui`, which uses them while it runs.
 */
#include "exchange/scaricamentoOfferte.h"

#include "exchange/aggiornamentoArticoli.h"
#include "exchange/fileSede.h"
#include "exchange/scaricamentoSede.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(logFtp)

namespace {

TestiScaricamento testiOfferte()
{
    // One text serves both ways of disconnecting, with and without files received.
    const QString scollegato = QStringLiteral("Server scollegato");
    return {
        .connessioneFallita = QStringLiteral("Connessione al server non riuscita.Riprovare più tardi...."),
        .connesso = QStringLiteral("Server Connesso...."),
        .cartellaNonTrovata = QStringLiteral("ATTENZIONE !!! IMPOSSIBILE TROVARE AREA CLIENTI ...."),
        .inizioScarico = QStringLiteral("Scarico offerte ...."),
        .fileScaricato = QStringLiteral("File ricevuto "),
        .scaricoFallito = QStringLiteral("Non ci sono offerte da scaricare... Riprovare più tardi...."),
        .nessunFile = QStringLiteral("NON CI SONO OFFERTE DA SCARICARE... Riprovare più tardi...."),
        .scollegato = scollegato,
        .scollegatoSenzaFile = scollegato,
        .unione = QStringLiteral("Accorpo i file ricevuti "),
        .unioneFallita = QStringLiteral("Errore interno dei file ..."),
        .unito = QStringLiteral("Importo le offerte ricevute "),
    };
}

}  // namespace

ScaricamentoOfferte::ScaricamentoOfferte(const RisorseScambio& risorse)
    : risorse_(risorse)
{}

EsitoScaricamento ScaricamentoOfferte::esegui()
{
    // Cleared first, so that a run ending before the import does not show the result of the
    // previous one. `listino_` instead keeps its last value when the till row is missing.
    importazione_ = {};
    const auto punto = leggiPuntoVendita(risorse_.dati);
    if (!punto) return EsitoScaricamento::datiPvMancanti;
    listino_ = punto->listino;

    riportaStato(stato_, QStringLiteral("Mi connetto al Server... Attendere Prego "));
    // Returns true only for a completed import; the server files may be deleted only after that,
    // so each failure must return false.
    const auto importa = [this](const QString& unito) {
        ImportazioneOfferte importazione(risorse_.dati, risorse_.articoli);
        importazione.impostaInizio([this](int totale) {
            riportaStato(stato_, QStringLiteral("Pulisco files di appoggio ...."));
            // The caller's callbacks are optional, and calling an empty `std::function` throws.
            if (inizio_) inizio_(totale);
        });
        importazione.impostaRigaScritta([this](int fatte, const RigaOffertaSede& riga) {
            riportaStato(stato_, QStringLiteral("Articolo: ") + riga.descrizione);
            if (avanzamento_) avanzamento_(fatte);
        });
        // Stored before the outcome is examined, so that after a failure too the caller can read
        // the line number and the error.
        importazione_ = importazione.importa(unito);
        switch (importazione_.stato) {
        case EsitoImportazione::Stato::importato:
            riportaStato(stato_, QStringLiteral("ELABORAZIONE TERMINATA "));
            return true;
        case EsitoImportazione::Stato::rigaErrata:
            qCWarning(logFtp).noquote() << "promotions: line" << importazione_.riga
                                        << "refused:" << importazione_.errore;
            riportaStato(stato_, QStringLiteral("Riga %1 non valida: offerte non importate").arg(importazione_.riga));
            return false;
        case EsitoImportazione::Stato::nonLeggibile:
        case EsitoImportazione::Stato::erroreDati:
            qCWarning(logFtp).noquote() << "promotions: import failed:" << importazione_.errore;
            riportaStato(stato_, QStringLiteral("Errore nella lettura del file ..."));
            return false;
        }
        // A state not named in the switch counts as not imported.
        return false;
    };
    ScaricamentoSede scaricamento(risorse_.ftp, risorse_.impostazioni);
    // In order: the folder on the server, the local folder, the name of the joined file and the
    // shop's code from the till row.
    const auto risultato = scaricamento.esegui({QStringLiteral("clienti/offerte"),
                                                cartellaScambio(risorse_.cartellaBase, QStringLiteral("offerte")),
                                                QStringLiteral("tfile.txt"), punto->codice},
                                               testiOfferte(), stato_, importa);
    switch (risultato) {
    case EsitoScaricamentoSede::interrotto:
    // A file that arrived but was not imported ends like a broken transfer. `importa` has already
    // written its status line, and the details stay available through `importazione`.
    case EsitoScaricamentoSede::nonApplicato: return EsitoScaricamento::interrotto;
    case EsitoScaricamentoSede::nessunFile: return EsitoScaricamento::nessunaOfferta;
    case EsitoScaricamentoSede::applicato: break;
    }
    return EsitoScaricamento::importato;
}
