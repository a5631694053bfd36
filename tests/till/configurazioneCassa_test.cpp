/*
 * Checks how the till's configuration is put together: file paths from the drive and program
 * folder, most settings from the till's row in `utenti`, and device settings from the rows of
 * `comunicazioni`. The tests change one or more columns in a temporary database, load, and compare
 * the resulting fields. Much of the interest lies in loading over a configuration that already has
 * values, because a NULL column resets some fields to a default and leaves others alone, and a row
 * that is absent follows rules of its own.
 */
#include "db/database.h"
#include "support/baseTemporanea.h"
#include "till/aperturaCassa.h"
#include "till/configurazioneCassa.h"
#include "till/percorsi.h"
#include "till/tabellaUtenti.h"

#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Sets the paths before anything is loaded, so the load tests start from a configuration that
// already points at the temporary drive.
ConfigurazioneCassa configurazioneSu(const BaseTemporanea& base)
{
    ConfigurazioneCassa configurazione;
    impostaPercorsi(configurazione, base.unita(), QStringLiteral("/opt/vesk/bin"));
    return configurazione;
}

// A column name cannot be a bound parameter, so it goes into the statement in quotes, while the
// value is bound and keeps its type or its NULL. Row 1 must exist: after a DELETE the update would
// change nothing.
void scriviUtenti(const BaseTemporanea& base, const QString& colonna, const QVariant& valore)
{
    db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET \"%1\" = ? WHERE codutente = 1").arg(colonna), {valore});
}

// Takes the column names from the table itself, so a column added to `utenti` is set to NULL here
// too. `codutente` is spared because it is the key by which the row is found; without it the load
// would see an absent row, which is a different case.
void annullaRigaCassa(const BaseTemporanea& base)
{
    const QSqlRecord colonne = base.dati().record(QStringLiteral("utenti"));
    QStringList assegnazioni;
    for (int i = 0; i < colonne.count(); ++i)
        if (colonne.fieldName(i) != QLatin1String("codutente"))
            assegnazioni << QStringLiteral("\"%1\" = NULL").arg(colonne.fieldName(i));
    db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET %1 WHERE codutente = 1").arg(assegnazioni.join(u", ")));
}

}  // namespace

// The drive is given without a final slash and the program folder with one, and neither ends up
// doubled or lacking in the paths. The call also sets the company and price list codes: a list
// code of 03 set earlier goes back to 01, so a different code has to be assigned after this call.
TEST(Percorsi, FollowTheStartDriveAndKeepTheFixedNames)
{
    ConfigurazioneCassa c;
    c.codiceListino = QStringLiteral("03");
    impostaPercorsi(c, QStringLiteral("/media/d"), QStringLiteral("/opt/vesk/bin/"));
    EXPECT_EQ(c.cartellaBase, QStringLiteral("/media/d/vesk/"));
    EXPECT_EQ(c.percorsoDati, QStringLiteral("/media/d/vesk/dati.mdb"));
    EXPECT_EQ(c.percorsoCaselle, QStringLiteral("/media/d/vesk/caselle.mdb"));
    EXPECT_EQ(c.fileScontrinoOrvi, QStringLiteral("/media/d/vesk/orvi/scontrino.tx"));
    EXPECT_EQ(c.fileComandiDitron, QStringLiteral("/media/d/vesk/ditron/comandi.txt"));
    EXPECT_EQ(c.fileLogDitron, QStringLiteral("/media/d/vesk/ditron/log_ditron.txt"));
    EXPECT_EQ(c.percorsoQuilbet, QStringLiteral("/media/d/vesk/Quilbet2.exe"));
    EXPECT_EQ(c.nomeDriverOrvi, QStringLiteral("orviTulvo.exe"));
    EXPECT_EQ(c.percorsoDriverDitron, QStringLiteral("/media/d/Programmi/Ditron/WinEcrCom 1.9/Drivers/SoEcrCom.exe"));
    EXPECT_EQ(c.percorsoChiusura, QStringLiteral("/opt/vesk/bin/chiusura"));
    EXPECT_EQ(c.codiceAzienda, 1);
    EXPECT_EQ(c.codiceListino, QStringLiteral("01"));
}

