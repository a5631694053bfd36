/*
 * Checks what XON/XOFF printers receive for receipts, non-fiscal slips, shop headers and display
 * lines, and what the till is told when a printer stops or is absent. Movement rows are gathered
 * into a receipt, turned into commands and sent to port 5, which an environment variable maps to a
 * pty that the test reads back. The Custom printer gets a receipt in one go, while the Dravenol
 * one gets its sales row by row and then just the closing part. A send ends as printed, not
 * printed or waiting, and the last carries the commands still to send.
 */
#include "db/database.h"
#include "printing/displayStampante.h"
#include "printing/intestazioneXonXoff.h"
#include "printing/invioXonXoff.h"
#include "printing/stampaCustom.h"
#include "printing/stampaDravenol.h"
#include "printing/stampaNonFiscaleXonXoff.h"
#include "support/baseTemporanea.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/variabileAmbiente.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Tied to the "VESK_COM5" variable used throughout: changing one without the other leaves the till
// with no mapped port.
constexpr int porta = 5;
// Each writer drains its writes before it returns: what it sent is already there to read.
constexpr int silenzio = 20;

// Year 2024 and number 41 are the keys under which the Dravenol fixture looks up its document, so
// stored rows are found without further setup.
RigaMovimento riga(int bns, int tiporecord, const QString& descrizione, double quantita, double prezzo,
                   const QString& iva = QString(), const QString& ean = QString(), int codrep = 1,
                   const QString& tiposconto = QString())
{
    RigaMovimento r;
    r.bns = bns;
    r.bannoc = 2024;
    r.bnumer = 41;
    r.tiporecord = tiporecord;
    r.descrizione = descrizione;
    r.quantita = quantita;
    r.prezzo = Valuta::daDouble(prezzo);
    // A quantity of 0 counts as 1 here, otherwise discount rows would carry no amount: a SCONTO of
    // -0.50 with quantity 0 must total -0.50.
    r.totrig = Valuta::daDouble(prezzo).perQuantita(quantita == 0 ? 1 : quantita);
    r.iva = iva;
    r.eanrig = ean;
    r.codrep = codrep;
    r.tiposconto = tiposconto;
    return r;
}

// The description width of 24 is narrower than the receipt width of 40, which leaves the rest of a
// line for the amount.
ScontrinoXonXoff scontrino(QList<RigaMovimento> righe)
{
    ScontrinoXonXoff s;
    s.righe = std::move(righe);
    s.larghezzaScontrino = 40;
    s.larghezzaDescrizione = 24;
    s.nomeOperatore = QStringLiteral("MASTER").leftJustified(30);
    s.numeroCassa = 2;
    s.numeroDocumento = 41;
    return s;
}

// The printer on a pty mapped to the till's printer port.
class StampanteXonXoff : public ::testing::Test {
protected:
    StampanteXonXoff()
    {
        configurazione.portaStampante = porta;
        configurazione.larghezzaScontrino = 40;
        configurazione.larghezzaDisplay = 20;
    }

    StampanteXonXoffSimulata stampante;
    // Relies on the printer being declared above it: the pty path must exist before the variable
    // is set.
    VariabileAmbiente com{"VESK_COM5", stampante.percorso().toLocal8Bit()};
    StatoCondiviso configurazione;
};

