/*
 * Follows the till settings from the database to the form and back. leggiImpostazioniCassa fills
 * the form values and also updates the configuration in memory; applicaScelte carries the form's
 * choices into that configuration, controllaImpostazioni refuses or normalises the values, and
 * scriviImpostazioniCassa stores them in utenti and comunicazioni. The saving test keeps this
 * order, then reads the rows back through both the main menu's reader and the form's. Other tests
 * cover port codes, missing rows, a write that fails halfway and the printer's device folder.
 */
#include "db/database.h"
#include "support/baseTemporanea.h"
#include "support/msgBoxScriptata.h"
#include "till/configurazioneCassa.h"
#include "till/impostazioniCassa.h"
#include "till/parametriPorta.h"
#include "till/percorsi.h"
#include "till/salvataggioImpostazioni.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Gives the first column of the first row. A query without rows gives an invalid QVariant, which
// toInt() and toString() turn into 0 and an empty text, so a check that expects those values does
// not prove that the row exists.
QVariant valore(const QSqlDatabase& dati, const QString& sql)
{
    QSqlQuery query = db::esegui(dati, sql);
    return query.next() ? query.value(0) : QVariant();
}

class ImpostazioniCassaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configuration gets its paths inside the temporary base, so the folders and files
        // made by a test stay there. The company code 1 is the same as the codutente of the row
        // that the tests change and read.
        impostaPercorsi(copia, base.unita(), base.cartella());
        copia.codiceAzienda = 1;
    }

    void aggiorna(const QString& assegnazioni)
    {
        // The assignments are pasted into the SQL as they are, not bound, so callers pass complete
        // literals with their own quotes, such as tipoporta = '5'.
        db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET %1 WHERE codutente = 1").arg(assegnazioni));
    }

    // Loading also changes copia: the tests check the fields it sets there, and any value a test
    // wants the load to find must be set before this call.
    ImpostazioniCassa carica() { return leggiImpostazioniCassa(base.dati(), copia); }

    // A form as a new till shows it, with a name so that it can be saved.
    ImpostazioniCassa valida()
    {
        ImpostazioniCassa v = carica();
        v.ragsoc = QStringLiteral("NEGOZIO");
        return v;
    }

    BaseTemporanea base;
    ConfigurazioneCassa copia;
};

TEST(ParametriPorta, codiciNeiDueSensi)
{
    // The stored codes differ by parameter: parity is a position (Pari is 2, Spazio is 4), stop
    // bits too (1.5 bit is 1), while data bits and speed are the number itself. An unknown or
    // empty text gives null, not 0, because 0 would be read back as a real choice.
    EXPECT_EQ(codificaParametroPorta(ParametroPorta::parita, QStringLiteral("Pari")), QVariant(2));
    EXPECT_EQ(codificaParametroPorta(ParametroPorta::parita, QStringLiteral("Spazio")), QVariant(4));
    EXPECT_TRUE(codificaParametroPorta(ParametroPorta::parita, QStringLiteral("boh")).isNull());
    EXPECT_EQ(codificaParametroPorta(ParametroPorta::stop, QStringLiteral("1.5 bit")), QVariant(1));
    EXPECT_EQ(codificaParametroPorta(ParametroPorta::bit, QStringLiteral("7 bit")), QVariant(7));
    EXPECT_EQ(codificaParametroPorta(ParametroPorta::velocita, QStringLiteral("9600")), QVariant(9600));
    EXPECT_TRUE(codificaParametroPorta(ParametroPorta::velocita, QString()).isNull());

    // Back from code to text the fallbacks differ: an unknown parity such as 5 gives an empty
    // text, but data bits 0 falls back to 8 bit and stop code 7 to 1 bit.
    EXPECT_EQ(descriviParametroPorta(ParametroPorta::parita, 5), QString());
    EXPECT_EQ(descriviParametroPorta(ParametroPorta::parita, 2), QStringLiteral("Pari"));
    EXPECT_EQ(descriviParametroPorta(ParametroPorta::bit, 0), QStringLiteral("8 bit"));
    EXPECT_EQ(descriviParametroPorta(ParametroPorta::bit, 7), QStringLiteral("7 bit"));
    EXPECT_EQ(descriviParametroPorta(ParametroPorta::stop, 7), QStringLiteral("1 bit"));
    EXPECT_EQ(descriviParametroPorta(ParametroPorta::stop, 1), QStringLiteral("1.5 bit"));
}

