/*
 * Tests the booking, listing, printing and settling of customer credits. CreditiClienti turns the
 * open lines of the receipt in progress into a "crete" header and "cremo" lines, takes the number
 * from "numeri" and marks the "movimenti" lines as done. The form cli05 puts the holder's panel,
 * the confirmation and the Ditron printer around it. The fixture sets up receipt 42, can add lines
 * of other receipts that must stay untouched, and records printer commands in a driver instead of
 * sending them. Most checks read the tables directly, because a refused credit must leave them as
 * they were.
 */
#include "clientiDiProva.h"
#include "fatturaDiProva.h"

#include "db/numeriItaliani.h"
#include "documents/aperturaClienti.h"
#include "documents/cli01.h"
#include "documents/cli05.h"
#include "documents/creditiClienti.h"
#include "platform/orologio.h"
#include "support/driverDitronRegistrato.h"
#include "till/modelloElenco.h"
#include "till/valoriNominati.h"
#include "widgets/caselleForm.h"
#include "widgets/pulsanteTouch.h"

#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A till whose receipt in progress is number 42 of 2026, beside a suspended receipt (41) and an
// unprinted withdrawal (43) whose lines are open too.
class Credito0 : public ::testing::Test {
protected:
    // The state has to be set before a form is opened or a credit booked: receipt number and year
    // choose the lines, and printer type and port decide whether anything prints.
    Credito0()
    {
        StatoCondiviso& s = p.cassa.stato();
        s.numeroDocumento = FatturaDiProva::scontrino;
        s.annoLavoro = FatturaDiProva::anno;
        // Padded with 25 spaces, while the printed slips must read "OPERATORE: MARIA" with nothing
        // after the name.
        s.nomeOperatore = QStringLiteral("MARIA") + QString(25, QLatin1Char(' '));
        s.numeroCassa = 3;
        s.portaStampante = 1;
        s.tipoStampante = TipoStampante::ditron;
    }

    // The receipt's two lines (the worked example: 12.20 at 22%, 10.00 at 10%) and the others' lines.
    void scontrinoEAltri()
    {
        p.riga(3, QStringLiteral("LATTE"), 1, 12.2, QStringLiteral("22"));
        p.riga(1, QStringLiteral("REPARTO 2"), 1, 10, QStringLiteral("10"));  // a department sale
        p.riga(3, QStringLiteral("SOSPESO"), 1, 7, QStringLiteral("22"), {}, 41);
        // bflag2 = 'S' is what makes receipt 41 a suspended one. Its line stays open, as the line
        // of number 43 does, so four lines are open after this and two of them belong to receipt
        // 42.
        db::esegui(p.dati(), QStringLiteral("UPDATE movimenti SET bflag2 = 'S' WHERE bnumer = 41"));
        p.riga(3, QStringLiteral("PRELIEVO"), 1, 50, QStringLiteral("22"), {}, 43);
    }

    // Uses constants alone and reads nothing from the till, so the same request can be booked on a
    // second till as well.
    RichiestaCredito richiesta() const
    {
        RichiestaCredito r;
        r.anno = FatturaDiProva::anno;
        // The holder's name as the header joins it; the address columns are the invoice's.
        r.intestatario.codice = 7;
        // The space at the end separates surname and name: joined they must be stored as "ROSSI
        // MARIO".
        r.intestatario.cognome = QStringLiteral("ROSSI ");
        r.intestatario.nome = QStringLiteral("MARIO");
        r.numeroScontrino = FatturaDiProva::scontrino;
        r.annoScontrino = FatturaDiProva::anno;
        r.commesso = 3;
        r.momento = QDateTime(QDate(FatturaDiProva::anno, 3, 14), QTime(11, 0));
        return r;
    }

    int conta(const QString& sql) const { return FatturaDiProva::conta(p.dati(), sql); }
    QVariant valore(const QString& sql) const { return FatturaDiProva::valore(p.dati(), sql); }

    // An open credit of `cliente`, as the booking leaves it.
    void credito(int anno, int numero, int cliente, const QString& nome, double totale, const QString& data,
                 const QString& stato = QStringLiteral("N"))
    {
        db::esegui(p.dati(),
                   QStringLiteral("INSERT INTO crete (codutente, anno, numero, codtipdoc, cliente, dsccliente, "
                                  "totale, dataor, fl1ts) VALUES (1, ?, ?, 'CR', ?, ?, ?, ?, ?)"),
                   {anno, numero, cliente, nome, totale, data, stato});
    }

    // Counts open credits of all customers, so a settlement that reached someone else's credit
    // would show too.
    int aperti() const { return conta(QStringLiteral("SELECT count(*) FROM crete WHERE fl1ts = 'N'")); }

