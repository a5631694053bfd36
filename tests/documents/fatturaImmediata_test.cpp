#include "fatturaDiProva.h"

#include "db/collazioneTesti.h"
#include "db/numeriItaliani.h"
#include "documents/aperturaClienti.h"
#include "documents/cli01.h"
#include "documents/cli04.h"
#include "documents/fatturaImmediata.h"
#include "documents/intestatarioDocumento.h"
#include "platform/orologio.h"
#include "printing/dispositivoFiscale.h"
#include "printing/stampaDravenol.h"
#include "printing/stampaFatturaDitron.h"
#include "printing/stampaFatturaOrvi.h"
#include "support/driverDitronRegistrato.h"
#include "support/orviDellaBuild.h"
#include "support/orviDellaCassa.h"
#include "support/tempiOrviBrevi.h"
#include "till/riepilogoDocumento.h"
#include "till/stampaInSospeso.h"
#include "till/valoriNominati.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "support/domandeDellaPorta.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

Valuta euro(double valore) { return Valuta::daDouble(valore); }

std::optional<double> aliquotaDiProva(const QString& codice)
{
    if (codice == u"22") return 22;
    if (codice == u"04") return 4;
    if (codice == u"10") return 10;
    return std::nullopt;
}

}  // namespace

TEST(RiepilogoDocumento0, CodiceIvaDellaRiga)
{
    struct Caso {
        const char* nome;
        QString iva;
        std::optional<double> articolo;
        const char* atteso;
    };
    const Caso casi[] = {
        {"no code at all", QString(), 4, "10"},
        {"one digit", QStringLiteral("4"), std::nullopt, "04"},
        {"two digits", QStringLiteral("22"), 10, "22"},
        {"zero, no article", QStringLiteral("0"), std::nullopt, "10"},
        {"zero, the article's", QStringLiteral("00"), 5, "05"},
        {"empty text, the article's", QStringLiteral(""), 22, "22"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(codiceIvaDocumento(caso.iva, caso.articolo), QLatin1String(caso.atteso));
    }
}

TEST(RiepilogoDocumento0, SlotEScorporo)
{
    // Two rows at 22 and one at 4: slots 1 and 2, the rest free.
    RiepilogoDocumento esempio;
    EXPECT_TRUE(esempio.aggiungi(QStringLiteral("22"), euro(10)));
    EXPECT_TRUE(esempio.aggiungi(QStringLiteral("22"), euro(2.2)));
    EXPECT_TRUE(esempio.aggiungi(QStringLiteral("04"), euro(5.2)));
    esempio.calcola(aliquotaDiProva);
    const auto& s = esempio.slot();
    EXPECT_EQ(s[0].codice, u"22");
    EXPECT_EQ(s[0].imponibile, euro(10));
    EXPECT_EQ(s[0].iva, euro(2.2));
    EXPECT_EQ(s[1].codice, u"04");
    EXPECT_EQ(s[1].imponibile, euro(5));
    EXPECT_EQ(s[1].iva, euro(0.2));
    for (int i = 2; i < 7; ++i) EXPECT_EQ(s[i].codice, u"00");
    EXPECT_EQ(esempio.totaleImponibile(), euro(15));
    EXPECT_EQ(esempio.totaleLordo(), euro(17.4));

    EXPECT_EQ(imponibileDaLordo(euro(10), 22), euro(8.2));
    EXPECT_EQ(imponibileDaLordo(euro(0.05), 22), euro(0.04));  // 0.04098... rounds half up to 0.04
    EXPECT_EQ(imponibileDaLordo(euro(-3), 22), Valuta());

    // A negative slot keeps its whole gross as VAT; a "00" row takes the highest free slot, which
    // stays free; an eighth code has no slot.
    RiepilogoDocumento altro;
    EXPECT_TRUE(altro.aggiungi(QStringLiteral("22"), euro(-3)));
    EXPECT_TRUE(altro.aggiungi(QStringLiteral("00"), euro(1)));
    for (const char* codice : {"01", "02", "03", "04", "05"})
        EXPECT_TRUE(altro.aggiungi(QLatin1String(codice), euro(1)));
    EXPECT_EQ(altro.slot()[6].codice, u"00");
    EXPECT_EQ(altro.slot()[6].lordo, euro(1));
    // The slot stays free for a later code, which takes the row with it.
    EXPECT_TRUE(altro.aggiungi(QStringLiteral("06"), euro(1)));
    EXPECT_EQ(altro.slot()[6].codice, u"06");
    EXPECT_EQ(altro.slot()[6].lordo, euro(2));
    EXPECT_FALSE(altro.aggiungi(QStringLiteral("07"), euro(1)));
    altro.calcola(aliquotaDiProva);
    EXPECT_EQ(altro.slot()[0].imponibile, Valuta());
    EXPECT_EQ(altro.slot()[0].iva, euro(-3));
}

TEST(Intestatario0, ControlliInOrdine)
{
    CaselleIntestatario valido;
    valido.cognome = QStringLiteral("ROSSI");
    valido.piva = QStringLiteral("ABCDEFGHIJK");  // any 11 characters
    valido.indirizzo = QStringLiteral("VIA ROMA 1");
    valido.citta = QStringLiteral("ROMA");
    struct Caso {
        const char* nome;
        std::function<void(CaselleIntestatario&)> cambia;
        CasellaIntestatario attesa;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"valid", [](CaselleIntestatario&) {}, CasellaIntestatario::nessuna, ""},
        {"no surname, bad date too",
         [](CaselleIntestatario& c) {
             c.cognome.clear();
             c.dataNascita = "31/02/2000";
         },
         CasellaIntestatario::cognome, "ATTENZIONE!!! Il campo Descrizione 1 deve essere inserito..."},
        {"31 February", [](CaselleIntestatario& c) { c.dataNascita = "31/02/2000"; }, CasellaIntestatario::dataNascita,
         "ATTENZIONE!!! La data di nascita inserita non è corretta..."},
        {"VAT number of 10", [](CaselleIntestatario& c) { c.piva = "0123456789"; }, CasellaIntestatario::piva,
         "ATTENZIONE!!! La Partita IVA non è corretta..."},
        {"VAT number of 12", [](CaselleIntestatario& c) { c.piva = "012345678901"; }, CasellaIntestatario::piva,
         "ATTENZIONE!!! La Partita IVA non è corretta..."},
        {"no address", [](CaselleIntestatario& c) { c.indirizzo.clear(); }, CasellaIntestatario::indirizzo,
         "ATTENZIONE!!! Devi inserire un indirizzo ..."},
        {"no town", [](CaselleIntestatario& c) { c.citta.clear(); }, CasellaIntestatario::citta,
         "ATTENZIONE!!! Devi inserire una città ..."},
        // The discount is a percent: 0 to 100, two decimals at most, no sign; empty is none.
        {"discount 150", [](CaselleIntestatario& c) { c.sconto = "150"; }, CasellaIntestatario::sconto,
         "ATTENZIONE!!! Lo sconto inserito non è corretto..."},
        {"discount -5", [](CaselleIntestatario& c) { c.sconto = "-5"; }, CasellaIntestatario::sconto,
         "ATTENZIONE!!! Lo sconto inserito non è corretto..."},
        {"discount abc", [](CaselleIntestatario& c) { c.sconto = "abc"; }, CasellaIntestatario::sconto,
         "ATTENZIONE!!! Lo sconto inserito non è corretto..."},
        {"discount 0.500", [](CaselleIntestatario& c) { c.sconto = "0.500"; }, CasellaIntestatario::sconto,
         "ATTENZIONE!!! Lo sconto inserito non è corretto..."},
        {"discount 2.5", [](CaselleIntestatario& c) { c.sconto = "2.5"; }, CasellaIntestatario::nessuna, ""},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        MsgBoxScriptata messaggi;
        CaselleIntestatario c = valido;
        caso.cambia(c);
        EXPECT_EQ(controllaIntestatario(c, nullptr), caso.attesa);
        EXPECT_EQ(messaggi.testi().join(QLatin1Char('|')), QString::fromUtf8(caso.messaggio));
    }
    {
        // The credit holder's discount is stored with it too.
        MsgBoxScriptata credito;
        CaselleIntestatario c = valido;
        c.sconto = QStringLiteral("150");
        EXPECT_EQ(controllaIntestatarioCredito(c, nullptr), CasellaIntestatario::sconto);
        EXPECT_EQ(credito.testi(), QStringList{QStringLiteral("ATTENZIONE!!! Lo sconto inserito non è corretto...")});
    }
    MsgBoxScriptata messaggi;
    CaselleIntestatario senzaCodice = valido;
    senzaCodice.codice = QStringLiteral("  ");
    EXPECT_EQ(codiceIntestatario(senzaCodice, nullptr), 0);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("ATTENZIONE!!! Devi selezionare un cliente ...")});
}

class Fattura0 : public ::testing::Test {
protected:
    RichiestaFattura richiesta(int numeroProposto = 1) const
    {
        return FatturaDiProva::richiestaFattura(numeroProposto);
    }

    BasiFattura locali() const { return {p.dati(), p.dati(), p.dati()}; }

    void treRighe()
    {
        p.riga(3, QStringLiteral("LATTE"), 2, 5, QStringLiteral("22"));
        p.riga(3, QStringLiteral("PANE"), 1, 2.2, QStringLiteral("22"));
        p.riga(3, QStringLiteral("MELE"), 1, 5.2, QStringLiteral("4"));
        p.riga(17, QStringLiteral("CONTANTI"), 1, 20, QVariant());  // kind 13 and up is not invoiced
    }

    // The customer VERDI, with all an invoice's holder needs.
    void verdi()
    {
        ClientiDiProva::aggiungi(p.dati(), 9, QStringLiteral("VERDI"), QStringLiteral("01234567890"),
                                 QStringLiteral("VIA PO 2"));
        db::esegui(p.dati(),
                   QStringLiteral("UPDATE clienti SET citta = 'TORINO', codfis = '1' WHERE codcliente = 9"));
    }

    void contatore(int ultimo)
    {
        db::esegui(p.dati(),
                   QStringLiteral("INSERT OR REPLACE INTO numeri (codutente, anno, tipo, descrizione, "
                                  "ultnum) VALUES (1, ?, 'FA', 'Fattura', ?)"),
                   {FatturaDiProva::anno, ultimo});
    }

