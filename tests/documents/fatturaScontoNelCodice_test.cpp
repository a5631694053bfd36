// A Ditron invoice with a discount on the total over two VAT codes, ended by the forced close before the
// discount's share in one of them: the invoice and its sale keep the discount as a line of the code it
// printed in, and what reads those rows again reads the invoice the printer ended.
#include "fatturaDiProva.h"

#include "documents/fatturaStampata.h"
#include "documents/totaliFattura.h"
#include "printing/stampaFatturaDitron.h"
#include "support/documentoDitronSimulato.h"
#include "till/basiDati.h"
#include "till/stampaInSospeso.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

qint64 centesimi(const QVariant& v) { return std::llround(v.toDouble() * 100); }

// The header's totals and its slots in use.
QString testata(const QSqlDatabase& dati)
{
    QStringList colonne{QStringLiteral("totale"), QStringLiteral("totimp"), QStringLiteral("totiva")};
    for (int i = 1; i <= 7; ++i)
        colonne << QStringLiteral("imp%1").arg(i, 2, 10, QLatin1Char('0')) << QStringLiteral("ims%1").arg(i, 2, 10, QLatin1Char('0'))
                << QStringLiteral("CASE WHEN imp%1 <> 0 THEN iva%1 END").arg(i, 2, 10, QLatin1Char('0'));
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT %1 FROM fatte").arg(colonne.join(u',')));
    QStringList valori;
    if (q.next())
        for (int i = 0; i < colonne.size(); ++i) valori << colonne[i] + u'=' + q.value(i).toString();
    return valori.join(u' ');
}

// The total the printer ended for `comandi`, the last line its close.
qint64 totaleStampato(const QStringList& comandi)
{
    DocumentoDitronSimulato stampante;
    for (const QString& riga : comandi) EXPECT_TRUE(stampante.ricevi(riga)) << riga.toStdString();
    return stampante.finiti().isEmpty() ? -1 : stampante.finiti().last().totale;
}

// The goods lines of an invoice's commands: from after "FATTURA" to before the close.
QStringList righeMerce(const QStringList& comandi)
{
    const auto fattura = std::find_if(comandi.cbegin(), comandi.cend(), [](const QString& c) { return c.startsWith(u"FATTURA"); });
    const qsizetype inizio = fattura - comandi.cbegin() + 1;
    return comandi.mid(inizio, comandi.size() - 1 - inizio);
}

class FatturaScontoNelCodice : public ::testing::Test {
protected:
    // PASTA 10,00 at 22 %, PANE 11,00 at 10 % and 10 % off the total, invoiced; the printer took every line
    // but the discount's share at 10 %, and the forced close ended the invoice there.
    void SetUp() override
    {
        p.riga(3, QStringLiteral("PASTA"), 1, 10.00, QStringLiteral("22"));
        p.riga(2, QStringLiteral("PANE"), 1, 11.00, QStringLiteral("10"));
        p.riga(4, QStringLiteral("SCONTO 10,00 %"), 0, -2.10, QStringLiteral("22"), QStringLiteral("TP"));
        const std::optional<BasiFattura> basi = basiFattura(p.cassa.stato());
        ASSERT_TRUE(basi);
        const FatturaRegistrata registrata = FatturaImmediata(*basi).registra(FatturaDiProva::richiestaFattura(1));
        ASSERT_EQ(registrata.esito, FatturaRegistrata::Esito::registrata);
        s = p.fatturaDitronSenzaUltimaRiga(p.dati(), registrata.numero);
        const QStringList& intero = s.intero;
        ASSERT_TRUE(intero.value(intero.size() - 2).contains(u"SCONTO")) << intero.join(u'\n').toStdString();
        stampati = intero.mid(0, intero.size() - 2) << QStringLiteral("CHIUS T=1");
        stampato = totaleStampato(stampati);
        ASSERT_TRUE(registraFatturaStampata(p.cassa.stato(), s, nullptr));
    }

    FatturaDiProva p;
    StampaInSospeso s;
    QStringList stampati;  // what the printer took
    qint64 stampato = 0;
};

// The discount's row of the invoice and its line of the sale: of the code its share printed in, of kind 4
// without a discount kind on the total, at what the printer took off; the invoice at what it ended.
TEST_F(FatturaScontoNelCodice, loScontoRestaNelCodiceStampato)
{
    EXPECT_EQ(stampato, 2000);
    EXPECT_EQ(centesimi(FatturaDiProva::valore(p.dati(), QStringLiteral("SELECT totale FROM fatte"))), stampato);
    struct Tabella {
        const char* nome;
        const char* sql;
    } tabelle[] = {
        {"fatmo", "SELECT iva, tiporecord, COALESCE(tiposconto, ''), totrig FROM fatmo WHERE bns = 3"},
        {"movimenti", "SELECT iva, tiporecord, COALESCE(tiposconto, ''), totrig FROM movimenti WHERE bns = 3"},
    };
    for (const Tabella& t : tabelle) {
        SCOPED_TRACE(t.nome);
        QSqlQuery q = db::esegui(p.dati(), QString::fromLatin1(t.sql));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("22"));
        EXPECT_EQ(q.value(1).toInt(), tipoRecord::scontoTotalePerc);
        EXPECT_EQ(q.value(2).toString().trimmed().toStdString(), "");
        EXPECT_EQ(centesimi(q.value(3)), -100);
    }
    EXPECT_TRUE(p.cassa.messaggi.testi().join(u'\n').contains(QStringLiteral("SCONTO 10,00 % -1,00")))
        << p.cassa.messaggi.testi().join(u'\n').toStdString();
}

// The readers of those rows that sum by VAT code: the invoice editor's totals give each code the net the
// printer printed in it (PASTA 8,20 less the discount's 0,82 at 22 %, PANE 10,00 at 10 %), as the booking
// wrote them; the invoice composed again for the printer takes the lines the printer took.
TEST_F(FatturaScontoNelCodice, leRigheRilette)
{
    const QString stampata = QStringLiteral(
        "totale=20 totimp=17.38 totiva=2.62 imp01=7.38 ims01=1.62 CASE WHEN imp01 <> 0 THEN iva01 END=22 "
        "imp02=10 ims02=1 CASE WHEN imp02 <> 0 THEN iva02 END=10");
    EXPECT_TRUE(testata(p.dati()).startsWith(stampata)) << testata(p.dati()).toStdString();
    const ChiaveFattura chiave{p.cassa.stato().codiceAzienda, FatturaDiProva::anno, s.numero, QStringLiteral("FA"), {}};
    ASSERT_TRUE(CalcoloTotaliFattura(p.dati()).caltot(chiave, QString()));
    EXPECT_TRUE(testata(p.dati()).startsWith(stampata)) << testata(p.dati()).toStdString();

    FatturaDitron f;
    f.numero = s.numero;
    f.larghezzaScontrino = 40;
    f.righe = leggiRigheFatturaDitron(p.dati(), p.cassa.stato().codiceAzienda, FatturaDiProva::anno, s.numero);
    const QStringList ricomposta = righeFatturaDITRON(f).righe;
    EXPECT_EQ(righeMerce(ricomposta).join(u'\n').toStdString(), righeMerce(stampati).join(u'\n').toStdString());
    EXPECT_EQ(totaleStampato(ricomposta), stampato);
}

}  // namespace
