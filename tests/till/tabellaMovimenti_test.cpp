/*
 * Checks the reads and writes of receipt lines in the `movimenti` table. A receipt is known by
 * year and number, and its lines by `bns`; the tests add lines of other receipts, years and tills
 * to show that they stay out of the results. Lines are written through `inserisci` and read back
 * through the methods of TabellaMovimenti or with plain SQL where the stored column itself
 * matters. The flags `bflag1`, `bflag2` and `bflag3` carry the state of a receipt, and the last
 * test follows them through suspension, resumption and closing.
 */
#include "till/tabellaMovimenti.h"

#include "db/database.h"
#include "support/baseTemporanea.h"
#include "till/valoriNominati.h"

#include <gtest/gtest.h>

namespace {

constexpr int anno = 2024;
constexpr int numero = 7;

// A line of the common test receipt with just the fields that the tests rely on. The rest keep the
// defaults of RigaMovimento, and a test changes what it needs before writing.
RigaMovimento riga(int bns, int tiporecord = tipoRecord::articolo, const QString& eanrig = QStringLiteral("A"))
{
    RigaMovimento r;
    r.bannoc = anno;
    r.bnumer = numero;
    r.bns = bns;
    r.codutente = 1;
    r.tiporecord = tiporecord;
    r.eanrig = eanrig;
    r.momento = QDateTime(QDate(2024, 5, 10), QTime(9, 15, 30));
    return r;
}

class TabellaMovimentiTest : public ::testing::Test {
protected:
    void inserisci(const RigaMovimento& r) { movimenti.inserisci(base.dati(), r); }

    // The open line (`bflag3` "P") of a till's receipt, with its suspension mark.
    void inserisciAperta(int bnumer, int bns, double progressivo, const QString& bflag2 = {}, int codutente = 1,
                         int bannoc = anno, const QString& bflag3 = QStringLiteral("P"))
    {
        RigaMovimento r = riga(bns);
        r.bannoc = bannoc;
        r.bnumer = bnumer;
        r.codutente = codutente;
        r.progressivo = progressivo;
        r.bflag3 = bflag3;
        inserisci(r);
        // `inserisci` leaves `bflag2` NULL, so the mark is set afterwards on this one line, found
        // by year, receipt and line number.
        if (!bflag2.isEmpty())
            db::esegui(base.dati(),
                       QStringLiteral("UPDATE movimenti SET bflag2 = ? WHERE bannoc = ? AND bnumer = ? AND bns = ?"),
                       {bflag2, bannoc, bnumer, bns});
    }

