/*
 * Checks the text commands for Orvi printers, from the single line up to whole receipts.
 * ComandoOrvi joins fields closed by slashes and keeps a text from opening a field of its own; the
 * receipt, the non-fiscal ticket and the customer display are made of lines in that format.
 * comandiScontrinoOrvi() gives each command a role, which lets a test pick the sale, payment, text
 * or appendix lines and ignore the rest. The helpers riga(), scontrinoBase() and documento()
 * supply the data, so a test states little more than what it changes.
 */
#include "printing/comandoOrvi.h"
#include "printing/displayOrvi.h"
#include "printing/nonFiscaleOrvi.h"
#include "printing/scontrinoOrvi.h"

#include <gtest/gtest.h>

// Readable texts in the failure reports.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

TEST(ComandoOrvi, CampiChiusiDaBarraETestiSenzaBarreNeCaratteriDiControllo)
{
    EXPECT_EQ(ComandoOrvi(u"W").riga(), QStringLiteral("W/"));
    // fine() adds the last field without a closing slash.
    EXPECT_EQ(ComandoOrvi(u"q").fine(QStringLiteral("2")).riga(), QStringLiteral("q/2"));
    // Amounts take two decimals and a point, without grouping. Of the four slashes at the end, one
    // closes 1234.50 and three are the empty fields.
    EXPECT_EQ(ComandoOrvi(u"5").campo(QStringLiteral("1")).importo(Valuta::daCentesimi(123450)).vuoti(3).riga(),
              QStringLiteral("5/1/1234.50////"));
    // numero() drops trailing zeros, unlike importo(): 150 cents become 1.5.
    EXPECT_EQ(ComandoOrvi(u"3/S").numero(0.5).numero(Valuta::daCentesimi(150)).riga(), QStringLiteral("3/S/0.5/1.5/"));
    // A text can never open a field of its own, whatever the database holds.
    EXPECT_EQ(ComandoOrvi::rigaTesto(1, QStringLiteral("A/B\r\nC\x1b")), QStringLiteral("7/1/1/ABC"));
    // Slash, full stop and apostrophe each become one blank here, so the cut to 12 leaves PANE
    // OLIO, two blanks and L. rigaTesto() above removes the slash instead.
    EXPECT_EQ(ComandoOrvi(u"3/S").descrizione(QStringLiteral("PANE/OLIO. L'UNO DUE TRE"), 12).riga(),
              QStringLiteral("3/S/PANE OLIO  L/"));
    EXPECT_EQ(primiCaratteri(QStringLiteral("ABC"), -3), QString());
}

TEST(ComandoOrvi, RinvioConReparto10)
{
    // The first six fields stay and 10 takes the place of whatever follows: department and VAT
    // field in the first command, the department alone in the second. The third command ends
    // without a slash and gets one.
    EXPECT_EQ(comandoConReparto10(QStringLiteral("3/S/LATTE//2/1.20/3/4/")), QStringLiteral("3/S/LATTE//2/1.20/10/"));
    EXPECT_EQ(comandoConReparto10(QStringLiteral("3/R/UOVA//1/3.00/1/")), QStringLiteral("3/R/UOVA//1/3.00/10/"));
    EXPECT_EQ(comandoConReparto10(QStringLiteral("4/0.5//SCONTO/0/1/1")), QStringLiteral("4/0.5//SCONTO/0/1/10/"));
}

RigaMovimento riga(int tipo, const QString& descrizione, double quantita, double prezzo, const QString& iva = {},
                   const QString& tipoSconto = {}, const QString& ean = {})
{
    RigaMovimento r;
    r.tiporecord = tipo;
    r.descrizione = descrizione;
    r.quantita = quantita;
    r.prezzo = Valuta::daDouble(prezzo);
    // A quantity of 0 counts as 1, so the line total is then the price itself; 2 at 1.25 gives
    // 2.50.
    r.totrig = r.prezzo.perQuantita(quantita == 0 ? 1 : quantita);
    r.iva = iva;
    r.tiposconto = tipoSconto;
    r.eanrig = ean;
    return r;
}

