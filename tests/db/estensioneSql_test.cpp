#include "db/database.h"
#include "support/baseTemporanea.h"
#include "till/modelloElenco.h"
#include "till/tabellaArticoli.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

struct EsitoSqlite3 {
    int stato = -1;  // -1: it did not end by itself
    QString uscita;
    QString errori;
};

// The system's sqlite3 on a database the till made, as a technician runs it: commands on its input,
// stopping at the first error, without the user's own start-up file.
class EstensioneSql : public ::testing::Test {
protected:
    void SetUp() override
    {
        programma_ = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (programma_.isEmpty())
            GTEST_SKIP() << "the sqlite3 program is not installed (scripts/install-deps installs it)";
    }

    EsitoSqlite3 sqlite3(const QString& comandi, bool conEstensione) const
    {
        QProcess processo;
        processo.start(programma_,
                       {QStringLiteral("-bail"), QStringLiteral("-batch"), QStringLiteral("-init"),
                        QProcess::nullDevice(), base_.percorsoDati()});
        if (conEstensione) processo.write(".load '" + QByteArray(VESK_ESTENSIONE_SQL_BUILD) + "'\n");
        processo.write(comandi.toUtf8());
        processo.closeWriteChannel();
        EsitoSqlite3 esito;
        if (!processo.waitForFinished(30000) || processo.exitStatus() != QProcess::NormalExit) return esito;
        esito.stato = processo.exitCode();
        esito.uscita = QString::fromUtf8(processo.readAllStandardOutput());
        esito.errori = QString::fromUtf8(processo.readAllStandardError());
        return esito;
    }

    // One column of a till list, read one row at a time as its scrolling reads them (by the order's key).
    static QStringList colonnaElenco(const QSqlDatabase& database, QueryElenco query, int colonna)
    {
        ModelloElenco modello;
        modello.impostaRighePerPagina(1);
        modello.esegui(database, std::move(query));
        QStringList valori;
        if (modello.rowCount() == 0) return valori;
        do valori << modello.valore(0, colonna).toString();
        while (modello.scorriGiu());
        return valori;
    }

    BaseTemporanea base_;
    QString programma_;
};

const QString scriveArticolo = QStringLiteral("INSERT INTO codean (eanare, desart) VALUES (?, ?)");
const QString scriveCliente = QStringLiteral("INSERT INTO clienti (codcliente, cognome, piva) VALUES (?, ?, ?)");

// Without the extension what needs no index in the till's order works; every statement that would
// read or write such an index stops with SQLite's error and leaves the table as it was.
TEST_F(EstensioneSql, SenzaEstensioneSiLeggeMaNonSiScrive)
{
    db::esegui(base_.dati(), scriveArticolo, {QStringLiteral("1"), QStringLiteral("Zeno")});
    db::esegui(base_.dati(), scriveCliente, {1, QStringLiteral("Rossi"), QStringLiteral("01234567890")});

    const EsitoSqlite3 lettura =
        sqlite3(QStringLiteral("SELECT desart FROM codean; SELECT cognome FROM clienti;\n"), false);
    EXPECT_EQ(lettura.stato, 0) << lettura.errori.toStdString();
    EXPECT_EQ(lettura.uscita, QStringLiteral("Zeno\nRossi\n"));

    // A write that touches no such index goes through.
    const EsitoSqlite3 prezzo = sqlite3(QStringLiteral("UPDATE codean SET przpub = 2.5 WHERE eanare = '1';\n"
                                                       "SELECT przpub FROM codean;\n"),
                                        false);
    EXPECT_EQ(prezzo.stato, 0) << prezzo.errori.toStdString();
    EXPECT_EQ(prezzo.uscita, QStringLiteral("2.5\n"));

    // What SQLite reads through such an index, and the checks of the whole file, stop.
    for (const char* scrittura : {
             "INSERT INTO codean (eanare, desart) VALUES ('2', 'anna');",
             "UPDATE codean SET desart = 'Ugo' WHERE eanare = '1';",
             "INSERT INTO clienti (codcliente, cognome) VALUES (2, 'Bianchi');",
             "UPDATE clienti SET cognome = 'Verdi' WHERE codcliente = 1;",
             "SELECT count(*) FROM clienti;",
             "SELECT desart FROM codean ORDER BY desart COLLATE TESTI;",
             "PRAGMA integrity_check;",
         }) {
        const EsitoSqlite3 esito = sqlite3(QString::fromUtf8(scrittura) + u'\n', false);
        EXPECT_NE(esito.stato, 0) << scrittura;
        EXPECT_TRUE(esito.errori.contains(QStringLiteral("no such collation sequence: TESTI")))
            << scrittura << ": " << esito.errori.toStdString();
    }
    QSqlQuery righe = db::esegui(base_.dati(),
                                 QStringLiteral("SELECT (SELECT group_concat(desart) FROM codean), "
                                                "(SELECT group_concat(cognome) FROM clienti)"));
    ASSERT_TRUE(righe.next());
    EXPECT_EQ(righe.value(0).toString(), QStringLiteral("Zeno"));
    EXPECT_EQ(righe.value(1).toString(), QStringLiteral("Rossi"));
}