    BaseTemporanea base;
    TabellaMovimenti movimenti;
};

TEST_F(TabellaMovimentiTest, inserisceOgniColonnaDellaRiga)
{
    // The values differ from the defaults and mostly from one another, so that two columns written
    // in the wrong order show up.
    RigaMovimento r = riga(3);
    r.progressivo = 42;
    r.numcassa = 2;
    r.codutente = 5;
    r.tipart = 5;
    r.escludopunti = 1;
    r.prezzo = Valuta::daDouble(12.34);
    r.quantita = 0.25;
    r.totrig = Valuta::daDouble(3.09);
    r.sconto = 10;
    r.descrizione = QStringLiteral("PROSCIUTTO");
    r.desoff = QStringLiteral("OFFERTA");
    r.codofferta = 8;
    r.codrep = 4;
    r.aggiornogiacenza = QStringLiteral("S");
    r.iva = QStringLiteral("10");
    r.valorenom = Valuta::daDouble(5);
    r.tiposconto = QStringLiteral("ST");
    r.eanrig = QStringLiteral("2123456003090");
    r.operatore = 9;
    r.tessera = QStringLiteral("0000123");
    inserisci(r);

    // One moment feeds two columns: `bdator` keeps the day with the time at midnight, and `bora`
    // keeps day and time.
    const std::pair<const char*, QVariant> attesi[] = {
        {"bns", 3},
        {"bannoc", anno},
        {"bnumer", numero},
        {"progressivo", 42},
        {"bdator", QStringLiteral("2024-05-10 00:00:00")},
        {"bora", QStringLiteral("2024-05-10 09:15:30")},
        {"numcassa", 2},
        {"codutente", 5},
        {"tiporecord", tipoRecord::articolo},
        {"tipart", 5},
        {"escludopunti", 1},
        {"prezzo", 12.34},
        {"quantita", 0.25},
        {"totrig", 3.09},
        {"sconto", 10.0},
        {"descrizione", QStringLiteral("PROSCIUTTO")},
        {"desoff", QStringLiteral("OFFERTA")},
        {"codofferta", 8},
        {"codrep", 4},
        {"aggiornogiacenza", QStringLiteral("S")},
        {"iva", QStringLiteral("10")},
        {"valorenom", 5.0},
        {"tiposconto", QStringLiteral("ST")},
        {"eanrig", QStringLiteral("2123456003090")},
        {"operatore", 9},
        {"tessera", QStringLiteral("0000123")},
        {"bflag3", QStringLiteral("P")},
        // Marks set only when the receipt is suspended, closed or booked.
        {"bflag1", QVariant()},
        {"bflag2", QVariant()},
    };
    for (const auto& [colonna, atteso] : attesi) {
        // A column name cannot be bound as a value, so it is put into the statement text; the
        // names come from the list above.
        QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT %1 FROM movimenti").arg(QLatin1String(colonna)));
        ASSERT_TRUE(q.next());
        const QVariant letto = q.value(0);
        // Checked apart from the value, because NULL and an empty text give the same string below.
        EXPECT_EQ(letto.isNull(), atteso.isNull()) << colonna;
        // Amounts stored as floating point are compared with a small tolerance. The other values
        // are compared as text, so the type that SQLite returns does not matter.
        if (atteso.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(letto.toDouble(), atteso.toDouble()) << colonna;
        else
            EXPECT_EQ(letto.toString(), atteso.toString()) << colonna;
    }
}

TEST_F(TabellaMovimentiTest, tesseraVuotaLasciaLaColonnaNull)
{
    inserisci(riga(1));
    QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT tessera FROM movimenti"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
}

TEST_F(TabellaMovimentiTest, ultimaRigaEControlloDelTipo)
{
    // A receipt without lines gives 0, so the next line number is 1 without a special case.
    EXPECT_EQ(movimenti.ultimaRiga(base.dati(), anno, numero), 0);
    EXPECT_FALSE(movimenti.haTipoRecord(base.dati(), anno, numero, tipoRecord::articolo));

    inserisci(riga(2, tipoRecord::articolo));
    inserisci(riga(1, tipoRecord::totale));
    RigaMovimento altroScontrino = riga(9, tipoRecord::reparto);
    altroScontrino.bnumer = numero + 1;
    inserisci(altroScontrino);
    RigaMovimento altroAnno = riga(8, tipoRecord::reparto);
    altroAnno.bannoc = anno - 1;
    inserisci(altroAnno);

    EXPECT_EQ(movimenti.ultimaRiga(base.dati(), anno, numero), 2);
    EXPECT_EQ(movimenti.ultimaRiga(base.dati(), anno, numero + 1), 9);
    EXPECT_EQ(movimenti.ultimaRiga(base.dati(), anno - 1, numero), 8);
    EXPECT_TRUE(movimenti.haTipoRecord(base.dati(), anno, numero, tipoRecord::articolo));
    EXPECT_TRUE(movimenti.haTipoRecord(base.dati(), anno, numero, tipoRecord::totale));
    // Lines of this kind exist, but in another receipt and in another year, so both must be part
    // of the condition.
    EXPECT_FALSE(movimenti.haTipoRecord(base.dati(), anno, numero, tipoRecord::reparto));
    EXPECT_TRUE(movimenti.haTipoRecord(base.dati(), anno, numero + 1, tipoRecord::reparto));
}

// Lines of several kinds and codes in one receipt and one line of another receipt.
class RigheDelloScontrino : public TabellaMovimentiTest {
protected:
    void SetUp() override
    {
        // After the line number come kind, code, price, quantity, department and, where given, the
        // offer.
        aggiungi(1, tipoRecord::articolo, QStringLiteral("A"), 1.50, 2, 1);
        aggiungi(2, tipoRecord::articolo, QStringLiteral("B"), 2.00, 1, 1, 8);
        // Written out of line order: every reader gives them back in line order.
        aggiungi(4, tipoRecord::reparto, QStringLiteral("R"), 4.10, 1, 2);
        aggiungi(3, tipoRecord::scontoArticolo, QStringLiteral("A"), -0.30, 1, 1);
        aggiungi(5, tipoRecord::articolo, QStringLiteral("A"), 1.40, 0.5, 1);
        aggiungi(6, tipoRecord::totale, QString(), 9.00, 1, 0);
        RigaMovimento altro = riga(1, tipoRecord::articolo, QStringLiteral("A"));
        altro.bnumer = numero + 1;
        altro.codrep = 1;
        altro.prezzo = altro.totrig = Valuta::daDouble(99);
        inserisci(altro);
    }

    void aggiungi(int bns, int tiporecord, const QString& eanrig, double prezzo, double quantita, int codrep,
                  int codofferta = 0)
    {
        RigaMovimento r = riga(bns, tiporecord, eanrig);
        r.prezzo = Valuta::daDouble(prezzo);
        r.quantita = quantita;
        r.totrig = Valuta::daDouble(prezzo * quantita);
        r.codrep = codrep;
        r.codofferta = codofferta;
        inserisci(r);
    }
};

TEST_F(RigheDelloScontrino, righeDiUnTipoEUnCodice)
{
    const QList<RigaVenduta> vendute =
        movimenti.righeVendute(base.dati(), anno, numero, tipoRecord::articolo, QStringLiteral("A"));
    ASSERT_EQ(vendute.size(), 2);
    EXPECT_EQ(vendute[0].prezzo, Valuta::daDouble(1.50));
    EXPECT_EQ(vendute[0].quantita, 2);
    EXPECT_EQ(vendute[1].prezzo, Valuta::daDouble(1.40));
    EXPECT_EQ(vendute[1].quantita, 0.5);
    EXPECT_TRUE(movimenti.righeVendute(base.dati(), anno, numero, tipoRecord::articolo, QStringLiteral("C")).isEmpty());
    EXPECT_EQ(movimenti.righeVendute(base.dati(), anno, numero, tipoRecord::scontoArticolo, QStringLiteral("A")).size(),
              1);
}

TEST_F(RigheDelloScontrino, quantitaDiUnaRigaSoloSeTipoECodiceCorrispondono)
{
    // An empty `attesa` means that the line must not be found, which differs from a quantity of
    // zero.
    struct Caso {
        int bns;
        int tiporecord;
        const char* eanrig;
        std::optional<double> attesa;
    };
    const Caso casi[] = {
        {5, tipoRecord::articolo, "A", 0.5},          {2, tipoRecord::articolo, "B", 1},
        {2, tipoRecord::articolo, "A", std::nullopt},  // another code
        {3, tipoRecord::articolo, "A", std::nullopt},  // another kind
        {9, tipoRecord::articolo, "A", std::nullopt},  // no such line
    };
    for (const Caso& c : casi)
        EXPECT_EQ(movimenti.quantitaRiga(base.dati(), anno, numero, c.bns, c.tiporecord, QString::fromUtf8(c.eanrig)),
                  c.attesa)
            << c.bns << ' ' << c.eanrig;
}

TEST_F(RigheDelloScontrino, totaleDiUnRepartoContaOgniTipoDiRiga)
{
    // 3,00 + 2,00 - 0,30 + 0,70 of this receipt only.
    EXPECT_EQ(movimenti.totaleReparto(base.dati(), anno, numero, 1), Valuta::daDouble(5.40));
    EXPECT_EQ(movimenti.totaleReparto(base.dati(), anno, numero, 2), Valuta::daDouble(4.10));
    // A department without lines gives a total of zero, not an error.
    EXPECT_EQ(movimenti.totaleReparto(base.dati(), anno, numero, 3), Valuta());
}

TEST_F(RigheDelloScontrino, totaliDelleRigheDiArticoliEReparti)
{
    const QList<TotaleRiga> totali = movimenti.totaliVendita(base.dati(), anno, numero);
    ASSERT_EQ(totali.size(), 4);
    const int bns[] = {1, 2, 4, 5};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(totali[i].bns, bns[i]);
    EXPECT_EQ(totali[0].totrig, Valuta::daDouble(3));
    EXPECT_EQ(totali[1].codofferta, 8);
    EXPECT_EQ(totali[3].totrig, Valuta::daDouble(0.70));
}

TEST_F(RigheDelloScontrino, righeDelloScontrinoInOrdineDiRiga)
{
    RigaMovimento tessera = riga(7, tipoRecord::puntiCalcolati);
    tessera.tessera = QStringLiteral("0000123");
    inserisci(tessera);

    const QList<RigaRicaricata> righe = movimenti.righeScontrino(base.dati(), anno, numero);
    ASSERT_EQ(righe.size(), 7);
    const int tipi[] = {tipoRecord::articolo, tipoRecord::articolo, tipoRecord::scontoArticolo, tipoRecord::reparto,
                        tipoRecord::articolo, tipoRecord::totale,   tipoRecord::puntiCalcolati};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(righe[i].tiporecord, tipi[i]) << i;
    EXPECT_EQ(righe[2].totrig, Valuta::daDouble(-0.30));
    EXPECT_EQ(righe[4].quantita, 0.5);
    EXPECT_EQ(righe[1].codofferta, 8);
    // A NULL card is read back as an empty text.
    EXPECT_TRUE(righe[0].tessera.isEmpty());
    EXPECT_EQ(righe[6].tessera, QStringLiteral("0000123"));
    EXPECT_TRUE(movimenti.righeScontrino(base.dati(), anno, numero + 2).isEmpty());
}

TEST_F(RigheDelloScontrino, rigaDiScontoEAggiornamentoDellImporto)
{
    EXPECT_FALSE(movimenti.rigaSconto(base.dati(), anno, numero, tipoRecord::scontoTotalePerc, QStringLiteral("ST")));
    RigaMovimento sconto = riga(8, tipoRecord::scontoTotalePerc, QString());
    sconto.tiposconto = QStringLiteral("ST");
    sconto.totrig = Valuta::daDouble(-1);
    sconto.codofferta = 3;
    inserisci(sconto);
    // A second line with the same kind and discount type. It shows which of two matches is
    // returned, and later that an update stays on one line.
    RigaMovimento seconda = sconto;
    seconda.bns = 9;
    inserisci(seconda);
    // The kind matches but the discount type does not, so nothing is found.
    EXPECT_FALSE(movimenti.rigaSconto(base.dati(), anno, numero, tipoRecord::scontoTotalePerc, QStringLiteral("SV")));

    const std::optional<TotaleRiga> trovata =
        movimenti.rigaSconto(base.dati(), anno, numero, tipoRecord::scontoTotalePerc, QStringLiteral("ST"));
    ASSERT_TRUE(trovata);
    EXPECT_EQ(trovata->bns, 8);  // the first one
    EXPECT_EQ(trovata->totrig, Valuta::daDouble(-1));
    EXPECT_EQ(trovata->codofferta, 3);

    // Price and amount are both replaced, as the two checks after the query show.
    movimenti.aggiornaImporto(base.dati(), anno, numero, 8, Valuta::daDouble(-0.87));
    QSqlQuery q = db::esegui(base.dati(),
                             QStringLiteral("SELECT bns, prezzo, totrig FROM movimenti WHERE bannoc = ? AND bnumer = ? "
                                            "AND bns IN (8, 9) ORDER BY bns"),
                             {anno, numero});
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), -0.87);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), -0.87);
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), -1);  // the other line keeps its amount
}

