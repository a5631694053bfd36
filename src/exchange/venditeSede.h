#pragma once

#include "exchange/clientFtp.h"
#include "exchange/impostazioniSede.h"
#include "exchange/statoScambio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <functional>

// One `RigaVendita`: sixteen fields each followed by ";" (a ";" inside a text becomes a blank).
QString rigaVendita(const QSqlRecord& riga, const QString& codicePuntoVendita, const QDate& oggi);

// How a run of the sales upload ended.
enum class EsitoVendite {
    datiPvMancanti,  // no till row: the form says so and opens the settings
    nessunaRiga,
    interrotto,  // a failure with its status line
    inviato,
};

// The sales upload: the day's lines into `vendite/vendite.txt` of the base folder, a pending copy
// named after the shop and the minute (the next free one: never over another pending copy), then
// every pending copy sent to the head office, each to a temporary remote name and renamed, and
// deleted here once sent.
class InvioVendite {
public:
    using Stato = StatoScambio;
    InvioVendite(ClientFtp& ftp, const ImpostazioniSede& impostazioni, const QString& cartellaBase,
                 const QSqlDatabase& dati);

    void impostaStato(Stato stato) { stato_ = std::move(stato); }

    // `scrivo_offerta`: writes the day's file and its copy, then sends what is pending.
    EsitoVendite scrivoOfferta(const QDate& giorno, const QDateTime& adesso = QDateTime::currentDateTime());
    // `invio_offerta`: sends the pending copies of the folder as they are when it starts.
    EsitoVendite invioOfferta();

    QString cartella() const;

private:
    ClientFtp& ftp_;
    const ImpostazioniSede& impostazioni_;
    QString cartellaBase_;
    QSqlDatabase dati_;
    Stato stato_;
};
