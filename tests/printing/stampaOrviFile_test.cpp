/*
 * Checks the documents that reach the printer through its driver program, as a text file of
 * commands in Windows-1252 with CR LF line ends. The fixture sets up a till on a temporary base;
 * for a receipt the rows go into the movements table, the print call gets the receipt's own data,
 * and the file it leaves is read back and compared. Two table-driven tests call the command
 * builders directly, with no file or database. The remaining tests keep the handover rule: a
 * document waits in the file until the driver removes it, and nothing is written while the till's
 * journal holds a document on the device.
 */
#include "db/database.h"
#include "platform/codificaWindows.h"
#include "platform/driverDitron.h"
#include "printing/cambioTurno.h"
#include "printing/displayStampante.h"
#include "printing/movimentoOrvi.h"
#include "printing/nonFiscaleOrvi.h"
#include "printing/riemissioneOrvi.h"
#include "printing/scontrinoFileOrvi.h"
#include "printing/stampaFP81.h"
#include "printing/stampaOrviFile.h"
#include "printing/stampaTotaliReparti.h"
#include "printing/totaliOperatori.h"
#include "support/baseTemporanea.h"
#include "support/msgBoxScriptata.h"
#include "support/programmaOrviSimulato.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

// Readable texts in the failure reports.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

// Year and number tie rows to receipt: riga() stamps them on the row and SetUp() on the receipt.
// The print call is handed no rows, so the two sides must agree or the receipt's lines would not
// be found in the table.
constexpr int anno = 2024;
constexpr int numero = 15;

// Builds a row without its line number, which aggiungi() gives. The row total is price by
// quantity, so -1.5 at 3.00 gives -4.50; with quantity 0 it is the price itself, because offer
// rows such as "PRENDI 3 PAGHI 2" carry their amount there and the product would be zero.
RigaMovimento riga(int tipo, const QString& descrizione, double quantita, double prezzo, const QString& tipoSconto = {},
                   const QString& ean = {})
{
    RigaMovimento r;
    r.bannoc = anno;
    r.bnumer = numero;
    r.tiporecord = tipo;
    r.descrizione = descrizione;
    r.quantita = quantita;
    r.prezzo = Valuta::daDouble(prezzo);
    r.totrig = quantita == 0 ? r.prezzo : r.prezzo.perQuantita(quantita);
    r.tiposconto = tipoSconto;
    r.eanrig = ean;
    return r;
}

// Padded to 30 characters, so the footer also shows where the text is cut. "OPERATORE: " takes 11,
// which makes 41: at receipt width 40 the name keeps 24 of its 25 trailing blanks, at width 32
// only 16.
QString operatore() { return QStringLiteral("MARIO").leftJustified(30); }

// A till of printer type "3" on a fresh base folder; the driver's command file in its orvi folder.
class StampaOrviFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        configurazione.percorsoDati = base.percorsoDati();
        // The closing slash matters: the paths below are made by plain concatenation, and without
        // it "orvi" would be glued to the folder's name.
        configurazione.cartellaBase = base.cartella() + QLatin1Char('/');
        configurazione.fileScontrinoOrvi = configurazione.cartellaBase + QStringLiteral("orvi/scontrino.tx");
        ASSERT_TRUE(QDir().mkpath(configurazione.cartellaBase + QStringLiteral("orvi")));
        configurazione.tipoStampante = TipoStampante::orviDriver;
        configurazione.larghezzaScontrino = 40;
        configurazione.larghezzaDisplay = 20;
        configurazione.numeroCassa = 2;

        scontrino.anno = anno;
        scontrino.numeroDocumento = numero;
        scontrino.nomeOperatore = operatore();
        scontrino.larghezzaDescrizione = 24;
    }

    void aggiungi(RigaMovimento r)
    {
        // Numbers start at 1 in each test and follow the order of the calls. That order is part of
        // the case: a negative row becomes a void or a return depending on what was sold before
        // it.
        r.bns = ++righe;
        movimenti.inserisci(base.dati(), r);
    }

    // The file as the driver program reads it.
    QByteArray file() const
    {
        // A missing file reads as empty, just like an empty one. Where absence itself is the
        // point, the tests ask QFile::exists or list the folder instead.
        QFile f(configurazione.fileScontrinoOrvi);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Its lines, each ended by CR LF.
    QStringList righeFile() const
    {
        // The last CR LF is cut off before splitting, otherwise the list would end with an extra
        // empty line. A file that does not end that way gives a single marker line, so the
        // comparison fails and its report says why.
        const QByteArray testo = file();
        if (!testo.endsWith("\r\n")) return {QStringLiteral("<no CR LF at the end>")};
        return daWindows1252(testo.chopped(2)).split(QStringLiteral("\r\n"));
    }

    // Encoded and terminated as the file must be, so the comparison is byte by byte: a wrong
    // encoding, a bare LF or a missing last line end fails it.
    static QByteArray atteso(const QStringList& righe)
    {
        return aWindows1252(righe.join(QStringLiteral("\r\n")) + "\r\n");
    }

    // The order of these two members counts: drive takes its value from base while the fixture is
    // being constructed, so base must be declared first. Being destroyed in reverse order, drive
    // also goes before the folder it points to.
    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    ConfigurazioneCassa configurazione;
    ScontrinoDaStampare scontrino;
    TabellaMovimenti movimenti;
    int righe = 0;
};