ScontrinoOrvi scontrinoBase()
{
    ScontrinoOrvi s;
    // Code 10 belongs to departments 5 and 7 and the receipt starts from 7, so a test can tell the
    // first department with that code from the starting one.
    s.reparti = {
        {1, QStringLiteral("22")}, {3, QStringLiteral("04")}, {5, QStringLiteral("10")}, {7, QStringLiteral("10")}};
    s.repartoIniziale = 7;
    s.numeroDocumento = 15;
    s.numeroCassa = 2;
    s.nomeOperatore = QStringLiteral("MARIO").leftJustified(30);
    s.larghezzaScontrino = 40;
    s.larghezzaDescrizione = 24;
    s.numeroCassetto = 1;
    return s;
}

// Keeps the commands of one role in the order they are sent, so the expected lists also check the
// sequence.
QStringList righeComandi(const QList<ComandoScontrinoOrvi>& comandi, RuoloComandoOrvi ruolo)
{
    QStringList righe;
    for (const ComandoScontrinoOrvi& c : comandi)
        if (c.ruolo == ruolo) righe << c.riga;
    return righe;
}

// The VAT code picks the department (the first of that code) and the VAT field of a sale line.
TEST(ScontrinoOrvi, IvaERepartoDelleVendite)
{
    // A full sale command ends with department and VAT field. Code 00 is read as 10 and finds
    // department 5; 4 is matched as 04, and both print as 4. Code 05 has no department and keeps
    // 7, the starting one, while 52 and 21 keep that of the line before: 52 sends its VAT field
    // empty, 21 leaves the field out.
    const struct {
        const char* nome;
        QList<RigaMovimento> righe;
        QStringList attese;
    } casi[] = {
        {"04 nel reparto 3",
         {riga(3, QStringLiteral("LATTE"), 2, 1.2, QStringLiteral("04"))},
         {QStringLiteral("3/S/LATTE//2/1.20/3/4/")}},
        {"00 vale 10, primo reparto del 10",
         {riga(3, QStringLiteral("PANE"), 1, 2.5, QStringLiteral("00"))},
         {QStringLiteral("3/S/PANE//1/2.50/5/10/")}},
        {"4 scritto con una cifra",
         {riga(2, QStringLiteral("X"), 1, 1, QStringLiteral("4"))},
         {QStringLiteral("3/S/X//1/1.00/3/4/")}},
        {"52: campo IVA vuoto, reparto di prima",
         {riga(3, QStringLiteral("A"), 1, 1, QStringLiteral("04")),
          riga(3, QStringLiteral("B"), 1, 1, QStringLiteral("52"))},
         {QStringLiteral("3/S/A//1/1.00/3/4/"), QStringLiteral("3/S/B//1/1.00/3//")}},
        {"05 senza reparto: quello di prima",
         {riga(3, QStringLiteral("C"), 0.5, 3, QStringLiteral("05"))},
         {QStringLiteral("3/S/C//0.5/3.00/7/5/")}},
        {"codice senza aliquota: niente campo IVA",
         {riga(3, QStringLiteral("D"), 1, 1, QStringLiteral("22")),
          riga(3, QStringLiteral("E"), 1, 1, QStringLiteral("21"))},
         {QStringLiteral("3/S/D//1/1.00/1/22/"), QStringLiteral("3/S/E//1/1.00/1/")}},
    };
    for (const auto& caso : casi) {
        // A new receipt for each case: the department carries over from line to line, and the case
        // of code 05 relies on starting from 7.
        ScontrinoOrvi s = scontrinoBase();
        s.righe = caso.righe;
        EXPECT_EQ(righeComandi(comandiScontrinoOrvi(s), RuoloComandoOrvi::riga), caso.attese) << caso.nome;
    }
}