    // Opens the form with a recording printer driver. The form owns the driver, so the pointer
    // given back in `driver` is good only while that form lives. The first callback counts the
    // sales closed by a booking; `riapri` is the one the form calls to have the port opened again.
    cli05* apri(DriverDitronRegistrato** driver = nullptr, std::function<void()> riapri = {})
    {
        auto proprio = std::make_unique<DriverDitronRegistrato>();
        if (driver) *driver = proprio.get();
        return cli05::apri(nullptr, {[this] { ++venditeChiuse; }, std::move(riapri)}, std::move(proprio));
    }

    void scrivi(cli05* form, const char* casella, const QString& testo)
    {
        impostaTestoCasella(form->pannello().casella(QString::fromLatin1(casella)), testo);
    }

    // Clicks the centre of a cell on the viewport, where item views take the mouse. The column
    // hardly matters, since the tests choose a row.
    static void tocca(QTableView* griglia, int riga, int colonna = 1)
    {
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                          griglia->visualRect(griglia->model()->index(riga, colonna)).center());
    }

    FatturaDiProva p;
    int venditeChiuse = 0;
};

}  // namespace

TEST_F(Credito0, RegistraSoloLeRigheDelloScontrinoInCorsoInUnaTransazione)
{
    scontrinoEAltri();
    CreditiClienti crediti(p.dati());
    // Asking for the counter shows the next number, 1; the number is used up by the booking below,
    // after which ultnum is 1.
    EXPECT_EQ(crediti.preparaContatore(FatturaDiProva::anno).prossimo, 1);
    // 12.20 + 10.00 = 22.20. The 7.00 of receipt 41 and the 50.00 of number 43 are open too, but
    // do not belong to this receipt.
    EXPECT_EQ(crediti.importoAperto(FatturaDiProva::anno, FatturaDiProva::scontrino), Valuta::daCentesimi(2220));

    const CreditoRegistrato esito = crediti.registra(richiesta());
    ASSERT_EQ(esito.esito, CreditoRegistrato::Esito::registrato);
    EXPECT_EQ(esito.numero, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM cremo WHERE bnumer = 1 AND codtipdoc = 'CR'")), 2);
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(iva || ':' || totrig, ' ') FROM cremo")),
              QStringLiteral("22:12.2 10:10.0"));
    // The worked example: 10.00 + 9.09 taxable, 2.20 + 0.91 VAT.
    EXPECT_EQ(valore(QStringLiteral("SELECT printf('%.2f %.2f %.2f|%s %.2f %.2f|%s %.2f %.2f|%s', totale, totimp, "
                                    "totiva, iva01, imp01, ims01, iva02, imp02, ims02, iva03) FROM crete")),
              QStringLiteral("22.20 19.09 3.11|22 10.00 2.20|10 9.09 0.91|00"));
    EXPECT_EQ(valore(QStringLiteral("SELECT dsccliente || '|' || fl1ts || '|' || scontrino FROM crete")),
              QStringLiteral("ROSSI MARIO|N|42"));
    EXPECT_EQ(valore(QStringLiteral("SELECT ultnum FROM numeri WHERE tipo = 'CR' AND anno = 2026")), 1);
    // Reads number, bflag3 and bflag1 of each line. The two lines of 42 went from P to S and got
    // G; 41 and 43 are still P with bflag1 empty. The inner ORDER BY gives the text a fixed order.
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(bnumer || bflag3 || COALESCE(bflag1, '-'), ' ') FROM "
                                    "(SELECT * FROM movimenti ORDER BY bnumer)")),
              QStringLiteral("41P- 42SG 42SG 43P-"));

    // Nothing open is left on the receipt: a second booking finds no line.
    EXPECT_EQ(crediti.registra(richiesta()).esito, CreditoRegistrato::Esito::senzaRighe);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM crete")), 1);
}

// A receipt begun before midnight and credited after it: every row of the credit carries the day it is made.
TEST_F(Credito0, RigheDelGiornoDelCredito)
{
    scontrinoEAltri();
    RichiestaCredito r = richiesta();
    // Five minutes past midnight on the 15th, a day after the usual request. DISTINCT leaves one
    // date in the result only if both lines carry the same one.
    r.momento = QDateTime(QDate(FatturaDiProva::anno, 3, 15), QTime(0, 5));
    ASSERT_EQ(CreditiClienti(p.dati()).registra(r).esito, CreditoRegistrato::Esito::registrato);
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(DISTINCT substr(bdator, 1, 10)) FROM cremo")).toString(),
              QStringLiteral("%1-03-15").arg(FatturaDiProva::anno));
}

