#include "printing/controlloOrvi.h"
#include "printing/stampaFatturaDitron.h"
#include "printing/stampaFatturaOrvi.h"
#include "support/baseTemporanea.h"
#include "support/driverDitronRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "support/orviDellaBuild.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

RigaMovimento riga(int tipo, const QString& descrizione, double quantita, double prezzo, const QString& iva,
                   const QString& tipoSconto = {}, const QString& ean = {})
{
    static int bns = 0;
    RigaMovimento r;
    r.bns = ++bns;
    r.tiporecord = tipo;
    r.descrizione = descrizione;
    r.quantita = quantita;
    r.prezzo = Valuta::daDouble(prezzo);
    r.totrig = quantita == 0 ? r.prezzo : r.prezzo.perQuantita(quantita);
    r.iva = iva;
    r.tiposconto = tipoSconto;
    r.eanrig = ean;
    r.valorenom = tipo == 5 ? -r.prezzo : Valuta();
    return r;
}

// A sale, a void of it, a weighed sale, two percent discounts and a value discount on the total.
FatturaOrvi fatturaMista(int numero)
{
    FatturaOrvi f;
    f.numero = numero;
    f.larghezzaScontrino = 30;
    f.reparti = {{1, "22"}, {3, "04"}, {5, "10"}};
    const QString latte = QStringLiteral("8000000000011");
    f.righe = {riga(3, QStringLiteral("LATTE"), 2, 1.2, QStringLiteral("04"), {}, latte),
               riga(3, QStringLiteral("LATTE"), -1, 1.2, QStringLiteral("04"), {}, latte),
               riga(3, QStringLiteral("MELE/ROSSE"), 0.5, 3, QStringLiteral("00")),
               riga(4, QStringLiteral("SCONTO 10%"), 1, -0.27, {}, QStringLiteral("TP")),
               riga(4, QStringLiteral("SCONTO 5%"), 1, -0.12, {}, QStringLiteral("TP")),
               riga(5, QStringLiteral("SCONTO VALORE"), 1, -1, {}, QStringLiteral("TV"))};
    f.intestatario = {QStringLiteral("01234567890"), QStringLiteral("ROSSI"),
                      QStringLiteral("MARIO"),       QStringLiteral("Via Roma 12/A\r\nScala B"),
                      QStringLiteral("L'Aquila"),    QStringLiteral("67100"),
                      QStringLiteral("AQ")};
    return f;
}

QStringList righe(const QList<ComandoFattura>& comandi)
{
    QStringList testi;
    for (const ComandoFattura& c : comandi) testi << c.riga;
    return testi;
}

// The commands as the device gets them: the control ends each with "/".
QStringList inviate(const QList<ComandoFattura>& comandi)
{
    QStringList testi;
    for (const ComandoFattura& c : comandi) testi << (c.riga.endsWith(QLatin1Char('/')) ? c.riga : c.riga + u'/');
    return testi;
}

}  // namespace