// Rows in, commands out, for a receipt that mixes sales, voids, returns, offers, discounts and
// cash. The comparison covers the whole file, so a command too many or out of place fails it as
// surely as a wrong one.
TEST_F(StampaOrviFileTest, ScontrinoFiscaleRigaPerRiga)
{
    const QString latte = QStringLiteral("8000000000011");
    // A slash would end the field, so it becomes a blank, and here the point and the apostrophe do
    // too. The text is then cut to 20 characters, "PANE INTEGRALE L ORI", although the description
    // width is set to 24. The price goes out as 1234.50, with no thousands separator.
    aggiungi(riga(3, QStringLiteral("PANE/INTEGRALE.L'ORIGINALE DEL FORNO"), 2, 1234.5));
    aggiungi(riga(3, QStringLiteral("LATTE"), 1, 1.2, {}, latte));
    aggiungi(riga(3, QStringLiteral("LATTE"), -1, 1.2, {}, latte));
    // The one sold is voided already: the second comes back as a return.
    aggiungi(riga(3, QStringLiteral("LATTE"), -1, 1.2, {}, latte));
    // Two negative lines that the receipt never sold are both returns.
    aggiungi(riga(3, QStringLiteral("UOVA"), -1.5, 3, {}, QStringLiteral("8000000000028")));
    aggiungi(riga(3, QStringLiteral("UOVA"), -1.5, 3, {}, QStringLiteral("8000000000028")));
    aggiungi(riga(3, QStringLiteral("OLIVE"), 1.5, 2));
    // This row and the next share type 2 and a price of zero, and the quantity decides: 1 gives a
    // sale at 0.00, 0 gives a discount line of 0.
    aggiungi(riga(2, QStringLiteral("OMAGGIO"), 1, 0));
    aggiungi(riga(2, QStringLiteral("NULLA"), 0, 0));
    aggiungi(riga(7, QStringLiteral("SCONTO ARTICOLO"), 1, -1.5, QStringLiteral("AV")));
    aggiungi(riga(4, QStringLiteral("PRENDI 3 PAGHI 2"), 0, -1.2, QStringLiteral("AV")));
    // Same row type as the offers around it, so the type cannot decide its place; the discount
    // kind does. "TP" here and "TV" below move the line behind the last offer, though this row is
    // stored before two more of them.
    aggiungi(riga(4, QStringLiteral("SCONTO 10%"), 1, -0.32, QStringLiteral("TP")));
    aggiungi(riga(4, QStringLiteral("STORNO PRENDI 3 PAGHI 2"), 0, 1.2));
    aggiungi(riga(4, QStringLiteral("PRENDI 2 PAGHI 1"), 0, -0.8, QStringLiteral("AP")));
    aggiungi(riga(5, QStringLiteral("SCONTO VALORE"), 1, -1, QStringLiteral("TV")));
    // The total and the change give no command. The payment line carries the cash handed over,
    // 2470, not the 2465.58 due.
    aggiungi(riga(13, QStringLiteral("TOTALE"), 1, 2465.58));
    aggiungi(riga(17, QStringLiteral("CONTANTI"), 1, 2470));
    aggiungi(riga(18, QStringLiteral("RESTO"), 1, 4.42));

    // Printed means here that the file was handed over whole: no driver takes it during this test,
    // which is why it can still be read afterwards.
    EXPECT_TRUE(StampaOrviFile(configurazione).stampaORVI(scontrino).stampato());
    EXPECT_EQ(file(),
              atteso({
                  QStringLiteral("W/"),
                  QStringLiteral("3/S/PANE INTEGRALE L ORI//2/1234.50/1/4"),
                  QStringLiteral("3/S/LATTE//1/1.20/1/4"),
                  QStringLiteral("3/V/LATTE//1/1.20/1/4"),
                  QStringLiteral("3/R/LATTE//1/1.20/1/4"),
                  QStringLiteral("3/R/UOVA//1,5/3.00/1/4"),
                  QStringLiteral("3/R/UOVA//1,5/3.00/1/4"),
                  QStringLiteral("3/S/OLIVE//1.5/2.00/1/4"),
                  QStringLiteral("3/S/OMAGGIO//1/0.00/1/4"),
                  QStringLiteral("4/0/NULLA//4/1/1"),
                  QStringLiteral("4/1.5/SCONTO ARTICOLO//4/1/1"),
                  // Every offer line in its place; the offer's reversal is a sale of its amount.
                  QStringLiteral("4/1.2/PRENDI 3 PAGHI 2//4/1/1"),
                  QStringLiteral("3/S/STORNO PRENDI 3 PAGH//1/1.20/1/4"),
                  QStringLiteral("4/0.8/PRENDI 2 PAGHI 1//4/1/1"),
                  // The discounts on the total after the lines.
                  QStringLiteral("4/0.32/SCONTO 10%//4/1/1"),
                  QStringLiteral("4/1/SCONTO VALORE//4/1/1"),
                  QStringLiteral("j/OPERATORE: MARIO") + QString(24, QLatin1Char(' '))
                      + QStringLiteral("/CASSA NUM. 2/RIFERIMENTO NUM. 15///////0"),
                  QStringLiteral("5/1/2470////"),
                  QStringLiteral("q/2"),
              }));
}

