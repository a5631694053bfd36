#include "db/numeriItaliani.h"
#include "db/totaleRiga.h"
#include "till/salvataggioCondiviso.h"
#include "editorFatturaDiProva.h"

#include <gtest/gtest.h>

namespace {

using Esito = PassoArticolo::Esito;

TEST(PassoArticoloTest, CodiciDellaCasella)
{
    struct Caso {
        const char* testo;
        Esito esito;
        const char* ean;
        int codice;
        bool cerca;
    } casi[] = {
        {"", Esito::nulla, "", 0, false},
        {" 12345", Esito::codice, "", 12345, false},  // a leading blank skips the lookup
        {"123456", Esito::codice, "", 123456, true},
        {"1234567", Esito::codice, "1234567", 0, true},  // seven characters are an EAN
        {"abc", Esito::nonValido, "", 0, false},
    };
    for (const Caso& c : casi) {
        const PassoArticolo p = passoArticolo(QString::fromLatin1(c.testo));
        EXPECT_EQ(p.esito, c.esito) << c.testo;
        if (p.esito != Esito::codice) continue;
        EXPECT_EQ(p.codiceCorrente, QString::fromLatin1(c.ean)) << c.testo;
        EXPECT_EQ(p.codiceArticolo, c.codice) << c.testo;
        EXPECT_EQ(p.cerca, c.cerca) << c.testo;
    }
}

TEST(PassoDataTest, QuattroCifreDiventanoUnaData)
{
    const QDate oggi(2026, 3, 14);
    const PassoData breve = passoData(QStringLiteral("2512"), QStringLiteral("14/03/2026"), oggi);
    EXPECT_TRUE(breve.cambiata);
    EXPECT_FALSE(breve.rifiutata);
    EXPECT_EQ(breve.testo, QStringLiteral("25/12/2026"));
    // A whole date typed with "/" is left as typed.
    EXPECT_FALSE(passoData(QStringLiteral("25/12/2025"), QStringLiteral("14/03/2026"), oggi).cambiata);
    const PassoData errata = passoData(QStringLiteral("3213"), QStringLiteral("14/03/2026"), oggi);
    EXPECT_TRUE(errata.rifiutata);
    EXPECT_EQ(errata.testo, QStringLiteral("14/03/2026"));
}

class RigheFatturaTest : public ::testing::Test, public EditorFatturaDiProva {};

TEST_F(RigheFatturaTest, RifiutiDelCaricamento)
{
    testata(9, QStringLiteral("T"));
    esegui(QStringLiteral("INSERT INTO aliquote (codali, perce) VALUES ('07', 150)"));
    struct Caso {
        const char* nome;
        RigaEditor riga;
        const char* messaggio;
        const char* casella;
        int numero = 7;
        QString codcliw = QStringLiteral("5");
        QString data = QStringLiteral("14/03/2026");
    };
    RigaEditor minuscola = rigaArticolo(pasta, QStringLiteral("1"));
    minuscola.statow = QStringLiteral("v");
    RigaEditor notaZero;
    notaZero.rigaNota = true;
    notaZero.nota = QStringLiteral("x");
    const QList<Caso> casi = {
        {"minuscola", minuscola, "ATTENZIONE !!!! Immettere solo V=Vendita,O=Omaggi,S=Sconto merci ...", ""},
        {"iva 00", rigaArticolo(pasta, QStringLiteral("1"), QStringLiteral("1,50"), QStringLiteral("00")),
         "ATTENZIONE!!! Codice Iva non è stato inserito ...", "Ivaw"},
        {"quantita 0", rigaArticolo(pasta, QStringLiteral("0")), "ATTENZIONE !!!! Quantità immessa è zero ...",
         "quanw"},
        {"cliente 0", rigaArticolo(pasta, QStringLiteral("1")), "ATTENZIONE !!!! Il Cliente non è stato inserito ...",
         "codcliw", 7, QString()},
        {"data errata", rigaArticolo(pasta, QStringLiteral("1")), "La data inserita non è corretta !!!", "dataw", 7,
         QStringLiteral("5"), QStringLiteral("32/13/2026")},
        {"iva sconosciuta", rigaArticolo(pasta, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("99")),
         "ATTENZIONE !!!! Il Codice Iva inserito non esiste in tabella ...", "Ivaw"},
        // A rate stored outside its kind (before its box checked it) is never applied to a row.
        {"iva fuori dal suo tipo", rigaArticolo(pasta, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("07")),
         "ATTENZIONE!!! Aliquota IVA 07 non valida ...", "Ivaw"},
        {"trasmessa", notaZero, "ATTENZIONE!!! Fattura non modificabile già trasmessa in Contabilità ...", "", 9},
        {"ean sconosciuto", rigaArticolo(QStringLiteral("8000000000001"), QStringLiteral("1")),
         "ATTENZIONE!!! Articolo senza codici EAN ...", ""},
        {"prezzo non numerico", rigaArticolo(pasta, QStringLiteral("1"), QStringLiteral("abc")),
         "Attenzione !!!  Dati non validi ...", "prezzow"},
        {"prezzo 0.500", rigaArticolo(pasta, QStringLiteral("1"), QStringLiteral("0.500")),
         "Attenzione !!!  Dati non validi ...", "prezzow"},
        {"prezzo 12,345", rigaArticolo(pasta, QStringLiteral("1"), QStringLiteral("12,345")),
         "Attenzione !!!  Dati non validi ...", "prezzow"},
        {"quantita 1e3", rigaArticolo(pasta, QStringLiteral("1e3")), "Attenzione !!!  Dati non validi ...", "quanw"},
    };
    for (const Caso& c : casi) {
        DocumentoEditor d = documento(c.numero);
        TestataDigitata t = boxes(c.numero);
        t.data = c.data;
        const RigheFattura::Esito e = carica(d, c.riga, t, c.codcliw);
        ASSERT_TRUE(e.rifiuto) << c.nome;
        EXPECT_EQ(e.rifiuto->messaggio, QString::fromUtf8(c.messaggio)) << c.nome;
        EXPECT_EQ(e.rifiuto->casella, QString::fromLatin1(c.casella)) << c.nome;
        EXPECT_EQ(righe(c.numero), 0) << c.nome;
    }
    EXPECT_EQ(venduto(pasta), 0);
}

TEST_F(RigheFatturaTest, RigheSenzaPrezzoENoteConQuantitaZero)
{
    DocumentoEditor d = documento();
    // Price 0 needs no VAT code; a note row may have quantity 0.
    EXPECT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("2"), QString(), QStringLiteral("0"))).rifiuto);
    RigaEditor nota;
    nota.rigaNota = true;
    nota.nota = QStringLiteral("Consegna al mattino, citofonare al secondo piano del palazzo");
    const RigheFattura::Esito e = carica(d, nota, boxes(7), QStringLiteral("5"));
    ASSERT_FALSE(e.rifiuto);
    EXPECT_EQ(e.numeroRiga, 2);
    EXPECT_EQ(valore("SELECT descrizione || '|' || note || '|' || tipmov FROM fatmo WHERE bns = 2").toString(),
              nota.nota.left(35) + QStringLiteral("|") + nota.nota + QStringLiteral("|NO"));
    EXPECT_EQ(venduto(pasta), 2);  // the note moved nothing

    // An empty date box stores the row; the header keeps its date.
    TestataDigitata senzaData = boxes(7);
    senzaData.data.clear();
    EXPECT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("1")), senzaData).rifiuto);
    EXPECT_EQ(righe(), 3);
    EXPECT_EQ(valore("SELECT dataor FROM fatte WHERE numero = 7").toString(), QStringLiteral("2026-03-14 00:00:00"));
}

