#include "printing/mandaFileDitron.h"
#include "printing/stampaDitron.h"

#include "db/database.h"
#include "platform/driverDitron.h"
#include "printing/dispositivoFiscale.h"
#include "support/baseTemporanea.h"
#include "support/coppiaPty.h"
#include "support/driverDitronRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr int anno = 2024;
constexpr int numero = 15;
constexpr int numeroPorta = 9;

RigaMovimento riga(int bns, int tipo, const QString& descrizione, qint64 centesimi, double quantita)
{
    RigaMovimento r;
    r.bannoc = anno;
    r.bnumer = numero;
    r.bns = bns;
    r.codutente = 1;
    r.tiporecord = tipo;
    r.descrizione = descrizione;
    r.eanrig = descrizione;
    r.prezzo = Valuta::daCentesimi(centesimi);
    r.quantita = quantita;
    r.totrig = r.prezzo.perQuantita(quantita);
    r.codrep = 2;
    r.momento = QDateTime(QDate(2024, 5, 10), QTime(9, 15, 30));
    return r;
}

class StampaDitronTest : public ::testing::Test {
protected:
    StampaDitronTest()
    {
        cassa.percorsoDati = base.percorsoDati();
        cassa.fileComandiDitron = QDir(base.cartella()).filePath(QStringLiteral("ditron/comandi.txt"));
        cassa.fileLogDitron = QDir(base.cartella()).filePath(QStringLiteral("ditron/log_ditron.txt"));
        cassa.portaStampante = numeroPorta;
        cassa.larghezzaScontrino = 24;
        cassa.larghezzaDisplay = 10;
        cassa.nomeOperatore = QStringLiteral("ANNA").leftJustified(30);
        cassa.numeroCassa = 1;
        cassa.annoLavoro = anno;
        cassa.numeroDocumento = numero;
        vendita.larghezzaDescrizione = 15;
        vendita.totaleScontrino = Valuta::daCentesimi(600);
        for (const RigaMovimento& r : {riga(1, tipoRecord::articolo, QStringLiteral("PANE"), 150, 1),
                                       riga(2, tipoRecord::articolo, QStringLiteral("LATTE"), 150, 3),
                                       riga(3, tipoRecord::totale, QStringLiteral("== TOTALE =="), 600, 1),
                                       riga(4, tipoRecord::contanti, QStringLiteral("== CONTANTI =="), 600, 1)})
            movimenti.inserisci(base.dati(), r);
    }

    RigheGriglia righeScontrino() { return movimenti.righeGriglia(base.dati(), anno, numero); }

    BaseTemporanea base;
    TabellaMovimenti movimenti;
    StatoCondiviso cassa;
    VenditaDitron vendita;
    MsgBoxScriptata msgBox;
};

const QByteArray scontrinoAtteso =
    "RESPRN\r\n"
    "CLEAR\r\n"
    "CHIAVE REG\r\n"
    "VEND DES='PANE', PREZZO=150, REP=2 \r\n"
    "VEND DES='LATTE', PREZZO=150, REP=2 , QTY=3\r\n"
    "PRMSG RIGA='------------------------'\r\n"
    "PRMSG RIGA='Operatore: ANNA         '\r\n"
    "PRMSG RIGA='Cassa Nr. 1'\r\n"
    "PRMSG RIGA='Riferimento Nr. 15'\r\n"
    "PRMSG RIGA='------------------------'\r\n"
    "CHIUS T=1, IMP=600\r\n"
    "RESPRN\r\n"
    "VIS OPE1='T O T A L E', OPE2='      6,00', CLI1='T O T A L E', CLI2='      6,00'\r\n";

// The receipt read from the stored lines reaches a printer on a serial port, line by line in order.
TEST_F(StampaDitronTest, ScontrinoFiscaleSullaPortaDellaStampante)
{
    CoppiaPty stampante;
    qputenv("VESK_COM9", stampante.percorso().toLocal8Bit());
    DriverDitronSeriale driver;
    StampaDitron stampa(cassa, driver, movimenti, {});
    EXPECT_TRUE(stampa.stampaDITRON(vendita).stampato());
    EXPECT_EQ(stampante.leggi(), scontrinoAtteso);
    EXPECT_TRUE(msgBox.testi().isEmpty());
    EXPECT_FALSE(QFile::exists(cassa.fileComandiDitron));
    // The port stays open: the display goes straight on it.
    QString risposta;
    EXPECT_EQ(driver.ecrEsegui(QStringLiteral("VIS OPE1=''"), risposta), ditronOk);
    qunsetenv("VESK_COM9");
}