TEST_F(TabellaMovimentiTest, ultimaRigaApertaDellaCassa)
{
    EXPECT_FALSE(movimenti.ultimaRigaAperta(base.dati(), anno, 1));

    // Only receipts 14 and 12 qualify for till 1 in this year. The three lines at the end have
    // higher numbers, so one of them would win if its condition were dropped.
    inserisciAperta(14, 1, 20);
    inserisciAperta(14, 2, 21, QStringLiteral(" S "));  // the last line tells the receipt's state
    inserisciAperta(12, 1, 19);
    inserisciAperta(30, 1, 30, {}, 1, anno, QStringLiteral("S"));  // a closed line
    inserisciAperta(40, 1, 40, {}, 2);                             // another till
    inserisciAperta(50, 1, 50, {}, 1, anno + 1);                   // another year

    const std::optional<RigaAperta> prima = movimenti.ultimaRigaAperta(base.dati(), anno, 1);
    ASSERT_TRUE(prima);
    EXPECT_EQ(prima->bnumer, 14);
    EXPECT_EQ(prima->progressivo, 21);
    EXPECT_TRUE(prima->sospesa);

    // The last argument is a receipt to leave out: without 14 the search falls back to 12, whose
    // line carries no suspension mark.
    const std::optional<RigaAperta> seconda = movimenti.ultimaRigaAperta(base.dati(), anno, 1, 14);
    ASSERT_TRUE(seconda);
    EXPECT_EQ(seconda->bnumer, 12);
    EXPECT_EQ(seconda->progressivo, 19);
    EXPECT_FALSE(seconda->sospesa);

    // Leaving out a receipt that is not the last changes nothing.
    EXPECT_EQ(movimenti.ultimaRigaAperta(base.dati(), anno, 1, 12)->bnumer, 14);
    EXPECT_EQ(movimenti.ultimaRigaAperta(base.dati(), anno, 2)->bnumer, 40);
}

