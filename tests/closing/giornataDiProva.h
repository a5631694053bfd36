/*
 * Builds the day that the closing tests start from and offers the checks for its two possible
 * ends. SetUp writes known values into a temporary base, tests change them through the SQL
 * helpers, and the final checks compare the tables with those same values. Changing a number in
 * SetUp therefore means changing it in the checks too.
 */
#pragma once

#include "db/database.h"
#include "platform/orologio.h"
#include "support/baseTemporanea.h"
#include "support/msgBoxScriptata.h"
#include "support/variabileAmbiente.h"

#include <QDir>
#include <QSqlQuery>

#include <gtest/gtest.h>

// A till's day ready to be closed: a fresh base folder as the till's drive, a till row, a few lines in
// `movimenti`, totals and counters that are not zero, a fixed clock and every message recorded.
class GiornataDiProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(base.cartella()).mkpath(QStringLiteral("orvi"));
        QDir(base.cartella()).mkpath(QStringLiteral("ditron"));
        // An UPDATE, not an INSERT: the new base must already contain this row and the port row
        // below.
        esegui("UPDATE utenti SET nrcassa = 1, codcommesso = 1, tipoporta = '2', lscontri = 'M' WHERE codutente = 1");
        esegui("UPDATE comunicazioni SET param2 = 3 WHERE codCom = 1");
        esegui(
            "INSERT INTO commessi (codcommesso, dsccommesso, tot_scontrini, tot_incasso) VALUES (1, 'MASTER', 12, 80)");
        esegui("INSERT INTO totali (nrcassa, contanti, saldo, saldoc) VALUES (1, 50, 70, 20)");
        esegui("INSERT INTO reparti (reparto, descrizione, incasso, \"quantità\") VALUES (1, 'ALIMENTARI', 30, 4)");
        esegui("INSERT INTO numeri (codutente, anno, tipo, ultnum) VALUES (1, 2025, 'RI', 41)");
        // Three lines of receipt 41, the same number as the counter above. bflag3 'S' marks them
        // as closed; 'P' would make the closing refuse the day.
        for (int riga = 1; riga <= 3; ++riga)
            esegui(QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, totrig, bflag1, bflag3) "
                                  "VALUES (2025, 41, %1, 3, 1.5, 'F', 'S')")
                       .arg(riga));
    }

    void esegui(const QString& sql, const QVariantList& valori = {}) { db::esegui(base.dati(), sql, valori); }
    // Literals are decoded as UTF-8 because the column name "quantità" is not plain ASCII.
    void esegui(const char* sql) { esegui(QString::fromUtf8(sql)); }

    QVariant valore(const QString& sql, const QVariantList& valori = {})
    {
        QSqlQuery query = db::esegui(base.dati(), sql, valori);
        // No row and a NULL column both give a null QVariant, which toInt() turns into 0.
        return query.next() ? query.value(0) : QVariant();
    }
    int righe(const char* tabella)
    {
        // The table name is inserted into the text because SQL placeholders can stand for values
        // but not for names.
        return valore(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabella))).toInt();
    }
    void impostaStampante(const char* tipo)
    {
        esegui(QStringLiteral("UPDATE utenti SET tipoporta = ? WHERE codutente = 1"), {QString::fromLatin1(tipo)});
    }

    // The day is still as it was: its lines, totals and counters untouched.
    void giornataIntatta()
    {
        // Holds just for the three lines of SetUp; a test that adds lines has to count them
        // itself.
        EXPECT_EQ(righe("movimenti"), 3);
        EXPECT_EQ(righe("venmo"), 0);
        EXPECT_EQ(valore(QStringLiteral("SELECT saldo FROM totali WHERE nrcassa = 1")).toInt(), 70);
        EXPECT_EQ(valore(QStringLiteral("SELECT ultnum FROM numeri WHERE tipo = 'RI' AND anno = 2025")).toInt(), 41);
        EXPECT_TRUE(valore(QStringLiteral("SELECT dataOra FROM info WHERE codInfo = 1")).isNull());
    }
    // The day was transferred and reset.
    void giornataChiusa()
    {
        EXPECT_EQ(righe("movimenti"), 0);
        EXPECT_EQ(righe("venmo"), 3);
        EXPECT_EQ(valore(QStringLiteral("SELECT saldo FROM totali WHERE nrcassa = 1")).toInt(), 0);
        EXPECT_EQ(valore(QStringLiteral("SELECT ultnum FROM numeri WHERE tipo = 'RI' AND anno = 2025")).toInt(), 0);
    }

    // Members are built in this order: the drive variable needs the base's path, and the clock
    // setting needs the fixed clock. Moving either one up would use an object not yet constructed.
    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    OrologioFisso orologioFisso{QDateTime(QDate(2025, 6, 30), QTime(21, 15, 0))};
    ImpostazioneOrologio orologioInUso{orologioFisso};
    MsgBoxScriptata messaggi;
};