TEST_F(ImpostazioniCassaTest, caricaLeRegoleDelleColonne)
{
    // Each column needs its own repair on loading: the blanks around ETH go, price list 00 becomes
    // 01, the number 7 is padded to 007 and the unknown model X becomes O.
    aggiorna(QStringLiteral("tipoporta = '7', tipoorvi = 'X', interfacciaporta = ' ETH ', codlis = '00', "
                            "prepv = 7, modellobilancia = 'ARIVA'"));
    // The flag N in param1 wins over the connection number 2 in param2, so the form must show 0
    // and treat the scanner as not serial.
    db::esegui(base.dati(), QStringLiteral("UPDATE comunicazioni SET param1 = 'N', param2 = 2 WHERE codCom = 2"));
    const ImpostazioniCassa v = carica();
    EXPECT_EQ(v.tipoPorta, QStringLiteral("7"));
    EXPECT_TRUE(v.modelloOrviAbilitato);
    EXPECT_EQ(v.modelloOrvi, QStringLiteral("O"));
    EXPECT_EQ(copia.modelloOrvi, QStringLiteral("O"));
    EXPECT_EQ(copia.tipoStampante, TipoStampante::orviControllo);
    EXPECT_EQ(v.interfaccia, QStringLiteral("ETH"));
    EXPECT_EQ(v.listino, QStringLiteral("01"));
    EXPECT_EQ(v.prefissoPv, QStringLiteral("007"));
    EXPECT_EQ(copia.tipoBilancia, QStringLiteral("ARIVA"));
    EXPECT_EQ(v.collegamentoScanner, 0);  // "USB", the serial frame off
    EXPECT_FALSE(v.scannerSeriale());
    EXPECT_EQ(v.velocitaScanner, QStringLiteral("9600"));
    EXPECT_EQ(v.paritaScanner, QStringLiteral("Nessuno"));
    EXPECT_EQ(v.bitScanner, QStringLiteral("8 bit"));
}

TEST_F(ImpostazioniCassaTest, tipoSenzaOpzioneERigheMancanti)
{
    aggiorna(QStringLiteral("tipoporta = '5'"));
    copia.tipoStampante = TipoStampante::ditron;
    ImpostazioniCassa v = carica();
    EXPECT_EQ(v.tipoPorta, QStringLiteral("5"));
    EXPECT_EQ(copia.tipoStampante, TipoStampante::ditron);  // no option: the configuration keeps its type

    // With no rows at all the load must still succeed. Form fields come out empty or at their
    // defaults, with -1 for a scale connection not chosen, and the printer interface already in
    // the configuration is not overwritten with an empty text.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM utenti"));
    db::esegui(base.dati(), QStringLiteral("DELETE FROM comunicazioni"));
    copia.interfacciaStampante = QStringLiteral("SERIALE");
    v = carica();
    EXPECT_EQ(v.ragsoc, QString());
    EXPECT_EQ(v.interfaccia, QString());
    EXPECT_EQ(v.gestioneClienti, QString());
    EXPECT_EQ(v.collegamentoScanner, 0);
    EXPECT_EQ(v.collegamentoBilancia, -1);
    EXPECT_EQ(v.portaBilancia, QStringLiteral("0"));
    EXPECT_EQ(v.paritaBilancia, QStringLiteral("0"));
    EXPECT_EQ(copia.interfacciaStampante, QStringLiteral("SERIALE"));
    EXPECT_EQ(copia.prefissoOfferta, QStringLiteral("*"));
}