    // The sale's three rows for VERDI, on the Ditron printer, which refuses the invoice's first line.
    void suDitronCheRifiutaLaFattura(DriverDitronRegistrato& driver)
    {
        treRighe();
        verdi();
        p.cassa.stato().tipoStampante = TipoStampante::ditron;
        p.cassa.stato().portaStampante = 1;
        driver.stampante().primaDellaRiga = [](const QString& riga) -> std::optional<StampanteDitronSimulata::Esito> {
            if (riga == u"PROG") return StampanteDitronSimulata::Esito::rifiutata;
            return std::nullopt;
        };
    }

    int ultnum(const QSqlDatabase& database) const
    {
        return FatturaDiProva::conta(database,
                                     QStringLiteral("SELECT ultnum FROM numeri WHERE anno = ? AND tipo = 'FA'"),
                                     {FatturaDiProva::anno});
    }

    int righeSegnate() const
    {
        return FatturaDiProva::conta(p.dati(),
                                     QStringLiteral("SELECT count(*) FROM movimenti WHERE bnumer = ? "
                                                    "AND bflag1 = 'G' AND bflag3 = 'S'"),
                                     {FatturaDiProva::scontrino});
    }

    FatturaDiProva p;
};

TEST_F(Fattura0, RegistraInLocaleRigheTestataContatoreESegni)
{
    treRighe();
    contatore(0);
    FatturaImmediata fattura(locali());
    const FatturaRegistrata esito = fattura.registra(richiesta(1));
    ASSERT_EQ(esito.esito, FatturaRegistrata::Esito::registrata);
    EXPECT_EQ(esito.numero, 1);

    // The rows keep the receipt's VAT-included price and total, in receipt order.
    QSqlQuery righe = db::esegui(p.dati(),
                                 QStringLiteral("SELECT bns, prezzo, quantita, totrig, totaleivato, iva, "
                                                "bflag1, tipmov, codtipdoc, commesso, bdator FROM fatmo "
                                                "WHERE bnumer = 1 ORDER BY bns"));
    const QList<QVariantList> attese = {{1, 5.0, 2.0, 10.0, 10.0, "22", "V", "AR", "FA", 3, "2026-03-14 00:00:00"},
                                        {2, 2.2, 1.0, 2.2, 2.2, "22", "V", "AR", "FA", 3, "2026-03-14 00:00:00"},
                                        {3, 5.2, 1.0, 5.2, 5.2, "04", "V", "AR", "FA", 3, "2026-03-14 00:00:00"}};
    for (const QVariantList& attesa : attese) {
        ASSERT_TRUE(righe.next());
        for (int c = 0; c < attesa.size(); ++c) EXPECT_EQ(righe.value(c).toString(), attesa[c].toString()) << c;
    }
    EXPECT_FALSE(righe.next());

    QSqlQuery testata = db::esegui(p.dati(),
                                   QStringLiteral("SELECT totale, totimp, totiva, imp01, iva01, ims01, imp02, "
                                                  "iva02, ims02, iva03, dsccliente, cliente, scontrino, "
                                                  "fl1ts, tipodoc, codtipdoc, numfa FROM fatte"));
    ASSERT_TRUE(testata.next());
    const QVariantList attesa = {17.4, 15.0,          2.4, 10.0, "22", 2.2,       5.0,  "04", 0.2,
                                 "00", "ROSSI MARIO", 7,   42,   "F",  "FATTIMM", "FA", 1};
    for (int c = 0; c < attesa.size(); ++c) {
        if (attesa[c].typeId() == QMetaType::QString)
            EXPECT_EQ(testata.value(c).toString(), attesa[c].toString()) << c;
        else
            EXPECT_NEAR(testata.value(c).toDouble(), attesa[c].toDouble(), 1e-6) << c;
    }
    EXPECT_EQ(ultnum(p.dati()), 1);
    EXPECT_EQ(righeSegnate(), 3);
    EXPECT_EQ(FatturaDiProva::conta(p.dati(),
                                    QStringLiteral("SELECT count(*) FROM movimenti WHERE tiporecord = 17 "
                                                   "AND bflag1 IS NULL")),
              1);
}

TEST_F(Fattura0, NumeroRiservatoAlMomentoDellaRegistrazione)
{
    treRighe();
    contatore(5);
    FatturaImmediata fattura(locali());
    // Another till took up to 5 meanwhile: the invoice takes 6, not the 3 shown.
    EXPECT_EQ(fattura.registra(richiesta(3)).numero, 6);
    EXPECT_EQ(ultnum(p.dati()), 6);
    // A higher number shown is kept, and the counter follows it.
    EXPECT_EQ(fattura.registra(richiesta(9)).numero, 9);
    EXPECT_EQ(ultnum(p.dati()), 9);
    EXPECT_EQ(fattura.prossimoNumero(FatturaDiProva::anno), 10);
}

TEST_F(Fattura0, NienteRegistratoSeIlNumeroEsisteLeAliquoteSonoOttoONonCiSonoRighe)
{
    FatturaImmediata fattura(locali());
    EXPECT_EQ(fattura.registra(richiesta(1)).esito, FatturaRegistrata::Esito::senzaRighe);

    treRighe();
    contatore(0);
    db::esegui(p.dati(),
               QStringLiteral("INSERT INTO fatte (codutente, anno, numero, codtipdoc) VALUES (1, ?, 1, 'FA')"),
               {FatturaDiProva::anno});
    EXPECT_EQ(fattura.registra(richiesta(1)).esito, FatturaRegistrata::Esito::numeroEsistente);
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatmo")), 0);
    EXPECT_EQ(ultnum(p.dati()), 0);
    EXPECT_EQ(righeSegnate(), 0);

    for (const char* codice : {"01", "02", "03", "05", "06", "07"})
        p.riga(3, QStringLiteral("X"), 1, 1, QLatin1String(codice));
    EXPECT_EQ(fattura.registra(richiesta(2)).esito, FatturaRegistrata::Esito::ottavaAliquota);
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatmo")), 0);
    EXPECT_EQ(righeSegnate(), 0);
}