TEST_F(StampanteXonXoff, ScontrinoCustomConOgniRigaTesseraEPagamenti)
{
    // The rows add up to the stored total, which matters because the simulator checks the sum:
    // 2.40 for the first, 2.50 sold and voided, 1.00 returned, 0.69 for the weighed item, 0.50 off
    // it, then BISCOTTI and its offer cancelling out. That leaves 1.59, and the discounts of 0.25
    // and 1.00 on the whole receipt bring it to 0.34, paid as 0.20 and 0.14.
    ScontrinoXonXoff s = scontrino({
        riga(1, 2, QStringLiteral("REPARTO 1"), 2, 1.20, QStringLiteral("04"), QStringLiteral("R1")),
        riga(2, 2, QStringLiteral("REPARTO 1"), 1, 2.50, QStringLiteral("10"), QStringLiteral("R2")),
        riga(3, 2, QStringLiteral("REPARTO 1"), -1, 2.50, QStringLiteral("10"), QStringLiteral("R2")),
        riga(4, 3, QStringLiteral("LATTE"), -1, 1.00, QStringLiteral("04"), QStringLiteral("800")),
        riga(5, 3, QStringLiteral("mele: golden"), 0.345, 2.00, QString(), QStringLiteral("801")),
        riga(6, 7, QStringLiteral("SCONTO"), 0, -0.50),
        riga(7, 3, QStringLiteral("BISCOTTI"), 1, 3.00, QStringLiteral("22"), QStringLiteral("802")),
        riga(8, 4, QStringLiteral("*OFFERTA BISCOTTI"), 0, -0.30, QStringLiteral("22"), QStringLiteral("802"), 1,
             QStringLiteral("AV")),
        riga(9, 3, QStringLiteral("BISCOTTI"), -1, 3.00, QStringLiteral("22"), QStringLiteral("802")),
        riga(10, 4, QStringLiteral("STORNO *OFFERTA BISCOTTI"), 0, 0.30, QStringLiteral("22"), QStringLiteral("802")),
        riga(11, 4, QStringLiteral("SCONTO 10%"), 0, -0.25, QString(), QString(), 1, QStringLiteral("TP")),
        riga(12, 5, QStringLiteral("SCONTO"), 0, -1.00, QString(), QString(), 1, QStringLiteral("TV")),
        riga(13, 13, QStringLiteral("== TOTALE =="), 1, 0.34),
        riga(14, 14, QStringLiteral("== TICKETS =="), 1, 0.20),
        riga(15, 17, QStringLiteral("== CONTANTI =="), 1, 0.14),
        riga(16, 23, QStringLiteral("PUNTI CLIENTE CALCOLATI"), 10, 0),
        riga(17, 24, QStringLiteral("PUNTI CLIENTE UTILIZZATI"), 2, 0),
    });
    s.tesseraScontrino = QStringLiteral("2000000000017");
    s.stampaNomeCliente = true;
    // The 120 points already include this receipt: 10 earned less 2 used gives 8, so the balance
    // before it prints as 112.
    s.cliente = ClienteScontrino{QStringLiteral("D'Angelo"), QStringLiteral("Maria"), 120};

    QString iva = QStringLiteral("22");
    ASSERT_TRUE(stampaCUSTOM(configurazione, s, iva).stampato());
    const QString trattini(40, QLatin1Char('-'));
    // Prices go out in cents, and the VAT rates 04, 10 and 22 select H1, H2 and H3. A negative row
    // becomes "0M" when the same article was sold earlier in the receipt, as for BISCOTTI, and
    // "9M" when it was not, as for LATTE. Colons and apostrophes in descriptions and names turn
    // into blanks. Discounts on the whole receipt wait for the "=" subtotal after the last sale.
    const QString atteso =
        QStringLiteral(
            "2*\"REPARTO 1\"120H1R"
            "\"REPARTO 1\"250H2R"
            "0M\"REPARTO 1\"250H2R"
            "9M\"LATTE\"100H1R"
            "0,345*\"MELE  GOLDEN\"200H1R"
            "050H3M\"SCONTO\"@"
            "\"BISCOTTI\"300H3R"
            "030H3M\"*OFFERTA BISCOTTI\"@"
            // the offer given back before its void: the printer's total never goes below zero
            "\"STORNO *OFFERTA BISCOTTI\"030H3R"
            "0M\"BISCOTTI\"300H3R"
            "=025H4M=100H4M"
            "\"%1\"@\"OPERATORE: MASTER              \"@\"CASSA NUM. 2\"@\"RIFERIMENTO NUM. 41\"@\"%1\"@"
            "\"D ANGELO\"@\"MARIA\"@\"TESSERA: 2000000000017\"@\"PUNTI AD OGGI: 112\"@\"PUNTI SCONTRINO: 8\"@"
            "\"SALDO PUNTI: 120\"@\"%1\"@"
            "020H4T014H1T")
            .arg(trattini);
    EXPECT_EQ(stampante.leggi(silenzio), atteso.toLatin1());
    EXPECT_EQ(iva, QStringLiteral("22"));
    // The printer ended one receipt, at the stored total.
    EXPECT_EQ(stampante.stato().totaliChiusi(), QList<qint64>{34});
    EXPECT_FALSE(stampante.stato().aperto());
}