// Payments come out in a fixed order whatever the order of the rows: row type 14 as code 5, 15 as
// 4, 16 as 3, 17 as 1, then "q/2" when cash is among them. These codes belong to the driver's
// file; the tests of the direct control expect ticket as 3 and bancomat as 5, so expectations
// cannot be copied from one to the other.
TEST(ScontrinoFileOrvi, PagamentiETessera)
{
    ScontrinoOrvi base;
    base.numeroDocumento = 7;
    base.numeroCassa = 1;
    base.nomeOperatore = QStringLiteral("ANNA/BIANCHI");
    base.larghezzaScontrino = 40;
    base.larghezzaDescrizione = 24;
    // In the operator's name the slash is dropped, not turned into a blank as in an item's
    // description: "ANNA/BIANCHI" becomes "ANNABIANCHI".
    const QString piede = QStringLiteral("j/OPERATORE: ANNABIANCHI/CASSA NUM. 1/RIFERIMENTO NUM. 7///////0");
    const QString tessera = QStringLiteral("2000000000017");
    const ClienteScontrinoOrvi rossi{QStringLiteral(" ROSSI "), QStringLiteral("MARIA"), 120};

    const struct {
        const char* nome;
        QList<RigaMovimento> righe;
        QString tessera;
        std::optional<ClienteScontrinoOrvi> cliente;
        QStringList attese;  // after "W/" and the footer
    } casi[] = {
        {"contanti 20 e cassetto",
         {riga(17, QStringLiteral("CONTANTI"), 1, 20)},
         {},
         {},
         {QStringLiteral("5/1/20////"), QStringLiteral("q/2")}},
        {"bancomat da solo, niente cassetto",
         {riga(16, QStringLiteral("BANCOMAT"), 1, 12.5)},
         {},
         {},
         {QStringLiteral("5/3/12.5////")}},
        {"ticket 5, carta 4, bancomat 3, contanti 1; il resto no",
         {riga(17, QStringLiteral("CONTANTI"), 1, 10), riga(18, QStringLiteral("RESTO"), 1, 0.5),
          riga(16, QStringLiteral("BANCOMAT"), 1, 3), riga(15, QStringLiteral("CARTA"), 1, 7.25),
          riga(14, QStringLiteral("TICKET"), 1, 5.2), riga(14, QStringLiteral("TICKET"), 1, 9)},
         {},
         {},
         {QStringLiteral("5/5/5.2////"), QStringLiteral("5/4/7.25////"), QStringLiteral("5/3/3////"),
          QStringLiteral("5/1/10////"), QStringLiteral("q/2")}},
        {"tessera senza cliente", {}, tessera, {}, {}},
        {"tessera con cliente",
         {},
         tessera,
         rossi,
         {QStringLiteral("7/1/1/") + QString(40, QLatin1Char('-')), QStringLiteral("7/1/1/ROSSI"),
          QStringLiteral("7/1/1/MARIA"), QStringLiteral("7/1/1/TESSERA: 2000000000017"),
          QStringLiteral("7/1/1/PUNTI AD OGGI: 115"), QStringLiteral("7/1/1/PUNTI SCONTRINO: 10"),
          QStringLiteral("7/1/1/PUNTI UTILIZZATI: 5"), QStringLiteral("7/1/1/SALDO PUNTI: 120")}},
    };
    for (const auto& caso : casi) {
        ScontrinoOrvi s = base;
        s.righe = caso.righe;
        s.tessera = caso.tessera;
        s.cliente = caso.cliente;
        s.stampaNomeCliente = true;
        // Points and the name option are set in all the cases, so those without a customer also
        // show that a card number or points alone print nothing. With the customer, "SALDO PUNTI"
        // is the 120 passed in, while "PUNTI AD OGGI" is worked out, 115.
        s.puntiScontrino = 10;
        s.puntiUtilizzati = 5;
        EXPECT_EQ(comandiScontrinoFileOrvi(s), QStringList({QStringLiteral("W/"), piede}) + caso.attese) << caso.nome;
    }
}

