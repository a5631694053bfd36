/*
 * Gives the customer tests a till whose customers sit in the local database or, after usaServer(),
 * in a second file under a folder that plays the server share. Construction starts with local
 * customers and an answering host. A test then moves between the two with usaServer() and
 * accendiServer(), which change the shared state and the fake pinger. Rows go in through
 * aggiungi(), and aperta() finds the visible window of a type.
 */
#pragma once

#include "db/aggiornamentoSchema.h"
#include "db/database.h"
#include "platform/pinger.h"
#include "support/cassaDiProva.h"
#include "support/chiusuraFinestre.h"
#include "support/pingerFinto.h"
#include "support/variabileAmbiente.h"
#include "till/abilitazioni.h"
#include "till/statoCondiviso.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QWidget>

// A till with operator 1 (every right) and a server share "\\192.168.1.20\negozio" under a folder of
// its own, whose host answers through a fake pinger while `serverAcceso` holds.
class ClientiDiProva {
public:
    ClientiDiProva()
    {
        StatoCondiviso& stato = cassa.stato();
        stato.codOperatore = 1;
        stato.codiceAzienda = 1;
        stato.gestioneClienti = QStringLiteral("L");
        creaOperatoreMaster(dati(), [] { return QStringLiteral("x"); });
        accendiServer(true);
    }
    ~ClientiDiProva()
    {
        // Windows go first, so that no form still open can reach the server file once it is
        // closed.
        chiudiTutteLeFinestre();
        if (!fileServer_.isEmpty()) db::chiudiDatabase(fileServer_);
    }

    QSqlDatabase dati() const { return cassa.dati(); }

    // Customers kept on the server share from now on.
    QSqlDatabase usaServer()
    {
        const QString cartella = radice_ + QStringLiteral("/192.168.1.20/negozio");
        QDir().mkpath(cartella);
        fileServer_ = cartella + QStringLiteral("/dati.mdb");
        // The file is prepared on the first call; a later call keeps the rows already in it.
        if (!QFileInfo::exists(fileServer_)) preparaDatabase(fileServer_, db::TipoDatabase::Server);
        cassa.stato().gestioneClienti = QStringLiteral("S");
        cassa.stato().percorsoServer = QStringLiteral("\\\\192.168.1.20\\negozio");
        return db::apriDatabase(fileServer_, db::Posizione::Condivisa);
    }

    void accendiServer(bool acceso)
    {
        pinger.esito = acceso ? EsitoEco::risposta : EsitoEco::nessunaRisposta;
        pinger.rispostaData.stato = 0;
    }

    static void aggiungi(const QSqlDatabase& database, int codice, const QVariant& cognome, const QVariant& piva = {},
                         const QVariant& indirizzo = {}, const QVariant& stato = QStringLiteral("A"))
    {
        // The surname column is "dsccliente" in the server file and "cognome" in the local one;
        // the host's address in the file path tells which is meant.
        const bool server = database.databaseName().contains(QLatin1String("192.168.1.20"));
        db::esegui(database,
                   QStringLiteral("INSERT INTO clienti (codcliente, %1, piva, indirizzo, stato) VALUES (?, ?, ?, ?, ?)")
                       .arg(server ? QStringLiteral("dsccliente") : QStringLiteral("cognome")),
                   {codice, cognome, piva, indirizzo, stato});
    }

    template <typename T>
    static T* aperta()
    {
        for (QWidget* finestra : QApplication::topLevelWidgets())
            if (auto* trovata = qobject_cast<T*>(finestra); trovata && finestra->isVisible()) return trovata;
        return nullptr;
    }

    CassaDiProva cassa;
    PingerFinto pinger;

private:
    // Members are built in declaration order: this one needs `pinger`, radice_ needs `cassa`, and
    // condivisione_ needs radice_.
    SostituzionePinger sostituzione_{pinger};
    QString radice_ = cassa.base.unita() + QStringLiteral("/share");
    VariabileAmbiente condivisione_{"VESK_SHARE_ROOT", radice_.toLocal8Bit()};
    QString fileServer_;
};