// Blanks around a price or a quantity are ignored: " 7 " is 7, never 0.
TEST_F(RigheFatturaTest, BlanchiAttornoIgnorati)
{
    DocumentoEditor d = documento();
    ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral(" 7 "), QStringLiteral(" 7 "))).rifiuto);
    EXPECT_EQ(valore("SELECT quantita FROM fatmo WHERE bns = 1").toDouble(), 7);
    EXPECT_EQ(valore("SELECT prezzo FROM fatmo WHERE bns = 1").toDouble(), 7);
}

// A quantity of three decimals or a discount makes a row total beyond the cents: it is stored in the
// cents it is shown with, so that the rows shown add up to the invoice's total, and rounded as the sale
// rounds its lines (halves to even: 0,5 kg at 1,25 is 0,62 on the receipt and on the invoice).
TEST_F(RigheFatturaTest, TotaleDellaRigaAlCentesimo)
{
    DocumentoEditor d = documento();
    ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("0,005"), QStringLiteral("1"))).rifiuto);
    ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("12,345"), QStringLiteral("1"))).rifiuto);
    RigaEditor scontata = rigaArticolo(pasta, QStringLiteral("3"), QStringLiteral("1,99"));
    scontata.scow = QStringLiteral("33,333");
    ASSERT_FALSE(carica(d, scontata).rifiuto);
    ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("0,5"), QStringLiteral("1,25"))).rifiuto);
    ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("0,375"), QStringLiteral("1,00"))).rifiuto);
    EXPECT_EQ(valore("SELECT group_concat(totrig, '|') FROM (SELECT totrig FROM fatmo ORDER BY bns)").toString(),
              QStringLiteral("0.0|12.34|3.98|0.62|0.38"));
    EXPECT_EQ(totaleRiga(Valuta::daCentesimi(125), 0.5), Valuta::daCentesimi(62));
}