// A text line whose amount ends in column 32.
QString a32(const QString& comandoEtichetta, const QString& importo)
{
    // The 6 is the length of the command prefix, "7/1/1/" or "7/1/2/", which takes no room on
    // paper. For "7/1/1/PANE" and "3,00" the blanks are 38 - 10 - 4 = 24, and the printed text is
    // 4 + 24 + 4 = 32 columns.
    return comandoEtichetta + QString(32 + 6 - comandoEtichetta.size() - importo.size(), QLatin1Char(' ')) + importo;
}

TEST_F(StampaOrviFileTest, NonFiscaleNelFile)
{
    configurazione.larghezzaScontrino = 32;
    // The wine's expected text, "VINO 0.75L D'ABRUZZO", is exactly these 20 characters: point and
    // apostrophe stay, unlike on the fiscal receipt.
    scontrino.larghezzaDescrizione = 20;
    // An UPDATE that matches nothing is no error in SQL, so this relies on the fresh base already
    // having user 1. The blanks around the name must not count when it is centred: 11 characters
    // in 32 columns get 10 blanks before them.
    db::esegui(base.dati(),
               QStringLiteral("UPDATE utenti SET dscutente = ?, indirizzo = ?, \"località\" = ?, pr = ?, piva = ? "
                              "WHERE codutente = 1"),
               {QStringLiteral(" ALIMENTARI1 "), QStringLiteral("VIA ROMA 1"), QStringLiteral("MILANO"),
                QStringLiteral("MI"), QStringLiteral("01234567890")});
    // Two pieces get a line of their own with quantity and unit price before the amount. The 0.75
    // of olives gets none, only its amount, 0.75 x 8 = 6,00. The quantities of the three items add
    // up to 3.75 and the footer prints a whole number, 4.
    aggiungi(riga(3, QStringLiteral("PANE"), 2, 1.5));
    aggiungi(riga(3, QStringLiteral("OLIVE SFUSE"), 0.75, 8));
    // Only "/" leaves a text for the reader.
    aggiungi(riga(3, QStringLiteral("VINO 0.75L D'ABRUZZO/ROSSO"), 1, 1234.5));
    aggiungi(riga(7, QStringLiteral("SCONTO"), 1, -0.5));
    aggiungi(riga(13, QStringLiteral("TOTALE"), 1, 1243));
    aggiungi(riga(17, QStringLiteral("CONTANTI"), 1, 1250));
    aggiungi(riga(18, QStringLiteral("RESTO"), 1, 7));

    EXPECT_TRUE(StampaOrviFile(configurazione).stampaNonFiscaleORVI(scontrino, QStringLiteral("4")).stampato());
    const QString stelle = QStringLiteral("7/1/1/") + QString(32, QLatin1Char('*'));
    EXPECT_EQ(righeFile(),
              (QStringList{
                  QStringLiteral("7/1/2/          ALIMENTARI1"),
                  QStringLiteral("7/1/1/           VIA ROMA 1"),
                  QStringLiteral("7/1/1/          MILANO (MI)"),
                  QStringLiteral("7/1/1/    PARTITA IVA 01234567890"),
                  QStringLiteral("7/1/1/"),
                  stelle,
                  QStringLiteral("7/1/1/Scontrino non fiscale"),
                  QStringLiteral("7/1/1/ai sensi dell'art.1 comma 429"),
                  QStringLiteral("7/1/1/della legge N. 311 del 2004"),
                  stelle,
                  QStringLiteral("7/1/1/-- - - - - - - -- - - - - - - --"),
                  QStringLiteral("7/1/1/") + QString(28, QLatin1Char(' ')) + QStringLiteral("EURO"),
                  QStringLiteral("7/1/1/ 2  X      1,50"),
                  a32(QStringLiteral("7/1/1/PANE"), QStringLiteral("3,00")),
                  a32(QStringLiteral("7/1/1/OLIVE SFUSE"), QStringLiteral("6,00")),
                  a32(QStringLiteral("7/1/1/VINO 0.75L D'ABRUZZO"), QStringLiteral("1.234,50")),
                  a32(QStringLiteral("7/1/1/SCONTO"), QStringLiteral("-0,50")),
                  QStringLiteral("7/1/1/-- - - - - - - -- - - - - - - --"),
                  a32(QStringLiteral("7/1/2/T O T A L E"), QStringLiteral("€ 1.243,00")),
                  a32(QStringLiteral("7/1/1/CONTANTI"), QStringLiteral("1.250,00")),
                  a32(QStringLiteral("7/1/1/RESTO"), QStringLiteral("7,00")),
                  QStringLiteral("7/1/1/NUMERO PEZZI 4"),
                  QStringLiteral("7/1/3/- - - - - - - - "),
                  QStringLiteral("7/1/1/ANNOTAZIONE RICEVUTA"),
                  QStringLiteral("7/1/1/OPERATORE: MARIO") + QString(16, QLatin1Char(' ')),
                  QStringLiteral("7/1/1/CASSA NUM. 2"),
                  QStringLiteral("7/1/1/RIFERIMENTO NUM. 15"),
                  QStringLiteral("7/1/3/- - - - - - - - "),
                  QStringLiteral("m/"),
              }));
    // righeFile() has decoded the text already, so only the raw bytes show the encoding: in UTF-8
    // the euro sign would be E2 82 AC, with no 80 among them.
    EXPECT_TRUE(file().contains('\x80')) << "euro sign in Windows-1252";

    // Without the till's row the header is dashes (the driver took the first document, whole).
    EXPECT_EQ(rifiutiDelFile(configurazione.fileScontrinoOrvi), QStringList());
    db::esegui(base.dati(), QStringLiteral("DELETE FROM utenti WHERE codutente = 1"));
    // This succeeds only because no document is waiting any more; with the first one still in the
    // file, the second would be refused.
    EXPECT_TRUE(StampaOrviFile(configurazione).stampaNonFiscaleORVI(scontrino, QStringLiteral("4")).stampato());
    EXPECT_TRUE(file().startsWith(
        atteso({QStringLiteral("7/1/2/            --------"), QStringLiteral("7/1/1/            --------"),
                QStringLiteral("7/1/1/            --------"), QStringLiteral("7/1/1/    PARTITA IVA -----------")})));
}