// A stored VAT rate outside its kind (a percent from 0 to 100), written before its box checked it or by
// another program, is never applied to an invoice's summary: nothing is stored and the counter stays.
TEST_F(Fattura0, AliquotaFuoriDalSuoTipoNonEntraNelRiepilogo)
{
    for (const double perce : {150.0, -5.0, -100.0}) {
        SCOPED_TRACE(perce);
        FatturaDiProva q;
        q.riga(3, QStringLiteral("VINO"), 1, 10, QStringLiteral("22"));
        q.riga(3, QStringLiteral("STRANO"), 1, 5, QStringLiteral("07"));
        db::esegui(q.dati(), QStringLiteral("INSERT INTO aliquote (codali, perce) VALUES ('07', ?)"), {perce});
        FatturaImmediata fattura({q.dati(), q.dati(), q.dati()});
        const FatturaRegistrata esito = fattura.registra(richiesta(1));
        EXPECT_NE(esito.esito, FatturaRegistrata::Esito::registrata);
        EXPECT_EQ(FatturaDiProva::conta(q.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 0);
        EXPECT_EQ(FatturaDiProva::conta(q.dati(), QStringLiteral("SELECT count(*) FROM fatmo")), 0);
    }
}

// The receipt the till crashed on at CONFERMA: the customer's discount written first, in a code that holds
// no goods, a beer returned and a gift check given back. The discount goes on the code the gift check
// brought above zero: stored once, all at 22 %. Returns alone with a discount on the total: no code can
// bear it, nothing is stored and the sale stays as it is.
TEST_F(Fattura0, ScontoSulTotaleSenzaMerceNelSuoCodice)
{
    p.riga(4, QStringLiteral("SCONTO CLIENTE"), 1, -0.08, QStringLiteral("04"), QStringLiteral("TP"));
    p.riga(3, QStringLiteral("BIRRA"), -1, 1.40, QStringLiteral("22"));
    p.riga(5, QStringLiteral("REGALO BUONO"), -1, -3, QStringLiteral("22"));
    contatore(0);
    const FatturaRegistrata esito = FatturaImmediata(locali()).registra(richiesta(1));
    ASSERT_EQ(esito.esito, FatturaRegistrata::Esito::registrata);
    QStringList lordi;
    for (const RiepilogoDocumento::Slot& s : esito.riepilogo.slot())
        if (s.lordo != Valuta()) lordi << s.codice + u'=' + formattaImporto(s.lordo) + u'/' + formattaImporto(s.imponibile);
    EXPECT_EQ(lordi, QStringList{QStringLiteral("22=1,52/1,25")});
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 1);
    EXPECT_EQ(righeSegnate(), 3);

    FatturaDiProva q;
    q.riga(3, QStringLiteral("BIRRA"), -1, 1.40, QStringLiteral("22"));
    q.riga(5, QStringLiteral("SCONTO VALORE"), 1, -0.10, QStringLiteral("04"), QStringLiteral("TV"));
    const FatturaRegistrata rifiutata = FatturaImmediata({q.dati(), q.dati(), q.dati()}).registra(richiesta(1));
    EXPECT_EQ(rifiutata.esito, FatturaRegistrata::Esito::scontoSenzaMerce);
    EXPECT_EQ(rifiutata.scontoSenzaCodice, QStringLiteral("SCONTO VALORE"));
    EXPECT_EQ(FatturaDiProva::conta(q.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 0);
    EXPECT_EQ(FatturaDiProva::conta(q.dati(), QStringLiteral("SELECT count(*) FROM fatmo")), 0);
    EXPECT_EQ(FatturaDiProva::conta(q.dati(), QStringLiteral("SELECT count(*) FROM movimenti WHERE bflag3 = 'S'")), 0);
}

TEST_F(Fattura0, DueConnessioniAlloStessoFileServerNumeriDiversi)
{
    const QSqlDatabase server = p.usaServer();
    FatturaDiProva::aliquote(server);
    const QString file = server.databaseName();
    // Both tills' receipts in one file that plays their databases, so each thread needs one connection.
    for (int numero : {1, 2}) p.riga(3, QStringLiteral("LATTE"), 1, 1, QStringLiteral("22"), {}, numero);
    db::esegui(p.dati(), QStringLiteral("ATTACH DATABASE ? AS s"), {file});
    db::esegui(p.dati(), QStringLiteral("CREATE TABLE s.movimenti AS SELECT * FROM main.movimenti"));
    db::esegui(p.dati(), QStringLiteral("DETACH DATABASE s"));

    QList<int> numeri(2);
    auto cassa = [&](int indice) {
        const QString nome = QStringLiteral("cassa%1").arg(indice);
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            database.setDatabaseName(file);
            database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            if (database.open()) {
                FatturaImmediata fattura({database, database, database});
                RichiestaFattura r = richiesta(1);
                r.numeroScontrino = indice + 1;
                numeri[indice] = fattura.registra(r).numero;
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(nome);
    };
    std::thread prima(cassa, 0);
    std::thread seconda(cassa, 1);
    prima.join();
    seconda.join();
    EXPECT_EQ(QSet<int>(numeri.begin(), numeri.end()), (QSet<int>{1, 2}));
    EXPECT_EQ(FatturaDiProva::conta(server, QStringLiteral("SELECT count(DISTINCT numero) FROM fatte")), 2);
    EXPECT_EQ(ultnum(server), 2);
}

TEST_F(Fattura0, FatturaSulServerESegniInLocale)
{
    treRighe();
    const QSqlDatabase server = p.usaServer();
    FatturaDiProva::aliquote(server);
    p.accendiServer(false);
    EXPECT_FALSE(basiFattura(p.cassa.stato()).has_value());

    p.accendiServer(true);
    const std::optional<BasiFattura> basi = basiFattura(p.cassa.stato());
    ASSERT_TRUE(basi.has_value());
    const FatturaRegistrata esito = FatturaImmediata(*basi).registra(richiesta(4));
    EXPECT_EQ(esito.esito, FatturaRegistrata::Esito::registrata);
    EXPECT_FALSE(esito.righeNonSegnate);
    EXPECT_EQ(FatturaDiProva::conta(server, QStringLiteral("SELECT count(*) FROM fatmo WHERE bnumer = 4")), 3);
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatmo")), 0);
    EXPECT_EQ(ultnum(server), 4);
    EXPECT_EQ(righeSegnate(), 3);
}

TEST_F(Fattura0, SalvataggioIntestatarioNuovoOEsistente)
{
    const TabellaClienti tabella(p.dati(), CopiaClienti::locale);
    CaselleIntestatario c;
    c.cognome = QStringLiteral("BIANCHI");
    c.piva = QStringLiteral("01234567890");
    c.sconto = QStringLiteral("12,5");
    c.tessera = QStringLiteral("123");
    c.sel = false;
    const QDate oggi(2026, 3, 14);
    EXPECT_EQ(salvaIntestatario(tabella, c, 5, false, oggi).value().codice, 5);
    std::optional<Cliente> letto = tabella.leggi(5);
    ASSERT_TRUE(letto);
    EXPECT_DOUBLE_EQ(letto->sconto, 12.5);
    EXPECT_EQ(letto->tessera, u"123");  // stored as typed, no default card
    EXPECT_EQ(letto->sel, u"N");
    EXPECT_EQ(letto->stato, u"A");
    EXPECT_FALSE(letto->datanascita.has_value());

    db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET stato = 'S', codlis = '02' WHERE codcliente = 5"));
    c.sconto = QStringLiteral("abc");
    c.dataNascita = QStringLiteral("01/02/1990");
    EXPECT_EQ(salvaIntestatario(tabella, c, 5, false, oggi).value().codice, 5);
    letto = tabella.leggi(5);
    EXPECT_DOUBLE_EQ(letto->sconto, 12.5);  // a text that is no percent is never stored as 0
    EXPECT_EQ(letto->stato, u"A");
    EXPECT_EQ(letto->codlis, u"02");  // a column the holder does not show stays
    EXPECT_EQ(letto->datanascita, QDate(1990, 2, 1));
}

TEST_F(Fattura0, ElencoIntestatariRicercaEPagine)
{
    for (int i = 1; i <= 20; ++i)
        db::esegui(p.dati(),
                   QStringLiteral("INSERT INTO clienti (codcliente, cognome, nome, codfis) VALUES (?, ?, ?, ?)"),
                   {i, QStringLiteral("CLIENTE %1").arg(i, 2, 10, QLatin1Char('0')),
                    i == 3 ? QStringLiteral("50% SCONTO") : QString(),
                    i % 5 == 0 ? QStringLiteral("RSSMRA80A01H501U") : QStringLiteral("%1").arg(i)});
    MsgBoxScriptata messaggi;
    cli04* form = cli04::apriSelettore(nullptr, [](int) {});
    PannelloIntestatario& pannello = form->pannello();
    ModelloElenco& modello = pannello.modello();
    // Only numeric tax codes at opening; every customer after a search is emptied.
    EXPECT_EQ(modello.numeroRecord(), 16);
    pannello.ricw()->setText(QStringLiteral("x"));
    pannello.ricw()->setText(QStringLiteral("   "));
    EXPECT_EQ(modello.numeroRecord(), 20);
    EXPECT_EQ(modello.righePerPagina(), 14);
    QTest::mouseClick(pannello.Dgiuw(), Qt::LeftButton);
    EXPECT_EQ(modello.rigaIniziale(), 7);
    QTest::mouseClick(pannello.Dgiuw(), Qt::LeftButton);
    EXPECT_EQ(modello.rigaIniziale(), 7);
    QTest::mouseClick(pannello.Dsuw(), Qt::LeftButton);
    EXPECT_EQ(modello.rigaIniziale(), 1);
    // The wildcards of the search text are plain characters.
    pannello.ricw()->setText(QStringLiteral("50%"));
    EXPECT_EQ(modello.numeroRecord(), 1);
    pannello.ricw()->setText(QStringLiteral("_"));
    EXPECT_EQ(modello.numeroRecord(), 0);

    QTest::mouseClick(form->Command2(), Qt::LeftButton);  // NUOVO
    EXPECT_EQ(testoCasella(pannello.casella(QStringLiteral("codicew"))), u"21");
    EXPECT_TRUE(messaggi.mostrati().isEmpty());
}

TEST_F(Fattura0, SelettoreSalvaERestituisceIlCodice)
{
    ClientiDiProva::aggiungi(p.dati(), 9, QStringLiteral("VERDI"), QStringLiteral("01234567890"),
                             QStringLiteral("VIA PO 2"));
    db::esegui(p.dati(),
               QStringLiteral("UPDATE clienti SET citta = 'TORINO', codfis = '1', sel = 'N' WHERE codcliente = 9"));
    MsgBoxScriptata messaggi;
    int scelto = 0;
    cli04* form = cli04::apriSelettore(nullptr, [&scelto](int codice) { scelto = codice; });
    PannelloIntestatario& pannello = form->pannello();
    pannello.scegliRiga(0);
    EXPECT_EQ(testoCasella(pannello.casella(QStringLiteral("cittaw"))), u"TORINO");
    EXPECT_FALSE(pannello.selw()->isChecked());
    EXPECT_EQ(testoCasella(pannello.casella(QStringLiteral("saldow"))), u"0");
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    EXPECT_EQ(scelto, 9);
    EXPECT_TRUE(messaggi.testi().isEmpty()) << messaggi.testi().join('|').toStdString();
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 0);
}

// The holder panel writes back only the boxes its operator changed: what the customer's record saved
// meanwhile stays. While that record is open, CONFERMA is refused as a second window of it would be.
TEST_F(Fattura0, IntestatarioScriveSoloLeCaselleCambiateENonScavalcaLaScheda)
{
    ClientiDiProva::aggiungi(p.dati(), 9, QStringLiteral("VERDI"), QStringLiteral("01234567890"),
                             QStringLiteral("VIA PO 2"));
    db::esegui(p.dati(),
               QStringLiteral("UPDATE clienti SET citta = 'TORINO', codfis = '1', telefono1 = '011 111', "
                              "tessera = '0000000000009' WHERE codcliente = 9"));
    MsgBoxScriptata messaggi;
    int scelto = 0;
    cli04* form = cli04::apriSelettore(nullptr, [&scelto](int codice) { scelto = codice; });
    PannelloIntestatario& pannello = form->pannello();
    pannello.scegliRiga(0);
    ASSERT_EQ(p.cassa.stato().clienteSelezionato, 9);
    impostaTestoCasella(pannello.casella(QStringLiteral("tel1w")), QStringLiteral("011 222"));

    // The customer's record, open over the panel, changes the address.
    apriSchedaCliente(nullptr);
    QPointer<cli01> scheda = ClientiDiProva::aperta<cli01>();
    ASSERT_TRUE(scheda);
    impostaTestoCasella(scheda->casella(QStringLiteral("indirw")), QStringLiteral("VIA ROMA 5"));
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    EXPECT_EQ(scelto, 0);
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("ATTENZIONE!!! Il cliente n. 9 è già aperto in un'altra finestra. Chiudere "
                                         "prima quella finestra...")});
    const auto colonna = [this](const char* nome) {
        return FatturaDiProva::valore(
            p.dati(), QStringLiteral("SELECT %1 FROM clienti WHERE codcliente = 9").arg(QLatin1String(nome)));
    };
    EXPECT_EQ(colonna("telefono1"), QStringLiteral("011 111"));

    // Saved and closed there: the panel's CONFERMA keeps that address and writes its own change.
    scheda->Command4()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(scheda && scheda->isVisible());
    ASSERT_EQ(colonna("indirizzo"), QStringLiteral("VIA ROMA 5"));
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    EXPECT_EQ(scelto, 9);
    EXPECT_EQ(colonna("indirizzo"), QStringLiteral("VIA ROMA 5"));
    EXPECT_EQ(colonna("telefono1"), QStringLiteral("011 222"));
    EXPECT_EQ(colonna("citta"), QStringLiteral("TORINO"));
    EXPECT_EQ(messaggi.testi().size(), 1) << messaggi.testi().join('|').toStdString();
}