// A printer line the test can hold, as a printer with a full buffer does: a pty pair whose printer
// side sees the first byte arrive without taking it, and stops the line there. A stopped line takes no
// write at all, so the writer's next command stays whole on its side.
class LineaTrattenuta {
public:
    LineaTrattenuta()
    {
        // Raw mode keeps the terminal layer from echoing or translating bytes, which would make
        // the comparison with the sent commands fail.
        termios grezzo{};
        cfmakeraw(&grezzo);
        char nome[256] = {};
        // Throwing from the constructor skips the destructor, which is fine here because a failed
        // openpty leaves no descriptor to close.
        if (::openpty(&stampante_, &porta_, nome, &grezzo, nullptr) != 0) throw std::runtime_error("openpty failed");
        percorso_ = QByteArray(nome);
    }
    ~LineaTrattenuta()
    {
        ::close(stampante_);
        ::close(porta_);
    }
    // Copying is ruled out because two objects would close the same descriptors.
    LineaTrattenuta(const LineaTrattenuta&) = delete;
    LineaTrattenuta& operator=(const LineaTrattenuta&) = delete;

    const QByteArray& percorso() const { return percorso_; }
    // Stops the line once the first byte has come, or when `fine` is set with none come.
    void fermaAlPrimoByte(const std::atomic<bool>& fine)
    {
        // Polling on the printer side shows that a byte has arrived without consuming it, so the
        // later read still returns the receipt from its start.
        pollfd attesa{stampante_, POLLIN, 0};
        // Waits in steps of 1 ms so that a writer which fails before sending anything ends the
        // loop through `fine` instead of hanging the test. The line is then stopped through the
        // port side, the terminal the till also opens by path, so the stop holds for the till's
        // own handle.
        while (!fine && ::poll(&attesa, 1, 1) == 0) {}
        ::tcflow(porta_, TCOOFF);
    }
    // Needed before a retry, since the stop belongs to the terminal and outlives the handle of the
    // writer that ran into it.
    void riprendi() { ::tcflow(porta_, TCOON); }
    // Takes everything sent until `fine` is set and nothing more comes.
    QByteArray leggi(const std::atomic<bool>& fine)
    {
        QByteArray letti;
        pollfd attesa{stampante_, POLLIN, 0};
        // The poll comes first in the condition, so bytes still queued are read even when `fine`
        // is already set. Silence alone does not end the loop, because the writer may just be
        // slow.
        while (::poll(&attesa, 1, silenzio) > 0 || !fine) {
            // After a time-out nothing is readable and a read would block, so it goes back to
            // waiting.
            if (!(attesa.revents & POLLIN)) continue;
            char blocco[4096];
            const ssize_t n = ::read(stampante_, blocco, sizeof blocco);
            if (n <= 0) break;
            letti.append(blocco, n);
        }
        return letti;
    }

private:
    int stampante_ = -1;
    // Kept open for the whole life of the object, so the printer side sees no hang-up when the
    // till closes its own handle between the two sends.
    int porta_ = -1;
    QByteArray percorso_;
};