TEST_F(Credito0, OttavaAliquotaRifiutataPrimaDiScrivere)
{
    // Eight different codes on eight lines, one more than the summary of a credit can hold.
    for (const char* iva : {"22", "10", "04", "05", "06", "07", "08", "09"})
        p.riga(3, QStringLiteral("ART"), 1, 1, QLatin1String(iva));
    CreditiClienti crediti(p.dati());
    EXPECT_EQ(crediti.registra(richiesta()).esito, CreditoRegistrato::Esito::ottavaAliquota);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM cremo")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM crete")), 0);
    // The eight lines are still open, so the receipt can be closed in another way after the
    // refusal.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM movimenti WHERE bflag3 = 'P'")), 8);
}

// A stored rate outside its kind is never applied to a credit's summary: nothing is booked and the
// lines stay open.
TEST_F(Credito0, AliquotaFuoriDalSuoTipoRifiutataPrimaDiScrivere)
{
    // A good line beside the bad one: the credit is refused as a whole, not booked with the 22 %
    // line alone.
    p.riga(3, QStringLiteral("VINO"), 1, 10, QStringLiteral("22"));
    p.riga(3, QStringLiteral("STRANO"), 1, 5, QStringLiteral("07"));
    db::esegui(p.dati(), QStringLiteral("INSERT INTO aliquote (codali, perce) VALUES ('07', 150)"));
    // -100 is the sharpest case, because dividing a gross amount by 1 - 100/100 would divide by
    // zero. Since each pass books nothing, the same two lines serve for the next rate.
    for (const double perce : {150.0, -5.0, -100.0}) {
        SCOPED_TRACE(perce);
        db::esegui(p.dati(), QStringLiteral("UPDATE aliquote SET perce = ? WHERE codali = '07'"), {perce});
        const CreditoRegistrato esito = CreditiClienti(p.dati()).registra(richiesta());
        EXPECT_EQ(esito.esito, CreditoRegistrato::Esito::aliquotaNonValida);
        // The refusal carries the code of the bad rate, so the operator can be told which one to
        // correct.
        EXPECT_EQ(esito.aliquotaRifiutata, QStringLiteral("07"));
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM cremo")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM crete")), 0);
    }
}

// The credit of the receipt the till crashed on: the customer's discount first in a code of no goods, a beer
// returned, a gift check given back, booked at 1,52 all at 22 %; returns alone with a discount on the total
// book nothing and the lines stay open.
TEST_F(Credito0, ScontoSulTotaleSenzaMerceNelSuoCodice)
{
    p.riga(4, QStringLiteral("SCONTO CLIENTE"), 1, -0.08, QStringLiteral("04"), QStringLiteral("TP"));
    p.riga(3, QStringLiteral("BIRRA"), -1, 1.40, QStringLiteral("22"));
    p.riga(5, QStringLiteral("REGALO BUONO"), -1, -3, QStringLiteral("22"));
    const CreditoRegistrato esito = CreditiClienti(p.dati()).registra(richiesta());
    ASSERT_EQ(esito.esito, CreditoRegistrato::Esito::registrato);
    // -0.08 - 1.40 + 3.00 = 1.52: the gift check has quantity -1 and price -3, so it counts as
    // plus 3.00. Code 04 has no goods to take the discount from, so its 0.08 comes off code 22,
    // the first and only slot filled.
    EXPECT_EQ(esito.totale, Valuta::daCentesimi(152));
    EXPECT_EQ(esito.riepilogo.slot()[0].codice, QStringLiteral("22"));
    EXPECT_EQ(esito.riepilogo.slot()[0].lordo, Valuta::daCentesimi(152));

    // A second till with its own database, so the lines booked above play no part. Here the sum is
    // below zero, -1.40 - 0.10, with no goods that could bear the discount.
    FatturaDiProva q;
    q.riga(3, QStringLiteral("BIRRA"), -1, 1.40, QStringLiteral("22"));
    q.riga(5, QStringLiteral("SCONTO VALORE"), 1, -0.10, QStringLiteral("04"), QStringLiteral("TV"));
    const CreditoRegistrato rifiutato = CreditiClienti(q.dati()).registra(richiesta());
    EXPECT_EQ(rifiutato.esito, CreditoRegistrato::Esito::scontoSenzaMerce);
    EXPECT_EQ(FatturaDiProva::conta(q.dati(), QStringLiteral("SELECT count(*) FROM crete")), 0);
    EXPECT_EQ(FatturaDiProva::conta(q.dati(), QStringLiteral("SELECT count(*) FROM movimenti WHERE bflag3 = 'P'")), 2);
}