TEST_F(TabellaMovimentiTest, righeDellaGrigliaConIValoriComeSonoScritti)
{
    // The names and their order are part of the result. "desoff" occurs twice, so indexOf gives
    // the first of the two and lastIndexOf the second.
    const QStringList colonne{QStringLiteral("fissa"),      QStringLiteral("Codice"),     QStringLiteral("Descrizione"),
                              QStringLiteral("Qtà"),        QStringLiteral("Prezzo"),     QStringLiteral("desoff"),
                              QStringLiteral("Sconto"),     QStringLiteral("bannoc"),     QStringLiteral("bnumer"),
                              QStringLiteral("bns"),        QStringLiteral("bdator"),     QStringLiteral("bora"),
                              QStringLiteral("bflag1"),     QStringLiteral("operatore"),  QStringLiteral("Totale"),
                              QStringLiteral("codutente"),  QStringLiteral("tiporecord"), QStringLiteral("bflag3"),
                              QStringLiteral("codofferta"), QStringLiteral("desoff"),     QStringLiteral("codrep"),
                              QStringLiteral("tessera")};
    // The column names are returned even without lines, so an empty grid can still show its
    // headings.
    const RigheGriglia vuota = movimenti.righeGriglia(base.dati(), anno, numero);
    EXPECT_EQ(vuota.colonne, colonne);
    EXPECT_TRUE(vuota.righe.isEmpty());

    for (int bns = 1; bns <= 4; ++bns) inserisci(riga(bns));
    const RigheGriglia tutte = movimenti.righeGriglia(base.dati(), anno, numero);
    ASSERT_EQ(tutte.righe.size(), 4);
    const QVariantList& prima = tutte.righe[0];
    ASSERT_EQ(prima.size(), colonne.size());
    EXPECT_EQ(prima[colonne.indexOf(QStringLiteral("bns"))].toInt(), 1);
    // NULL must stay NULL in the grid and not turn into an empty text or 0.
    EXPECT_TRUE(prima[colonne.indexOf(QStringLiteral("bflag1"))].isNull());
    EXPECT_TRUE(prima[colonne.lastIndexOf(QStringLiteral("tessera"))].isNull());

    const RigheGriglia dallaTerza = movimenti.righeGriglia(base.dati(), anno, numero, 3);
    ASSERT_EQ(dallaTerza.righe.size(), 2);
    EXPECT_EQ(dallaTerza.righe[0][colonne.indexOf(QStringLiteral("bns"))].toInt(), 3);
    EXPECT_EQ(dallaTerza.colonne, colonne);
}