// A long receipt that the printer stops taking half way waits on the printer; the retry from the first
// command not taken sends the rest, so the printer reads the receipt once, whole and in order. The
// stopped write waits out the port's write time-out.
TEST(StampanteTrattenuta, CustomRiprendeDalPrimoNonPreso_Lento)
{
    QList<RigaMovimento> righe;
    // Each sale is 12 bytes, as in "PANE"120H2R with its quotes, so 3000 of them give about 36 000
    // bytes, far more than the stopped line takes in. The payment of 3600 is 3000 times 1.20.
    for (int bns = 1; bns <= 3000; ++bns) righe << riga(bns, 3, QStringLiteral("PANE"), 1, 1.20, QStringLiteral("10"));
    righe << riga(3001, 17, QStringLiteral("== CONTANTI =="), 1, 3600);
    const ScontrinoXonXoff s = scontrino(righe);
    // A separate variable, because building the commands may change the rate passed in, and the
    // one given to the real print is checked later.
    QString ivaDopo = QStringLiteral("22");
    const QStringList comandi = comandiCUSTOM(s, ivaDopo);
    // Gives the bytes of the first `fino` commands, the yardstick for what the printer must have
    // read at each stage.
    const auto documento = [&comandi](qsizetype fino) { return comandi.mid(0, fino).join(QString()).toLatin1(); };

    LineaTrattenuta linea;
    const VariabileAmbiente com("VESK_COM5", linea.percorso());
    StatoCondiviso configurazione;
    configurazione.portaStampante = porta;
    QString iva = QStringLiteral("22");
    // The printer reads while the till writes: the line holds less than the receipt.
    const auto stampa = [&](const QStringList* resto, const std::function<void(const std::atomic<bool>&)>& stampante) {
        // Atomic because the writer's thread sets it while the reader's loops poll it.
        std::atomic<bool> fine = false;
        QByteArray letti;
        std::thread lettore([&] {
            stampante(fine);
            letti = linea.leggi(fine);
        });
        const EsitoStampa esito = resto ? inviaDocumentoXonXoff(configurazione, TipoStampante::xonXoffCustom, *resto, true)
                                        : stampaCUSTOM(configurazione, s, iva);
        // The order matters: the flag is raised once the writer has returned, and the join comes
        // before `letti` is used, since the other thread fills it without a lock.
        fine = true;
        lettore.join();
        return std::pair{esito, letti};
    };

    const auto [interrotto, primi] =
        stampa(nullptr, [&](const std::atomic<bool>& fine) { linea.fermaAlPrimoByte(fine); });
    // Fatal, because the retry further down is built from this rest.
    ASSERT_TRUE(interrotto.inSospeso());
    // The number of commands taken follows from what is left. It must lie strictly between none
    // and the whole list, or the stop did not fall inside the receipt and the test would prove
    // nothing.
    const qsizetype presi = comandi.size() - interrotto.resto.size();
    ASSERT_GT(presi, 0);
    ASSERT_LT(presi, comandi.size());
    EXPECT_EQ(interrotto.resto, comandi.mid(presi));
    // Together with the check on the rest this rules out both a command sent but reported as
    // waiting and one reported as taken but never received. Either would repeat or lose a sale on
    // the retry.
    EXPECT_EQ(primi, documento(presi));
    EXPECT_EQ(iva, QStringLiteral("22"));  // moved on only once the receipt printed whole

    // Has to come before the retry, which would otherwise meet the same stopped line.
    linea.riprendi();
    const auto [ripreso, resto] = stampa(&interrotto.resto, [](const std::atomic<bool>&) {});
    EXPECT_TRUE(ripreso.stampato());
    EXPECT_EQ(primi + resto, documento(comandi.size()));
}

TEST_F(StampanteXonXoff, NonFiscaleALarghezzaQuaranta)
{
    // The figures agree with each other: 1234.50, twice 0.40 and 0.75 of 2.00 make 1236.80, and
    // 1240.00 in cash leaves 3.20. The piece count is not worked out here but passed in as text.
    ScontrinoXonXoff s = scontrino({
        riga(1, 3, QStringLiteral("PROSCIUTTO CRUDO DI PARMA STAGIONATO"), 1, 1234.50),
        riga(2, 3, QStringLiteral("ACQUA"), 2, 0.40),
        riga(3, 3, QStringLiteral("PESCHE"), 0.75, 2.00),
        riga(4, 13, QStringLiteral("== TOTALE =="), 1, 1236.80),
        riga(5, 17, QStringLiteral("== CONTANTI =="), 1, 1240.00),
        riga(6, 18, QStringLiteral("== RESTO =="), 1, 3.20),
    });
    ASSERT_TRUE(stampaNonFiscaleXONXOFFc(configurazione, s, QStringLiteral("4")).stampato());
    const auto r = [](const QString& testo) { return QLatin1Char('"') + testo + QStringLiteral("\"@"); };
    const QString stelle(40, QLatin1Char('*'));
    const QString trattini(40, QLatin1Char('-'));
    // Item lines fill 40 characters, with the description cut at 24, hence "PARM". The whole
    // quantity 2 gets its own line above the item, while the weight 0.75 shows just its amount.
    // Label and padded operator name make 11 plus 30, one more than the width, so the line is cut
    // to 40.
    const QString atteso = QLatin1Char('j') + r(stelle) + r(QStringLiteral("Scontrino non fiscale"))
        + r(QStringLiteral("ai sensi dell'art.1 comma 429")) + r(QStringLiteral("della legge N. 311 del 2004"))
        + r(stelle) + QLatin1Char('@') + r(QString(36, QLatin1Char(' ')) + QStringLiteral("EURO"))
        + r(QStringLiteral("PROSCIUTTO CRUDO DI PARM        1.234,50")) + r(QStringLiteral("2  X      0,40"))
        + r(QStringLiteral("ACQUA                               0,80"))
        + r(QStringLiteral("PESCHE                              1,50")) + r(trattini)
        + r(QStringLiteral("OPERATORE: MASTER                        ").left(40)) + r(QStringLiteral("CASSA NUM. 2"))
        + r(QStringLiteral("RIFERIMENTO NUM. 41")) + r(trattini)
        + r(QStringLiteral("T O T A L E                     1.236,80"))
        + r(QStringLiteral("CONTANTI                        1.240,00"))
        + r(QStringLiteral("RESTO                               3,20")) + r(QStringLiteral("N. PEZZI 4"))
        + QLatin1Char('J');
    EXPECT_EQ(stampante.leggi(silenzio), atteso.toLatin1());
}