// The customer's 10 % of a beer brought back gives 0,14 back: booked in the beer's rate, whatever code the
// discount's line carries, with the gift check given back: 1,74 at 22 % (1,43 taxable), no 4 % rate.
TEST_F(Credito0, ScontoClienteDeiResiNelCodiceDeiResi)
{
    p.riga(4, QStringLiteral("SCONTO CLIENTE"), 1, 0.14, QStringLiteral("04"), QStringLiteral("TP"));
    p.riga(3, QStringLiteral("BIRRA"), -1, 1.40, QStringLiteral("22"));
    p.riga(5, QStringLiteral("REGALO BUONO"), -1, -3, QStringLiteral("22"));
    // 0.14 - 1.40 + 3.00 = 1.74, and 1.74 / 1.22 rounds to 1.43 with 0.31 of VAT. The second slot
    // is "00", so the discount's own code 04 opened no slot.
    ASSERT_EQ(CreditiClienti(p.dati()).registra(richiesta()).esito, CreditoRegistrato::Esito::registrato);
    EXPECT_EQ(valore(QStringLiteral("SELECT printf('%.2f %.2f %.2f|%s %.2f %.2f|%s', totale, totimp, totiva, iva01, "
                                    "imp01, ims01, iva02) FROM crete")),
              QStringLiteral("1.74 1.43 0.31|22 1.43 0.31|00"));
}

TEST_F(Credito0, ElencoApertiPerAnnoENumeroDecrescenteETotaliPerCliente)
{
    ClientiDiProva::aggiungi(p.dati(), 1, QStringLiteral("ROSSI"));
    ClientiDiProva::aggiungi(p.dati(), 2, QStringLiteral("BIANCHI"));
    // Six credits, five of them open. ROSSI's 99 is already settled and must appear nowhere,
    // BIANCHI's two cancel each other out, and VERDI ANNA belongs to code 9, which has no customer
    // row.
    credito(2024, 1, 1, QStringLiteral("ROSSI"), 10, QStringLiteral("2024-01-10 00:00:00"));
    credito(2023, 5, 1, QStringLiteral("ROSSI"), 2.5, QStringLiteral("2023-12-01 00:00:00"));
    credito(2024, 2, 2, QStringLiteral("BIANCHI"), 4, QStringLiteral("2024-02-01 00:00:00"));
    credito(2024, 3, 2, QStringLiteral("BIANCHI"), -4, QStringLiteral("2024-02-02 00:00:00"));
    credito(2024, 4, 1, QStringLiteral("ROSSI"), 99, QStringLiteral("2024-02-03 00:00:00"), QStringLiteral("S"));
    credito(2024, 5, 9, QStringLiteral("VERDI ANNA"), 1.25, QStringLiteral("2024-02-04 00:00:00"));  // deleted

    ModelloElenco modello;
    modello.impostaRighePerPagina(10);
    modello.esegui(p.dati(), CreditiClienti::queryAperti(1, 1));
    QStringList ordine;
    for (int r = 0; r < modello.rowCount(); ++r)
        ordine << modello.valore(r, 0).toString() + QLatin1Char('/') + modello.valore(r, 1).toString();
    // Years go upwards, so 2023/5 comes before 2024/1.
    EXPECT_EQ(ordine, (QStringList{QStringLiteral("2023/5"), QStringLiteral("2024/1")}));
    // Customer 0 stands for all customers. Row 0 is 2023/5; row 1 is 2024/5, because within a year
    // the numbers go downwards.
    modello.esegui(p.dati(), CreditiClienti::queryAperti(1, 0));
    EXPECT_EQ(modello.numeroRecord(), 5);
    EXPECT_EQ(modello.valore(1, 1).toInt(), 5);  // 2024 from the highest number

    CreditiClienti crediti(p.dati());
    // 10 + 2.50 = 12.50 for ROSSI. With all customers the sum is 12.50 + 4 - 4 + 1.25 = 13.75.
    EXPECT_EQ(crediti.totaleAperti(1, 1), Valuta::daCentesimi(1250));
    EXPECT_EQ(crediti.totaleAperti(1, 0), Valuta::daCentesimi(1375));
    // One total for each customer, in surname order. BIANCHI is listed although his total is zero,
    // and VERDI ANNA takes her name from the credit itself, as no customer row can give it.
    const QList<TotaleCreditiCliente> totali = crediti.totaliPerCliente(1);
    QStringList righe;
    for (const TotaleCreditiCliente& t : totali) righe << t.cognome + QLatin1Char(' ') + formattaImporto(t.totale);
    EXPECT_EQ(righe,
              (QStringList{QStringLiteral("BIANCHI 0,00"), QStringLiteral("ROSSI 12,50"),
                           QStringLiteral("VERDI ANNA 1,25")}));
}