// The blanks on the left are half of what the text leaves free, and a half goes to the even
// number: (32 - 11) / 2 = 10.5 gives 10, and for the VAT line (32 - 23) / 2 = 4.5 gives 4. A text
// wider than the line gets none.
TEST(NonFiscaleFileOrvi, IntestazioneCentrata)
{
    const struct {
        int larghezza;
        const char* negozio;
        QString prima;
        QString partitaIva;
    } casi[] = {
        {32, "ALIMENTARI1", QStringLiteral("7/1/2/          ALIMENTARI1"),
         QStringLiteral("7/1/1/    PARTITA IVA 01234567890")},
        // 9.5 blanks go to the even 10.
        {32, "ALIMENTARI123", QStringLiteral("7/1/2/          ALIMENTARI123"),
         QStringLiteral("7/1/1/    PARTITA IVA 01234567890")},
        {33, "ALIMENTARI1", QStringLiteral("7/1/2/           ALIMENTARI1"),
         QStringLiteral("7/1/1/     PARTITA IVA 01234567890")},
        // A name longer than the line is written whole.
        {20, "SUPERMERCATO DEL CENTRO", QStringLiteral("7/1/2/SUPERMERCATO DEL CENTRO"),
         QStringLiteral("7/1/1/PARTITA IVA 01234567890")},
    };
    for (const auto& caso : casi) {
        NonFiscaleOrvi d;
        d.negozio = IntestazioneNegozio{QLatin1String(caso.negozio), QString(), QString(), QString(),
                                        QStringLiteral("01234567890")};
        d.larghezzaScontrino = caso.larghezza;
        d.fileComandi = true;
        const QStringList comandi = comandiNonFiscaleOrvi(d);
        EXPECT_EQ(comandi[0], caso.prima) << caso.larghezza << ' ' << caso.negozio;
        // The VAT number stays fourth even though the address fields are empty here: their lines
        // are written blank, not left out.
        EXPECT_EQ(comandi[3], caso.partitaIva) << caso.larghezza << ' ' << caso.negozio;
    }
}