TEST(IntestazioneXonXoff, CentrataConESenzaRigaNegozio)
{
    BaseTemporanea base;
    db::esegui(base.dati(), QStringLiteral("DELETE FROM utenti"));
    // The first row tests the clean-up of text (outer blanks, lower case, comma and hyphen) and
    // the second one the NULL columns.
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO utenti (codutente, dscutente, indirizzo, telefono1, \"località\", pr, piva) "
                              "VALUES (1, ' Norvant ', 'Via Roma, 1', '0521-123', 'Parma', 'pr', '01234567890'), "
                              "(2, 'Bravo', NULL, NULL, NULL, NULL, NULL)"));
    const auto r = [](int spazi, const QString& testo) {
        return QLatin1Char('"') + QString(spazi, QLatin1Char(' ')) + testo + QStringLiteral("\"@");
    };
    // Halves go to the even number: 7 characters leave 16,5 and get 16 blanks, 13 leave 13,5 and
    // get 14. The lone "@" at the end adds an empty line below the header.
    EXPECT_EQ(stampaIntestazioneXONXOFFc(base.dati(), 1, 40),
              (QStringList{r(16, QStringLiteral("NORVANT")), r(14, QStringLiteral("VIA ROMA  1")),
                           r(14, QStringLiteral("TEL. 0521 123")), r(15, QStringLiteral("PARMA (PR)")),
                           r(11, QStringLiteral("P. IVA 01234567890")), QStringLiteral("@")}));
    // NULL columns are not the same as a missing shop: the labels stay, with nothing after them,
    // and an empty address is just 20 blanks. Company 3 has no row at all and gets dashes.
    const QStringList bravo = stampaIntestazioneXONXOFFc(base.dati(), 2, 40);
    EXPECT_EQ(bravo.first(), r(18, QStringLiteral("BRAVO")));
    EXPECT_EQ(bravo[1], r(20, QString()));
    EXPECT_EQ(bravo[2], r(18, QStringLiteral("TEL. ")));
    EXPECT_EQ(bravo[3], r(18, QStringLiteral(" ()")));
    const QString dashes(8, QLatin1Char('-'));
    EXPECT_EQ(stampaIntestazioneXONXOFFc(base.dati(), 3, 40),
              (QStringList{r(16, dashes), r(16, dashes), r(16, dashes), r(16, dashes),
                           r(11, QStringLiteral("P. IVA -----------")), QStringLiteral("@")}));
    // A width narrower than the texts centres nothing and fails nothing.
    EXPECT_EQ(comandiIntestazioneXONXOFFc(std::nullopt, 4).first(), r(0, dashes));
}