TEST_F(Credito0, ControlliDelTitolareDelCredito)
{
    // Gives the shop its card prefix, "2000001". A card passes when it begins with it:
    // 2000001000017 does, 3000001000017 does not.
    db::esegui(p.dati(), QStringLiteral("UPDATE utenti SET tessera = '2000001' WHERE codutente = 1"));
    struct Caso {
        const char* nome;
        QString codice, cognome, tessera;
        QString messaggio;
    };
    const QString nessunCliente = QStringLiteral("ATTENZIONE!!! Devi selezionare un cliente ...");
    const Caso casi[] = {
        {"code 0", QStringLiteral("0"), QStringLiteral("ROSSI"), {}, nessunCliente},
        {"code not a number", QStringLiteral("abc"), QStringLiteral("ROSSI"), {}, nessunCliente},
        {"blank surname",
         QStringLiteral("5"),
         QStringLiteral("   "),
         {},
         QStringLiteral("ATTENZIONE!!! Il campo Descrizione 1 deve essere inserito...")},
        {"card of another shop", QStringLiteral("5"), QStringLiteral("ROSSI"), QStringLiteral("3000001000017"),
         QStringLiteral("ATTENZIONE!!! Questa tessera non è valida per questo punto vendita...")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // No answers are queued: each of these cases must stop at its warning, before the question
        // that confirms the credit.
        MsgBoxScriptata messaggi;
        cli05* form = apri();
        scrivi(form, "codicew", c.codice);
        scrivi(form, "cognomew", c.cognome);
        scrivi(form, "tesseraw", c.tessera);
        form->conferma();
        EXPECT_EQ(messaggi.testi(), QStringList{c.messaggio});
        // The holder is saved as part of the confirmation, so a refused holder must not leave a
        // new customer behind.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM clienti")), 0);
        form->close();
    }
    // The code is the number its box begins with; the till's own card passes; no update mark.
    MsgBoxScriptata messaggi;
    // No stops the credit but not the holder's record, which is already stored when the question
    // comes. That lets the test look at the saved row without booking anything.
    messaggi.rispondi(rispostaMsg::no);
    cli05* form = apri();
    // "12 x" reads as code 12, and the spaces around the surname are cut before it is stored. A
    // surname of spaces alone is refused here, while the record form lets it pass.
    scrivi(form, "codicew", QStringLiteral("12 x"));
    scrivi(form, "cognomew", QStringLiteral(" VERDI "));
    scrivi(form, "tesseraw", QStringLiteral("2000001000017"));
    form->conferma();
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Sei sicuro di voler confermare ?")});
    EXPECT_EQ(valore(QStringLiteral("SELECT cognome || '|' || stato || '|' || COALESCE(flagagg, 'null') FROM clienti "
                                    "WHERE codcliente = 12")),
              QStringLiteral("VERDI|A|null"));
}

TEST_F(Credito0, NoAllaDomandaNonRegistraNienteETieneIlCliente)
{
    scontrinoEAltri();
    p.cassa.messaggi.rispondi(rispostaMsg::no);
    cli05* form = apri();
    QPointer<cli05> aperto(form);
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("importow"))->text(), u"22,20");
    // Starts a new customer in the panel, so that there is something to be kept when the credit is
    // declined.
    form->pannello().nuovo();
    scrivi(form, "cognomew", QStringLiteral("NERI"));
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM clienti WHERE cognome = 'NERI'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM crete")), 0);
    // Four lines open: the two of the receipt and those of 41 and 43. The sale can go on as if the
    // form had not been used.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM movimenti WHERE bflag3 = 'P'")), 4);
    EXPECT_EQ(venditeChiuse, 0);
    // QPointer turns null if the form is deleted, so this tells an open form from one closed and
    // destroyed.
    EXPECT_TRUE(aperto && aperto->isVisible());
}

// The credit's holder whose record is open in another window: nothing is booked, nothing written.
TEST_F(Credito0, TitolareApertoNellaSchedaRifiutato)
{
    scontrinoEAltri();
    ClientiDiProva::aggiungi(p.dati(), 9, QStringLiteral("VERDI"));
    cli05* form = apri();
    p.cassa.stato().clienteSelezionato = 9;
    // Loads the customer named in clienteSelezionato into the panel, so the selection is set just
    // before.
    form->pannello().caricaIntestatario();
    scrivi(form, "notew", QStringLiteral("DAL CREDITO"));
    // Opens the full record of the same customer, still selected. From here on two windows hold
    // customer 9, and the credit must give way to the record.
    apriSchedaCliente(nullptr);
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    EXPECT_EQ(p.cassa.messaggi.testi(),
              QStringList{QStringLiteral("ATTENZIONE!!! Il cliente n. 9 è già aperto in un'altra finestra. Chiudere "
                                         "prima quella finestra...")});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM crete")), 0);
    // The note typed in the panel is not written either: the check comes before the holder is
    // saved, not just before the booking.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM clienti WHERE note = 'DAL CREDITO'")), 0);
    EXPECT_EQ(venditeChiuse, 0);
}