// The statements are prepared once but follow the database they are run on.
TEST_F(TabellaMovimentiTest, stessaTabellaSuDueBasi)
{
    BaseTemporanea altra;
    inserisci(riga(1));
    inserisci(riga(2));
    // The same TabellaMovimenti writes to a second database, which holds one line while the first
    // holds two.
    movimenti.inserisci(altra.dati(), riga(1));
    EXPECT_EQ(movimenti.ultimaRiga(base.dati(), anno, numero), 2);
    EXPECT_EQ(movimenti.ultimaRiga(altra.dati(), anno, numero), 1);
    // Going back to the first database matters as much as the change to the second: a statement
    // left bound to the other one would answer 1 here.
    EXPECT_EQ(movimenti.ultimaRiga(base.dati(), anno, numero), 2);
}

TEST_F(TabellaMovimentiTest, senzaTabellaSegnalaLErrore)
{
    db::esegui(base.dati(), QStringLiteral("DROP TABLE movimenti"));
    EXPECT_THROW(movimenti.ultimaRiga(base.dati(), anno, numero), db::ErroreDatabase);
    EXPECT_THROW(movimenti.inserisci(base.dati(), riga(1)), db::ErroreDatabase);
    EXPECT_THROW(movimenti.righeGriglia(base.dati(), anno, numero), db::ErroreDatabase);
}

}  // namespace