TEST_F(StampanteXonXoff, DisplayCustom)
{
    // The cast selects the plain configuration, although the fixture's object is the larger shared
    // state. The display still follows that object, as the width changed further down shows.
    DisplayStampante display(static_cast<const ConfigurazioneCassa&>(configurazione));
    const struct {
        QString testo;
        std::optional<Valuta> importo;
        QByteArray atteso;
    } casi[] = {
        {QStringLiteral("Pane: integrale"), Valuta::daDouble(12.5), "\"PANE  INTEGRALE\"1%\"               12,50\"2%"},
        {QStringLiteral("PANE"), Valuta::daDouble(-3.2), "\"PANE\"1%\"               -3,20\"2%"},
        {QString(), std::nullopt, "\"\"1%\"\"2%"},
    };
    for (const auto& caso : casi) {
        EXPECT_TRUE(display.scriviDisplayXONXOFFc(caso.testo, caso.importo));
        EXPECT_EQ(stampante.leggi(silenzio), caso.atteso) << caso.testo.toStdString();
    }
    // An amount wider than the display is sent whole and without blanks: dropping digits would
    // show a wrong price.
    configurazione.larghezzaDisplay = 3;
    EXPECT_TRUE(display.scriviDisplayXONXOFFc(QStringLiteral("X"), Valuta::daDouble(12.5)));
    EXPECT_EQ(stampante.leggi(silenzio), QByteArray("\"X\"1%\"12,50\"2%"));
}

// The Dravenol printer over a receipt stored in a fresh base.
class StampanteDravenol : public StampanteXonXoff {
protected:
    // Year and number must equal those that riga() gives its rows, or the lookups by document
    // would find nothing.
    StampanteDravenol()
    {
        configurazione.tipoStampante = TipoStampante::xonXoffDravenol;
        configurazione.percorsoDati = base.percorsoDati();
        configurazione.annoLavoro = 2024;
        configurazione.numeroDocumento = 41;
    }

    void registra(const RigaMovimento& r) { TabellaMovimenti().inserisci(base.dati(), r); }

    BaseTemporanea base;
    // Built before the constructor body fills in the base path and the document number, so it
    // works only because it reads the configuration at the time of each call.
    DisplayStampante display{configurazione};
};

TEST_F(StampanteDravenol, RigheInDiretta)
{
    registra(riga(1, 3, QStringLiteral("Pane: integrale"), 3, 1.50, QString(), QStringLiteral("800"), 2));
    registra(riga(2, 3, QStringLiteral("LATTE"), 1, 1.00, QString(), QStringLiteral("801"), 1));
    registra(riga(3, 3, QStringLiteral("YOGURT"), -1, 0.80, QString(), QStringLiteral("802"), 1));
    registra(riga(4, 3, QStringLiteral("MELE"), 1.5, 2.00, QString(), QStringLiteral("803"), 4));
    registra(riga(5, 7, QStringLiteral("SCONTO"), 0, -2.00, QString(), QString(), 4));
    registra(riga(6, 3, QStringLiteral("LATTE"), -1, 1.00, QString(), QStringLiteral("801"), 1));
    registra(riga(7, 4, QStringLiteral("SCONTO 10%"), 0, -0.50, QString(), QString(), 1, QStringLiteral("TP")));

    // "K" alone in one write, the line in a second one.
    const QList<RigaMovimento> righe = TabellaMovimenti().righeDocumento(base.dati(), 2024, 41);
    // The article's department, not its VAT rate, picks the number before R here: 2 for this row.
    // The two strings stay separate because they go out in separate writes.
    EXPECT_EQ(comandiRigaDRAVENOL(righe, 1, false, 24),
              (QStringList{QStringLiteral("K"), QStringLiteral("3*\"PANE  INTEGRALE\"150H2R")}));

    // `cancellata` prints the opposite of the row. A sale becomes a void, a void or a return
    // becomes a sale again, and a discount comes back as a sale of the same amount. Rows 0 and 99
    // do not exist and row 7 discounts the whole receipt, so for them just the "K" goes out and
    // the call still succeeds.
    const struct {
        int numeroRiga;
        bool cancellata;
        QByteArray atteso;
    } casi[] = {
        {1, false, "K3*\"PANE  INTEGRALE\"150H2R"},
        {2, true, "K0M100H1R"},
        {3, false, "K9M080H1R"},
        {4, false, "K1,5*\"MELE\"200H4R"},
        {4, true, "K0M1,5*200H4R"},
        {5, false, "K200H3M\"SCONTO\"@"},
        // What took money off is sold back when it goes: the language cancels no discount.
        {5, true, "K\"SCONTO\"200H4R"},
        {6, false, "K0M100H1R"},
        {6, true, "K\"LATTE\"100H1R"},
        {3, true, "K\"YOGURT\"080H1R"},
        {7, true, "K"},
        {7, false, "K"},
        {0, false, "K"},
        {99, false, "K"},
    };
    for (const auto& caso : casi) {
        EXPECT_TRUE(display.stampaRigaDRAVENOL(caso.numeroRiga, caso.cancellata)) << caso.numeroRiga;
        EXPECT_EQ(stampante.leggi(silenzio), caso.atteso) << caso.numeroRiga;
    }
}