// The customer's record, opened over the credit's holder panel, saves a new address and is closed: the
// panel's CONFERMA then writes its own change alone, and the address stays the record's.
TEST_F(Credito0, TitolareScriveSoloLaSuaCasellaDopoLaScheda)
{
    scontrinoEAltri();
    ClientiDiProva::aggiungi(p.dati(), 9, QStringLiteral("VERDI"), {}, QStringLiteral("VIA PO 2"));
    // With a card stored, saving the record asks nothing, so the No queued below is still there
    // for the credit's own question.
    db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET tessera = '0000000000009' WHERE codcliente = 9"));
    p.cassa.messaggi.rispondi(rispostaMsg::no);
    cli05* form = apri();
    p.cassa.stato().clienteSelezionato = 9;
    form->pannello().caricaIntestatario();
    // The panel was loaded with VIA PO 2 and now differs from the row in the note alone. Writing
    // all its boxes back would undo the address the record is about to save.
    scrivi(form, "notew", QStringLiteral("DAL CREDITO"));
    apriSchedaCliente(nullptr);
    QPointer<cli01> scheda = ClientiDiProva::aperta<cli01>();
    ASSERT_TRUE(scheda);
    impostaTestoCasella(scheda->casella(QStringLiteral("indirw")), QStringLiteral("VIA ROMA 5"));
    scheda->Command4()->click();
    // Delivers the pending deletion of the closed record, so that `scheda` is null or hidden
    // before the panel is confirmed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(scheda && scheda->isVisible());
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    // The No to the question still leaves the note stored, because the holder is saved first. The
    // address is the record's.
    EXPECT_EQ(valore(QStringLiteral("SELECT indirizzo || '|' || note FROM clienti WHERE codcliente = 9")),
              QStringLiteral("VIA ROMA 5|DAL CREDITO"));
}

TEST_F(Credito0, CreditoPerClicEPoiSaldatoToccandolo)
{
    p.riga(3, QStringLiteral("LATTE"), 1, 12.2, QStringLiteral("22"));
    p.riga(3, QStringLiteral("PANE"), 1, 10, QStringLiteral("10"));
    ClientiDiProva::aggiungi(p.dati(), 4, QStringLiteral("GIALLI"));
    // Fixes the time in the fixture's working year, so the result does not depend on the day the
    // test runs.
    const OrologioFisso ora(QDateTime(QDate(FatturaDiProva::anno, 3, 14), QTime(11, 0)));
    ImpostazioneOrologio orologioFisso(ora);

    cli05* form = apri();
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("numw"))->text(), u"1");
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("tipdocw"))->text(), u"Crediti Clienti");
    // Touching the row loads the customer into the panel; the credit below must then be stored
    // under code 4.
    tocca(form->pannello().flex1(), 0);
    EXPECT_EQ(testoCasella(form->pannello().casella(QStringLiteral("cognomew"))), u"GIALLI");
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    // The form closes itself after a booking. Its deletion is delivered here, before a second one
    // is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(venditeChiuse, 1);
    EXPECT_EQ(p.cassa.stato().clienteSelezionato, 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT cliente || ' ' || printf('%.2f', totale) || ' ' || fl1ts FROM crete")),
              QStringLiteral("4 22.20 N"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM cremo WHERE bnumer = 1")), 2);
    EXPECT_EQ(valore(QStringLiteral("SELECT ultnum FROM numeri WHERE tipo = 'CR' AND anno = 2026")), 1);
    // Both lines are closed in the same step that wrote the credit, and the sale was reported as
    // closed once.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM movimenti WHERE bflag3 = 'S' AND bflag1 = 'G'")), 2);

    // Opened again without a customer, "Situazione" lists every open credit.
    form = apri();
    // The booked credit used number 1, so the form now proposes 2. With no customer selected the
    // list holds the credits of everyone.
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("numw"))->text(), u"2");
    form->pannello().tab1()->setCurrentIndex(2);
    EXPECT_EQ(form->pannello().tab1()->tabText(2), u"Situazione");
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("dapaw"))->text(), u"22,20");
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("pagaw"))->text(), u"0,00");
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    tocca(form->flex2(), 0);
    // The text is compared to the letter: two spaces after the equals sign and 22,2 without the
    // last zero, unlike the boxes, which show 22,20.
    EXPECT_EQ(p.cassa.messaggi.testi().last(), QStringLiteral("Vuoi saldare questo scontrino 1 - Totale =  22,2 ?"));
    // Settling changes the mark from N to S and keeps the row. The list is read again and comes up
    // empty, with its total at 0,00.
    EXPECT_EQ(valore(QStringLiteral("SELECT fl1ts FROM crete")), QStringLiteral("S"));
    EXPECT_EQ(form->modelloCrediti().rowCount(), 0);
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("totaw"))->text(), u"0,00");
}