TEST_F(ImpostazioniCassaTest, salvaComeIlFormMostraERileggeLoStesso)
{
    // The values are chosen so that each one shows a rule of the save: texts longer than their
    // columns, choices that are stored as codes, and a scale connection of 0 that still has a port
    // typed beside it.
    ImpostazioniCassa v = valida();
    v.ragsoc = QString(60, QLatin1Char('A'));
    v.telefono1 = QStringLiteral("0123456789012345678");
    v.collegamentoScanner = 3;
    v.portaScanner = QStringLiteral("4");
    v.paritaScanner = QStringLiteral("Pari");
    v.stopScanner = QStringLiteral("1.5 bit");
    v.bitScanner = QStringLiteral("7 bit");
    v.collegamentoBilancia = 0;
    v.portaBilancia = QStringLiteral("3");
    v.paritaBilancia = QStringLiteral("Spazio");
    // A window box that holds no whole number is refused, never stored as 0; an empty one is 0.
    v.top = QStringLiteral("abc");
    v.abilitaPassword = false;
    v.tipoPorta = QStringLiteral("6");
    v.modelloBilancia = QStringLiteral("DIVA");
    // The configuration must receive the choices before the check and the write, since both take
    // it as well as the form values.
    applicaScelte(v, copia);
    const std::optional<RifiutoImpostazioni> rifiuto = controllaImpostazioni(v, copia);
    ASSERT_TRUE(rifiuto);
    EXPECT_EQ(rifiuto->campo, CampoImpostazioni::top);
    EXPECT_EQ(rifiuto->messaggio, QStringLiteral("ATTENZIONE!!! Posizione video non valida ..."));
    v.top.clear();
    // The check also rewrites the form values: the empty box becomes "0" here, which is what the
    // write then stores in Ytop. Writing without checking first would skip this step.
    ASSERT_FALSE(controllaImpostazioni(v, copia));
    EXPECT_EQ(v.top, QStringLiteral("0"));
    scriviImpostazioniCassa(base.dati(), v, copia);

    const QSqlDatabase dati = base.dati();
    // Long texts are cut, not refused: the name goes from 60 to 50 characters and the phone number
    // from 19 to 16.
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT length(dscutente) FROM utenti")).toInt(), 50);
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT telefono1 FROM utenti")).toString(),
              QStringLiteral("0123456789012345"));
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT Ytop FROM utenti")).toInt(), 0);
    // Password access switched off is stored as an empty text, not as NULL, so the two are checked
    // apart.
    const QVariant accesso = valore(dati, QStringLiteral("SELECT auto FROM utenti"));
    EXPECT_FALSE(accesso.isNull());
    EXPECT_EQ(accesso.toString(), QString());
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT param1 || '/' || param2 FROM comunicazioni WHERE codCom = 2")),
              QStringLiteral("S/3"));
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT param2 FROM comunicazioni WHERE codCom = 3")).toInt(), 4);
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT param7 FROM comunicazioni WHERE codCom = 3")).toInt(), 2);
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT param9 FROM comunicazioni WHERE codCom = 3")).toInt(), 1);
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT param8 FROM comunicazioni WHERE codCom = 3")).toInt(), 7);
    // Scale connection 0 stores no port even though the form says 3, while the parity Spazio is
    // still stored as its code 4.
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT param2 + param3 FROM comunicazioni WHERE codCom = 7")).toInt(), 0);
    EXPECT_EQ(valore(dati, QStringLiteral("SELECT param7 FROM comunicazioni WHERE codCom = 7")).toInt(), 4);

    // What the main menu reads back is what the form showed.
    ConfigurazioneCassa letta;
    // The same row is read the way the main menu does it, into a fresh configuration, so nothing
    // left in copia can hide a value that was not saved. This reader has its own rules: it keeps
    // 30 of the 50 stored characters of the name, turns tipoporta 6 into ditron and holds the
    // parity as the code "2" rather than as the word Pari.
    QSqlQuery riga = db::esegui(dati, QStringLiteral("SELECT * FROM utenti WHERE codutente = 1"));
    ASSERT_TRUE(riga.next());
    leggiRigaCassa(letta, riga.record());
    leggiComunicazioni(letta, dati);
    EXPECT_EQ(letta.tipoStampante, TipoStampante::ditron);
    EXPECT_EQ(letta.ragioneSociale, QString(30, QLatin1Char('A')));
    EXPECT_EQ(letta.tipoBilancia, QStringLiteral("DIVA"));
    EXPECT_TRUE(letta.scannerSeriale);
    EXPECT_EQ(letta.collegamentoScanner, QStringLiteral("3"));
    EXPECT_EQ(letta.portaScanner, 4);
    EXPECT_EQ(letta.paritaScanner, QStringLiteral("2"));
    EXPECT_EQ(letta.bitDatiScanner, 7);
    EXPECT_EQ(letta.portaBilancia, 0);

    // And the form loads it again as it was saved.
    ConfigurazioneCassa altra = copia;
    // Loading changes the configuration it is given, so it works on a copy. The codes must come
    // back as the words and positions the form showed before: 2 as Pari, 1 as 1.5 bit.
    const ImpostazioniCassa riletta = leggiImpostazioniCassa(dati, altra);
    EXPECT_EQ(riletta.collegamentoScanner, 3);
    EXPECT_EQ(riletta.paritaScanner, QStringLiteral("Pari"));
    EXPECT_EQ(riletta.stopScanner, QStringLiteral("1.5 bit"));
    EXPECT_EQ(riletta.collegamentoBilancia, 0);
    EXPECT_EQ(riletta.tipoPorta, QStringLiteral("6"));
}