TEST_F(RigheFatturaTest, CodiceInternoTrovatoConZeriEControllo)
{
    DocumentoEditor d = documento();
    ASSERT_FALSE(carica(d,
                        rigaArticolo(QStringLiteral("2809876004505"), QStringLiteral("1"), QStringLiteral("12"),
                                     QStringLiteral("04")))
                     .rifiuto);
    EXPECT_EQ(valore("SELECT articoli FROM fatmo WHERE bnumer = 7").toInt(), 102);
    EXPECT_EQ(venduto(pesato), 1);
}

TEST_F(RigheFatturaTest, GiacenzaMossaDallaRiga)
{
    struct Caso {
        const char* nome;
        QString prima;  // the quantity of the picked row; empty: a new row
        QString dopo;
        QString eanDopo;
        double pasta, olio;  // `even` of the two articles after the store
        QString tipo = QStringLiteral("MAGA");
    };
    const QList<Caso> casi = {
        {"nuova 5", {}, "5", pasta, 5, 0},
        {"da 3 a 5", "3", "5", pasta, 5, 0},
        {"-2", {}, "-2", pasta, -2, 0},
        {"2,5", {}, "2,5", pasta, 2, 0},
        {"3,5", {}, "3,5", pasta, 4, 0},
        {"articolo cambiato", "3", "3", olio, 0, 3},
        {"maga non SI", {}, "5", pasta, 0, 0, QStringLiteral("FATTIMM")},
    };
    for (const Caso& c : casi) {
        esegui(QStringLiteral("DELETE FROM fatmo"));
        esegui(QStringLiteral("UPDATE codean SET even = 0"));
        esegui(QStringLiteral("UPDATE fatte SET tipodoc = ? WHERE numero = 7"), {c.tipo});
        DocumentoEditor d = documento();
        if (!c.prima.isEmpty()) {
            ASSERT_FALSE(carica(d, rigaArticolo(pasta, c.prima)).rifiuto) << c.nome;
        }
        RigaEditor r = rigaArticolo(c.eanDopo, c.dopo, QStringLiteral("2"),
                                    c.eanDopo == olio ? QStringLiteral("22") : QStringLiteral("10"));
        // Picked in the grid: its number and the stamp the grid loaded with it.
        r.rigaSelezionata = c.prima.isEmpty() ? 0 : 1;
        if (!c.prima.isEmpty()) r.timbro = valore("SELECT timbro FROM fatmo WHERE bns = 1");
        ASSERT_FALSE(carica(d, r).rifiuto) << c.nome;
        EXPECT_EQ(venduto(pasta), c.pasta) << c.nome;
        EXPECT_EQ(venduto(olio), c.olio) << c.nome;
        EXPECT_EQ(righe(), 1) << c.nome;
        EXPECT_EQ(valore("SELECT quantita FROM fatmo").toString(), QString::number(leggiNumero(c.dopo).value()))
            << c.nome;
    }
}