namespace {

// The lines of a receipt removed, renumbered, suspended, resumed and closed, and the last receipt
// a recall may show.
TEST_F(TabellaMovimentiTest, rimozioneRinumerazioneESegniDelloScontrino)
{
    const QSqlDatabase dati = base.dati();
    // Four open lines in the receipt under test and one in the next, whose line must survive the
    // removal and renumbering.
    for (const int bns : {1, 2, 3, 4}) inserisciAperta(numero, bns, 40);
    inserisciAperta(numero + 1, 1, 41);
    movimenti.elimina(dati, anno, numero, 2);
    EXPECT_FALSE(movimenti.riga(dati, anno, numero, 4) == std::nullopt);
    EXPECT_EQ(movimenti.rinumera(dati, anno, numero), 3);
    EXPECT_EQ(movimenti.riga(dati, anno, numero, 4), std::nullopt);
    EXPECT_EQ(movimenti.ultimaRiga(dati, anno, numero), 3);
    // The next receipt keeps its own line number.
    EXPECT_EQ(movimenti.ultimaRiga(dati, anno, numero + 1), 1);

    EXPECT_EQ(movimenti.rigaSospesa(dati, anno), std::nullopt);
    movimenti.sospendi(dati, anno, numero);
    const std::optional<RigaSospesa> sospesa = movimenti.rigaSospesa(dati, anno);
    ASSERT_TRUE(sospesa);
    EXPECT_EQ(sospesa->bnumer, numero);
    EXPECT_EQ(sospesa->progressivo, 40);
    // The suspended receipt is passed over, so the next one is the last that can be recalled.
    EXPECT_EQ(movimenti.ultimoScontrino(dati, anno), numero + 1);
    // The text "A" ends up in `bflag1`, while `bflag3` goes from "P" to "S", as the query at the
    // end confirms.
    movimenti.chiudiRighe(dati, anno, numero + 1, QStringLiteral("A"), QDate(anno, 5, 10));
    EXPECT_EQ(movimenti.ultimoScontrino(dati, anno), std::nullopt);  // one suspended, one cancelled
    movimenti.riprendiSospese(dati, anno, numero);
    EXPECT_EQ(movimenti.rigaSospesa(dati, anno), std::nullopt);
    // Once resumed, the receipt can be recalled again, while the cancelled one with the higher
    // number stays out.
    EXPECT_EQ(movimenti.ultimoScontrino(dati, anno), numero);

    QSqlQuery q =
        db::esegui(dati, QStringLiteral("SELECT bflag1, bflag3 FROM movimenti WHERE bnumer = ?"), {numero + 1});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("S"));
}

}  // namespace