TEST(StampaFattura, ComandiDeiDueModelli)
{
    const FatturaOrvi f = fatturaMista(15);
    // The device's total is the invoice's: 2.40 - 1.20 + 1.50 - 0.27 - 0.12 - 1.00 = 1.31. Tamno closes each
    // rate at the stored summary's amount (1,20 of goods at 4 % and 1,50 at "00", less each discount's
    // share: 0,59 and 0,72), a weight as one piece of its amount; Pel, one department, takes the
    // discounts on the subtotal.
    EXPECT_EQ(righe(comandiFatturaTamno(f)),
              (QStringList{QStringLiteral("3/F/OPEN//1/1/1//"), QStringLiteral("I/   000014/1"),
                           QStringLiteral("3/S/LATTE//2/1.20/3/4/"), QStringLiteral("3/V/LATTE//1/1.20/3/4/"),
                           QStringLiteral("3/S/MELE ROSSE//1/1.50/3/"), QStringLiteral("3/R/SCONTO 10%//1/0.12/3/4/"),
                           QStringLiteral("3/R/SCONTO 10%//1/0.15/3/"), QStringLiteral("3/R/SCONTO 5%//1/0.05/3/4/"),
                           QStringLiteral("3/R/SCONTO 5%//1/0.07/3/"), QStringLiteral("3/R/SCONTO VALORE//1/0.44/3/4/"),
                           QStringLiteral("3/R/SCONTO VALORE//1/0.56/3/"),
                           QStringLiteral("I/01234567890/0"),
                           QStringLiteral("J/ROSSI/MARIO/Via Roma 12A Scala B/L'Aquila/67100/AQ////"),
                           QStringLiteral("5/1/0////")}));
    EXPECT_EQ(righe(comandiFatturaPel(f)),
              (QStringList{QStringLiteral("3/F/OPEN//1/1/1/4/"), QStringLiteral("I/ABC000000015/1"),
                           QStringLiteral("3/S/LATTE//2/1.20/1/4/"), QStringLiteral("3/V/LATTE//1/1.20/1/4/"),
                           QStringLiteral("3/S/MELE ROSSE//1/1.50/1/4/"), QStringLiteral("4/0.27/SCONTO 10%//4/1/1"),
                           QStringLiteral("4/0.12/SCONTO 5%//4/1/1"), QStringLiteral("4/1/SCONTO VALORE//4/1/1"),
                           QStringLiteral("'/1/01234567890/1111111111111111/"),
                           QStringLiteral("j/ROSSI/MARIO/Via Roma 12A Scala B/L'Aquila/67100/AQ////"),
                           QStringLiteral("5/1/0////")}));
    // A receipt width under 9 leaves the town empty rather than cutting from the end.
    FatturaOrvi stretta = f;
    stretta.larghezzaScontrino = 5;
    EXPECT_EQ(righe(comandiFatturaTamno(stretta)).at(12), QStringLiteral("J/ROSSI/MARIO/Via R//67100/AQ////"));
}

// The rates the device closes are those the invoice stored: a gift check given back goes over both rates as
// the summary spreads it, and a voucher on its article is a discount of that line ("4/0/1"), not one on the
// subtotal that the device would spread itself.
TEST(StampaFattura, TamnoChiudeLeAliquoteRegistrate)
{
    FatturaOrvi f;
    f.numero = 3;
    f.larghezzaScontrino = 30;
    f.reparti = {{1, QStringLiteral("22")}, {2, QStringLiteral("10")}, {3, QStringLiteral("04")}};
    const auto merce = [](const QList<ComandoFattura>& comandi) {
        QStringList m;
        for (const ComandoFattura& c : comandi)
            if (c.riga.startsWith(u"3/S/") || c.riga.startsWith(u"3/R/") || c.riga.startsWith(u"4/")) m << c.riga;
        return m;
    };
    // Stored: 10 % = 52,50, 22 % = 10,50.
    f.righe = {riga(3, QStringLiteral("SPESA"), 1, 50, QStringLiteral("10")),
               riga(3, QStringLiteral("VINO"), 1, 10, QStringLiteral("22")),
               riga(5, QStringLiteral("REGALO BUONO"), -1, -3, QStringLiteral("22"))};
    EXPECT_EQ(merce(comandiFatturaTamno(f)),
              (QStringList{QStringLiteral("3/S/SPESA//1/50.00/2/10/"), QStringLiteral("3/S/VINO//1/10.00/1/22/"),
                           QStringLiteral("3/S/REGALO BUONO//1/2.50/2/10/"), QStringLiteral("3/S/REGALO BUONO//1/0.50/1/22/")}));
    // Stored: 4 % = 1,00, 10 % = 50,00.
    f.righe = {riga(3, QStringLiteral("SPESA"), 1, 50, QStringLiteral("10")),
               riga(3, QStringLiteral("PANE"), 1, 2, QStringLiteral("04")),
               riga(7, QStringLiteral("BUONO"), 1, -1, QStringLiteral("04"))};
    EXPECT_EQ(merce(comandiFatturaTamno(f)),
              (QStringList{QStringLiteral("3/S/SPESA//1/50.00/2/10/"), QStringLiteral("3/S/PANE//1/2.00/3/4/"),
                           QStringLiteral("4/1/BUONO//4/0/1")}));
    EXPECT_EQ(merce(comandiFatturaPel(f)).last(), QStringLiteral("4/1/BUONO//4/0/1"));
}

