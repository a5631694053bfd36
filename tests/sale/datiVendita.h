/*
 * Puts receipt lines, document counters and the till's row into a test database, and reads rows
 * back as plain values. Riga carries defaults for a complete line, so a test changes only the
 * fields it is about; `inserisciScontrino` builds whole receipts from the same defaults through
 * `inserisciRiga`. The functions share no state but the database.
 */
#pragma once

#include "db/database.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

// Rows the sale screen tests start from, written straight into a test base.
namespace datiVendita {

struct Riga {
    int anno = 2024;
    int numero = 1;
    int bns = 1;
    int tiporecord = 3;
    double quantita = 1;
    double prezzo = 1;
    // Not derived from the other two: a test that sets `quantita` to 3 at price 1 must also set
    // this to 3, or the line is stored with total 1.
    double totrig = 1;
    int codofferta = 0;
    QString bflag2;
    QString bflag3 = QStringLiteral("P");
    double progressivo = 1;
    QString tessera;
    QString descrizione = QStringLiteral("ARTICOLO");
    int codutente = 1;
};

inline void inserisciRiga(const QSqlDatabase& dati, const Riga& r)
{
    db::esegui(
        dati,
        QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, quantita, prezzo, totrig, codofferta, "
                       "bflag2, bflag3, progressivo, tessera, descrizione, codutente, eanrig, bdator) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {r.anno, r.numero, r.bns, r.tiporecord, r.quantita, r.prezzo, r.totrig, r.codofferta, r.bflag2, r.bflag3,
         r.progressivo, r.tessera.isEmpty() ? QVariant() : QVariant(r.tessera), r.descrizione, r.codutente,
         QStringLiteral("%1").arg(r.bns, 13, 10, QLatin1Char('0')), QStringLiteral("2024-05-10 00:00:00")});
}

// A receipt of `righe` lines of 1,00 each.
inline void inserisciScontrino(const QSqlDatabase& dati, int anno, int numero, int righe, const QString& bflag2 = {})
{
    // Lines are numbered from 1; with `righe` at 0 nothing is inserted.
    for (int bns = 1; bns <= righe; ++bns) {
        Riga r;
        r.anno = anno;
        r.numero = numero;
        r.bns = bns;
        r.bflag2 = bflag2;
        // The receipt number serves as the progressive too, the same on each of its lines.
        r.progressivo = numero;
        r.descrizione = QStringLiteral("RIGA %1").arg(bns);
        inserisciRiga(dati, r);
    }
}

inline void impostaContatore(const QSqlDatabase& dati, int anno, const QString& tipo, qint64 ultnum, int codutente = 1)
{
    // Deleting first makes the call work whether or not the counter exists, and leaves one row for
    // this year, user and type.
    db::esegui(dati, QStringLiteral("DELETE FROM numeri WHERE anno = ? AND codutente = ? AND tipo = ?"),
               {anno, codutente, tipo});
    db::esegui(dati, QStringLiteral("INSERT INTO numeri (anno, codutente, tipo, ultnum) VALUES (?, ?, ?, ?)"),
               {anno, codutente, tipo, ultnum});
}

// The till's `utenti` row (codutente 1), made when the base has none.
inline void assicuraRigaCassa(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT count(*) FROM utenti WHERE codutente = 1"));
    q.next();
    // An existing row is left as it is, so values a test has already set there survive.
    if (q.value(0).toInt() == 0)
        db::esegui(dati, QStringLiteral("INSERT INTO utenti (codutente, chius, statoscontrino) VALUES (1, '1', 'C')"));
}

inline QString valoreCassa(const QSqlDatabase& dati, const QString& colonna)
{
    // A column name cannot be a bound value, so it goes into the SQL text and must be a real
    // column of `utenti`. A missing row and a NULL both come back as an empty string.
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT %1 FROM utenti WHERE codutente = 1").arg(colonna));
    return q.next() ? q.value(0).toString() : QString();
}

// Every row a query gives, each as the list of its values.
inline QList<QVariantList> righeLette(const QSqlDatabase& dati, const QString& sql, const QVariantList& valori = {})
{
    QSqlQuery q = db::esegui(dati, sql, valori);
    QList<QVariantList> lette;
    while (q.next()) {
        QVariantList riga;
        // The column count comes from the result itself, so any SELECT works, its values in the
        // order selected.
        for (int i = 0; i < q.record().count(); ++i) riga << q.value(i);
        lette << riga;
    }
    return lette;
}

}  // namespace datiVendita