TEST(ScontrinoOrvi, StornoSoloControUnaVenditaPrecedente)
{
    ScontrinoOrvi s = scontrinoBase();
    const QString a = QStringLiteral("8001");
    // The five lines share one code, so the price and what is still there to void decide the
    // letter: S sells, V voids, R returns. Quantities go out without the minus sign, which the
    // letter replaces.
    s.righe = {
        riga(3, QStringLiteral("LATTE"), 1, 1.2, QStringLiteral("04"), {}, a),
        riga(3, QStringLiteral("LATTE"), -1, 1.2, QStringLiteral("04"), {}, a),
        // The one sold is voided already: the second comes back as a return.
        riga(3, QStringLiteral("LATTE"), -1, 1.2, QStringLiteral("04"), {}, a),
        // Another price is another line.
        riga(3, QStringLiteral("LATTE"), -1, 1.3, QStringLiteral("04"), {}, a),
        // A zero-price line sends nothing, and not the line before it either.
        riga(3, QStringLiteral("OMAGGIO"), -1, 0, QStringLiteral("04"), {}, a),
    };
    EXPECT_EQ(righeComandi(comandiScontrinoOrvi(s), RuoloComandoOrvi::riga),
              (QStringList{QStringLiteral("3/S/LATTE//1/1.20/3/4/"), QStringLiteral("3/V/LATTE//1/1.20/3/4/"),
                           QStringLiteral("3/R/LATTE//1/1.20/3/4/"), QStringLiteral("3/R/LATTE//1/1.30/3/4/")}));
}

TEST(ScontrinoOrvi, EsentiFuoriDalloScontrinoEConLoroElenco)
{
    ScontrinoOrvi s = scontrinoBase();
    RigaMovimento esente = riga(3, QStringLiteral(" LIBRO A/B "), 2, 10, QStringLiteral("04"));
    // tipart 6 makes the line exempt. With stampaEsenzioni off it just gives no sale command, and
    // the payment stays at the 30.00 handed over.
    esente.tipart = 6;
    s.righe = {riga(3, QStringLiteral("PANE"), 2, 1.25, QStringLiteral("04")), esente,
               riga(13, QStringLiteral("TOTALE"), 1, 22.5), riga(17, QStringLiteral("CONTANTI"), 1, 30)};

    s.stampaEsenzioni = false;
    QList<ComandoScontrinoOrvi> comandi = comandiScontrinoOrvi(s);
    EXPECT_EQ(righeComandi(comandi, RuoloComandoOrvi::riga), QStringList{QStringLiteral("3/S/PANE//2/1.25/3/4/")});
    EXPECT_EQ(righeComandi(comandi, RuoloComandoOrvi::pagamento), QStringList{QStringLiteral("5/1/30.00////")});
    EXPECT_EQ(comandi.last().riga.left(3), QStringLiteral("5/1"));

    s.stampaEsenzioni = true;
    comandi = comandiScontrinoOrvi(s);
    // With the list printed, the payment equals the goods left on the receipt, 2 at 1.25, and no
    // longer the cash handed over. It reads 2.5 and not 2.50, while the payment above has two
    // decimals.
    EXPECT_EQ(righeComandi(comandi, RuoloComandoOrvi::pagamento), QStringList{QStringLiteral("5/1/2.5////")});
    // In the list the outer blanks are trimmed and the slash is removed, giving LIBRO AB, where a
    // sale line would put a blank in its place.
    const QString separatore = QStringLiteral("7/1/1/- - - - - - - - - - - - - - - ");
    // The list follows the payments and ends the receipt with its "m/".
    EXPECT_EQ(righeComandi(comandi, RuoloComandoOrvi::appendice),
              (QStringList{separatore, QStringLiteral("7/1/1/LIBRO AB  €    10,00"), separatore,
                           QStringLiteral("7/1/1/S U B T O T A L E  €  10,00"), separatore,
                           QStringLiteral("7/1/2/ T O T A L E  €  22,50"), QStringLiteral("m/")}));
}