// The printer's running total never dips on the way: while selling an offer's reversal goes before
// the void it follows, and a sale taken back gives its discount back before it is voided.
TEST(Dravenol, RigheNellOrdineDellaLettura)
{
    // The last row has quantity -1 and price -3.00, so its total is +3.00: it gives back a gift
    // check used before.
    const QList<RigaMovimento> righe{
        riga(1, 3, QStringLiteral("PASTA"), 1, 1.25, QString(), QStringLiteral("800")),
        riga(2, 4, QStringLiteral("OFFERTA PASTA"), 0, -0.12, QString(), QStringLiteral("800"), 1,
             QStringLiteral("AP")),
        riga(3, 3, QStringLiteral("PASTA"), -1, 1.25, QString(), QStringLiteral("800")),
        riga(4, 4, QStringLiteral("STORNO OFFERTA PASTA"), 0, 0.12, QString(), QStringLiteral("800"), 1,
             QStringLiteral("AP")),
        riga(5, 5, QStringLiteral("REGALO BUONO REGALO"), -1, -3.00),
    };
    // The gift check given back acts on the total: it goes with the closing part.
    EXPECT_EQ(righeInDirettaDRAVENOL(righe, {3, 4, 5}), (QList<int>{4, 3}));
    // After the sale and its offer the printer stands at 1,13. Voiding 1,25 first would take it to
    // -0,12; giving 0,12 back first brings it to 1,25 and the void then to zero.
    EXPECT_EQ(
        comandiRimozioneDRAVENOL(righe, {1, 2}, 24),
        (QStringList{QStringLiteral("K"), QStringLiteral("\"OFFERTA PASTA\"012H1R"), QStringLiteral("0M125H1R")}));
    EXPECT_TRUE(
        comandiDRAVENOL(scontrino(righe), Valuta()).startsWith(QStringLiteral("\"REGALO BUONO REGALO\"300H1R")));
}

TEST_F(StampanteDravenol, ChiusuraConContanti)
{
    // A sale of 26.00 with 1.00 off leaves the 25.00 that each payment case has to cover.
    const QList<RigaMovimento> vendite{
        riga(1, 3, QStringLiteral("VINO"), 1, 26.00),
        riga(2, 4, QStringLiteral("SCONTO"), 0, -1.00, QString(), QString(), 1, QStringLiteral("TP")),
        riga(3, 13, QStringLiteral("== TOTALE =="), 1, 25.00),
    };
    // The sale itself is absent because it went out earlier; the closing starts with the discount
    // on the subtotal.
    const QString piede =
        QStringLiteral("=100H4M\"OPERATORE: MASTER              \"@\"CASSA NUM. 2\"@\"RIFERIMENTO NUM. 41\"@");
    // `contanti` is the cash handed over, with 0 when none was entered. When given it is sent as
    // the amount, 50 becoming "5000H1T". A lone cash payment otherwise goes out as "1T", with no
    // amount, and settles what is due.
    const struct {
        const char* nome;
        QList<RigaMovimento> pagamenti;
        double contanti;
        QString coda;
    } casi[] = {
        {"tickets then the rest in contanti",
         {riga(4, 14, QStringLiteral("== TICKETS =="), 1, 5.00),
          riga(5, 17, QStringLiteral("== CONTANTI =="), 1, 20.00)},
         0,
         QStringLiteral("500H2T2000H1T")},
        {"no tickets", {riga(4, 17, QStringLiteral("== CONTANTI =="), 1, 25.00)}, 0, QStringLiteral("1T")},
        {"quick contanti key",
         {riga(4, 17, QStringLiteral("== CONTANTI =="), 1, 25.00)},
         50,
         QStringLiteral("5000H1T")},
        {"card and bancomat",
         {riga(4, 15, QStringLiteral("== CARTA CREDITO =="), 1, 10.00),
          riga(5, 16, QStringLiteral("== BANCOMAT =="), 1, 15.00)},
         0,
         // The card with its amount: without one it would pay the whole rest and end the receipt.
         QStringLiteral("1000H3T1T")},
    };
    qsizetype chiusi = 0;
    for (const auto& caso : casi) {
        ScontrinoXonXoff s = scontrino(vendite + caso.pagamenti);
        // The sale reached the printer while selling.
        stampante.haGiaRicevuto("K\"VINO\"2600H1R");
        EXPECT_TRUE(stampaDRAVENOL(configurazione, s, Valuta::daDouble(caso.contanti)).stampato()) << caso.nome;
        EXPECT_EQ(stampante.leggi(silenzio), (piede + caso.coda).toLatin1()) << caso.nome;
        // The simulator keeps its history from case to case, so the list grows by one total of
        // 2500 cents each time. A receipt closed twice or not at all would change its length.
        EXPECT_EQ(stampante.stato().totaliChiusi(), QList<qint64>(++chiusi, 2500)) << caso.nome;
        EXPECT_FALSE(stampante.stato().aperto()) << caso.nome;
        EXPECT_EQ(stampante.rifiuti(), QStringList()) << caso.nome;
    }
}