// A row picked and deleted by another till meanwhile is told; its values are stored nowhere.
TEST_F(RigheFatturaTest, RigaSceltaSparitaNonScritta)
{
    DocumentoEditor d = documento();
    for (int n = 0; n < 3; ++n) ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("1"))).rifiuto);
    esegui(QStringLiteral("DELETE FROM fatmo WHERE bns = 2"));
    RigaEditor r = rigaArticolo(pasta, QStringLiteral("4"));
    r.rigaSelezionata = 2;
    const RigheFattura::Esito e = carica(d, r);
    ASSERT_TRUE(e.rifiuto);
    EXPECT_EQ(e.rifiuto->messaggio, messaggioEliminatoAltrove);
    EXPECT_EQ(valore("SELECT count(*) FROM fatmo").toInt(), 2);
    EXPECT_EQ(venduto(pasta), 3);
}

// Disabled: shows that a row picked in the grid and stored with only its quantity changed writes every
// column the entry line holds, not just the ones the operator changed: the colour and size the row
// carries (which the pick does not load) are stored empty, and a description another till stored
// meanwhile is written over with the one the grid loaded.
TEST_F(RigheFatturaTest, DISABLED_RigaSceltaScriveSoloLeCaselleCambiate)
{
    DocumentoEditor d = documento();
    ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("1"))).rifiuto);
    esegui(QStringLiteral("UPDATE fatmo SET dsccolore = 'ROSSO', taglia = 'M' WHERE bns = 1"));
    RigheFattura righeFattura(dati());
    const QList<RigaGriglia> pagina = righeFattura.leggiPagina(d.chiave, 1);
    ASSERT_EQ(pagina.size(), 1);
    RigaEditor r;
    RigheFattura::prendiRiga(r, pagina.first());
    // Another till renames the row while it is picked here.
    esegui(QStringLiteral("UPDATE fatmo SET descrizione = 'PASTA DI SEMOLA' WHERE bns = 1"));
    r.quanw = QStringLiteral("2");
    ASSERT_FALSE(righeFattura.carica(d, r, boxes(), QStringLiteral("5"), 1).rifiuto);
    EXPECT_EQ(valore("SELECT quantita FROM fatmo WHERE bns = 1").toDouble(), 2);
    EXPECT_EQ(valore("SELECT dsccolore FROM fatmo WHERE bns = 1").toString(), QStringLiteral("ROSSO"));
    EXPECT_EQ(valore("SELECT taglia FROM fatmo WHERE bns = 1").toString(), QStringLiteral("M"));
    EXPECT_EQ(valore("SELECT descrizione FROM fatmo WHERE bns = 1").toString(), QStringLiteral("PASTA DI SEMOLA"));
}