TEST(ScontrinoOrvi, LarghezzeStretteTaglianoANiente)
{
    ScontrinoOrvi s = scontrinoBase();
    s.larghezzaScontrino = 10;
    s.tessera = QStringLiteral("2000000000017");
    s.cliente = ClienteScontrinoOrvi{QStringLiteral("ROSSI"), QStringLiteral("MARIO"), 120};
    const QStringList testi = righeComandi(comandiScontrinoOrvi(s), RuoloComandoOrvi::testo);
    // "OPERATORE: " and "CASSA NUM. " are 11 characters each, so a width of 10 leaves no room for
    // the name or the till number; the document number is not cut. The 120 points after "SALDO
    // PUNTI: " vanish in the same way.
    EXPECT_EQ(testi.first(), QStringLiteral("j/OPERATORE: /CASSA NUM. /RIFERIMENTO NUM. 15///////0"));
    EXPECT_TRUE(testi.contains(QStringLiteral("7/1/1/SALDO PUNTI: ")));
}

NonFiscaleOrvi documento(int larghezza)
{
    NonFiscaleOrvi d;
    d.negozio = IntestazioneNegozio{QStringLiteral("NEGOZIO"), QStringLiteral("VIA ROMA 1"), QStringLiteral("MILANO"),
                                    QStringLiteral("MI"), QStringLiteral("01234567890")};
    d.larghezzaScontrino = larghezza;
    d.larghezzaDescrizione = 24;
    d.numeroCassa = 2;
    d.numeroDocumento = 15;
    d.nomeOperatore = QStringLiteral("MARIO").leftJustified(30);
    d.pezzi = QStringLiteral("4");
    return d;
}

// A text line whose amount ends in column 40.
QString allaLarghezza(const QString& comandoEtichetta, const QString& importo)
{
    // The 6 is the length of the 7/1/1/ prefix, which takes no column on paper. For PANE and 4,50
    // that is 46 - 10 - 4 = 32 blanks, and 4 + 32 + 4 fill the 40 columns.
    return comandoEtichetta + QString(40 + 6 - comandoEtichetta.size() - importo.size(), QLatin1Char(' ')) + importo;
}

TEST(NonFiscaleOrvi, RigheALarghezza40)
{
    NonFiscaleOrvi d = documento(40);
    // The figures agree with one another: 4.50 + 1234.50 - 0.50 make the total of 1238.50, and
    // 1240 in cash leaves 1.50 of change.
    d.righe = {riga(3, QStringLiteral("PANE"), 3, 1.5),       riga(3, QStringLiteral("LATTE/INTERO"), 1, 1234.5),
               riga(7, QStringLiteral("SCONTO"), 1, -0.5),    riga(13, QStringLiteral("TOTALE"), 1, 1238.5),
               riga(17, QStringLiteral("CONTANTI"), 1, 1240), riga(18, QStringLiteral("RESTO"), 1, 1.5)};
    // The quantity of 3 puts a line of its own, with the unit price 1,50, ahead of the line with
    // 4,50; LATTE, sold once, has none. In 633\72 the backslash takes the place of a slash, which
    // would close the field. The operator's name is cut to 40 - 11 = 29 characters: MARIO and 24
    // blanks.
    const QStringList attese{
        QStringLiteral("7/1/2/                NEGOZIO"),
        QStringLiteral("7/1/1/               VIA ROMA 1"),
        QStringLiteral("7/1/1/              MILANO (MI)"),
        QStringLiteral("7/1/1/        PARTITA IVA 01234567890"),
        QStringLiteral("7/1/1/"),
        QStringLiteral("7/1/1/") + QString(40, QLatin1Char('*')),
        QStringLiteral("7/1/1/Scontrino non fiscale"),
        QStringLiteral("7/1/1/Ex art.74 "),
        QStringLiteral("7/1/1/DPR N. 633\\72"),
        QStringLiteral("7/1/1/") + QString(40, QLatin1Char('*')),
        QStringLiteral("7/1/1/-- - - - - - - -- - - - - - - --"),
        QStringLiteral("7/1/1/") + QString(36, QLatin1Char(' ')) + QStringLiteral("EURO"),
        QStringLiteral("7/1/1/ 3  X      1,50"),
        allaLarghezza(QStringLiteral("7/1/1/PANE"), QStringLiteral("4,50")),
        allaLarghezza(QStringLiteral("7/1/1/LATTE INTERO"), QStringLiteral("1.234,50")),
        allaLarghezza(QStringLiteral("7/1/1/SCONTO"), QStringLiteral("-0,50")),
        QStringLiteral("7/1/1/-- - - - - - - -- - - - - - - --"),
        allaLarghezza(QStringLiteral("7/1/2/T O T A L E"), QStringLiteral("€ 1.238,50")),
        allaLarghezza(QStringLiteral("7/1/1/CONTANTI"), QStringLiteral("1.240,00")),
        allaLarghezza(QStringLiteral("7/1/1/RESTO"), QStringLiteral("1,50")),
        QStringLiteral("7/1/1/NUMERO PEZZI 4"),
        QStringLiteral("7/1/3/- - - - - - - - "),
        QStringLiteral("7/1/1/ANNOTAZIONE RICEVUTA"),
        QStringLiteral("7/1/1/OPERATORE: MARIO") + QString(24, QLatin1Char(' ')),
        QStringLiteral("7/1/1/CASSA NUM. 2"),
        QStringLiteral("7/1/1/RIFERIMENTO NUM. 15"),
        QStringLiteral("7/1/3/- - - - - - - - "),
        QStringLiteral("m/"),
    };
    // Compared as one string, so a failure shows the whole ticket as text, with | between the
    // commands.
    EXPECT_EQ(comandiNonFiscaleOrvi(d).join(u'|').toStdString(), attese.join(u'|').toStdString());
}

