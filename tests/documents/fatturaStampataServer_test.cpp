// An invoice kept on the server share that the Ditron printer ended short, booked while the till's own
// database is busy: the server's invoice and the till's sale must end up alike.
#include "fatturaDiProva.h"

#include "documents/fatturaStampata.h"
#include "printing/stampaFatturaDitron.h"
#include "support/attesaBloccoBreve.h"
#include "support/msgBoxScriptata.h"
#include "till/basiDati.h"
#include "till/stampaInSospeso.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cmath>

namespace {

qint64 centesimi(const QSqlDatabase& dati, const QString& sql)
{
    return std::llround(FatturaDiProva::valore(dati, sql).toDouble() * 100);
}

struct Riga {
    const char* descrizione;
    double quantita;
    double prezzo;
};

// The sale of `righe` at 22 % invoiced on the server and journaled as the forced close left it: its last
// goods line never printed.
StampaInSospeso fatturaTagliataSulServer(FatturaDiProva& p, const QSqlDatabase& server, const QList<Riga>& righe)
{
    FatturaDiProva::aliquote(server);
    for (const Riga& r : righe) p.riga(3, QString::fromLatin1(r.descrizione), r.quantita, r.prezzo, QStringLiteral("22"));
    const std::optional<BasiFattura> basi = basiFattura(p.cassa.stato());
    EXPECT_TRUE(basi);
    const FatturaRegistrata registrata = FatturaImmediata(*basi).registra(FatturaDiProva::richiestaFattura(1));
    EXPECT_EQ(registrata.esito, FatturaRegistrata::Esito::registrata);

    const StampaInSospeso s = p.fatturaDitronSenzaUltimaRiga(server, registrata.numero);
    EXPECT_EQ(leggiRigheFatturaDitron(server, p.cassa.stato().codiceAzienda, FatturaDiProva::anno, registrata.numero).size(),
              righe.size());
    return s;
}

// The first booking of `s` while another program holds the database file `file` (`inizio`: for reading and
// writing, or for writing only): refused.
void registraConDatiOccupati(FatturaDiProva& p, const StampaInSospeso& s, const QString& file, const char* inizio)
{
    {
        const AttesaBloccoBreve attesaBreve(file);
        QSqlDatabase altro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altro"));
        altro.setDatabaseName(file);
        ASSERT_TRUE(altro.open());
        QSqlQuery(altro).exec(QString::fromLatin1(inizio));
        EXPECT_FALSE(registraFatturaStampata(p.cassa.stato(), s, nullptr));
        QSqlQuery(altro).exec(QStringLiteral("ROLLBACK"));
        altro.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("altro"));
}

// The invoice, its rows and the sale at `stampato`, what the printer ended, the journal row gone.
void finitaComeStampata(FatturaDiProva& p, const QSqlDatabase& server, const StampaInSospeso& s, qint64 stampato,
                        const QStringList& detti)
{
    const qint64 fattura = centesimi(server, QStringLiteral("SELECT totale FROM fatte"));
    EXPECT_EQ(fattura, stampato);
    EXPECT_EQ(centesimi(server, QStringLiteral("SELECT SUM(totrig) FROM fatmo")), fattura);
    EXPECT_EQ(centesimi(p.dati(), QStringLiteral("SELECT SUM(totrig) FROM movimenti WHERE tiporecord < 10")), fattura)
        << detti.join(u'\n').toStdString();
    EXPECT_FALSE(diarioStampe::leggi(p.dati(), documentoInSospeso::fattura, s.anno, s.numero));
}

}  // namespace

// PASTA 12,50 and 2,25, the 2,25 line never printed. The first booking corrects the server's invoice, then finds the till's database held by another program
// and stops (told); the next, the database free, must take the 2,25 line off the sale too. Shows: the
// server's invoice, already cut, no longer matches the commands kept, so the journal row goes with nothing
// more done, and the sale keeps 14,75 against an invoice of 12,50.
TEST(FatturaStampataServer, registrazioneInterrottaTraServerECassa)
{
    FatturaDiProva p;
    const QSqlDatabase server = p.usaServer();
    const StampaInSospeso s = fatturaTagliataSulServer(p, server, {{"PASTA", 1, 12.50}, {"ALIMENTARI", 1, 2.25}});
    MsgBoxScriptata messaggi;
    registraConDatiOccupati(p, s, p.dati().databaseName(), "BEGIN EXCLUSIVE");
    EXPECT_TRUE(registraFattureStampate(p.cassa.stato(), nullptr));
    finitaComeStampata(p, server, s, 1250, messaggi.testi());
}

// The other way round: the server's database held for writing at the first booking, the till's free. A return of 1,00
// rung up first prints after the goods, so the line never printed is the sale's first: the sale must lose it
// once, not its next line again at the next booking, which corrects the server's invoice.
TEST(FatturaStampataServer, registrazioneInterrottaConServerOccupato)
{
    FatturaDiProva p;
    const QSqlDatabase server = p.usaServer();
    const StampaInSospeso s =
        fatturaTagliataSulServer(p, server, {{"RESO", -1, 1.00}, {"PASTA", 1, 12.50}, {"ALIMENTARI", 1, 2.25}});
    MsgBoxScriptata messaggi;
    registraConDatiOccupati(p, s, server.databaseName(), "BEGIN IMMEDIATE");
    EXPECT_EQ(centesimi(server, QStringLiteral("SELECT totale FROM fatte")), 1375);
    EXPECT_TRUE(registraFattureStampate(p.cassa.stato(), nullptr));
    finitaComeStampata(p, server, s, 1475, messaggi.testi());
}