TEST_F(Fattura0, NuovoIntestatarioTieneIlClienteSalvatoDaUnAltraCassa)
{
    MsgBoxScriptata messaggi;
    int scelto = 0;
    cli04* form = cli04::apriSelettore(nullptr, [&scelto](int codice) { scelto = codice; });
    PannelloIntestatario& pannello = form->pannello();
    QTest::mouseClick(form->Command2(), Qt::LeftButton);  // NUOVO
    ASSERT_EQ(testoCasella(pannello.casella(QStringLiteral("codicew"))), u"1");
    {
        // Another till saves its own customer under the same code meanwhile.
        QSqlDatabase altra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altraCassa"));
        altra.setDatabaseName(p.dati().databaseName());
        ASSERT_TRUE(altra.open());
        db::registraCollazioneTesti(altra);
        db::esegui(altra, QStringLiteral("INSERT INTO clienti (codcliente, cognome, stato) VALUES (1, 'NERI', 'A')"));
        altra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("altraCassa"));
    const std::pair<const char*, const char*> caselle[] = {
        {"cognomew", "BIANCHI"}, {"pivaw", "01234567890"}, {"indirw", "VIA PO 2"}, {"cittaw", "TORINO"}};
    for (auto [nome, testo] : caselle) impostaTestoCasella(pannello.casella(QLatin1String(nome)), QLatin1String(testo));
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    EXPECT_EQ(scelto, 2);
    const auto cognome = [this](int codice) {
        return FatturaDiProva::valore(p.dati(), QStringLiteral("SELECT cognome FROM clienti WHERE codcliente = ?"),
                                      {codice});
    };
    EXPECT_EQ(cognome(1), QStringLiteral("NERI"));
    EXPECT_EQ(cognome(2), QStringLiteral("BIANCHI"));
    // The operator is told under which code the holder was stored.
    EXPECT_EQ(messaggi.testi(), QStringList{messaggioCodiceClienteCambiato(1, 2)});
}

TEST_F(Fattura0, StampaFatturaConUnClicSuUnoScontrinoDiTreRighe)
{
    treRighe();
    verdi();
    StatoCondiviso& stato = p.cassa.stato();
    stato.tipoStampante = TipoStampante::ditron;
    stato.portaStampante = 1;
    const OrologioFisso ora(QDateTime(QDate(FatturaDiProva::anno, 3, 14), QTime(11, 0)));
    ImpostazioneOrologio orologioFisso(ora);
    DriverDitronRegistrato driver;
    int venditeChiuse = 0;
    cli04* form = cli04::apriPerFattura(
        nullptr, {[&venditeChiuse] { ++venditeChiuse; }, [&driver]() -> DriverDitron* { return &driver; }});
    QPointer<cli04> aperto(form);
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("numw"))->text(), u"1");
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("importow"))->text(), u"17,40");
    EXPECT_EQ(ultnum(p.dati()), 0);  // the year's counter row is made at opening

    QTableView* griglia = form->pannello().flex1();
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                      griglia->visualRect(griglia->model()->index(0, 1)).center());
    EXPECT_EQ(testoCasella(form->pannello().casella(QStringLiteral("cognomew"))), u"VERDI");
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(p.cassa.messaggi.testi(), QStringList{QStringLiteral("Sei sicuro di voler stampare la fattura?")});
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatmo WHERE bnumer = 1")), 3);
    EXPECT_EQ(FatturaDiProva::valore(p.dati(), QStringLiteral("SELECT dsccliente FROM fatte WHERE numero = 1")),
              QStringLiteral("VERDI "));
    EXPECT_EQ(ultnum(p.dati()), 1);
    EXPECT_EQ(righeSegnate(), 3);
    EXPECT_EQ(driver.righeEseguite,
              (QStringList{QStringLiteral("PROG"), QStringLiteral("PPFATT OPZFAT=71,FATINI=  1"),
                           QStringLiteral("CHIAVE REG"),
                           QStringLiteral("FATTURA TIPO=2, NOME1='Spett: VERDI', NOME2= 'VIA PO 2 ', "
                                          "NOME3='-TORINO-' ,NOME4='P.iva  : 01234567890'"),
                           QStringLiteral("VEND REP=3, QTY=2, PREZZO=410, DES='LATTE'"),
                           QStringLiteral("VEND REP=3, QTY=1, PREZZO=180, DES='PANE'"),
                           QStringLiteral("VEND REP=1, QTY=1, PREZZO=500, DES='MELE'"), QStringLiteral("CHIUS T=1")}));
    EXPECT_EQ(venditeChiuse, 1);
    EXPECT_EQ(stato.clienteSelezionato, 0);
    EXPECT_TRUE(aperto.isNull() || !aperto->isVisible());
}

// An invoice the Ditron printer took nothing of (its first line refused, the retry declined) is stored
// and still to be printed: the journal keeps it whole and the sale stays open on the form, whose next
// CONFERMA prints it once and only then ends the sale.
TEST_F(Fattura0, DitronNienteStampatoLaFatturaAttendeIlSuoConferma)
{
    const OrologioFisso ora(QDateTime(QDate(FatturaDiProva::anno, 3, 14), QTime(11, 0)));
    ImpostazioneOrologio orologioFisso(ora);
    DriverDitronRegistrato driver;
    suDitronCheRifiutaLaFattura(driver);
    int venditeChiuse = 0;
    cli04* form = cli04::apriPerFattura(
        nullptr, {[&venditeChiuse] { ++venditeChiuse; }, [&driver]() -> DriverDitron* { return &driver; }});
    QPointer<cli04> aperto(form);
    QTableView* griglia = form->pannello().flex1();
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                      griglia->visualRect(griglia->model()->index(0, 1)).center());
    p.cassa.messaggi.rispondi(rispostaMsg::si).rispondi(rispostaMsg::no);
    QTest::mouseClick(form->Command4(), Qt::LeftButton);

    EXPECT_EQ(venditeChiuse, 0) << p.cassa.messaggi.testi().join(u'|').toStdString();
    ASSERT_FALSE(aperto.isNull());
    EXPECT_TRUE(aperto->isVisible());
    const std::optional<StampaInSospeso> tenuta = leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1);
    ASSERT_TRUE(tenuta);
    EXPECT_EQ(tenuta->comandi, tenuta->intero);
    EXPECT_TRUE(driver.stampante().documento().finiti().isEmpty());

    driver.stampante().primaDellaRiga = {};
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(driver.stampante().documento().finiti().size(), 1);
    EXPECT_EQ(driver.stampante().documento().finiti().first().tipo, DocumentoDitronSimulato::Finito::Tipo::fattura);
    EXPECT_FALSE(driver.stampante().documento().aperto());
    EXPECT_EQ(venditeChiuse, 1);
    EXPECT_FALSE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));
    EXPECT_TRUE(driver.rifiuti().isEmpty()) << driver.rifiuti().join(u'|').toStdString();
}

// A held invoice of an earlier sale that a later form's CONFERMA tries and the Ditron printer again takes
// nothing of: the later form stored no invoice of its own, so leaving it must not end its sale (a sale
// ended with neither its receipt nor its invoice printed).
TEST_F(Fattura0, DitronFatturaTenutaNonStampataDaUnAltroFormNonNeChiudeLaVendita)
{
    const OrologioFisso ora(QDateTime(QDate(FatturaDiProva::anno, 3, 14), QTime(11, 0)));
    ImpostazioneOrologio orologioFisso(ora);
    DriverDitronRegistrato driver;
    suDitronCheRifiutaLaFattura(driver);
    const auto ditron = [&driver]() -> DriverDitron* { return &driver; };
    int primaChiusa = 0;
    cli04* prima = cli04::apriPerFattura(nullptr, {[&primaChiusa] { ++primaChiusa; }, ditron});
    prima->pannello().scegliRiga(0);
    p.cassa.messaggi.rispondi(rispostaMsg::si).rispondi(rispostaMsg::no);
    prima->conferma();
    ASSERT_TRUE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));
    prima->annulla();
    delete prima;

    p.cassa.stato().numeroScontrinoFattura = FatturaDiProva::scontrino + 1;
    int secondaChiusa = 0;
    cli04* seconda = cli04::apriPerFattura(nullptr, {[&secondaChiusa] { ++secondaChiusa; }, ditron});
    seconda->show();
    p.cassa.messaggi.rispondi(rispostaMsg::no);
    const qsizetype primaDellaConferma = p.cassa.messaggi.testi().size();
    seconda->conferma();
    // Nothing of it reached the printer: the form says it is not printed and CONFERMA prints it, and
    // offers no forced close of an invoice the printer holds nothing of.
    EXPECT_EQ(p.cassa.messaggi.testi().mid(primaDellaConferma).join(u'|').toStdString(),
              (QStringList{domandaRiprovaStampa,
                           QStringLiteral("ATTENZIONE!!! La fattura n. 1 è stata registrata ma non è stata stampata: "
                                          "premere CONFERMA per stamparla...")})
                  .join(u'|')
                  .toStdString());
    ASSERT_TRUE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));
    EXPECT_TRUE(driver.stampante().documento().finiti().isEmpty());
    seconda->annulla();
    EXPECT_EQ(secondaChiusa, 0) << p.cassa.messaggi.testi().join(u'|').toStdString();
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 1);
    delete seconda;
}

// The stored rows keep the receipt's kinds for the Ditron printer: a discount on the total after a
// return goes on the subtotal, not on the returned row it would exceed.
TEST_F(Fattura0, DitronScontoSulTotaleDopoUnResoSulSubtotale)
{
    p.riga(3, QStringLiteral("LATTE"), 1, 12.2, QStringLiteral("22"));
    p.riga(3, QStringLiteral("PANE"), -1, 2.44, QStringLiteral("22"));
    p.riga(4, QStringLiteral("SCONTO 10%"), 1, -0.98, QStringLiteral("22"), QStringLiteral("TP"));
    contatore(0);
    FatturaImmediata fattura(locali());
    const FatturaRegistrata esito = fattura.registra(richiesta(1));
    ASSERT_EQ(esito.esito, FatturaRegistrata::Esito::registrata);
    FatturaDitron ditron;
    ditron.numero = esito.numero;
    ditron.larghezzaScontrino = 40;
    ditron.righe = leggiRigheFatturaDitron(p.dati(), 1, FatturaDiProva::anno, esito.numero);
    const QStringList righe = righeFatturaDITRON(ditron).righe;
    EXPECT_EQ(righe.mid(4), (QStringList{QStringLiteral("VEND REP=3, QTY=1, PREZZO=1000, DES='LATTE'"),
                                         QStringLiteral("VEND REP=3, QTY=1, PREZZO=200, DES='PANE', RESO"),
                                         QStringLiteral("SCONTO VALORE=080, DESCR='SCONTO 10%', SUBT"),
                                         QStringLiteral("CHIUS T=1")}));
}

