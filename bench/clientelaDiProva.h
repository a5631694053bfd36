#pragma once

// A shop's customer register for the document benchmarks: 10,000 customers in the till's own
// database with varied surnames, VAT numbers and addresses (one in ten suspended), and the state of
// a till that keeps its customers locally, operator 1 holding every right.
#include "db/database.h"
#include "till/abilitazioni.h"
#include "till/statoCondiviso.h"

#include <QSqlQuery>

namespace clientelaDiProva {

inline constexpr int clienti = 10'000;

inline const char* const cognomi[] = {
    "ROSSI",      "RUSSO",  "FERRARI",  "ESPOSITO", "BIANCHI",  "ROMANO",    "COLOMBO",  "RICCI",
    "MARINO",     "GRECO",  "BRUNO",    "GALLO",    "CONTI",    "DE LUCA",   "MANCINI",  "COSTA",
    "GIORDANO",   "RIZZO",  "LOMBARDI", "MORETTI",  "BARBIERI", "FONTANA",   "SANTORO",  "MARIANI",
    "RINALDI",    "CARUSO", "FERRARA",  "GALLI",    "MARTINI",  "LEONE",     "LONGO",    "GENTILE",
    "MARTINELLI", "VITALE", "LOMBARDO", "SERRA",    "COPPOLA",  "DE SANTIS", "D'ANGELO", "MARCHETTI"};
inline constexpr int quantiCognomi = sizeof(cognomi) / sizeof(*cognomi);

// Customer i, spread so that neither the code nor the surname follows the insertion order.
inline void riempiClienti(const QSqlDatabase& dati)
{
    db::Transazione transazione(dati);
    QSqlQuery cliente(dati);
    cliente.prepare(
        QStringLiteral("INSERT INTO clienti (codcliente, cognome, nome, indirizzo, cap, citta, provincia, "
                       "piva, telefono1, stato, tessera, sconto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    for (int i = 1; i <= clienti; ++i) {
        const qint64 mescolato = qint64(i) * 7919 % 1'000'003;
        cliente.addBindValue(i);
        cliente.addBindValue(
            QStringLiteral("%1 %2").arg(QString::fromUtf8(cognomi[mescolato % quantiCognomi])).arg(mescolato % 997));
        cliente.addBindValue(QStringLiteral("NOME %1").arg(i));
        cliente.addBindValue(
            QStringLiteral("VIA %1 %2").arg(QString::fromUtf8(cognomi[i % quantiCognomi])).arg(i % 200));
        cliente.addBindValue(QStringLiteral("00100"));
        cliente.addBindValue(QStringLiteral("ROMA"));
        cliente.addBindValue(QStringLiteral("RM"));
        cliente.addBindValue(
            QStringLiteral("%1").arg(mescolato * 104729 % 100'000'000'000LL, 11, 10, QLatin1Char('0')));
        cliente.addBindValue(QStringLiteral("06 %1").arg(i));
        cliente.addBindValue(i % 10 == 0 ? QStringLiteral("S") : QStringLiteral("A"));
        cliente.addBindValue(QStringLiteral("%1").arg(i, 13, 10, QLatin1Char('0')));
        cliente.exec();
    }
    transazione.conferma();
}

// A till that keeps its customers in its own database, with operator 1 holding every right.
inline void preparaStatoClienti(const QString& percorsoDati, const QSqlDatabase& dati)
{
    StatoCondiviso& c = statoCondiviso();
    c = StatoCondiviso{};
    c.percorsoDati = percorsoDati;
    c.codiceAzienda = 1;
    c.codOperatore = 1;
    c.gestioneClienti = QStringLiteral("L");
    c.filtroClienti = QStringLiteral(" ");
    creaOperatoreMaster(dati, [] { return QStringLiteral("x"); });
}

}  // namespace clientelaDiProva