TEST_F(ImpostazioniCassaTest, scannerUsbEPortaAZero)
{
    ImpostazioniCassa v = valida();
    // Connection 0 is USB: it is stored as flag N with number 1, and the port is forced to 0
    // whatever the form says. The speed is kept, so 4800 is still there for a later change to
    // serial.
    v.collegamentoScanner = 0;
    v.portaScanner = QStringLiteral("5");
    v.velocitaScanner = QStringLiteral("4800");
    scriviImpostazioniCassa(base.dati(), v, copia);
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT param1 || param2 FROM comunicazioni WHERE codCom = 2")),
              QStringLiteral("N1"));
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT param2 FROM comunicazioni WHERE codCom = 3")).toInt(), 0);
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT param6 FROM comunicazioni WHERE codCom = 3")).toInt(), 4800);
}

TEST_F(ImpostazioniCassaTest, righeMancantiCreateConLaLoroDescrizione)
{
    db::esegui(base.dati(), QStringLiteral("DELETE FROM utenti"));
    db::esegui(base.dati(), QStringLiteral("DELETE FROM comunicazioni"));
    // valida() loads from the emptied tables here, so this relies on a load that copes with
    // missing rows. The write must then insert the rows that an update alone would not touch.
    scriviImpostazioniCassa(base.dati(), valida(), copia);
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT dscutente FROM utenti WHERE codutente = 1")),
              QStringLiteral("NEGOZIO"));
    // Joining the descriptions checks the number of rows, their texts and their order in one
    // comparison.
    EXPECT_EQ(
        valore(base.dati(), QStringLiteral("SELECT group_concat(descom, '|') FROM comunicazioni")),
        QStringLiteral("porta seriale stampante|flag seriale scanner|porta seriale scanner|porta seriale bilancia"));
}

// One refusal: modifica spoils a single value, in the form or in the configuration, and the check
// must answer with this field and this message.
struct CasoRifiuto {
    const char* nome;
    std::function<void(ImpostazioniCassa&, ConfigurazioneCassa&)> modifica;
    CampoImpostazioni campo;
    const char* messaggio;
};

