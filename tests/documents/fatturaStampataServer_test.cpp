// An invoice kept on the server share that the Ditron printer ended short, booked while the till's own
// database is busy: the server's invoice and the till's sale must end up alike.
#include "fatturaDiProva.h"

#include "documents/fatturaStampata.h"
#include "printing/stampaFatturaDitron.h"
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

}  // namespace

// PASTA 12,50 and 2,25 invoiced on the server, the 2,25 line never printed. The first booking corrects the
// server's invoice, then finds the till's database held by another program and stops (told); the next, the
// database free, must take the 2,25 line off the sale too. Shows: the server's invoice, already cut, no
// longer matches the commands kept, so the journal row goes with nothing more done, and the sale keeps
// 14,75 against an invoice of 12,50.
// Disabled: a fault found and not yet mended (an invoice on the server corrected and committed, the till's part refused: the next try drops the journal row and the sale keeps the line never printed).
TEST(FatturaStampataServer, DISABLED_registrazioneInterrottaTraServerECassa)
{
    FatturaDiProva p;
    const QSqlDatabase server = p.usaServer();
    FatturaDiProva::aliquote(server);
    p.riga(3, QStringLiteral("PASTA"), 1, 12.50, QStringLiteral("22"));
    p.riga(3, QStringLiteral("ALIMENTARI"), 1, 2.25, QStringLiteral("22"));
    const std::optional<BasiFattura> basi = basiFattura(p.cassa.stato());
    ASSERT_TRUE(basi);
    const FatturaRegistrata registrata = FatturaImmediata(*basi).registra(FatturaDiProva::richiestaFattura(1));
    ASSERT_EQ(registrata.esito, FatturaRegistrata::Esito::registrata);

    FatturaDitron f;
    f.numero = registrata.numero;
    f.larghezzaScontrino = 40;
    f.righe = leggiRigheFatturaDitron(server, p.cassa.stato().codiceAzienda, FatturaDiProva::anno, registrata.numero);
    ASSERT_EQ(f.righe.size(), 2);
    const QStringList intero = righeFatturaDITRON(f).righe;
    StampaInSospeso s;
    s.documento = documentoInSospeso::fattura;
    s.anno = FatturaDiProva::anno;
    s.numero = registrata.numero;
    s.fermo = StampaInSospeso::Fermo::stampataTutta;
    s.tipo = TipoStampante::ditron;
    s.annoVendita = FatturaDiProva::anno;
    s.numeroVendita = FatturaDiProva::scontrino;
    s.intero = intero;
    s.tagliati = intero.mid(intero.size() - 2);  // the 2,25 line and the close
    diarioStampe::scrivi(p.dati(), s);

    MsgBoxScriptata messaggi;
    {
        // Another program holds the till's database.
        QSqlDatabase altro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altro"));
        altro.setDatabaseName(p.dati().databaseName());
        ASSERT_TRUE(altro.open());
        QSqlQuery(altro).exec(QStringLiteral("BEGIN EXCLUSIVE"));
        EXPECT_FALSE(registraFatturaStampata(p.cassa.stato(), s, nullptr));
        QSqlQuery(altro).exec(QStringLiteral("ROLLBACK"));
        altro.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("altro"));
    EXPECT_TRUE(registraFattureStampate(p.cassa.stato(), nullptr));

    const qint64 fattura = centesimi(server, QStringLiteral("SELECT totale FROM fatte"));
    EXPECT_EQ(fattura, 1250);
    EXPECT_EQ(centesimi(server, QStringLiteral("SELECT SUM(totrig) FROM fatmo")), fattura);
    EXPECT_EQ(centesimi(p.dati(), QStringLiteral("SELECT SUM(totrig) FROM movimenti WHERE tiporecord < 10")), fattura)
        << messaggi.testi().join(u'\n').toStdString();
    EXPECT_FALSE(diarioStampe::leggi(p.dati(), documentoInSospeso::fattura, s.anno, s.numero));
}