// The receipts the shops invoiced at other amounts than the stored ones, each made into an invoice on the
// form opened from the sale screen and printed on the Ditron printer: the printer ends it at its stored
// total, or one cent off where no net of the department with its VAT gives the stored amount.
TEST(FatturaDitronDalForm, LeRicevuteSegnalateStampateAlTotaleMemorizzato)
{
    struct Riga {
        int tipo;
        const char* descrizione;
        double quantita;
        double prezzo;
        const char* iva;
        const char* tipoSconto = "";
        const char* ean = nullptr;  // the same for a void and its sale
    };
    const struct {
        const char* nome;
        QList<Riga> righe;
        int scarto = 0;  // cents the printer's total is above the stored one
    } casi[] = {
        {"buono dopo un reso",
         {{3, "VINO", 1, 10, "22"}, {3, "BIRRA", -1, 1.40, "22"}, {7, "BUONO SCONTO IN VALORE", 0, -4, "22", "AV"}}},
        {"buono dopo uno storno e un reso",
         {{3, "LATTE", 2, 1, "22", "", "8000000000011"},
          {3, "LATTE", -1, 1, "22", "", "8000000000011"},
          {3, "PANE", 1, 3.10, "04"},
          {3, "LATTE", -1, 1, "22", "", "8000000000019"},
          {7, "BUONO SCONTO IN VALORE", 0, -0.50, "22", "AV"},
          {3, "VINO", 1, 15.81, "10"},
          {3, "PASTA", 2, 1.49, "22"}}},
        {"storno subito dopo la vendita, poi molti pezzi",
         {{3, "LATTE", 1, 1.08, "22", "", "8000000000011"},
          {3, "LATTE", -1, 1.08, "22", "", "8000000000011"},
          {3, "LATTE", 24, 1.08, "22", "", "8000000000011"},
          {3, "LATTE", 1, 1.08, "22", "", "8000000000011"}}},
        // 237,48 at 22%: a net of 194,65 gives 237,47, one of 194,66 gives 237,49.
        {"molti pezzi", {{3, "VINO", 6, 39.58, "22"}}, 1},
        {"buono oltre la sua riga",
         {{3, "PASTA", 1, 3, "22"}, {3, "LATTE", 1, 1.16, "22"}, {7, "BUONO SCONTO IN VALORE", 0, -2, "22", "AV"}}},
        {"sconto sul totale oltre un'aliquota",
         {{3, "SPESA", 1, 100, "10"}, {3, "BORSA", 1, 0.10, "22"}, {4, "SCONTO 10%", 1, -10.01, "22", "TP"}}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        FatturaDiProva p;
        for (const Riga& r : caso.righe) {
            p.riga(r.tipo, QString::fromUtf8(r.descrizione), r.quantita, r.prezzo, QString::fromLatin1(r.iva),
                   QString::fromLatin1(r.tipoSconto));
            if (r.ean)
                db::esegui(p.dati(), QStringLiteral("UPDATE movimenti SET eanrig = ? WHERE bns = (SELECT max(bns) FROM movimenti)"),
                           {QString::fromLatin1(r.ean)});
        }
        ClientiDiProva::aggiungi(p.dati(), 9, QStringLiteral("VERDI"), QStringLiteral("01234567890"),
                                 QStringLiteral("VIA PO 2"));
        db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET citta = 'TORINO', codfis = '1' WHERE codcliente = 9"));
        StatoCondiviso& stato = p.cassa.stato();
        stato.tipoStampante = TipoStampante::ditron;
        stato.portaStampante = 1;
        DriverDitronRegistrato driver;
        cli04* form = cli04::apriPerFattura(nullptr, {[] {}, [&driver]() -> DriverDitron* { return &driver; }});
        const QPointer<cli04> aperto(form);
        const auto chiudi = qScopeGuard([&aperto] { delete aperto.data(); });
        QTableView* griglia = form->pannello().flex1();
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                          griglia->visualRect(griglia->model()->index(0, 1)).center());
        p.cassa.messaggi.rispondi(rispostaMsg::si);
        QTest::mouseClick(form->Command4(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const qint64 memorizzato = Valuta::daDouble(
            FatturaDiProva::valore(p.dati(), QStringLiteral("SELECT totale FROM fatte WHERE numero = 1")).toDouble())
                                       .centesimi();
        const QList<DocumentoDitronSimulato::Finito> finiti = driver.stampante().documento().finiti();
        ASSERT_EQ(finiti.size(), 1) << driver.righeEseguite.join(u'\n').toStdString() << "\n"
                                    << p.cassa.messaggi.testi().join(u'\n').toStdString();
        EXPECT_EQ(finiti.first().tipo, DocumentoDitronSimulato::Finito::Tipo::fattura);
        EXPECT_EQ(finiti.first().totale, memorizzato + caso.scarto)
            << finiti.first().totale << " / " << memorizzato << "\n" << driver.righeEseguite.join(u'\n').toStdString();
        EXPECT_TRUE(driver.stampante().documento().rifiuti().isEmpty());
    }
}

// An invoice no arrangement prints on the Ditron printer is refused, and the refusal would come back at
// every print: the operator is told why and is not invited to print it again; the invoice stays stored,
// unprinted, and the sale it was made from ends as with any stored invoice.
TEST(FatturaDitronDalForm, RifiutoCheNessunaRistampaCuraNonInvitaARistampare)
{
    const struct {
        const char* nome;
        const char* iva;
        double quantita;
        double prezzo;
        const char* motivo;
    } casi[] = {
        // Ten pieces of 0,01 at 22 %: a cent each on the printer, 0,08 taxable.
        {"pezzi sotto il centesimo", "22", 10, 0.01, "nessun prezzo netto al centesimo"},
        // The invoice's departments are 1 at 4 %, 2 at 10 % and 3 at 22 %: none adds 5 %.
        {"codice IVA senza reparto", "05", 1, 10.50, "codice IVA 05"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        FatturaDiProva p;
        db::esegui(p.dati(), QStringLiteral("INSERT INTO aliquote (codali, perce) VALUES ('05', 5)"));
        p.riga(3, QStringLiteral("VINO"), 1, 5, QStringLiteral("10"));
        p.riga(3, QStringLiteral("CARAMELLA"), caso.quantita, caso.prezzo, QString::fromLatin1(caso.iva));
        ClientiDiProva::aggiungi(p.dati(), 9, QStringLiteral("VERDI"), QStringLiteral("01234567890"),
                                 QStringLiteral("VIA PO 2"));
        db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET citta = 'TORINO', codfis = '1' WHERE codcliente = 9"));
        StatoCondiviso& stato = p.cassa.stato();
        stato.tipoStampante = TipoStampante::ditron;
        stato.portaStampante = 1;
        DriverDitronRegistrato driver;
        int venditeChiuse = 0;
        cli04* form = cli04::apriPerFattura(
            nullptr, {[&venditeChiuse] { ++venditeChiuse; }, [&driver]() -> DriverDitron* { return &driver; }});
        const QPointer<cli04> aperto(form);
        const auto chiudi = qScopeGuard([&aperto] { delete aperto.data(); });
        form->show();
        form->pannello().scegliRiga(0);
        p.cassa.messaggi.rispondi(rispostaMsg::si);
        const qsizetype prima = p.cassa.messaggi.testi().size();
        QTest::mouseClick(form->Command4(), Qt::LeftButton);

        const QStringList detti = p.cassa.messaggi.testi().mid(prima);
        ASSERT_EQ(detti.size(), 2) << detti.join(u'\n').toStdString();  // the question, then the refusal
        EXPECT_TRUE(detti.last().startsWith(QStringLiteral("ATTENZIONE!!! La fattura n. 1 è registrata ma non può "
                                                           "essere stampata sulla stampante Ditron")))
            << detti.last().toStdString();
        EXPECT_TRUE(detti.last().contains(QString::fromUtf8(caso.motivo))) << detti.last().toStdString();
        EXPECT_FALSE(detti.join(u'|').contains(QStringLiteral("CONFERMA"), Qt::CaseInsensitive))
            << detti.join(u'|').toStdString();
        EXPECT_FALSE(detti.join(u'|').contains(QStringLiteral("ristampar"), Qt::CaseInsensitive))
            << detti.join(u'|').toStdString();
        EXPECT_TRUE(driver.righeEseguite.isEmpty()) << driver.righeEseguite.join(u'\n').toStdString();
        EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 1);
        EXPECT_EQ(venditeChiuse, 1);
        EXPECT_TRUE(aperto.isNull() || !aperto->isVisible());
    }
}

TEST_F(Fattura0, ConfermataDopoCapodannoPrendeIlContatoreDelNuovoAnno)
{
    treRighe();
    ClientiDiProva::aggiungi(p.dati(), 9, QStringLiteral("VERDI"), QStringLiteral("01234567890"),
                             QStringLiteral("VIA PO 2"));
    db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET citta = 'TORINO', codfis = '1' WHERE codcliente = 9"));
    db::esegui(p.dati(), QStringLiteral("UPDATE numtipo SET descrizione = 'Fattura accompagnatoria' WHERE tipo = 'FA'"));
    db::esegui(p.dati(),
               QStringLiteral("INSERT INTO numeri (codutente, anno, tipo, descrizione, ultnum) VALUES (1, ?, 'FA', 'F', 14)"),
               {FatturaDiProva::anno - 1});
    p.cassa.stato().tipoStampante = TipoStampante::senzaStampa;
    OrologioFisso ora(QDateTime(QDate(FatturaDiProva::anno - 1, 12, 31), QTime(23, 59)));
    ImpostazioneOrologio orologioFisso(ora);
    cli04* form = cli04::apriPerFattura(nullptr, {[] {}, {}});
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("numw"))->text(), u"15");
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("tipdocw"))->text(), u"Fattura accompagnatoria");
    form->pannello().scegliRiga(0);

    ora.imposta(QDateTime(QDate(FatturaDiProva::anno, 1, 1), QTime(0, 1)));
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    EXPECT_EQ(FatturaDiProva::valore(p.dati(), QStringLiteral("SELECT anno || '/' || numero FROM fatte")),
              QStringLiteral("%1/1").arg(FatturaDiProva::anno));
    EXPECT_EQ(ultnum(p.dati()), 1);
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT ultnum FROM numeri WHERE anno = ? AND tipo = 'FA'"),
                                    {FatturaDiProva::anno - 1}),
              14);
}