// A printer that takes nothing (its flow stopped): the run fails after the driver's time-out with no
// question of its own (the sale screen's retry asks it), and the receipt's lines stay as they were.
TEST_F(StampaDitronTest, StampanteMuta_Lento)
{
    CoppiaPty stampante;
    qputenv("VESK_COM9", stampante.percorso().toLocal8Bit());
    const int fermo = ::open(QFile::encodeName(stampante.percorso()).constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fermo, 0);
    ASSERT_EQ(::tcflow(fermo, TCOOFF), 0);
    const RigheGriglia prima = righeScontrino();

    DriverDitronSeriale driver;
    StampaDitron stampa(cassa, driver, movimenti, {});
    // The driver's log shows the first line refused: the printer holds nothing of the receipt.
    EXPECT_EQ(stampa.stampaDITRON(vendita).stato, EsitoStampa::Stato::nonStampato);
    EXPECT_TRUE(msgBox.testi().isEmpty());
    EXPECT_TRUE(QFile::exists(cassa.fileComandiDitron));
    const RigheGriglia dopo = righeScontrino();
    EXPECT_EQ(dopo.righe, prima.righe);

    ::tcflow(fermo, TCOON);
    ::close(fermo);
    qunsetenv("VESK_COM9");
}

// A receipt stopped at a middle line waits on the printer; the lines it did not take, as they were
// kept, then reach it, so that it holds the receipt whole, each line once.
TEST_F(StampaDitronTest, ScontrinoRipresoDoveSiEFermato)
{
    DriverDitronRegistrato driver;
    driver.righeCheFalliscono = {4};
    msgBox.rispondi(rispostaMsg::no);
    // The receipt as the sale screen describes it: the retry goes on with the one held under its number.
    StampaInSospeso scontrino;
    scontrino.anno = anno;
    scontrino.numero = numero;
    scontrino.statoRiga = QStringLiteral("F");
    const DispositivoFiscale::Documento descritto(scontrino);
    StampaDitron stampa(cassa, driver, movimenti, {});
    const EsitoStampa fermo = stampa.stampaDITRON(vendita);
    ASSERT_TRUE(fermo.inSospeso());
    EXPECT_TRUE(QFile::exists(cassa.fileComandiDitron));

    EXPECT_TRUE(mandaFileDITRON(driver, cassa, fermo.resto, true, modoVenditaUnaCorsaDITRON(), nullptr).stampato());
    EXPECT_EQ(driver.righeEseguite.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
              QString::fromLatin1(scontrinoAtteso));
    EXPECT_FALSE(QFile::exists(cassa.fileComandiDitron));
}

// The non-fiscal document takes the card of its first line and the points of its points line, and
// prints the holder the sale screen finds for it.
TEST_F(StampaDitronTest, NonFiscaleConLaTesseraDelleRighe)
{
    RigaMovimento conTessera = riga(5, tipoRecord::puntiCalcolati, QStringLiteral("PUNTI"), 0, 12);
    movimenti.inserisci(base.dati(), conTessera);
    db::esegui(base.dati(), QStringLiteral("UPDATE movimenti SET tessera = ? WHERE bns = 1"),
               {QStringLiteral("2000000000017")});
    QStringList cercate;
    const CercaTitolare cerca = [&cercate](const QString& tessera) -> std::optional<TitolareTessera> {
        cercate << tessera;
        return TitolareTessera{QStringLiteral("ROSSI"), QStringLiteral("ANNA"), 40};
    };
    DriverDitronRegistrato driver;
    StampaDitron stampa(cassa, driver, movimenti, cerca);
    EXPECT_TRUE(stampa.stampaNonFiscaleDITRON(vendita).stampato());
    EXPECT_EQ(cercate, QStringList{QStringLiteral("2000000000017")});
    EXPECT_EQ(vendita.tesseraScontrino, QStringLiteral("2000000000017"));
    EXPECT_EQ(vendita.puntiScontrino, 12);
    EXPECT_TRUE(driver.righeEseguite.contains(QStringLiteral("NOFIS RIGA='PUNTI SCONTRINO: 12'")));
    EXPECT_EQ(driver.righeEseguite.first(), QStringLiteral("NOFIS APRI"));
    EXPECT_EQ(driver.righeEseguite.last(), QStringLiteral("NOFIS CHIUDI"));
}

// A database that cannot be read: the operator is told, nothing goes to the printer.
TEST_F(StampaDitronTest, BaseDatiIlleggibile)
{
    cassa.percorsoDati = QDir(base.cartella()).filePath(QStringLiteral("manca/dati.mdb"));
    DriverDitronRegistrato driver;
    StampaDitron stampa(cassa, driver, movimenti, {});
    EXPECT_EQ(stampa.stampaDITRON(vendita).stato, EsitoStampa::Stato::nonStampato);
    EXPECT_TRUE(driver.chiamate.isEmpty());
    EXPECT_EQ(msgBox.testi().size(), 1);
}

}  // namespace