TEST_F(ImpostazioniCassaTest, ogniCampoRifiutatoNonScriveNulla)
{
    const CasoRifiuto casi[] = {
        {"nomeVuoto", [](auto& v, auto&) { v.ragsoc.clear(); }, CampoImpostazioni::ragsoc,
         "Dati utente non corretti ..."},
        {"prefissoPv", [](auto& v, auto&) { v.prefissoPv = QStringLiteral("12"); }, CampoImpostazioni::prefissoPv,
         "ATTENZIONE!!! Prefisso punto vendita non valido ..."},
        {"codicePv", [](auto& v, auto&) { v.codicePv = QStringLiteral("1a3"); }, CampoImpostazioni::codicePv,
         "ATTENZIONE!!! Codice punto vendita non valido ..."},
        {"fondo", [](auto& v, auto&) { v.fondoCassa = QStringLiteral("dieci"); }, CampoImpostazioni::fondoCassa,
         "ATTENZIONE!!! Fondo cassa non valido ..."},
        {"tessera", [](auto& v, auto&) { v.prefissoTessera = QStringLiteral("12345"); },
         CampoImpostazioni::prefissoTessera, "ATTENZIONE!!! Prefisso tessera non valido ..."},
        {"ipVuoto",
         [](auto& v, auto& c) {
             // The address only matters for a printer on the network, so the case sets ETH in the
             // configuration too. An address box with nothing but dots and blanks counts as empty.
             c.interfacciaStampante = QStringLiteral("ETH");
             v.ipPorta = QStringLiteral(" . . . ");
         },
         CampoImpostazioni::ipPorta, "ATTENZIONE!!! Indirizzo IP stampante non valido ..."},
        {"serverPerNome", [](auto& v, auto&) { v.indirizzoServer = QStringLiteral("\\\\server\\negozio"); },
         CampoImpostazioni::indirizzoServer, "ATTENZIONE!!! Indirizzo server non valido ..."},
        {"serverRisale", [](auto& v, auto&) { v.indirizzoServer = QStringLiteral("\\\\10.0.0.5\\.."); },
         CampoImpostazioni::indirizzoServer, "ATTENZIONE!!! Indirizzo server non valido ..."},
    };
    for (const CasoRifiuto& caso : casi) {
        // Each case starts from fresh valid settings and its own configuration. Without that, an
        // earlier spoiled value could be refused first and the wrong field reported.
        ImpostazioniCassa v = valida();
        ConfigurazioneCassa c = copia;
        caso.modifica(v, c);
        const auto rifiuto = controllaImpostazioni(v, c);
        ASSERT_TRUE(rifiuto) << caso.nome;
        EXPECT_EQ(rifiuto->campo, caso.campo) << caso.nome;
        EXPECT_EQ(rifiuto->messaggio, QString::fromUtf8(caso.messaggio)) << caso.nome;
    }
    // The other side of the rules: an empty cash float or card prefix is accepted and becomes "0",
    // and a server named by its IP address with a plain share passes where a host name or a ".."
    // does not.
    ImpostazioniCassa v = valida();
    v.fondoCassa.clear();
    v.prefissoTessera.clear();
    v.indirizzoServer = QStringLiteral("\\\\10.0.0.5\\negozio");
    copia.interfacciaStampante = QStringLiteral("ETH");
    v.ipPorta = QStringLiteral("192.168.1.20");
    EXPECT_FALSE(controllaImpostazioni(v, copia));
    EXPECT_EQ(v.fondoCassa, QStringLiteral("0"));
    EXPECT_EQ(v.prefissoTessera, QStringLiteral("0"));
}

TEST_F(ImpostazioniCassaTest, guastoAMetaLasciaLeTabelleComeErano)
{
    // The trigger lets the write start and breaks it at row 7 of comunicazioni, so only a single
    // transaction around both tables can leave everything as it was.
    db::esegui(base.dati(),
               QStringLiteral("CREATE TRIGGER guasto BEFORE UPDATE ON comunicazioni WHEN NEW.codCom = 7 "
                              "BEGIN SELECT RAISE(ABORT, 'guasto'); END"));
    ImpostazioniCassa v = valida();
    v.tipoPorta = QStringLiteral("4");
    applicaScelte(v, copia);
    EXPECT_THROW(scriviImpostazioniCassa(base.dati(), v, copia), db::ErroreDatabase);
    // The old values must still be there: an empty name instead of NEGOZIO, and tipoporta 2
    // instead of the 4 chosen above.
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT dscutente FROM utenti")).toString(), QString());
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT tipoporta FROM utenti")).toString(), QStringLiteral("2"));
    EXPECT_EQ(valore(base.dati(), QStringLiteral("SELECT param1 FROM comunicazioni WHERE codCom = 2")),
              QStringLiteral("N"));
}

TEST_F(ImpostazioniCassaTest, cartellaDelDispositivo)
{
    copia.tipoStampante = TipoStampante::ditron;
    // The function returns the error text, so an empty optional means that the folder is ready.
    EXPECT_FALSE(preparaCartellaDispositivo(copia));
    EXPECT_TRUE(QDir(QDir(copia.cartellaBase).filePath(QStringLiteral("ditron"))).exists());

    // A file where the folder should be cannot become the folder: the save reports it.
    copia.tipoStampante = TipoStampante::orviDriver;
    QFile ostacolo(QDir(copia.cartellaBase).filePath(QStringLiteral("orvi")));
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    ostacolo.close();
    const auto errore = preparaCartellaDispositivo(copia);
    ASSERT_TRUE(errore);
    EXPECT_TRUE(errore->startsWith(QStringLiteral("ATTENZIONE!!! Impossibile creare la cartella")));

    // This printer type has no device folder, which shows as an empty optional and not as an empty
    // path.
    copia.tipoStampante = TipoStampante::xonXoffCustom;
    EXPECT_FALSE(cartellaDispositivo(copia));
}

}  // namespace