TEST(ModiAccesso, FromAutoAndBadgeOfTheTillRow)
{
    struct Caso {
        QVariant automatico;
        QVariant badge;
        QString modoAccesso;
        QString modoBadge;
    };
    // Only the first character counts, so "Xyz" gives "X" and "Qq" gives "Q". A blank `auto`
    // becomes an empty mode, whereas a NULL `badge` becomes "N".
    const Caso casi[] = {
        {QVariant(), QVariant(), QString(), QStringLiteral("N")},
        {QStringLiteral("   "), QStringLiteral("S"), QString(), QStringLiteral("S")},
        {QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("N")},
        {QStringLiteral("Xyz"), QStringLiteral("Qq"), QStringLiteral("X"), QStringLiteral("Q")},
    };
    BaseTemporanea base;
    // One database serves all the cases, which works because each case writes both columns and
    // leaves nothing of the previous one.
    for (const Caso& caso : casi) {
        scriviUtenti(base, QStringLiteral("auto"), caso.automatico);
        scriviUtenti(base, QStringLiteral("badge"), caso.badge);
        ConfigurazioneCassa c;
        leggiModiAccesso(c, cercaRigaUtenti(base.dati(), 1));
        EXPECT_EQ(c.modoAccesso, caso.modoAccesso) << caso.automatico.toString().toStdString();
        EXPECT_EQ(c.modoBadge, caso.modoBadge) << caso.badge.toString().toStdString();
    }
    // With no row, the access mode set beforehand must be cleared rather than kept, and the badge
    // mode falls to "N", the same result as a row with both columns NULL.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM utenti"));
    ConfigurazioneCassa senzaRiga;
    senzaRiga.modoAccesso = QStringLiteral("1");
    leggiModiAccesso(senzaRiga, cercaRigaUtenti(base.dati(), 1));
    EXPECT_EQ(senzaRiga.modoAccesso, QString());
    EXPECT_EQ(senzaRiga.modoBadge, QStringLiteral("N"));
}

TEST(ConfigurazioneCassa, RowOfNullsGivesTheDefaultsAndKeepsTheUnchangedFields)
{
    BaseTemporanea base;
    // Values chosen to differ from the defaults expected below, so that after the second load a
    // field that was reset can be told from one that was kept.
    const struct {
        const char* colonna;
        QVariant valore;
    } valori[] = {
        {"indirizzoserver", QStringLiteral("\\\\10.0.0.5\\negozio")},
        {"prefoff", QStringLiteral("*")},
        {"cassetto", 2},
        {"video2", 1},
        {"Ytop", 15},
        {"Xleft", 12000},
        {"altezza", 9000},
        {"larghezza", 18000},
        {"modellobilancia", QStringLiteral("DIVA")},
        {"escludid", QStringLiteral("1")},
        {"tessera", QStringLiteral("2100000")},
        {"faaa", 1},
        {"tipoporta", QStringLiteral("7")},
        {"tipoallarme", 1},
        {"tipoMonitor", 1},
        {"esenz", 1},
    };
    for (const auto& v : valori) scriviUtenti(base, QString::fromLatin1(v.colonna), v.valore);

    ConfigurazioneCassa c = configurazioneSu(base);
    ASSERT_TRUE(caricaConfigurazioneCassa(c, base.dati()));
    // The first load is checked briefly to prove that the values really arrived: the card prefix
    // is text in the table and a number here, "7" selects the Orvi control, and the offer prefix
    // gains a blank after the "*".
    EXPECT_EQ(c.prefissoTessera, 2100000);
    EXPECT_EQ(c.tipoStampante, TipoStampante::orviControllo);
    EXPECT_EQ(c.prefissoOfferta, QStringLiteral("* "));

    // The second load goes into the same `c`, not a new one. Only so can the test tell a NULL that
    // resets a field from a NULL that leaves it alone.
    annullaRigaCassa(base);
    ASSERT_TRUE(caricaConfigurazioneCassa(c, base.dati()));
    // Defaults.
    EXPECT_EQ(c.prefissoTessera, 0);
    // A NULL port type means the XON/XOFF printer, not "no printer"; that value is kept for a till
    // row that does not exist.
    EXPECT_EQ(c.tipoStampante, TipoStampante::xonXoffCustom);
    EXPECT_EQ(descrizioneStampante(c.tipoStampante), QStringLiteral("XON/XOFF"));
    EXPECT_EQ(c.modelloOrvi, QStringLiteral("K"));
    EXPECT_EQ(c.interfacciaStampante, QStringLiteral("USB"));
    EXPECT_EQ(c.ipStampante, QString());
    EXPECT_EQ(c.opzioneAaa, 0);
    EXPECT_EQ(c.esplosioneBilance, QStringLiteral("N"));
    EXPECT_EQ(c.gestioneClienti, QStringLiteral("L"));
    EXPECT_EQ(c.ivaDitron, 0);
    EXPECT_EQ(c.risoluzioneMonitor, 0);
    EXPECT_EQ(c.modoAllarme, 0);
    EXPECT_EQ(c.origineIva, QStringLiteral("A"));
    EXPECT_EQ(c.stampaEsenzioni, 0);
    EXPECT_EQ(c.controlloScontrino, QStringLiteral("0"));
    // Fields left as the first load set them.
    EXPECT_EQ(c.percorsoServer, QStringLiteral("\\\\10.0.0.5\\negozio"));
    // Still a single blank: loading again does not lengthen a prefix that already has it.
    EXPECT_EQ(c.prefissoOfferta, QStringLiteral("* "));
    EXPECT_EQ(c.numeroCassetto, 2);
    EXPECT_EQ(c.secondoVideoAttivo, 1);
    EXPECT_EQ(c.secondoVideoTop, 15);
    EXPECT_EQ(c.secondoVideoLeft, 12000);
    EXPECT_EQ(c.secondoVideoAltezza, 9000);
    EXPECT_EQ(c.secondoVideoLarghezza, 18000);
    EXPECT_EQ(c.tipoBilancia, QStringLiteral("DIVA"));
    EXPECT_EQ(c.escludiDisplay, QStringLiteral("1"));
}