TEST(NonFiscaleOrvi, PartitaIvaCentrataESenzaNegozio)
{
    // Name, street and town come first, so index 3 is the VAT line. Label and number make 23
    // characters and are centred as one text: width 41 gives 9 blanks, and 20 gives none and no
    // cut.
    EXPECT_EQ(comandiNonFiscaleOrvi(documento(20))[3], QStringLiteral("7/1/1/PARTITA IVA 01234567890"));
    EXPECT_EQ(comandiNonFiscaleOrvi(documento(41))[3], QStringLiteral("7/1/1/         PARTITA IVA 01234567890"));
    NonFiscaleOrvi d = documento(32);
    // Without a shop, dashes take the place of its data: 8 for the name, centred with 12 blanks at
    // width 32, and 11 for the VAT number, as many as its digits. The label and dashes again make
    // 23 characters, so 4.5 goes to the even 4.
    d.negozio.reset();
    const QStringList comandi = comandiNonFiscaleOrvi(d);
    EXPECT_EQ(comandi[0], QStringLiteral("7/1/2/            --------"));
    EXPECT_EQ(comandi[3], QStringLiteral("7/1/1/    PARTITA IVA -----------"));
}

TEST(DisplayOrvi, RigheDelDisplay)
{
    // The description is cut to the 20 columns of the display, its slash turned into a blank. The
    // amount is set to the right: 16 blanks and 4 characters.
    EXPECT_EQ(righeDisplayOrvi(QStringLiteral("LATTE/INTERO PARZIALMENTE"), Valuta::daCentesimi(150), 20),
              (QStringList{QStringLiteral("7/0/1/LATTE INTERO PARZIAL"),
                           QStringLiteral("7/0/0/") + QString(16, QLatin1Char(' ')) + QStringLiteral("1,50")}));
    // The minus sign counts in the alignment: 9 characters leave 11 blanks.
    EXPECT_EQ(righeDisplayOrvi(QStringLiteral("PANE"), Valuta::daCentesimi(-123450), 20)[1],
              QStringLiteral("7/0/0/") + QString(11, QLatin1Char(' ')) + QStringLiteral("-1.234,50"));
    // A missing amount gives an empty text, not 0,00, and both commands are still sent.
    EXPECT_EQ(righeDisplayOrvi(QString(), std::nullopt, 20),
              (QStringList{QStringLiteral("7/0/1/"), QStringLiteral("7/0/0/")}));
}

}  // namespace