TEST_F(Credito0, EstrattoStampatoPrimaDiSaldare)
{
    ClientiDiProva::aggiungi(p.dati(), 1, QStringLiteral("D'ANGELO"));
    // Stored with the later date first, while the statement must print 1 March before 5 March. The
    // apostrophe in the name tests the quoting of the printer commands.
    credito(2024, 1, 1, QStringLiteral("D'ANGELO"), 12.5, QStringLiteral("2024-03-05 00:00:00"));
    credito(2024, 2, 1, QStringLiteral("D'ANGELO"), 3, QStringLiteral("2024-03-01 00:00:00"));
    credito(2024, 3, 2, QStringLiteral("ALTRO"), 3, QStringLiteral("2024-03-01 00:00:00"));
    p.cassa.stato().clienteSelezionato = 1;
    const QString sep = QStringLiteral("NOFIS RIGA='") + QString(40, QLatin1Char('-')) + QLatin1Char('\'');
    // Lines are 40 characters wide with the amount on the right: 10 for the date, 26 spaces and 4
    // for "3,00", or 25 spaces and 5 for "12,50". An apostrophe inside the quoted text is doubled.
    // The credit of customer 2 must not appear; 12,50 + 3,00 = 15,50.
    const QStringList estratto{
        QStringLiteral("RESPRN"),
        QStringLiteral("NOFIS APRI"),
        QStringLiteral("NOFIS RIGA='01/03/2024") + QString(26, QLatin1Char(' ')) + QStringLiteral("3,00'"),
        QStringLiteral("NOFIS RIGA='05/03/2024") + QString(25, QLatin1Char(' ')) + QStringLiteral("12,50'"),
        sep,
        QStringLiteral("NOFIS RIGA='D''ANGELO                           15,50'"),
        sep,
        QStringLiteral("NOFIS RIGA='OPERATORE: MARIA'"),
        QStringLiteral("NOFIS RIGA='CASSA NUM. 3'"),
        QStringLiteral("NOFIS CHIUDI"),
        QStringLiteral("RESPRN")};

    struct Caso {
        const char* nome;
        int esitoApri;
        // Runs that fail at the file's first line, which the driver logs as failed: nothing reached the
        // printer, so the retry may print the statement whole.
        QList<int> righeFallite;
        QList<int> risposte;  // question, then the retry
        // 3 means that nothing was settled, 1 that just the credit of customer 2 is left.
        int apertiDopo;
    };
    // The cases share one database, so the one that settles the credits has to stay last; before
    // it, each must leave the three credits open for the next.
    const Caso casi[] = {
        {"No to the question", ditronOk, {}, {rispostaMsg::no}, 3},
        {"port does not open", ditronPortaNonAperta, {}, {rispostaMsg::si}, 3},
        {"run fails, no retry", ditronOk, {0}, {rispostaMsg::si, rispostaMsg::no}, 3},
        {"run fails twice", ditronOk, {0, 0}, {rispostaMsg::si, rispostaMsg::si}, 3},
        {"printed at the retry", ditronOk, {0}, {rispostaMsg::si, rispostaMsg::si}, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MsgBoxScriptata messaggi;
        for (int r : c.risposte) messaggi.rispondi(r);
        DriverDitronRegistrato* driver = nullptr;
        cli05* form = apri(&driver);
        // Set after the form is open and before the click, as the driver is made inside apri() and
        // the port is used only when printing.
        driver->esitoApriPorta = c.esitoApri;
        driver->righeCheFalliscono = c.righeFallite;
        QTest::mouseClick(form->saldaStampa(), Qt::LeftButton);
        EXPECT_EQ(aperti(), c.apertiDopo);
        // Looks at the printed lines only where the port opened and the operator said Yes;
        // otherwise no run took place.
        if (c.esitoApri == ditronOk && c.risposte.first() == rispostaMsg::si) {
            // A statement settles its credits only once the printer took it whole, and only once.
            const QStringList attesi = c.apertiDopo == 1 ? estratto : QStringList();
            EXPECT_EQ(driver->righeEseguite.join(QLatin1Char('\n')).toStdString(),
                      attesi.join(QLatin1Char('\n')).toStdString());
            // The port is closed after a failed run too, so it is not left busy for the next
            // print.
            EXPECT_EQ(driver->chiamate.last(), u"ecrChiudiPorta");
        }
        form->close();
    }
    EXPECT_EQ(valore(QStringLiteral("SELECT fl1ts FROM crete WHERE cliente = 2")), QStringLiteral("N"));

    // Elsewhere than on a Ditron printer nothing prints, so nothing is settled.
    credito(2024, 4, 1, QStringLiteral("D'ANGELO"), 1, QStringLiteral("2024-03-07 00:00:00"));
    // Yes is answered, yet another printer type stops the settlement: the driver gets no call at
    // all. Two credits remain open, customer 2's and the one just added, and two messages appear,
    // the question and the warning.
    p.cassa.stato().tipoStampante = TipoStampante::orviControllo;
    MsgBoxScriptata messaggi;
    messaggi.rispondi(rispostaMsg::si);
    DriverDitronRegistrato* driver = nullptr;
    cli05* form = apri(&driver);
    form->saldaStampaCrediti();
    EXPECT_TRUE(driver->chiamate.isEmpty());
    EXPECT_EQ(aperti(), 2);
    EXPECT_EQ(messaggi.testi().size(), 2);
}

TEST_F(Credito0, ResocontoDeiCreditiApertiEPortaRiapertaAllaChiusura)
{
    ClientiDiProva::aggiungi(p.dati(), 1, QStringLiteral("ROSSI"));
    ClientiDiProva::aggiungi(p.dati(), 2, QStringLiteral("BIANCHI"));
    // BIANCHI's 5 and -5 cancel out, and customer 8 has a credit but no customer row. Both show
    // how the totals are chosen for the report.
    credito(2024, 1, 1, QStringLiteral("ROSSI"), 12.5, QStringLiteral("2024-03-05 00:00:00"));
    credito(2024, 2, 2, QStringLiteral("BIANCHI"), 5, QStringLiteral("2024-03-05 00:00:00"));
    credito(2024, 3, 2, QStringLiteral("BIANCHI"), -5, QStringLiteral("2024-03-06 00:00:00"));
    credito(2024, 4, 8, QStringLiteral("EX CLIENTE"), 2.25, QStringLiteral("2024-03-06 00:00:00"));
    int riaperture = 0;
    DriverDitronRegistrato* driver = nullptr;
    cli05* form = apri(&driver, [&riaperture] { ++riaperture; });
    QTest::mouseClick(form->stampaTotali(), Qt::LeftButton);
    const QString sep = QStringLiteral("NOFIS RIGA='") + QString(40, QLatin1Char('-')) + QLatin1Char('\'');
    // One line for each customer with a total other than zero, in name order. BIANCHI, at zero, is
    // left out here although totaliPerCliente() returns such totals. The sum is 12,50 + 2,25 =
    // 14,75.
    EXPECT_EQ(driver->righeEseguite,
              (QStringList{QStringLiteral("RESPRN"), QStringLiteral("NOFIS APRI"),
                           QStringLiteral("NOFIS RIGA='EX CLIENTE                          2,25'"),
                           QStringLiteral("NOFIS RIGA='ROSSI                              12,50'"), sep,
                           QStringLiteral("NOFIS RIGA='OPERATORE: MARIA'"), QStringLiteral("NOFIS RIGA='CASSA NUM. 3'"),
                           QStringLiteral("NOFIS RIGA='TOTALE CREDITI: 14,75'"), QStringLiteral("NOFIS CHIUDI"),
                           QStringLiteral("RESPRN")}));
    // One print is one opening of the port, one run of the command file and one closing, in this
    // order.
    EXPECT_EQ(driver->chiamate,
              (QStringList{QStringLiteral("ecrApriPorta PORT = 1"),
                           DriverDitron::comandoFile(p.cassa.stato().fileComandiDitron, p.cassa.stato().fileLogDitron)
                               .prepend(QStringLiteral("ecrEsegui ")),
                           QStringLiteral("ecrChiudiPorta")}));
    EXPECT_EQ(aperti(), 4);  // the report settles nothing
    // The form used the printer's port, so closing it calls `riapri` once to give the port back.
    QTest::mouseClick(form->Command6(), Qt::LeftButton);
    EXPECT_EQ(riaperture, 1);

    // On another printer the report prints nothing, the operator is told so, and the port is not the
    // form's to reopen.
    p.cassa.stato().tipoStampante = TipoStampante::orviControllo;
    // `driver` now points to the new form's driver; the earlier one went with the form that owned
    // it.
    form = apri(&driver, [&riaperture] { ++riaperture; });
    MsgBoxScriptata messaggi;
    form->stampaTotaliCrediti();
    EXPECT_TRUE(driver->chiamate.isEmpty());
    EXPECT_EQ(
        messaggi.testi(),
        QStringList{QStringLiteral("ATTENZIONE!!! La stampa dei crediti è disponibile solo con stampanti Ditron ...")});
    form->close();
    // Still 1 from the first form: on this printer closing does not call `riapri`.
    EXPECT_EQ(riaperture, 1);
}