TEST(ConfigurazioneCassa, ColumnValuesAreReadByTheirRules)
{
    // `campo` picks the field to compare and wraps it in a QVariant, so numbers and texts can
    // share one table of cases.
    struct Caso {
        const char* colonna;
        QVariant valore;
        std::function<QVariant(const ConfigurazioneCassa&)> campo;
        QVariant atteso;
    };
    // Text that does not start with a number counts as 0 ("ABC1234", "S"), while " 1x" gives 1
    // because reading skips the blank and stops at the letter. Halves round to the even number:
    // 2.5 becomes till 2 and 3.5 becomes till 4. "Bottega" is padded with 23 blanks to a fixed
    // width of 30. Port types 3 and 4 have an empty description, so an empty text there is an
    // expected result.
    const Caso casi[] = {
        {"tessera", QStringLiteral("ABC1234"), [](const auto& c) { return QVariant(c.prefissoTessera); }, 0},
        {"tessera", QStringLiteral("1234567"), [](const auto& c) { return QVariant(c.prefissoTessera); }, 1234567},
        {"faaa", QStringLiteral("1"), [](const auto& c) { return QVariant(c.opzioneAaa); }, 1},
        {"ditroniva", QStringLiteral(" 1x"), [](const auto& c) { return QVariant(c.ivaDitron); }, 1},
        {"ditroniva", QStringLiteral("S"), [](const auto& c) { return QVariant(c.ivaDitron); }, 0},
        {"doveiva", QStringLiteral("   "), [](const auto& c) { return QVariant(c.origineIva); }, QStringLiteral("A")},
        {"doveiva", QStringLiteral("R"), [](const auto& c) { return QVariant(c.origineIva); }, QStringLiteral("R")},
        {"nrcassa", 2.5, [](const auto& c) { return QVariant(c.numeroCassa); }, 2},
        {"nrcassa", 3.5, [](const auto& c) { return QVariant(c.numeroCassa); }, 4},
        {"dscutente", QStringLiteral("Bottega"), [](const auto& c) { return QVariant(c.ragioneSociale); },
         QStringLiteral("Bottega").leftJustified(30)},
        {"tipoporta", QStringLiteral("4"),
         [](const auto& c) { return QVariant(descrizioneStampante(c.tipoStampante)); }, QString()},
        {"tipoporta", QStringLiteral("3"),
         [](const auto& c) { return QVariant(descrizioneStampante(c.tipoStampante)); }, QString()},
        {"tipoporta", QStringLiteral("6"),
         [](const auto& c) { return QVariant(descrizioneStampante(c.tipoStampante)); }, QStringLiteral("DITRON")},
    };
    for (const Caso& caso : casi) {
        // A new database for each case, so a column written by one case cannot influence the next.
        BaseTemporanea base;
        scriviUtenti(base, QString::fromLatin1(caso.colonna), caso.valore);
        ConfigurazioneCassa c = configurazioneSu(base);
        caricaConfigurazioneCassa(c, base.dati());
        EXPECT_EQ(caso.campo(c), caso.atteso) << caso.colonna << " = " << caso.valore.toString().toStdString();
    }
}

// A new till addresses drawer 1, the one a device opens: it is never left without one.
TEST(ConfigurazioneCassa, ANewTillHasDrawerOne)
{
    BaseTemporanea base;
    ConfigurazioneCassa c = configurazioneSu(base);
    ASSERT_TRUE(caricaConfigurazioneCassa(c, base.dati()));
    EXPECT_EQ(c.numeroCassetto, 1);
}