TEST_F(RigheFatturaTest, PaginePerDodiciNumeri)
{
    for (int bns = 1; bns <= 30; ++bns)
        esegui(
            QStringLiteral("INSERT INTO fatmo (codute, bannoc, bnumer, codtipdoc, bns) VALUES (1, 2026, 7, 'FA', ?)"),
            {bns});
    RigheFattura righe(dati());
    const ChiaveFattura chiave = documento().chiave;
    const auto primo = [&](int inizio) -> std::optional<int> {
        const QList<RigaGriglia> pagina = righe.leggiPagina(chiave, inizio);
        if (pagina.isEmpty()) return std::nullopt;
        return pagina.first().valori.value(colonnaRiga::ns).toInt();
    };
    // Forward from 1: 13, 25, an empty page, 1 again.
    std::optional<int> mostrato = primo(1);
    QList<std::optional<int>> avanti;
    for (int n = 0; n < 4; ++n) avanti << (mostrato = primo(paginaSuccessiva(mostrato)));
    EXPECT_EQ(avanti, (QList<std::optional<int>>{13, 25, std::nullopt, 1}));
    // Back from 25: 13, 1, 1; back from an empty page: 1.
    mostrato = 25;
    QList<std::optional<int>> indietro;
    for (int n = 0; n < 3; ++n) indietro << (mostrato = primo(paginaPrecedente(mostrato)));
    EXPECT_EQ(indietro, (QList<std::optional<int>>{13, 1, 1}));
    EXPECT_EQ(paginaPrecedente(std::nullopt), 1);
    // From 12, as the totals leave it after row 12: forward 24, back 1.
    EXPECT_EQ(paginaDellaRiga(12), 12);
    EXPECT_EQ(paginaSuccessiva(12), 24);
    EXPECT_EQ(paginaPrecedente(12), 1);
    EXPECT_EQ(paginaDellaRiga(5), 1);
}

TEST_F(RigheFatturaTest, RicercaArticoloDaListino)
{
    RigheFattura righe(dati());
    RigaEditor r;
    r.codiceArticoloCorrente = 103;
    EXPECT_FALSE(righe.dear(r, 5, 1));
    EXPECT_EQ(r.descrw, QStringLiteral("OLIO"));
    EXPECT_EQ(r.prezzow, QStringLiteral("8,9"));
    EXPECT_EQ(r.ivaw, QStringLiteral("22"));
    EXPECT_EQ(r.codiceCorrente, olio);
    // The in-store code is not tried again by the lookup.
    RigaEditor interno;
    interno.codiceCorrente = QStringLiteral("2809876004505");
    EXPECT_EQ(righe.dear(interno, 5, 1), QStringLiteral("ATTENZIONE !!!! Articolo inesistente ..."));
    // The customer's last price goes into an empty price box.
    esegui(
        QStringLiteral("INSERT INTO uprezzo (codute, codcli, articoli, prezzo, sconto) VALUES (1, 5, '101', 1.2, 10)"));
    RigaEditor ultimo;
    ultimo.codiceArticoloCorrente = 101;
    EXPECT_FALSE(righe.dear(ultimo, 5, 1));
    EXPECT_EQ(ultimo.prezzow, QStringLiteral("1,2"));
    EXPECT_EQ(ultimo.scow, QStringLiteral("10"));
}

}  // namespace

// A row the receipt wrote with a unit price of four decimals ("3x" 10,00 on a department: 3,3333),
// picked and stored again as shown, keeps its price and its total.
TEST_F(RigheFatturaTest, RigaSceltaComeMostrataTieneIlPrezzoCaricato)
{
    DocumentoEditor d = documento();
    ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("3"), QStringLiteral("3,33"))).rifiuto);
    esegui(QStringLiteral("UPDATE fatmo SET prezzo = 3.3333, totrig = 10"));
    RigheFattura righe(dati());
    const QList<RigaGriglia> pagina = righe.leggiPagina(d.chiave, 1);
    ASSERT_EQ(pagina.size(), 1);
    RigaEditor r;
    righe.prendiRiga(r, pagina.first());
    EXPECT_EQ(r.prezzow, QStringLiteral("3,3333"));
    const RigheFattura::Esito e = carica(d, r);
    ASSERT_FALSE(e.rifiuto) << e.rifiuto->messaggio.toStdString();
    EXPECT_EQ(valore("SELECT prezzo || '|' || totrig FROM fatmo").toString(), QStringLiteral("3.3333|10.0"));
}