// On the Dravenol printer the sale's lines went to its fiscal receipt as they were sold: an invoice of
// that sale would leave that receipt open on the printer. It is refused before anything is stored; the
// sale stays to be paid.
TEST_F(Fattura0, DravenolConLoScontrinoApertoSullaStampanteNienteRegistrato)
{
    treRighe();
    ClientiDiProva::aggiungi(p.dati(), 9, QStringLiteral("VERDI"), QStringLiteral("01234567890"),
                             QStringLiteral("VIA PO 2"));
    db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET citta = 'TORINO', codfis = '1' WHERE codcliente = 9"));
    contatore(14);
    p.cassa.stato().tipoStampante = TipoStampante::xonXoffDravenol;
    cli04* form = cli04::apriPerFattura(nullptr, {[] {}, {}});
    form->pannello().scegliRiga(0);
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    QTest::mouseClick(form->Command4(), Qt::LeftButton);
    EXPECT_EQ(p.cassa.messaggi.testi(), QStringList{messaggioScontrinoApertoInDiretta()});
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 0);
    EXPECT_EQ(ultnum(p.dati()), 14);
    EXPECT_EQ(righeSegnate(), 0);
    delete form;
}

TEST_F(Fattura0, ServerDelContatoreSpentoNienteRegistratoEFormAperto)
{
    treRighe();
    ClientiDiProva::aggiungi(p.dati(), 9, QStringLiteral("VERDI"), QStringLiteral("01234567890"),
                             QStringLiteral("VIA PO 2"));
    db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET citta = 'TORINO', codfis = '1' WHERE codcliente = 9"));
    p.usaServer();
    StatoCondiviso& stato = p.cassa.stato();
    stato.gestioneClienti = QStringLiteral("L");
    p.accendiServer(false);
    int venditeChiuse = 0;
    cli04* form = cli04::apriPerFattura(nullptr, {[&venditeChiuse] { ++venditeChiuse; }, {}});
    QLineEdit* numw = form->casellaDocumento(QStringLiteral("numw"));
    EXPECT_FALSE(numw->isReadOnly());
    EXPECT_TRUE(numw->text().isEmpty());
    EXPECT_EQ(form->casellaDocumento(QStringLiteral("importow"))->text(), u"17,40");
    numw->setText(QStringLiteral("7"));
    form->pannello().scegliRiga(0);
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    form->conferma();
    EXPECT_EQ(p.cassa.messaggi.testi().last(), QStringLiteral(" Attenzione !!! Server non collegato"));
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 0);
    EXPECT_EQ(righeSegnate(), 0);
    EXPECT_EQ(venditeChiuse, 0);
    EXPECT_TRUE(form->isVisible());
}

namespace {

// The till's Orvi link in front of the device simulator on UDP.
class FatturaOrvi0 : public Fattura0 {
protected:
    void SetUp() override
    {
        if (!dispositivo.avviaSuUdp()) return;
        orviDellaCassa.emplace(dispositivo.porta());
        StatoCondiviso& stato = p.cassa.stato();
        stato.tipoStampante = TipoStampante::orviControllo;
        stato.modelloOrvi = QStringLiteral("K");
        stato.interfacciaStampante = QStringLiteral("ETH");
        stato.ipStampante = QStringLiteral("127.0.0.2");
        treRighe();
        ClientiDiProva::aggiungi(p.dati(), 9, QStringLiteral("VERDI"), QStringLiteral("01234567890"),
                                 QStringLiteral("VIA PO 2"));
        db::esegui(p.dati(), QStringLiteral("UPDATE clienti SET citta = 'TORINO', codfis = '1' WHERE codcliente = 9"));
    }

    // CONFERMA on customer 9; whether the sale was closed.
    bool conferma(const lumera::TempiOrvi& tempi = {})
    {
        orviDellaCassa.emplace(dispositivo.porta(), tempi);
        bool chiusa = false;
        cli04* form = cli04::apriPerFattura(nullptr, {[&chiusa] { chiusa = true; }, {}});
        form->pannello().scegliRiga(0);
        p.cassa.messaggi.rispondi(rispostaMsg::si);
        form->conferma();
        return chiusa;
    }

    // CONFERMA on customer 9 with the retry and the forced close declined: the form, left open.
    cli04* confermaSenzaRiprovare(bool& chiusa, const lumera::TempiOrvi& tempi = {})
    {
        orviDellaCassa.emplace(dispositivo.porta(), tempi);
        cli04* form = cli04::apriPerFattura(nullptr, {[&chiusa] { chiusa = true; }, {}});
        form->pannello().scegliRiga(0);
        p.cassa.messaggi.rispondi(rispostaMsg::si);  // the question before the invoice
        p.cassa.messaggi.rispondi(rispostaMsg::no);  // the retry
        p.cassa.messaggi.rispondi(rispostaMsg::no);  // the forced close
        form->conferma();
        return form;
    }

    // The device ended one invoice, at the stored total, and holds nothing; the journal keeps nothing
    // of it.
    void unaFatturaAlTotaleRegistrato() const
    {
        const qint64 registrata = std::llround(
            FatturaDiProva::valore(p.dati(), QStringLiteral("SELECT SUM(totrig) FROM fatmo")).toDouble() * 100);
        EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{registrata})
            << dispositivo.eseguiti().join('\n').toStdString();
        EXPECT_FALSE(dispositivo.documento().aperto());
        EXPECT_FALSE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));
    }

    OrviDellaBuild dispositivo;
    std::optional<OrviDellaCassa> orviDellaCassa;
};

}  // namespace

TEST_F(FatturaOrvi0, SondaRifiutataNonRegistraNiente)
{
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.accodaComando(ignorato);
    EXPECT_FALSE(conferma());
    EXPECT_EQ(p.cassa.messaggi.testi(),
              QStringList{QStringLiteral("Funzione Fatture immediate non attivate sulla stampante,controllare in "
                                         "PROGRAMMAZIONE/PARAMETRI VENDITE/N.FATTURA")});
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 0);
    EXPECT_EQ(righeSegnate(), 0);
}

TEST_F(FatturaOrvi0, ProbaEStampaTamno)
{
    EXPECT_TRUE(conferma());
    EXPECT_EQ(dispositivo.comandi().first(), QStringLiteral("3/F/OPEN//1/1/1//"));
    EXPECT_TRUE(dispositivo.comandi().contains(QStringLiteral("I/   000000/1/")));
    EXPECT_EQ(dispositivo.comandi().last(), QStringLiteral("5/1/0////"));
    EXPECT_EQ(righeSegnate(), 3);
}

TEST_F(FatturaOrvi0, DispositivoSilenzioso)
{
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    EXPECT_FALSE(conferma(tempiOrviBrevi));
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 0);
    EXPECT_EQ(righeSegnate(), 0);
}

// The holder command refused once for its content: the device voids the invoice and no retry is
// offered; the form stays open on the stored invoice, and CONFERMA prints it again whole, so that the
// device ends one invoice.
TEST_F(FatturaOrvi0, IntestatarioRifiutatoAnnullaEPoiRistampa)
{
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.rifiuta(QStringLiteral("J/"), ignorato, 1);
    p.cassa.messaggi.rispondi(rispostaMsg::si);  // the question before the invoice
    bool chiusa = false;
    cli04* form = cli04::apriPerFattura(nullptr, {[&chiusa] { chiusa = true; }, {}});
    form->pannello().scegliRiga(0);
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    form->conferma();
    EXPECT_FALSE(chiusa);
    EXPECT_EQ(p.cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! La stampante ha rifiutato una riga: la fattura n. 1 è stata registrata ma "
                             "è stata annullata sulla stampante. Premere CONFERMA per stamparla di nuovo..."));
    const QStringList testi = p.cassa.messaggi.testi();
    EXPECT_TRUE(std::none_of(testi.cbegin(), testi.cend(), domandaDiRiprova));
    EXPECT_EQ(dispositivo.comandi().last(), QStringLiteral("+/"));

    dispositivo.azzeraRegistrazioni();
    form->conferma();
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 1);
    EXPECT_EQ(dispositivo.eseguiti().filter(QRegularExpression(QStringLiteral("^J/"))).size(), 1);
    EXPECT_EQ(dispositivo.eseguiti().last(), QStringLiteral("5/1/0////"));
    EXPECT_EQ(dispositivo.documento().totaliChiusi().size(), 1);
    delete form;
}

// An invoice the device voided, its form closed: the form's close ended its sale. A later form, opened
// for the next sale, finishes the held invoice with CONFERMA; it books nothing of its own sale for it and
// stays open for the invoice it was opened for.
TEST_F(FatturaOrvi0, FatturaTenutaFinitaDaUnAltroFormNonChiudeLaSuaVendita)
{
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.rifiuta(QStringLiteral("J/"), ignorato, 1);
    p.cassa.messaggi.rispondi(rispostaMsg::si);  // the question before the invoice
    int primaChiusa = 0;
    cli04* prima = cli04::apriPerFattura(nullptr, {[&primaChiusa] { ++primaChiusa; }, {}});
    prima->pannello().scegliRiga(0);
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    prima->conferma();
    ASSERT_TRUE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));
    prima->annulla();
    EXPECT_EQ(primaChiusa, 1);
    delete prima;

    p.cassa.stato().numeroScontrinoFattura = FatturaDiProva::scontrino + 1;
    int secondaChiusa = 0;
    cli04* seconda = cli04::apriPerFattura(nullptr, {[&secondaChiusa] { ++secondaChiusa; }, {}});
    seconda->show();
    seconda->conferma();
    EXPECT_EQ(secondaChiusa, 0);
    EXPECT_TRUE(seconda->isVisible());
    EXPECT_EQ(dispositivo.documento().totaliChiusi().size(), 1);
    EXPECT_FALSE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 1);
    delete seconda;
}

// The till stopped while an invoice waits for its print: the stored invoice ended its sale, so that
// the restarted till never takes that receipt's number again for a new sale.
TEST_F(FatturaOrvi0, FatturaTenutaAlRiavvioNumeroDelloScontrinoUsato)
{
    db::esegui(p.dati(),
               QStringLiteral("INSERT INTO numeri (codutente, anno, tipo, descrizione, ultnum) VALUES (1, ?, 'RI', "
                              "'Riferimento', ?)"),
               {FatturaDiProva::anno, FatturaDiProva::scontrino - 1});
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.rifiuta(QStringLiteral("J/"), ignorato, 1);
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    bool chiusa = false;
    cli04* form = cli04::apriPerFattura(nullptr, {[&chiusa] { chiusa = true; }, {}});
    form->pannello().scegliRiga(0);
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    form->conferma();
    ASSERT_TRUE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));
    delete form;  // the till stopped: the form never closed its sale
    EXPECT_FALSE(chiusa);
    EXPECT_GE(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT ultnum FROM numeri WHERE anno = ? AND tipo = 'RI'"),
                                    {FatturaDiProva::anno}),
              FatturaDiProva::scontrino);
}