TEST(StampaFattura, DitronConPrezzoNettoEApici)
{
    FatturaDitron f;
    f.numero = 15;
    f.larghezzaScontrino = 30;
    f.intestatario = {QStringLiteral("01234567890"), QStringLiteral("D'ANGELO"),
                      QStringLiteral("MARIO"),       QStringLiteral("Via dell'Orso 1\nInt. 2"),
                      QStringLiteral("L'Aquila"),    QStringLiteral("67100"),
                      QStringLiteral("AQ")};
    // 0.61 at 22% is 0.50 net; a weighed row goes as one piece of its amount; a discount row takes off;
    // a negative row voids the sale of its article as the receipt does.
    const QString gomma = QStringLiteral("8001234567890");
    f.righe = {
        {QStringLiteral("22"), Valuta::daDouble(0.61), 1, Valuta::daDouble(0.61), QStringLiteral("GOMMA"), 22, gomma},
        {QStringLiteral("10"), Valuta::daDouble(2.2), 2.5, Valuta::daDouble(5.5), QStringLiteral("PERE 'ABATE'"), 10,
         QStringLiteral("2100000000000")},
        {QStringLiteral("10"), Valuta::daDouble(-1.1), 1, Valuta::daDouble(-1.1), QStringLiteral("SCONTO"), 10, {}},
        {QStringLiteral("22"), Valuta::daDouble(0.61), -1, Valuta::daDouble(-0.61), QStringLiteral("GOMMA"), 22,
         gomma}};
    const QStringList attese{QStringLiteral("PROG"),
                             QStringLiteral("PPFATT OPZFAT=71,FATINI=  15"),
                             QStringLiteral("CHIAVE REG"),
                             QStringLiteral("FATTURA TIPO=2, NOME1='Spett: D ANGELO', NOME2= 'Via dell Orso 1 Int ', "
                                            "NOME3='67100-L''Aquila-AQ' ,NOME4='P.iva  : 01234567890'"),
                             QStringLiteral("VEND REP=3, QTY=1, PREZZO=050, DES='GOMMA'"),
                             QStringLiteral("VEND REP=2, QTY=1, PREZZO=500, DES='PERE ''ABATE'''"),
                             QStringLiteral("SCONTO VALORE=100, DESCR='SCONTO'"),
                             QStringLiteral("VEND REP=3, QTY=1, PREZZO=050, DES='GOMMA', STORNO"),
                             QStringLiteral("CHIUS T=1")};
    EXPECT_EQ(righeFatturaDITRON(f).righe, attese);

    // Through the sender: the recorded driver reads the command file as the printer would.
    QTemporaryDir cartella;
    ConfigurazioneCassa configurazione;
    configurazione.portaStampante = 4;
    configurazione.fileComandiDitron = cartella.filePath(QStringLiteral("ditron/comandi.txt"));
    configurazione.fileLogDitron = cartella.filePath(QStringLiteral("ditron/log_ditron.txt"));
    DriverDitronRegistrato driver;
    MsgBoxScriptata messaggi;
    EXPECT_TRUE(stampaFatturaDITRON(driver, configurazione, f, nullptr).stampato());
    EXPECT_EQ(driver.righeEseguite, attese);
    // A narrow printer: every holder field is cut to nothing, none from the end.
    f.larghezzaScontrino = 8;
    EXPECT_EQ(righeFatturaDITRON(f).righe.at(3),
              QStringLiteral("FATTURA TIPO=2, NOME1='Spett: ', NOME2= ' ', NOME3='' ,NOME4='P.iva  : '"));
}

