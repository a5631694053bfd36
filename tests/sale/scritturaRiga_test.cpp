/*
 * Writes receipt lines through movim and checks what each call leaves behind: rows in movimenti,
 * the shared till state, the calls made on the view, the text sent to the display or printer, and
 * the messages shown. A test fills banco.vendita.riga with preparaRiga, sets flags on
 * banco.scrittura.stato() or statoCondiviso() where the case needs them, and then passes the line
 * to movim. A line written on its own reports a database refusal as a message, while one inside a
 * GruppoRighe throws and the whole group is undone. The later tests use a printer that receives
 * lines as they are sold, where refusal by the device removes the line and sending order can
 * differ from row order.
 */
#include "bancoVendita.h"

#include <gtest/gtest.h>

namespace {

TEST(Movim, primaRigaApreLoScontrinoEScriveOgniColonna)
{
    BancoVendita banco;
    banco.vendita.tesseraScontrino = QStringLiteral("0000123456789");
    banco.preparaRiga(QStringLiteral("PANE"), 1.25, 2);
    // Department code 10 is deliberately unlike the 22 expected in the row, so the check tells
    // which of the two VAT codes was stored.
    banco.vendita.riga.codiceIvaReparto = QStringLiteral("10");
    banco.scrittura.movim(banco.vendita.riga);

    QSqlQuery q =
        db::esegui(banco.dati(),
                   QStringLiteral("SELECT bns, bannoc, bnumer, progressivo, bdator, bora, numcassa, codutente, "
                                  "tiporecord, prezzo, quantita, totrig, descrizione, codrep, iva, valorenom, "
                                  "eanrig, operatore, tessera, bflag1, bflag3, aggiornogiacenza FROM movimenti"));
    ASSERT_TRUE(q.next());
    // Values follow the order of the SELECT above, so a column added there needs its value at the
    // same place here. Price 1.25 times quantity 2 gives 2.5, expected both in totrig and in
    // valorenom.
    const QVariantList attesi{1,
                              2024,
                              1,
                              3,
                              QStringLiteral("2024-05-10 00:00:00"),
                              QStringLiteral("2024-05-10 10:30:15"),
                              2,
                              1,
                              3,
                              1.25,
                              2.0,
                              2.5,
                              QStringLiteral("PANE"),
                              1,
                              QStringLiteral("22"),
                              2.5,
                              QStringLiteral("8001234567890"),
                              7,
                              QStringLiteral("0000123456789"),
                              QVariant(),
                              QStringLiteral("P"),
                              QStringLiteral("N")};
    // Comparing as text lets 2.0 match a column read back as integer 2. It also makes a NULL and
    // an empty string equal, so bflag1 passes with either.
    for (int i = 0; i < attesi.size(); ++i) EXPECT_EQ(q.value(i).toString(), attesi[i].toString()) << i;
    EXPECT_FALSE(q.next());

    const StatoCondiviso& c = statoCondiviso();
    EXPECT_EQ(c.numeroRiga, 1);
    EXPECT_EQ(c.statoScontrinoCorrente, QStringLiteral("A"));
    // The open state must also reach the till's row in utenti, not just memory.
    QSqlQuery stato = db::esegui(banco.dati(), QStringLiteral("SELECT statoscontrino FROM utenti WHERE codutente = 1"));
    ASSERT_TRUE(stato.next());
    EXPECT_EQ(stato.value(0).toString(), QStringLiteral("A"));
    // The line being written is cleared for the next one; amount, quantity and code are the callers'.
    EXPECT_TRUE(banco.vendita.riga.descrizioneCorrente.isEmpty());
    EXPECT_TRUE(banco.vendita.riga.codiceIvaReparto.isEmpty());
    EXPECT_EQ(banco.vendita.riga.tipoRecordCorrente, 3);
    EXPECT_EQ(banco.vendita.riga.repartoCorrente, 0);
    EXPECT_EQ(banco.vendita.riga.importoCorrente, Valuta::daDouble(1.25));
    // The writer remembers the VAT code it stored, 22, and not the 10 offered by the department.
    EXPECT_EQ(banco.scrittura.stato().ultimoCodiceIva, QStringLiteral("22"));
    EXPECT_EQ(banco.scrittura.stato().ultimoReparto, 1);

    // The whole list is compared, so order counts: the view is told of the start first and of the
    // end last, and the totals arrive before the lines are shown again. The trailing space in the
    // totals entry is part of the recorded text.
    EXPECT_EQ(banco.vista.chiamate,
              (QStringList{QStringLiteral("inizioScritturaRiga"), QStringLiteral("svuotaTotaleScontrino"),
                           QStringLiteral("totali 2 2.5 "), QStringLiteral("mostraRigheScontrino"),
                           QStringLiteral("abilitaScontiArticolo"), QStringLiteral("fineScritturaRiga")}));
    EXPECT_TRUE(banco.vendita.rigaScontabile);
    // The display gets the line total, 2.5, rather than the unit price 1.25.
    EXPECT_EQ(banco.display.chiamate, QStringList{QStringLiteral("XONXOFFc PANE 2.5")});
}

TEST(Movim, lUndicesimaRigaPortaLaGrigliaSulleUltimeDieci)
{
    BancoVendita banco;
    for (int i = 1; i <= 11; ++i) {
        banco.preparaRiga(QStringLiteral("RIGA %1").arg(i), 1);
        banco.scrittura.movim(banco.vendita.riga);
        EXPECT_EQ(statoCondiviso().numeroRiga, i);
        // Both sides are booleans: the window must still be at the start exactly while i is 10 or
        // less.
        EXPECT_EQ(banco.vendita.finestra.primaRigaMostrata() <= 1, i <= 10) << i;
    }
    EXPECT_EQ(banco.vendita.finestra.primaRigaMostrata(), 2);
    EXPECT_EQ(banco.righe().size(), 11);
}

TEST(Movim, unPagamentoDelloStessoTipoSiScriveUnaVolta)
{
    BancoVendita banco;
    for (int volta = 0; volta < 2; ++volta) {
        banco.preparaRiga(QStringLiteral("CONTANTI"), 10, 1, 16, QStringLiteral("CONTANTI"));
        banco.scrittura.movim(banco.vendita.riga);
    }
    // Both passes are identical, type 16 with amount 10, yet a single row results: the second call
    // is dropped silently, without a message.
    ASSERT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(banco.righe().first().tiporecord, 16);
    // The second still reaches the display (without amount) and clears the line being written.
    EXPECT_EQ(banco.display.chiamate,
              (QStringList{QStringLiteral("XONXOFFc CONTANTI 10"), QStringLiteral("XONXOFFc CONTANTI -")}));
    EXPECT_EQ(banco.vendita.riga.tipoRecordCorrente, 3);
    EXPECT_TRUE(banco.vendita.riga.descrizioneCorrente.isEmpty());
    EXPECT_TRUE(banco.messaggi.mostrati().isEmpty());
    // Payments add nothing to the pieces and the total of the sale.
    EXPECT_TRUE(banco.vista.chiamate.contains(QStringLiteral("totali 0 0 ")));
}

TEST(Movim, rigaDiScontoSenzaQuantitaNonEScontabile)
{
    BancoVendita banco;
    banco.preparaRiga(QStringLiteral("ARTICOLO"), 4);
    banco.scrittura.movim(banco.vendita.riga);
    EXPECT_TRUE(banco.vendita.rigaScontabile);
    banco.vendita.scontoTotalePercApplicato = true;

    // This flag lives in the writer's state, not in the line, so the caller sets it before movim
    // and puts it back afterwards; otherwise it could carry over to the next line.
    banco.scrittura.stato().rigaSenzaQuantita = true;
    banco.preparaRiga(QStringLiteral("SCONTO"), -0.5, 1, 7);
    banco.scrittura.movim(banco.vendita.riga);
    banco.scrittura.stato().rigaSenzaQuantita = false;

    const QList<RigaLetta> righe = banco.righe();
    ASSERT_EQ(righe.size(), 2);
    // Quantity 1 was prepared but 0 is stored. Price and total both stay -0.5, so for such a line
    // totrig is not quantity times price and must not be recomputed that way.
    EXPECT_EQ(righe[1].quantita, 0);
    EXPECT_EQ(righe[1].prezzo, -0.5);
    EXPECT_EQ(righe[1].totrig, -0.5);
    EXPECT_EQ(righe[1].valorenom, 0);
    EXPECT_FALSE(banco.vendita.rigaScontabile);
    EXPECT_TRUE(banco.vista.chiamate.contains(QStringLiteral("totali 0 -0.5 ")));
}

// The percent on the total follows a new sale in the line's own transaction: when it cannot be
// brought along, the line is not stored either.
TEST(Movim, scontoSulTotaleSegueLaRigaNellaSuaTransazione)
{
    BancoVendita banco;
    banco.preparaRiga(QStringLiteral("PASTA"), 30);
    banco.scrittura.movim(banco.vendita.riga);
    // Builds the starting point: goods for 30 and a 10 % discount line of -3, stored as type 4 in
    // the second row.
    statoCondiviso().tipoScontoCorrente = QStringLiteral("TP");
    banco.scrittura.stato().rigaSenzaQuantita = true;
    banco.preparaRiga(QStringLiteral("SCONTO 10,00 %"), -3, 1, 4, QStringLiteral("Sconto %"));
    banco.scrittura.movim(banco.vendita.riga);
    banco.scrittura.stato().rigaSenzaQuantita = false;
    // Percentage and flag are set by the test once the discount line is stored. They must be in
    // place before the next sale, because that is when movim reworks the discount.
    banco.vendita.percentualeSconto = 10;
    banco.vendita.scontoTotalePercApplicato = true;

    banco.preparaRiga(QStringLiteral("SUGO"), 5);
    // Emptied so that the totals entry looked for below can only come from the SUGO line.
    banco.vista.chiamate.clear();
    banco.scrittura.movim(banco.vendita.riga);
    ASSERT_EQ(banco.righe().size(), 3);
    // Goods are now 30 + 5 = 35, so the discount row is rewritten from -3 to -3.5. The view
    // receives just the difference, -0.5, with no pieces.
    EXPECT_EQ(banco.righe()[1].totrig, -3.5);
    EXPECT_TRUE(banco.vista.chiamate.contains(QStringLiteral("totali 0 -0.5 ")));

    // A discount line that cannot be written back takes the new line with it.
    db::esegui(banco.dati(), QStringLiteral("CREATE TRIGGER fermaSconto BEFORE UPDATE ON movimenti "
                                            "WHEN NEW.tiporecord = 4 BEGIN SELECT RAISE(ABORT, 'fermo'); END"));
    // OLIO would bring the goods to 45 and the discount to -4.5. The trigger stops only that
    // update, not the insert of OLIO, so the missing fourth row proves that both share one
    // transaction.
    banco.preparaRiga(QStringLiteral("OLIO"), 10);
    banco.scrittura.movim(banco.vendita.riga);
    ASSERT_EQ(banco.righe().size(), 3);
    EXPECT_EQ(banco.righe()[1].totrig, -3.5);
    ASSERT_EQ(banco.messaggi.testi().size(), 1);
    EXPECT_TRUE(banco.messaggi.testi()[0].startsWith(
        QStringLiteral("ATTENZIONE!!! Impossibile registrare la riga dello scontrino.")));
}

// Two separate refusals: first an empty description with a valid receipt number, then a good
// description with number 0. The number is cleared only after the first call so that each message
// has a single cause.
TEST(Movim, senzaNumeroOSenzaDescrizioneNonScriveNulla)
{
    BancoVendita banco;
    banco.preparaRiga(QString(), 1);
    banco.scrittura.movim(banco.vendita.riga);
    statoCondiviso().numeroDocumento = 0;
    banco.preparaRiga(QStringLiteral("PANE"), 1);
    banco.scrittura.movim(banco.vendita.riga);

    EXPECT_TRUE(banco.righe().isEmpty());
    EXPECT_EQ(banco.messaggi.testi(),
              (QStringList{QStringLiteral("ATTENZIONE!!! Articolo inesistente..."),
                           QStringLiteral("Vendita non possibile. Per favore uscire e rientrare ...")}));
    EXPECT_EQ(banco.messaggi.mostrati().first().stile, 16);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("C"));
    // Even a refused line must end with fineScritturaRiga, or the view would be left in the middle
    // of a write.
    EXPECT_EQ(banco.vista.chiamate.count(QStringLiteral("fineScritturaRiga")), 2);
}