// Walks the one file through its states, so the order of the steps matters. A display text may be
// replaced by another display text or by a document; a document is replaced by nothing until the
// driver has removed the file.
TEST_F(StampaOrviFileTest, NienteSostituisceUnDocumentoInAttesa)
{
    DisplayStampante display(configurazione);
    pulisciDisplay(display, TipoStampante::orviDriver);
    EXPECT_EQ(file(), QByteArray("7/0/1/\r\n7/0/0/\r\n"));

    // A display replaces a display.
    EXPECT_TRUE(mostraRigaSuDisplay(display, TipoStampante::orviDriver,
                                    {QStringLiteral("LATTE/INTERO"), Valuta::daCentesimi(120), 1}));
    EXPECT_EQ(file(),
              atteso({QStringLiteral("7/0/1/LATTE INTERO"),
                      QStringLiteral("7/0/0/") + QString(16, QLatin1Char(' ')) + QStringLiteral("1,20")}));

    aggiungi(riga(3, QStringLiteral("LATTE"), 1, 1.2));
    aggiungi(riga(17, QStringLiteral("CONTANTI"), 1, 1.2));
    // The display text written above is still in the file, and the receipt may take its place.
    const EsitoStampa consegnata = StampaOrviFile(configurazione).stampaORVI(scontrino);
    ASSERT_TRUE(consegnata.stampato());
    const QByteArray ricevuta = file();
    ASSERT_TRUE(ricevuta.startsWith("W/\r\n"));

    // The total shown at payment would overwrite the receipt the driver has not taken yet.
    EXPECT_FALSE(display.scriviDisplayORVI(QStringLiteral("T O T A L E"), Valuta::daCentesimi(120)));
    pulisciDisplay(display, TipoStampante::orviDriver);
    EXPECT_EQ(file(), ricevuta);

    // Nor does the next document: the receipt waiting would never print. Nothing of it is written,
    // and the receipt handed over is not written again.
    StampaOrviFile stampa(configurazione);
    // Refused as not printed, not as suspended: no command went out, so there is nothing to resume
    // and the receipt can be printed whole later.
    EXPECT_EQ(stampa.stampaORVI(scontrino).stato, EsitoStampa::Stato::nonStampato);
    EXPECT_EQ(stampa.stampaNonFiscaleORVI(scontrino, QStringLiteral("1")).stato, EsitoStampa::Stato::nonStampato);
    EXPECT_EQ(file(), ricevuta);
    // A refused write must leave no second file beside the waiting one either.
    EXPECT_EQ(QDir(configurazione.cartellaBase + QStringLiteral("orvi")).entryList(QDir::Files),
              QStringList{QStringLiteral("scontrino.tx")});

    // The driver took it.
    ASSERT_TRUE(QFile::remove(configurazione.fileScontrinoOrvi));
    EXPECT_TRUE(display.scriviDisplayORVI(QStringLiteral("T O T A L E"), Valuta::daCentesimi(120)));
    EXPECT_TRUE(file().startsWith("7/0/1/T O T A L E\r\n"));
}