// The load reports false, yet it is not without effect: the card prefix goes from 99 to 0, the
// printer type becomes `nessuna`, and the printer port is still read from row 1 of
// `comunicazioni`. The business name stays as it was. A caller that gets false therefore cannot
// assume its configuration is unchanged.
TEST(ConfigurazioneCassa, MissingTillRowReadsNothingButTheCommunicationRows)
{
    BaseTemporanea base;
    db::esegui(base.dati(), QStringLiteral("DELETE FROM utenti"));
    db::esegui(base.dati(), QStringLiteral("UPDATE comunicazioni SET param2 = 3 WHERE codCom = 1"));
    ConfigurazioneCassa c = configurazioneSu(base);
    c.prefissoTessera = 99;
    c.ragioneSociale = QStringLiteral("prima");
    EXPECT_FALSE(caricaConfigurazioneCassa(c, base.dati()));
    EXPECT_EQ(c.prefissoTessera, 0);
    EXPECT_EQ(c.ragioneSociale, QStringLiteral("prima"));
    EXPECT_EQ(c.tipoStampante, TipoStampante::nessuna);
    EXPECT_EQ(c.portaStampante, 3);
}

TEST(LeggiComunicazioni, ReadsEachRowAndLeavesMissingRowsAlone)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    // Starts from an empty table so that rows 1 and 7 are truly absent; only rows 2, 3 and 6 are
    // put back.
    db::esegui(dati, QStringLiteral("DELETE FROM comunicazioni"));
    db::esegui(dati,
               QStringLiteral("INSERT INTO comunicazioni (codCom, param1, param2, param3, param6, param7, param8, "
                              "param9) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {2, QStringLiteral("S"), 3, 0, QVariant(), QVariant(), QVariant(), QVariant()});
    // Row 3 holds the scanner's serial settings: port 4, 9600 baud, parity 2, 7 data bits and 1
    // stop bit. The parity is inserted as a number and must come out as text.
    db::esegui(dati,
               QStringLiteral("INSERT INTO comunicazioni (codCom, param2, param6, param7, param8, param9) "
                              "VALUES (3, 4, 9600, 2, 7, 1)"));
    // The maximum amount is stored in whole units with decimals: 150.5 must become exactly 15050
    // cents.
    db::esegui(dati, QStringLiteral("INSERT INTO comunicazioni (codCom, param3) VALUES (6, 150.5)"));

    ConfigurazioneCassa c;
    // Set beforehand for the two absent rows, 1 for the printer and 7 for the scale: the values
    // must survive the load.
    c.portaStampante = 5;
    c.bilanciaPresente = true;
    c.portaBilancia = 6;
    leggiComunicazioni(c, dati);
    EXPECT_EQ(c.portaStampante, 5);
    EXPECT_TRUE(c.scannerSeriale);
    EXPECT_EQ(c.collegamentoScanner, QStringLiteral("3"));
    EXPECT_EQ(c.portaScanner, 4);
    EXPECT_EQ(c.baudScanner, 9600);
    EXPECT_EQ(c.paritaScanner, QStringLiteral("2"));
    EXPECT_EQ(c.bitDatiScanner, 7);
    EXPECT_EQ(c.bitStopScanner, 1);
    EXPECT_EQ(c.importoMassimo, Valuta::daCentesimi(15050));
    EXPECT_TRUE(c.bilanciaPresente);
    EXPECT_EQ(c.portaBilancia, 6);

    // Row 7 with no scale keeps an earlier "present" and reads its port; Null settings stay.
    db::esegui(dati,
               QStringLiteral("INSERT INTO comunicazioni (codCom, param2, param3, param6, param7) "
                              "VALUES (7, 8, 0, 4800, NULL)"));
    c.paritaBilancia = QStringLiteral("0");
    leggiComunicazioni(c, dati);
    EXPECT_TRUE(c.bilanciaPresente);
    EXPECT_EQ(c.portaBilancia, 8);
    EXPECT_EQ(c.baudBilancia, 4800);
    EXPECT_EQ(c.paritaBilancia, QStringLiteral("0"));

    // A new configuration carries nothing over from the loads above, so here the scale has to be
    // reported by the row itself, now with `param3` = 2.
    ConfigurazioneCassa nuova;
    db::esegui(dati, QStringLiteral("UPDATE comunicazioni SET param3 = 2 WHERE codCom = 7"));
    leggiComunicazioni(nuova, dati);
    EXPECT_TRUE(nuova.bilanciaPresente);
}