// Three reasons for keeping a line off the printer's display, each tried alone: a description
// starting with equals signs, an active second screen, and escludiDisplay set to 1. All three
// lines are still stored.
TEST(Movim, ilDisplayDellaStampanteNonVedeRigheConUgualiNeRigheConSecondoVideo)
{
    BancoVendita banco;
    banco.preparaRiga(QStringLiteral("==SEPARATORE"), 1);
    banco.scrittura.movim(banco.vendita.riga);
    statoCondiviso().secondoVideoAttivo = 1;
    banco.preparaRiga(QString(40, QLatin1Char('B')), 1);
    banco.scrittura.movim(banco.vendita.riga);
    // Switched off again so that the silence for PANE comes from escludiDisplay alone.
    statoCondiviso().secondoVideoAttivo = 0;
    statoCondiviso().escludiDisplay = QStringLiteral("1");
    banco.preparaRiga(QStringLiteral("PANE"), 1);
    banco.scrittura.movim(banco.vendita.riga);

    EXPECT_EQ(banco.righe().size(), 3);
    EXPECT_TRUE(banco.display.chiamate.isEmpty());
    // The second screen shows the whole description; the row keeps 35 characters.
    EXPECT_TRUE(banco.vista.chiamate.contains(QStringLiteral("secondoVideo ") + QString(40, QLatin1Char('B'))));
    EXPECT_EQ(banco.righe()[1].descrizione.size(), 35);
}