// The nets of each rate add up to the taxable amount stored for it: a row of pieces keeps its pieces
// at the net unit price and another row takes the cent; the void goes at the unit price sold; a
// discount on the total of an invoice of two rates is spread over both, as the stored summary spreads it.
TEST(StampaFattura, DitronNettiDelRiepilogoPezziEStornoAlPrezzoVenduto)
{
    FatturaDitron f;
    f.numero = 16;
    f.larghezzaScontrino = 40;
    const QString pasta = QStringLiteral("8001234567890");
    const auto riga = [](const char* iva, double prezzo, double quantita, const char* descrizione, double aliquota,
                         const QString& ean = {}, int tiporecord = tipoRecord::articolo, const QString& tipo = {}) {
        const Valuta p = Valuta::daDouble(prezzo);
        return RigaFatturaDitron{QString::fromLatin1(iva),
                                 p,
                                 quantita,
                                 p.perQuantita(quantita),
                                 QString::fromLatin1(descrizione),
                                 aliquota,
                                 ean,
                                 tiporecord,
                                 tipo};
    };
    f.righe = {
        riga("22", 10.00, 2, "PASTA", 22, pasta), riga("22", 1.07, 1, "LATTE", 22, QStringLiteral("8001234567891")),
        riga("10", 11.00, 1, "PANE", 10, QStringLiteral("8001234567892")), riga("22", 10.00, -1, "PASTA", 22, pasta),
        riga("10", -2.32, 1, "SCONTO 10%", 10, {}, tipoRecord::scontoTotalePerc, QStringLiteral("TP"))};
    // The discount of 2,32 on 22,07 of goods: 1,16 on 11,07 at 22% (9,91 stored as 8,12 taxable), 1,16 on
    // 11,00 at 10% (9,84 as 8,95), each share taking off in its department.
    EXPECT_EQ(righeFatturaDITRON(f).righe.mid(4),
              (QStringList{QStringLiteral("VEND REP=3, QTY=2, PREZZO=819, DES='PASTA'"),
                           QStringLiteral("VEND REP=3, QTY=1, PREZZO=088, DES='LATTE'"),
                           QStringLiteral("VEND REP=2, QTY=1, PREZZO=1000, DES='PANE'"),
                           QStringLiteral("VEND REP=3, QTY=1, PREZZO=819, DES='PASTA', STORNO"),
                           QStringLiteral("VEND REP=3, QTY=1, PREZZO=095, DES='SCONTO 10%', RESO"),
                           QStringLiteral("VEND REP=2, QTY=1, PREZZO=105, DES='SCONTO 10%', RESO"),
                           QStringLiteral("CHIUS T=1")}));
}

// The invoice's departments add 4 % (1), 10 % (2) and 22 % (3): a row whose VAT code is none of these, or
// whose code's rate is not its department's, is not sent at another VAT.
TEST(StampaFattura, DitronCodiceIvaSenzaRepartoRifiutato)
{
    const auto fattura = [](const char* iva, double aliquota) {
        return FatturaDitron{7, {}, {{QString::fromLatin1(iva), Valuta::daDouble(10.5), 1, Valuta::daDouble(10.5),
                                      QStringLiteral("VINO"), aliquota, {}}}, 40};
    };
    EXPECT_EQ(righeFatturaDITRON(fattura("04", 4)).righe.value(4), QStringLiteral("VEND REP=1, QTY=1, PREZZO=1010, DES='VINO'"));
    for (const auto& [iva, aliquota] : {std::pair{"05", 5.0}, {"00", 0.0}, {"10", 22.0}, {"04", 0.0}}) {
        const FatturaDitronComposta composta = righeFatturaDITRON(fattura(iva, aliquota));
        EXPECT_TRUE(composta.righe.isEmpty()) << iva << ": " << composta.righe.join(u'\n').toStdString();
        EXPECT_TRUE(composta.rifiuto.contains(QStringLiteral("codice IVA %1").arg(QString::fromLatin1(iva))))
            << iva << ": " << composta.rifiuto.toStdString();
    }
}

namespace {

// The Orvi control of the build in front of the device simulator.
class StampaFatturaOrvi : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!dispositivo.registra()) return;
        configurazione.cartellaBase = base.cartella() + QLatin1Char('/');
        configurazione.ipStampante = QStringLiteral("127.0.0.2");
        configurazione.portaStampante = 8;
    }

    QString tamno() const
    {
        QFile file(configurazione.cartellaBase + QStringLiteral("tamno.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<none>");
    }

    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    OrviDellaBuild dispositivo;
    ConfigurazioneCassa configurazione;
    MsgBoxScriptata messaggi;
};

}  // namespace