// The payment refused and the retry declined: the invoice is kept with the commands the device did not
// take, the form stays open, and CONFERMA sends exactly those, once the device takes them.
TEST_F(FatturaOrvi0, PagamentoRifiutatoRipresoDaConferma)
{
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.rifiuta(QStringLiteral("5/1/0"), ignorato, 1);
    bool chiusa = false;
    cli04* form = confermaSenzaRiprovare(chiusa);
    EXPECT_FALSE(chiusa);
    EXPECT_EQ(p.cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! La fattura n. 1 è stata registrata ma è stata stampata solo in parte: "
                             "ripetere la stampa con CONFERMA per completarla..."));
    const std::optional<StampaInSospeso> tenuta = leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1);
    ASSERT_TRUE(tenuta);
    EXPECT_EQ(tenuta->comandi.size(), 1);

    form->conferma();
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(dispositivo.eseguiti().count(QStringLiteral("5/1/0////")), 1);
    EXPECT_EQ(dispositivo.eseguiti().filter(QRegularExpression(QStringLiteral("^J/"))).size(), 1);
    EXPECT_FALSE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 1);
    delete form;
}

// The device takes a command of the invoice and its reply is lost; then it says nothing. The invoice
// is kept with its stop unknown, and CONFERMA asks the device whether it holds the invoice open: open,
// it is voided and printed anew whole; ended by the device, it counts as printed. The device ends one
// invoice either way.
namespace {

struct RispostaPersa {
    const char* comando;
    int annullati;
};

class RispostaPersaFattura : public FatturaOrvi0, public ::testing::WithParamInterface<RispostaPersa> {};

}  // namespace

TEST_P(RispostaPersaFattura, UnaSolaFattura)
{
    const RispostaPersa& caso = GetParam();
    dispositivo.taciDa(QLatin1String(caso.comando), true);
    bool chiusa = false;
    cli04* form = confermaSenzaRiprovare(chiusa, tempiOrviBrevi);
    EXPECT_FALSE(chiusa);
    const std::optional<StampaInSospeso> tenuta = leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1);
    ASSERT_TRUE(tenuta);
    EXPECT_EQ(tenuta->fermo, StampaInSospeso::Fermo::alComando);

    dispositivo.riaccendi();
    form->conferma();
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(dispositivo.documento().totaliChiusi().size(), 1);
    EXPECT_EQ(dispositivo.documento().annullati(), caso.annullati);
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 1);
    delete form;
}

INSTANTIATE_TEST_SUITE_P(Comandi, RispostaPersaFattura,
                         ::testing::Values(RispostaPersa{"I/", 1}, RispostaPersa{"5/1/0", 0}),
                         [](const ::testing::TestParamInfo<RispostaPersa>& info) {
                             return std::string(info.param.annullati ? "intestatario" : "pagamento");
                         });

// The probe opens an invoice on the device: answered No at the question, no invoice follows and the
// probe's opening is voided, so the device holds nothing the till does not know of.
TEST_F(FatturaOrvi0, SondaSenzaFatturaAnnullata)
{
    cli04* form = cli04::apriPerFattura(nullptr, {});
    form->pannello().scegliRiga(0);
    p.cassa.messaggi.rispondi(rispostaMsg::no);
    form->conferma();
    // The device is asked what it holds before the void goes.
    EXPECT_EQ(dispositivo.comandi(),
              (QStringList{QStringLiteral("3/F/OPEN//1/1/1//"), QStringLiteral("?/"), QStringLiteral("+/")}));
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 0);
    EXPECT_FALSE(documentoSulDispositivo(p.dati()));
    delete form;
}

// An invoice the device voided outlives its form: ANNULLA ends the sale, and a new form's CONFERMA
// prints the stored invoice whole, once, without storing another.
TEST_F(FatturaOrvi0, AnnullataSulDispositivoStampataDaUnNuovoForm)
{
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.rifiuta(QStringLiteral("J/"), ignorato, 1);
    int venditeChiuse = 0;
    cli04* form = cli04::apriPerFattura(nullptr, {[&venditeChiuse] { ++venditeChiuse; }, {}});
    form->pannello().scegliRiga(0);
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    form->conferma();
    ASSERT_EQ(dispositivo.comandi().last(), QStringLiteral("+/"));
    form->annulla();
    delete form;
    EXPECT_EQ(venditeChiuse, 1);
    const std::optional<StampaInSospeso> tenuta = documentoSulDispositivo(p.dati());
    ASSERT_TRUE(tenuta);
    EXPECT_EQ(tenuta->documento, documentoInSospeso::fattura);

    dispositivo.azzeraRegistrazioni();
    form = cli04::apriPerFattura(nullptr, {});
    form->conferma();
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 1);
    EXPECT_EQ(dispositivo.eseguiti().filter(QRegularExpression(QStringLiteral("^J/"))).size(), 1);
    EXPECT_EQ(dispositivo.documento().totaliChiusi().size(), 1);
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_FALSE(documentoSulDispositivo(p.dati()));
    delete form;
}

// A till stopped at the question after the probe finds the probe's opening in the journal, with the
// void that ends it: the retry of the held document (the sale screen's) asks the device first, and ends
// the probe without a void where the device holds no invoice.
TEST_F(FatturaOrvi0, SondaNelDiarioFinoAllaFattura)
{
    std::optional<StampaInSospeso> allaDomanda;
    {
        const SostituzioneMsgBox domanda([&](const RichiestaMsgBox&) {
            allaDomanda = documentoSulDispositivo(p.dati());
            return rispostaMsg::no;
        });
        cli04* form = cli04::apriPerFattura(nullptr, {});
        form->pannello().scegliRiga(0);
        form->conferma();
        delete form;
    }
    ASSERT_TRUE(allaDomanda);
    EXPECT_EQ(allaDomanda->comandi, QStringList{QStringLiteral("+/")});

    // As after a restart at the question: the row as it stood, the device's invoice open.
    salvaStampaInSospeso(p.dati(), *allaDomanda);
    dispositivo.azzeraRegistrazioni();
    // The device, asked first, holds no invoice: the probe is over, and nothing else goes.
    EXPECT_TRUE(DispositivoFiscale::cassa().riprendiTenuto(p.cassa.stato(), {nullptr, nullptr}).stampato());
    EXPECT_EQ(dispositivo.comandi(), QStringList{QStringLiteral("?/")});
    EXPECT_FALSE(documentoSulDispositivo(p.dati()));
}

// An invoice held in part, its form open: the sale screen's forced close (or its retry) ends the
// invoice on the device. CONFERMA then finds it ended: the invoice counts as printed, the sale is
// closed, nothing more reaches the device (no probe, no second invoice) and the journal keeps nothing
// of it.
TEST_F(FatturaOrvi0, ChiusaForzatamenteDallaVenditaPoiConferma)
{
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.rifiuta(QStringLiteral("5/1/0"), ignorato, 1);
    bool chiusa = false;
    cli04* form = confermaSenzaRiprovare(chiusa);
    ASSERT_FALSE(chiusa);
    ASSERT_TRUE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));

    // The sale screen's forced close, as its troubleshooting key makes it.
    ASSERT_TRUE(DispositivoFiscale::cassa().chiudiForzatamente(p.cassa.stato(), {nullptr, nullptr}));
    ASSERT_EQ(dispositivo.documento().totaliChiusi().size(), 1);

    dispositivo.azzeraRegistrazioni();
    p.cassa.messaggi.rispondi(rispostaMsg::si);
    form->conferma();
    EXPECT_TRUE(chiusa) << p.cassa.messaggi.testi().join('\n').toStdString();
    EXPECT_TRUE(dispositivo.comandi().isEmpty()) << dispositivo.comandi().join('\n').toStdString();
    EXPECT_EQ(dispositivo.documento().totaliChiusi().size(), 1);
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 1);
    EXPECT_FALSE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));
    delete form;
}

// The device switched off before the invoice's closing payment reached it: it holds nothing, and nothing
// it answers tells that from an invoice it ended with its reply lost. The retry asks the operator; No
// prints the invoice anew, once, and closes the sale.
TEST_F(FatturaOrvi0, SpentaPrimaDellaChiusuraNoRistampaUnaVolta)
{
    dispositivo.taciDa(QStringLiteral("5/1/0"));
    orviDellaCassa.emplace(dispositivo.porta(), tempiOrviBrevi);
    bool chiusa = false;
    int domande = 0;
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& r) {
            if (chiedeSeUscitoIntero(r.prompt)) {
                ++domande;
                return rispostaMsg::no;
            }
            if (domandaDiRiprova(r.prompt)) dispositivo.spegniEAccendi();
            return r.prompt.startsWith(QStringLiteral("Sei sicuro")) || domandaDiRiprova(r.prompt)
                ? rispostaMsg::si
                : rispostaMsg::ok;
        });
        cli04* form = cli04::apriPerFattura(nullptr, {[&chiusa] { chiusa = true; }, {}});
        form->pannello().scegliRiga(0);
        form->conferma();
        delete form;
    }
    EXPECT_EQ(domande, 1);
    EXPECT_TRUE(chiusa);
    unaFatturaAlTotaleRegistrato();
}

// The invoice's header taken by the device with its reply lost: whether the device holds its sale lines
// is unknown, so the form's forced close voids the invoice rather than end it empty at a total other
// than the stored one; the invoice waits whole, and CONFERMA prints it, once, at its stored total.
TEST_F(FatturaOrvi0, IntestazioneSenzaRispostaChiusuraForzataNonLaChiudeVuota)
{
    dispositivo.perdiRispostaDa(QStringLiteral("I/"));
    bool chiusa = false;
    orviDellaCassa.emplace(dispositivo.porta(), tempiOrviBrevi);
    cli04* form = cli04::apriPerFattura(nullptr, {[&chiusa] { chiusa = true; }, {}});
    form->pannello().scegliRiga(0);
    p.cassa.messaggi.rispondi(rispostaMsg::si);  // the question before the invoice
    p.cassa.messaggi.rispondi(rispostaMsg::ok);  // the printer is not answering
    p.cassa.messaggi.rispondi(rispostaMsg::no);  // the retry
    p.cassa.messaggi.rispondi(rispostaMsg::si);  // the forced close
    form->conferma();
    EXPECT_FALSE(chiusa);
    EXPECT_TRUE(dispositivo.documento().totaliChiusi().isEmpty())
        << dispositivo.eseguiti().join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    ASSERT_TRUE(leggiFatturaInSospeso(p.dati(), FatturaDiProva::anno, 1));

    p.cassa.messaggi.rispondi(rispostaMsg::si);
    form->conferma();
    EXPECT_TRUE(chiusa) << p.cassa.messaggi.testi().join('\n').toStdString();
    unaFatturaAlTotaleRegistrato();
    delete form;
}