TEST(Movim, scontrinoDiBilanciaEIvaDiRipiego)
{
    BancoVendita banco;
    statoCondiviso().origineIva = QStringLiteral("R");
    // Quantity and price left by the scale take precedence over the prepared 1 and 9.99: the row
    // gets 3 at 1.10, total 3.30.
    banco.scrittura.stato().quantitaRigaBilancia = 3;
    banco.scrittura.stato().prezzoRigaBilancia = Valuta::daDouble(1.10);
    banco.preparaRiga(QStringLiteral("MELE"), 9.99, 1);
    // Code 00 is not stored as it stands; the writer falls back on the code of the previous line,
    // and here there is none.
    banco.vendita.riga.codiceIvaReparto = QStringLiteral("00");
    banco.scrittura.movim(banco.vendita.riga);

    const RigaLetta riga = banco.righe().first();
    EXPECT_EQ(riga.quantita, 3);
    EXPECT_EQ(riga.prezzo, 1.10);
    EXPECT_EQ(riga.totrig, 3.30);
    EXPECT_EQ(riga.iva, QString());  // department mode, no previous line
}

// A group stores all of its lines or none: a line refused by the database takes the earlier ones
// of the group with it, and the receipt stays as it was.
TEST(GruppoRighe, unaRigaRifiutataAnnullaTuttoIlGruppo)
{
    BancoVendita banco;
    // The trigger refuses by description, so PANE is accepted first and there is something to undo
    // when ROTTA fails.
    db::esegui(banco.dati(),
               QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON movimenti "
                              "WHEN NEW.descrizione = 'ROTTA' BEGIN SELECT RAISE(ABORT, 'rotta'); END"));
    try {
        // The group is declared inside the try block: when movim throws, it is destroyed without
        // conferma before the catch is reached, and the rows are already gone when the checks run.
        GruppoRighe gruppo(banco.scrittura);
        banco.preparaRiga(QStringLiteral("PANE"), 1);
        banco.scrittura.movim(banco.vendita.riga);
        banco.preparaRiga(QStringLiteral("ROTTA"), 1);
        banco.scrittura.movim(banco.vendita.riga);
        gruppo.conferma();
        FAIL() << "the second line should have been refused";
    } catch (const db::ErroreDatabase&) {}
    EXPECT_TRUE(banco.righe().isEmpty());
    // PANE had been accepted, yet the receipt is closed again, and neither the line list nor the
    // display heard of it. Inside a group those effects must wait for conferma, since they could
    // not be taken back.
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("C"));
    EXPECT_FALSE(banco.vista.chiamate.contains(QStringLiteral("mostraRigheScontrino")));
    EXPECT_TRUE(banco.display.chiamate.isEmpty());
    EXPECT_EQ(banco.vista.chiamate.last(), QStringLiteral("fineScritturaRiga"));

    // A line written on its own reports the refusal and is not stored either.
    banco.preparaRiga(QStringLiteral("ROTTA"), 1);
    banco.scrittura.movim(banco.vendita.riga);
    EXPECT_TRUE(banco.righe().isEmpty());
    // A count of one also shows that the failed group put up no message of its own; its caller
    // learns of the refusal through the exception.
    ASSERT_EQ(banco.messaggi.mostrati().size(), 1);
    EXPECT_TRUE(banco.messaggi.testi().first().startsWith(
        QStringLiteral("ATTENZIONE!!! Impossibile registrare la riga dello scontrino.")));
}