TEST_F(StampaFatturaOrvi, TamnoSuUdpConIlSuoLog)
{
    ASSERT_TRUE(dispositivo.avviaSuUdp());
    configurazione.interfacciaStampante = QStringLiteral(" ETH ");
    ControlloOrvi orvi(dispositivo.porta());
    const FatturaOrvi f = fatturaMista(15);
    EXPECT_TRUE(stampaFatturaTamno(orvi, configurazione, f, nullptr).stampato());
    EXPECT_EQ(dispositivo.comandi(), inviate(comandiFatturaTamno(f)));
    // The discounts never reach the log.
    EXPECT_EQ(tamno(),
              QStringLiteral("3/F/OPEN//1/1/1//\r\nI/   000014/1\r\n3/S/LATTE//2/1.20/3/4/\r\n"
                             "3/V/LATTE//1/1.20/3/4/\r\n3/S/MELE ROSSE//1/1.50/3/\r\nI/01234567890/0\r\n"
                             "J/ROSSI/MARIO/Via Roma 12A Scala B/L'Aquila/67100/AQ////\r\n5/1/0////\r\n"));
    EXPECT_TRUE(messaggi.testi().isEmpty());

    // A refused line stops the invoice with its message and voids it on the device: nothing of it waits
    // there, and it can be printed again whole.
    dispositivo.azzeraRegistrazioni();
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.accodaComando({}, 2);
    dispositivo.accodaComando(ignorato);
    const EsitoStampa esito = stampaFatturaTamno(orvi, configurazione, f, nullptr);
    EXPECT_EQ(esito.stato, EsitoStampa::Stato::nonStampato);
    EXPECT_TRUE(esito.annullato);
    EXPECT_EQ(dispositivo.comandi().mid(dispositivo.comandi().size() - 2),
              (QStringList{QStringLiteral("3/S/LATTE//2/1.20/3/4/"), QStringLiteral("+/")}));
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Reparti Fiscali non programmati sulla stampante,da "
                                         "ARCHIVI DI BASE aggiornare i Reparti")});
}

TEST_F(StampaFatturaOrvi, PelSempreSeriale)
{
    ASSERT_TRUE(dispositivo.avviaPty());
    const VariabileAmbiente com{"VESK_COM8", dispositivo.percorsoPty().toLocal8Bit()};
    configurazione.interfacciaStampante = QStringLiteral("ETH");  // Pel ignores it
    ControlloOrvi orvi;
    const FatturaOrvi f = fatturaMista(15);
    EXPECT_TRUE(stampaFatturaPel(orvi, configurazione, f, nullptr).stampato());
    EXPECT_EQ(dispositivo.comandi(), inviate(comandiFatturaPel(f)));
    EXPECT_EQ(tamno(), QStringLiteral("<none>"));
}

// A holder command the device refuses for its content voids the invoice there; printed again it is
// whole, so the device ends one invoice, each command once. A refused payment keeps the invoice open:
// the retry sends the commands kept from it.
TEST_F(StampaFatturaOrvi, TitolareRifiutatoAnnullaPagamentoRifiutatoRiprende)
{
    ASSERT_TRUE(dispositivo.avviaSuUdp());
    configurazione.interfacciaStampante = QStringLiteral("ETH");
    configurazione.modelloOrvi = QStringLiteral("K");
    ControlloOrvi orvi(dispositivo.porta());
    const FatturaOrvi f = fatturaMista(15);
    const QList<ComandoFattura> comandi = comandiFatturaTamno(f);
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    for (const char* rifiutato : {"I/01234567890", "J/"}) {
        SCOPED_TRACE(rifiutato);
        dispositivo.azzeraRegistrazioni();
        dispositivo.rifiuta(QLatin1String(rifiutato), ignorato, 1);
        const EsitoStampa prima = stampaFatturaTamno(orvi, configurazione, f, nullptr);
        EXPECT_TRUE(prima.annullato);
        EXPECT_EQ(dispositivo.comandi().last(), QStringLiteral("+/"));
        EXPECT_FALSE(dispositivo.documento().aperto());

        dispositivo.azzeraRegistrazioni();
        EXPECT_TRUE(stampaFatturaTamno(orvi, configurazione, f, nullptr).stampato());
        EXPECT_EQ(dispositivo.eseguiti(), inviate(comandi));
    }

    dispositivo.azzeraRegistrazioni();
    dispositivo.rifiuta(QStringLiteral("5/1/0"), ignorato, 1);
    const EsitoStampa fermata = stampaFatturaTamno(orvi, configurazione, f, nullptr);
    EXPECT_EQ(fermata.stato, EsitoStampa::Stato::inSospeso);
    EXPECT_FALSE(dispositivo.comandi().contains(QStringLiteral("+/")));
    EXPECT_TRUE(riprendiFatturaOrvi(orvi, configurazione, fermata.resto, nullptr).stampato());
    EXPECT_EQ(dispositivo.eseguiti(), inviate(comandi));
    EXPECT_EQ(dispositivo.eseguiti().count(comandoAperturaFattura), 1);
    EXPECT_TRUE(messaggi.testi().isEmpty());
}