TEST(StampanteAssente, NienteVienePreso)
{
    BaseTemporanea base;
    // The row exists so that the live print below fails because of the port and not for lack of
    // something to print.
    TabellaMovimenti().inserisci(base.dati(), riga(1, 3, QStringLiteral("PANE"), 1, 1.00));
    StatoCondiviso c;
    c.percorsoDati = base.percorsoDati();
    c.annoLavoro = 2024;
    c.numeroDocumento = 41;
    c.larghezzaScontrino = 40;
    c.larghezzaDisplay = 20;
    const ScontrinoXonXoff s = scontrino({riga(1, 3, QStringLiteral("PANE"), 1, 1.00)});
    DisplayStampante display(c);
    // A new document stays not printed; the rest of one begun earlier stays waiting, all of it.
    const auto documenti = [&](bool iniziato) {
        // The builders get the rate by reference, and a print that failed must leave it as it was.
        QString iva = QStringLiteral("22");
        const QList<EsitoStampa> esiti{stampaCUSTOM(c, s, iva), stampaNonFiscaleXONXOFFc(c, s, QStringLiteral("1")),
                                       stampaDRAVENOL(c, s, Valuta())};
        EXPECT_EQ(iva, QStringLiteral("22"));
        for (const EsitoStampa& esito : esiti) EXPECT_EQ(esito.stato, EsitoStampa::Stato::nonStampato);
        const QStringList resto{QStringLiteral("A"), QStringLiteral("B")};
        const EsitoStampa ripresa =
            inviaDocumentoXonXoff(c, TipoStampante::xonXoffCustom, resto, iniziato);
        // The same two commands are sent both times, so the flag alone decides the outcome: a
        // document already begun may not be reported as never printed, or it would be started
        // again from the top.
        EXPECT_EQ(ripresa.stato, iniziato ? EsitoStampa::Stato::inSospeso : EsitoStampa::Stato::nonStampato);
        EXPECT_EQ(ripresa.resto, resto);
    };
    // Display and live rows have no rest to resume, so a plain false is what tells the caller that
    // nothing went out.
    const auto righe = [&] {
        EXPECT_FALSE(display.scriviDisplayXONXOFFc(QStringLiteral("PANE"), Valuta::daDouble(1)));
        EXPECT_FALSE(display.stampaRigaDRAVENOL(1, false));
    };
    {
        SCOPED_TRACE("unmapped port");
        c.portaStampante = 0;
        documenti(false);
        documenti(true);
        righe();
    }
    {
        SCOPED_TRACE("missing device");
        c.portaStampante = porta;
        // Here the port is mapped, but to a path that nothing creates in the temporary folder, so
        // the failure comes from opening the device rather than from the lookup.
        const VariabileAmbiente com("VESK_COM5", (base.cartella() + QStringLiteral("/nessunaStampante")).toLocal8Bit());
        documenti(false);
        documenti(true);
        righe();
    }
}

}  // namespace