// The writer keeps its statements prepared; a connection closed and opened again meanwhile (a copy
// of the database) must not leave it with statements of the old one.
TEST(Movim, dopoLaRiaperturaDelDatabaseScriveAncora)
{
    BancoVendita banco;
    banco.preparaRiga(QStringLiteral("PANE"), 1);
    banco.scrittura.movim(banco.vendita.riga);
    // Closes the connection between two lines. The next movim must prepare its statements again on
    // the new connection, and PANE must still be there beside LATTE.
    db::chiudiDatabase(banco.base.percorsoDati());
    banco.preparaRiga(QStringLiteral("LATTE"), 1);
    banco.scrittura.movim(banco.vendita.riga);
    EXPECT_EQ(banco.righe().size(), 2);
    EXPECT_TRUE(banco.messaggi.mostrati().isEmpty());
}

}  // namespace

namespace {

// With this printer each article line is sent as it is sold, so paper and receipt must agree: a
// line the device does not take cannot stay in the database.
TEST(Movim, laStampanteDravenolStampaOgniRigaEToglieQuellaCheNonHaPreso)
{
    BancoVendita banco;
    StatoCondiviso& c = statoCondiviso();
    c.tipoStampante = TipoStampante::xonXoffDravenol;
    // The live line goes whatever the displays show.
    c.escludiDisplay = QStringLiteral("1");
    c.secondoVideoAttivo = 1;
    banco.preparaRiga(QStringLiteral("PANE"), 1.5, 3);
    banco.scrittura.movim(banco.vendita.riga);
    // A discount on the total is printed at the close, not while selling.
    banco.preparaRiga(QStringLiteral("SCONTO"), -0.5, 1, 5);
    banco.scrittura.movim(banco.vendita.riga);
    // SCONTO became row 2 but nothing was sent for it, which is why the next line sent is row 3.
    EXPECT_EQ(banco.display.chiamate, QStringList{QStringLiteral("DRAVENOL riga 1")});

    // From here the printer reports failure. LATTE is tried as row 3, then removed, and the
    // counter returns to 2 so that the number can be used again.
    banco.display.esito = false;
    banco.preparaRiga(QStringLiteral("LATTE"), 1);
    banco.scrittura.movim(banco.vendita.riga);
    EXPECT_EQ(banco.display.chiamate.last(), QStringLiteral("DRAVENOL riga 3"));
    ASSERT_EQ(banco.righe().size(), 2);
    EXPECT_EQ(banco.righe().last().descrizione, QStringLiteral("SCONTO"));
    EXPECT_EQ(banco.messaggi.testi(),
              QStringList{QStringLiteral(
                  "ATTENZIONE!!! La stampante non ha ricevuto la riga: la riga è stata tolta dallo scontrino.")});
    // The refused line never reached the receipt's totals, nor is it the line the counter stays on.
    EXPECT_EQ(banco.vista.chiamate.filter(QStringLiteral("totali")).size(), 2);
    EXPECT_EQ(c.numeroRiga, 2);
}

// A void and its offer's reversal are one entry: the reversal goes first, so that the printer's
// running total never goes below zero.
TEST(Movim, laStampanteDravenolRiceveLoStornoDopoLoStornoDellOfferta)
{
    // Example of the danger: goods at 1.25 less an offer of 0.12 leave 1.13 on the printer.
    // Voiding 1.25 first would give -0.12; giving back 0.12 first goes to 1.25 and then to 0.
    BancoVendita banco;
    statoCondiviso().tipoStampante = TipoStampante::xonXoffDravenol;
    banco.preparaRiga(QStringLiteral("PASTA"), 1.25);
    banco.scrittura.movim(banco.vendita.riga);
    {
        // Grouping makes the reordering possible: nothing can be sent as each line is written,
        // because the void in row 2 has to wait for the reversal in row 3.
        GruppoRighe gruppo(banco.scrittura);
        banco.preparaRiga(QStringLiteral("PASTA"), 1.25, -1);
        banco.scrittura.movim(banco.vendita.riga);
        banco.preparaRiga(QStringLiteral("STORNO OFFERTA PASTA"), 0.12, 1, 4);
        banco.scrittura.stato().rigaSenzaQuantita = true;
        banco.scrittura.movim(banco.vendita.riga);
        banco.scrittura.stato().rigaSenzaQuantita = false;
        gruppo.conferma();
    }
    // Only the sending order changes, 3 before 2; the rows keep the numbers they were written
    // with.
    EXPECT_EQ(banco.display.chiamate,
              (QStringList{QStringLiteral("DRAVENOL riga 1"), QStringLiteral("DRAVENOL riga 3"),
                           QStringLiteral("DRAVENOL riga 2")}));
    EXPECT_EQ(banco.righe().size(), 3);
    EXPECT_TRUE(banco.messaggi.mostrati().isEmpty());
}

}  // namespace