TEST_F(StampaOrviFileTest, CartellaNonScrivibileNessunFileAMeta)
{
    // A plain file where the orvi folder should be: nothing can be written beneath it.
    ASSERT_TRUE(QDir(configurazione.cartellaBase + QStringLiteral("orvi")).removeRecursively());
    QFile ostacolo(configurazione.cartellaBase + QStringLiteral("orvi"));
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    ostacolo.close();
    aggiungi(riga(3, QStringLiteral("LATTE"), 1, 1.2));
    aggiungi(riga(17, QStringLiteral("CONTANTI"), 1, 1.2));

    StampaOrviFile stampa(configurazione);
    EXPECT_EQ(stampa.stampaORVI(scontrino).stato, EsitoStampa::Stato::nonStampato);
    EXPECT_EQ(stampa.stampaNonFiscaleORVI(scontrino, QStringLiteral("1")).stato, EsitoStampa::Stato::nonStampato);
    DisplayStampante display(configurazione);
    EXPECT_FALSE(display.scriviDisplayORVI(QStringLiteral("LATTE"), Valuta::daCentesimi(120)));

    QStringList scritti;
    // Searches the whole temporary drive, not just the target folder, for names that begin like
    // the command file, so a partial copy under a longer name or in another place is found too.
    // The obstacle file is called "orvi" and does not match.
    for (QDirIterator it(base.unita(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString nome = QFileInfo(it.next()).fileName();
        if (nome.startsWith(QStringLiteral("scontrino"))) scritti << nome;
    }
    EXPECT_TRUE(scritti.isEmpty()) << scritti.join(u' ').toStdString();
}

// Every document of printer type "3" passes the till's door: while the device holds another document
// (a receipt, a service document), the driver's file is not written and the operator is told why; the
// held document stays as it was. With nothing held, each is handed over whole and leaves no row.
TEST_F(StampaOrviFileTest, NienteNelFileMentreIlDispositivoTieneUnDocumento)
{
    aggiungi(riga(3, QStringLiteral("LATTE"), 1, 1.2));
    aggiungi(riga(17, QStringLiteral("CONTANTI"), 1, 1.2));
    StatoCondiviso cassa;
    // Copies only the configuration part of the shared state. It is a copy, so a later change to
    // configurazione would not reach the reissue, which prints from cassa.
    static_cast<ConfigurazioneCassa&>(cassa) = configurazione;
    DriverDitronSeriale ditron;
    // The reissue carries its own rows and does not get them from the table, unlike the first two
    // writers below.
    ScontrinoRistampa ristampa;
    ristampa.righe << riga(3, QStringLiteral("LATTE"), 1, 1.2) << riga(17, QStringLiteral("CONTANTI"), 1, 1.2);
    const struct {
        const char* nome;
        std::function<bool()> stampa;
    } scrittori[] = {
        {"scontrino", [&] { return StampaOrviFile(configurazione).stampaORVI(scontrino).stampato(); }},
        {"non fiscale",
         [&] { return StampaOrviFile(configurazione).stampaNonFiscaleORVI(scontrino, QStringLiteral("1")).stampato(); }},
        {"movimento", [&] { return stampaMovimentoORVI(configurazione, DocumentoMovimento{}).stampato(); }},
        {"cambio turno", [&] { return stampaCambioTurnoORVI(configurazione, CambioTurno{}); }},
        {"totali reparti", [&] { return stampaRepartiORVI(configurazione, {TotaleReparto{}}); }},
        {"totali operatori",
         [&] {
             return stampaTotaliOperatori(base.dati(), configurazione, ditron, {TotaliOperatore{}}, nullptr)
                 == EsitoStampaOperatori::stampato;
         }},
        {"riemissione", [&] { return ristampa2ORVI(cassa, ristampa); }},
    };

    StampaInSospeso scontrinoTenuto;
    scontrinoTenuto.anno = anno;
    // A different number from the fixture's 15, so the held receipt is another document and not
    // the one about to be printed.
    scontrinoTenuto.numero = 99;
    scontrinoTenuto.statoRiga = QStringLiteral("F");
    scontrinoTenuto.comandi = QStringList{QStringLiteral("5/1/12.50////")};
    scontrinoTenuto.intero = scontrinoTenuto.comandi;
    // Starts as a copy, so it holds the same commands; what tells it apart is the document kind,
    // the current year, number 0 and no row state.
    StampaInSospeso servizioTenuto = scontrinoTenuto;
    servizioTenuto.documento = documentoInSospeso::servizio;
    servizioTenuto.anno = QDate::currentDate().year();
    servizioTenuto.numero = 0;
    servizioTenuto.statoRiga.clear();

    for (const auto& scrittore : scrittori) {
        for (const StampaInSospeso& tenuto : {scontrinoTenuto, servizioTenuto}) {
            SCOPED_TRACE(std::string(scrittore.nome) + " / held " + tenuto.documento.toStdString());
            salvaStampaInSospeso(base.dati(), tenuto);
            // A new box recorder for each attempt, in place before the writer runs, so the count
            // below covers this attempt alone.
            MsgBoxScriptata msgBox;
            EXPECT_FALSE(scrittore.stampa());
            EXPECT_FALSE(QFile::exists(configurazione.fileScontrinoOrvi));
            EXPECT_EQ(msgBox.testi().count(messaggioStampanteOccupata()), 1) << msgBox.testi().join('\n').toStdString();
            const std::optional<StampaInSospeso> dopo = documentoSulDispositivo(base.dati());
            ASSERT_TRUE(dopo);
            EXPECT_TRUE(dopo->stessoDocumento(tenuto));
            // Equal commands and stop point show that the refused writer did not touch the
            // journal's row, not merely that a row is still there.
            EXPECT_EQ(dopo->comandi, tenuto.comandi);
            EXPECT_EQ(dopo->fermo, tenuto.fermo);
            // The journal must be empty again before the next held document is saved, and before
            // the closing check that runs with nothing held.
            diarioStampe::togli(base.dati(), *dopo);
        }
        SCOPED_TRACE(std::string(scrittore.nome) + " / nothing held");
        MsgBoxScriptata msgBox;
        EXPECT_TRUE(scrittore.stampa()) << msgBox.testi().join('\n').toStdString();
        EXPECT_TRUE(QFile::exists(configurazione.fileScontrinoOrvi));
        EXPECT_FALSE(documentoSulDispositivo(base.dati()));
        // Stands in for the driver taking the file. Left there, it would make the next writer's
        // check that no file exists fail, and its own print would be refused.
        QFile::remove(configurazione.fileScontrinoOrvi);
    }
}

// The call gets no configuration and no document, and still has to report success.
TEST(StampaFP81, NonStampaENonFermaLaChiusura) { EXPECT_TRUE(stampaFP81()); }

}  // namespace