// With the extension loaded, rows written by sqlite3 and by the till sit in one index order: the
// database checks whole, and the till's lists, which read by that order, find every row in place.
TEST_F(EstensioneSql, ConEstensioneSiScriveNellOrdineDellaCassa)
{
    for (const auto& [codice, descrizione] : {std::pair{"1", "Zeno"}, {"2", "bruno"}, {"3", "ÈLIO"}})
        db::esegui(base_.dati(), scriveArticolo, {QString::fromUtf8(codice), QString::fromUtf8(descrizione)});
    db::esegui(base_.dati(), scriveCliente, {1, QStringLiteral("Rossi"), QStringLiteral("01234567890")});
    db::esegui(base_.dati(), scriveCliente, {2, QStringLiteral("verdi"), QStringLiteral("IT0987")});

    const EsitoSqlite3 esito =
        sqlite3(QStringLiteral("INSERT INTO codean (eanare, desart) VALUES ('4', 'anna'), "
                               "('5', 'elena'), ('6', 'Èlia');\n"
                               "UPDATE codean SET desart = 'Àbaco' WHERE eanare = '1';\n"
                               "INSERT INTO clienti (codcliente, cognome, piva, indirizzo) "
                               "VALUES (3, 'Ànnoni', '555', 'Via Roma'), "
                               "(4, 'bianchi', 'x', 'via Po');\n"
                               "UPDATE clienti SET cognome = 'ÙLIVI' WHERE codcliente = 1;\n"
                               "SELECT count(*) FROM clienti WHERE isnumeric(piva);\n"
                               "SELECT count(*) FROM codean WHERE contienetesti(desart, 'eli');\n"
                               "PRAGMA integrity_check;\n"),
                true);
    ASSERT_EQ(esito.stato, 0) << esito.errori.toStdString();
    EXPECT_EQ(esito.uscita, QStringLiteral("2\n2\nok\n"));

    const QStringList articoli = colonnaElenco(
        base_.dati(), queryElencoArticoli(ElencoArticoli::gestione, CriteriArticoli{}, RicercaArticoli{}), 1);
    EXPECT_EQ(articoli,
              (QStringList{QStringLiteral("Àbaco"), QStringLiteral("anna"), QStringLiteral("bruno"),
                           QStringLiteral("elena"), QStringLiteral("Èlia"), QStringLiteral("ÈLIO")}));

    QueryElenco clienti;
    clienti.colonne = {{QStringLiteral("clienti.cognome"), QStringLiteral("Cognome"), {}, false}};
    clienti.origine = QStringLiteral("clienti");
    clienti.ordine = QStringLiteral("clienti.cognome COLLATE TESTI");
    clienti.chiaveRiga = QStringLiteral("clienti.rowid");
    EXPECT_EQ(colonnaElenco(base_.dati(), clienti, 0),
              (QStringList{QStringLiteral("Ànnoni"), QStringLiteral("bianchi"), QStringLiteral("ÙLIVI"),
                           QStringLiteral("verdi")}));
}

}  // namespace