// The holder refused for its content: the invoice is voided on the device, and the void's reply is lost
// (the device took it). Whether the device still holds the invoice is then unknown: CONFERMA never
// resumes it from the refused command into a device that may hold nothing; it asks the device and
// prints the invoice whole, so that the device ends one invoice.
TEST_F(FatturaOrvi0, AnnulloSenzaRispostaNonRipresoDaMeta)
{
    SimulatoreOrvi::RispostaComando ignorato;
    ignorato.errore = "01";
    dispositivo.rifiuta(QStringLiteral("J/"), ignorato, 1);
    dispositivo.taciDa(QStringLiteral("+/"), true);
    bool chiusa = false;
    cli04* form = confermaSenzaRiprovare(chiusa, tempiOrviBrevi);
    ASSERT_EQ(dispositivo.documento().annullati(), 1);
    ASSERT_FALSE(dispositivo.documento().aperto());

    dispositivo.riaccendi();
    for (int volta = 0; volta < 2 && !chiusa; ++volta) {
        p.cassa.messaggi.rispondi(rispostaMsg::no).rispondi(rispostaMsg::no);
        form->conferma();
    }
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(dispositivo.documento().totaliChiusi().size(), 1) << dispositivo.eseguiti().join('\n').toStdString();
    EXPECT_FALSE(dispositivo.documento().aperto());
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 1);
    delete form;
}

// The probe's opening on its way when its reply is lost, or when the till stops while it waits for it:
// whether the device opened an invoice is unknown. The till must not forget it: the retry of what the
// device holds (the sale screen's) leaves the device holding nothing, and never opens an invoice of its
// own that the journal then drops.
namespace {

struct SondaIncerta {
    const char* nome;
    bool eseguita;  // the device took the opening before it went silent
    bool riavvio;   // the till stopped while it waited for the reply

    friend void PrintTo(const SondaIncerta& s, std::ostream* os) { *os << s.nome; }
};

class AperturaSondaIncerta : public FatturaOrvi0, public ::testing::WithParamInterface<SondaIncerta> {};

}  // namespace

TEST_P(AperturaSondaIncerta, NessunaFatturaApertaDimenticata)
{
    const SondaIncerta& caso = GetParam();
    dispositivo.taciDa(QStringLiteral("3/F/OPEN"), caso.eseguita);
    orviDellaCassa.emplace(dispositivo.porta(), tempiOrviBrevi);
    // What the journal holds while the till waits for the opening's reply: what a till stopped then leaves.
    std::optional<StampaInSospeso> nellAttesa;
    QTimer attesa;
    attesa.setInterval(5);
    QObject::connect(&attesa, &QTimer::timeout, [&] {
        if (!nellAttesa && !dispositivo.comandi().isEmpty()) nellAttesa = documentoSulDispositivo(p.dati());
    });
    attesa.start();
    cli04* form = cli04::apriPerFattura(nullptr, {});
    form->pannello().scegliRiga(0);
    p.cassa.messaggi.rispondi(rispostaMsg::no);
    form->conferma();
    attesa.stop();
    delete form;
    ASSERT_EQ(dispositivo.comandi().filter(QRegularExpression(QStringLiteral("^3/F/OPEN"))), dispositivo.comandi())
        << dispositivo.comandi().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(dispositivo.documento().aperto(), caso.eseguita);
    EXPECT_EQ(FatturaDiProva::conta(p.dati(), QStringLiteral("SELECT count(*) FROM fatte")), 0);

    dispositivo.riaccendi();
    if (caso.riavvio) {
        ASSERT_TRUE(nellAttesa);
        salvaStampaInSospeso(p.dati(), *nellAttesa);
    }
    const std::optional<StampaInSospeso> tenuto = documentoSulDispositivo(p.dati());
    if (caso.eseguita) {
        EXPECT_TRUE(tenuto) << "the device holds an invoice the journal does not know of";
    }
    // The sale screen's retry, as its troubleshooting key makes it.
    DispositivoFiscale::cassa().orvi().ricomincia();
    DispositivoFiscale::cassa().riprendiTenuto(p.cassa.stato(), {nullptr, nullptr});
    EXPECT_FALSE(dispositivo.documento().aperto()) << dispositivo.comandi().join('\n').toStdString();
    EXPECT_FALSE(documentoSulDispositivo(p.dati()));
}

INSTANTIATE_TEST_SUITE_P(Sonda, AperturaSondaIncerta,
                         ::testing::Values(SondaIncerta{"rispostaPersa", true, false},
                                           SondaIncerta{"riavvioDopoLApertura", true, true},
                                           SondaIncerta{"riavvioPrimaDellApertura", false, true}),
                         [](const ::testing::TestParamInfo<SondaIncerta>& info) { return std::string(info.param.nome); });

// A till stopped at the question after the probe: the device holds the probe's invoice open and the
// journal the probe. The sale screen's forced close ends whatever the device holds: it must end the
// probe's invoice, not send a non-fiscal end the device refuses while an invoice is open, again and
// again.
TEST_F(FatturaOrvi0, SondaTenutaChiusaForzatamente)
{
    // The form's void never reaches the device: the device stays as the till left it at the question.
    dispositivo.taciDa(QStringLiteral("+/"), false);
    orviDellaCassa.emplace(dispositivo.porta(), tempiOrviBrevi);
    std::optional<StampaInSospeso> allaDomanda;
    {
        const SostituzioneMsgBox domanda([&](const RichiestaMsgBox&) {
            if (!allaDomanda) allaDomanda = documentoSulDispositivo(p.dati());
            return rispostaMsg::no;
        });
        cli04* form = cli04::apriPerFattura(nullptr, {});
        form->pannello().scegliRiga(0);
        form->conferma();
        delete form;
    }
    ASSERT_TRUE(allaDomanda);
    ASSERT_TRUE(dispositivo.documento().aperto());

    // As after a restart at the question.
    dispositivo.riaccendi();
    salvaStampaInSospeso(p.dati(), *allaDomanda);
    dispositivo.azzeraRegistrazioni();
    for (int volta = 0; volta < 2 && documentoSulDispositivo(p.dati()); ++volta)
    {
        DispositivoFiscale::cassa().orvi().ricomincia();
        DispositivoFiscale::cassa().chiudiForzatamente(p.cassa.stato(), {nullptr, nullptr});
    }
    EXPECT_FALSE(dispositivo.documento().aperto()) << dispositivo.comandi().join('\n').toStdString();
    EXPECT_FALSE(documentoSulDispositivo(p.dati()));
    EXPECT_FALSE(p.cassa.messaggi.testi().contains(messaggioChiusuraForzataRifiutata()))
        << p.cassa.messaggi.testi().join('\n').toStdString();
}

// The probe opened an invoice on the device and the invoice's row took the probe's place; then the
// device refuses the invoice's opening, so it takes nothing of the invoice. It still holds the probe's
// open invoice: the journal must not forget it, and the sale screen's retry leaves the device holding
// nothing.
TEST_F(FatturaOrvi0, AperturaRifiutataDopoLaSondaNonDimenticata)
{
    {
        const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& r) {
            if (!r.prompt.startsWith(QStringLiteral("Sei sicuro"))) return rispostaMsg::no;
            SimulatoreOrvi::RispostaComando ignorato;
            ignorato.errore = "01";
            dispositivo.rifiuta(comandoAperturaFattura, ignorato, 1);
            return rispostaMsg::si;
        });
        cli04* form = cli04::apriPerFattura(nullptr, {});
        form->pannello().scegliRiga(0);
        form->conferma();
        delete form;
    }
    ASSERT_EQ(dispositivo.comandi(), QStringList(2, comandoAperturaFattura));
    ASSERT_TRUE(dispositivo.documento().aperto());
    EXPECT_TRUE(documentoSulDispositivo(p.dati())) << "the device holds an invoice the journal does not know of";

    // The sale screen's retry, as its troubleshooting key makes it.
    DispositivoFiscale::cassa().orvi().ricomincia();
    DispositivoFiscale::cassa().riprendiTenuto(p.cassa.stato(), {nullptr, nullptr});
    EXPECT_FALSE(dispositivo.documento().aperto()) << dispositivo.comandi().join('\n').toStdString();
}

// A discount on the whole total lowers every rate in proportion to its goods, whatever code its line
// carries; every row of the invoice carries the day it is made, though the receipt began the day before.
TEST_F(Fattura0, ScontoSulTotaleSuOgniAliquotaERigheDelGiornoDellaFattura)
{
    p.riga(3, QStringLiteral("SPESA"), 1, 100, QStringLiteral("10"));
    p.riga(3, QStringLiteral("BORSA"), 1, 0.10, QStringLiteral("22"));
    p.riga(4, QStringLiteral("SCONTO 10%"), 1, -10.01, QStringLiteral("22"), QStringLiteral("TP"));
    contatore(0);
    FatturaImmediata fattura(locali());
    RichiestaFattura r = richiesta(1);
    r.momento = QDateTime(QDate(FatturaDiProva::anno, 3, 15), QTime(0, 5));
    const FatturaRegistrata esito = fattura.registra(r);
    ASSERT_EQ(esito.esito, FatturaRegistrata::Esito::registrata);
    const auto& s = esito.riepilogo.slot();
    EXPECT_EQ(s[0].codice, u"10");
    EXPECT_EQ(s[0].lordo, Valuta::daDouble(90.00));
    EXPECT_EQ(s[1].codice, u"22");
    EXPECT_EQ(s[1].lordo, Valuta::daDouble(0.09));
    EXPECT_EQ(s[1].imponibile, Valuta::daDouble(0.07));
    EXPECT_EQ(FatturaDiProva::valore(p.dati(), QStringLiteral("SELECT GROUP_CONCAT(DISTINCT substr(bdator, 1, 10)) FROM fatmo")).toString(),
              QStringLiteral("%1-03-15").arg(FatturaDiProva::anno));
}
