#include "masterdata/ali04.h"
#include "masterdata/ali04a.h"
#include "masterdata/controlloAliquota.h"
#include "masterdata/controlloReparto.h"
#include "masterdata/iva01.h"
#include "masterdata/iva02.h"
#include "negozioArticoli.h"
#include "support/lumeraDellaBuild.h"
#include "support/simulatoreOrvi.h"
#include "support/variabileAmbiente.h"
#include "till/tabellaReparti.h"
#include "widgets/pulsanteTouch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

TEST(ControlloAliquota, Caselle)
{
    struct Caso {
        const char* codice;
        const char* percentuale;
        std::optional<double> perce;  // none: refused
        const char* messaggio;
    };
    const char* const codice = "ATTENZIONE!!! Il codice deve essere numerico ...";
    const char* const percento = "ATTENZIONE!!! La percentuale deve essere inserita ...";
    const Caso casi[] = {
        {"5", "4", std::nullopt, codice},     {"5 ", "4", std::nullopt, codice},
        {"a1", "4", std::nullopt, codice},    {"", "4", std::nullopt, codice},
        {"05", "10.5", 10.5, nullptr},        {"00", "0", 0.0, nullptr},
        {"22", "-1", std::nullopt, percento}, {"22", "abc", std::nullopt, percento},
        {"22", " ", std::nullopt, percento},  {"22", "1000", 1000.0, nullptr},
    };
    for (const Caso& caso : casi) {
        const auto letta = leggiCaselleAliquota(
            {QString::fromUtf8(caso.codice), QStringLiteral("IVA"), QString(), QString::fromUtf8(caso.percentuale)});
        if (caso.perce) {
            ASSERT_TRUE(std::holds_alternative<Aliquota>(letta)) << caso.codice << " " << caso.percentuale;
            EXPECT_EQ(std::get<Aliquota>(letta).perce, caso.perce);
        } else {
            ASSERT_TRUE(std::holds_alternative<RifiutoAliquota>(letta)) << caso.codice << " " << caso.percentuale;
            EXPECT_EQ(std::get<RifiutoAliquota>(letta).messaggio, QString::fromUtf8(caso.messaggio));
        }
    }
    EXPECT_TRUE(std::holds_alternative<RifiutoAliquota>(leggiCaselleAliquota({"04", " ", "", "4"})));
}

TEST(ControlloReparto, Prezzi)
{
    const std::pair<const char*, std::optional<std::optional<Valuta>>> casi[] = {
        {"1.234,50", Valuta::daCentesimi(123450)},
        {"12,5", Valuta::daCentesimi(1250)},
        {"12.5", Valuta::daCentesimi(1250)},
        {"1000", Valuta::daUnita(1000)},
        {"1.000,00", Valuta::daUnita(1000)},
        {"", std::optional<Valuta>()},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
    };
    for (const auto& [testo, atteso] : casi) EXPECT_EQ(leggiPrezzoReparto(QString::fromUtf8(testo)), atteso) << testo;
}

TEST(ControlloReparto, CodiceEIva)
{
    for (const char* codice : {"0", "-3", "32768", "abc", ""}) {
        CaselleReparto c;
        c.codice = QString::fromUtf8(codice);
        c.iva = QStringLiteral("22");
        const auto letto = leggiCaselleReparto(c);
        ASSERT_TRUE(std::holds_alternative<RifiutoReparto>(letto)) << codice;
        EXPECT_EQ(std::get<RifiutoReparto>(letto).casella, RifiutoReparto::Casella::codice);
    }
    CaselleReparto c;
    c.codice = QStringLiteral("32767");
    EXPECT_EQ(std::get<RifiutoReparto>(leggiCaselleReparto(c)).casella, RifiutoReparto::Casella::iva);
    c.iva = QStringLiteral("04");
    c.margineFisso = true;
    const Reparto r = std::get<Reparto>(leggiCaselleReparto(c));
    EXPECT_EQ(r.reparto, 32767);
    EXPECT_EQ(r.marg, 0.0);
    EXPECT_EQ(r.fmarg, QStringLiteral("S"));
    EXPECT_EQ(r.prezzo, std::nullopt);
}

class Archivi : public ::testing::Test {
protected:
    QSqlDatabase dati() const { return n.dati(); }
    QVariant valore(const QString& sql, const QVariantList& valori = {}) const
    {
        QSqlQuery q = db::esegui(dati(), sql, valori);
        return q.next() ? q.value(0) : QVariant();
    }
    template <typename T>
    T* finestra(const char* nome) const
    {
        return NegozioArticoli::finestra<T>(nome);
    }
    static void clicca(QTableView* griglia, int riga, bool doppio = false)
    {
        const QModelIndex indice = griglia->model()->index(riga, 1);
        emit griglia->clicked(indice);
        if (doppio) emit griglia->doubleClicked(indice);
    }

    NegozioArticoli n;
};

TEST_F(Archivi, CodiceProposto)
{
    db::esegui(dati(), QStringLiteral("DELETE FROM reparti"));
    EXPECT_EQ(prossimoCodiceReparto(dati()), 1);
    db::esegui(dati(), QStringLiteral("INSERT INTO reparti (reparto) VALUES (3), (7)"));
    EXPECT_EQ(prossimoCodiceReparto(dati()), 8);
}

TEST_F(Archivi, PosizioniMancanti)
{
    struct Caso {
        QList<QVariant> posizioni;  // departments 1, 2, ... in order
        QList<int> attese;
    };
    const Caso casi[] = {
        {{1, 2, 5, QVariant(), QVariant(), 0}, {1, 2, 5, 6, 7, 8}},
        {{3, 3, 9, QVariant(), QVariant()}, {3, 3, 9, 10, 11}},
        {{4, 2}, {4, 2}},
    };
    for (const Caso& caso : casi) {
        db::esegui(dati(), QStringLiteral("DELETE FROM reparti"));
        for (int i = 0; i < caso.posizioni.size(); ++i)
            db::esegui(dati(), QStringLiteral("INSERT INTO reparti (reparto, posizione) VALUES (?, ?)"),
                       {i + 1, caso.posizioni.at(i)});
        assegnaPosizioniMancanti(dati());
        QList<int> posizioni;
        QSqlQuery q = db::esegui(dati(), QStringLiteral("SELECT posizione FROM reparti ORDER BY reparto"));
        while (q.next()) posizioni << q.value(0).toInt();
        EXPECT_EQ(posizioni, caso.attese);
    }
}

TEST_F(Archivi, ColoriDueVolte)
{
    db::esegui(dati(), QStringLiteral("DELETE FROM colori"));
    db::esegui(dati(), QStringLiteral("INSERT INTO colori VALUES ('&H000000FF', 'Rosso vivo'), ('&H00123456', 'Mio')"));
    inseriscoColori(dati());
    const QList<ColoreTasto> colori = inseriscoColori(dati());
    EXPECT_EQ(colori.size(), 10);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM colori")).toInt(), 10);
    EXPECT_EQ(valore(QStringLiteral("SELECT descrizione FROM colori WHERE codice = '&H000000FF'")).toString(),
              QStringLiteral("Rosso vivo"));
}

// A rate coded 00 is a rate like any other: it is opened and deleted.
TEST_F(Archivi, AliquotaZeroZeroSiApreESiCancella)
{
    db::esegui(dati(), QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('00', 'ESENTE', 0)"));
    auto* elenco = new iva01;
    elenco->show();
    clicca(elenco->flex1(), 0);
    ASSERT_EQ(elenco->selezionata(), QStringLiteral("00"));
    elenco->vedi();
    iva02* editor = finestra<iva02>("iva02");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->nuova());
    EXPECT_EQ(editor->descw()->text(), QStringLiteral("ESENTE"));
    editor->annulla();
    iva01* lista = finestra<iva01>("iva01");
    ASSERT_NE(lista, nullptr);
    clicca(lista->flex1(), 0);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    lista->cancella();
    EXPECT_FALSE(valore(QStringLiteral("SELECT 1 FROM aliquote WHERE codali = '00'")).isValid());
    EXPECT_EQ(lista->selezionata(), std::nullopt);
}

TEST_F(Archivi, AliquotaUsataNonSiCancella)
{
    db::esegui(dati(), QStringLiteral("UPDATE reparti SET iva = '04' WHERE reparto = 1"));
    auto* elenco = new iva01;
    clicca(elenco->flex1(), 0);  // 04, used by a department
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->cancella();
    EXPECT_TRUE(valore(QStringLiteral("SELECT 1 FROM aliquote WHERE codali = '04'")).isValid());
    EXPECT_TRUE(
        n.cassa.messaggi.testi().last().startsWith(QStringLiteral("ATTENZIONE!!! L'aliquota è usata da 1 reparti")));
    // Rate 22 is used by an article (ivart 22).
    n.aggiungi({"8001234567890", "PANE", 1, 1, QVariant(), 0});
    clicca(elenco->flex1(), 1);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->cancella();
    EXPECT_TRUE(valore(QStringLiteral("SELECT 1 FROM aliquote WHERE codali = '22'")).isValid());
    delete elenco;
}

TEST_F(Archivi, PercentualeDecimaleSalvataIntatta)
{
    db::esegui(dati(), QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('07', 'RIDOTTA', 7.5)"));
    statoCondiviso().codiceIvaCorrente = QStringLiteral("07");
    auto* editor = new iva02;
    EXPECT_EQ(editor->percw()->text(), QStringLiteral("7,5"));
    EXPECT_TRUE(editor->codw()->isReadOnly());
    editor->conferma();
    EXPECT_EQ(valore(QStringLiteral("SELECT perce FROM aliquote WHERE codali = '07'")).toDouble(), 7.5);
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Operazione eseguita con successo..."));
}

TEST_F(Archivi, NuovaAliquotaConCodiceEsistenteRifiutata)
{
    statoCondiviso().codiceIvaCorrente.clear();
    auto* editor = new iva02;
    ASSERT_TRUE(editor->nuova());
    editor->codw()->setText(QStringLiteral("22"));
    editor->descw()->setText(QStringLiteral("ALTRA"));
    editor->percw()->setText(QStringLiteral("10,5"));
    editor->conferma();
    EXPECT_EQ(editor->percw()->text(), QStringLiteral("10.5"));
    EXPECT_EQ(n.cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! Codice aliquota già presente in archivio..."));
    EXPECT_EQ(valore(QStringLiteral("SELECT dscaliquo FROM aliquote WHERE codali = '22'")).toString(),
              QStringLiteral("IVA 22"));
    editor->codw()->setText(QStringLiteral("10"));
    editor->conferma();
    EXPECT_EQ(valore(QStringLiteral("SELECT perce FROM aliquote WHERE codali = '10'")).toDouble(), 10.5);
}

TEST_F(Archivi, MargineNoEPrezziRestanoAlSalvataggio)
{
    db::esegui(dati(),
               QStringLiteral("UPDATE reparti SET iva = '22', FMarg = 'N', Marg = 4, prezzo = 1234.5, "
                              "prezzomax = 1000, posizione = 0, icone = 1 WHERE reparto = 2"));
    statoCondiviso().repartoCorrente = 2;
    auto* editor = new ali04a;
    EXPECT_TRUE(editor->now()->isChecked());
    EXPECT_EQ(editor->margw()->text(), QStringLiteral("4"));
    EXPECT_FALSE(editor->margw()->isEnabled());
    EXPECT_EQ(editor->przw()->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(editor->posizionew()->currentText(), QStringLiteral("2"));
    EXPECT_FALSE(editor->attivow()->isChecked());
    editor->conferma();
    QSqlQuery q = db::esegui(dati(),
                             QStringLiteral("SELECT FMarg, Marg, prezzo, prezzomax, posizione, icone, flagAttiv "
                                            "FROM reparti WHERE reparto = 2"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("N"));
    EXPECT_EQ(q.value(1).toDouble(), 4);
    EXPECT_EQ(q.value(2).toDouble(), 1234.5);
    EXPECT_EQ(q.value(3).toDouble(), 1000);
    EXPECT_EQ(q.value(4).toInt(), 2);
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("N"));
}

TEST_F(Archivi, PosizioneFuoriElencoResta)
{
    db::esegui(dati(), QStringLiteral("UPDATE reparti SET iva = '22', posizione = 55 WHERE reparto = 1"));
    statoCondiviso().repartoCorrente = 1;
    auto* editor = new ali04a;
    EXPECT_EQ(editor->posizionew()->currentText(), QStringLiteral("55"));
    editor->conferma();
    EXPECT_EQ(valore(QStringLiteral("SELECT posizione FROM reparti WHERE reparto = 1")).toInt(), 55);
}

TEST_F(Archivi, NuovoRepartoConCodiceEsistenteOSenzaIvaRifiutato)
{
    db::esegui(dati(), QStringLiteral("UPDATE reparti SET incasso = 12 WHERE reparto = 1"));
    statoCondiviso().repartoCorrente = 0;
    auto* editor = new ali04a;
    EXPECT_EQ(editor->codw()->text(), QStringLiteral("3"));
    editor->codw()->setText(QStringLiteral("1"));
    editor->descw()->setText(QStringLiteral("NUOVO"));
    editor->conferma();
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("ATTENZIONE!!! Scegliere l'aliquota IVA del reparto..."));
    editor->ivaw()->setCurrentIndex(editor->ivaw()->findData(QStringLiteral("22")));
    editor->conferma();
    EXPECT_EQ(n.cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! Codice reparto già presente in archivio..."));
    EXPECT_EQ(valore(QStringLiteral("SELECT descrizione FROM reparti WHERE reparto = 1")).toString(),
              QStringLiteral("ALIMENTARI"));
}

TEST_F(Archivi, CancellaRepartoDiceGliArticoliEPulisceLaSelezione)
{
    n.aggiungi({"8001234567890", "PANE", 1, 1, QVariant(), 0});
    auto* elenco = new ali04;
    clicca(elenco->flex1(), 0);
    ASSERT_EQ(elenco->selezionato(), 1);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->cancella();
    EXPECT_TRUE(n.cassa.messaggi.testi().last().contains(QStringLiteral("usato da 1 articoli")));
    EXPECT_FALSE(valore(QStringLiteral("SELECT 1 FROM reparti WHERE reparto = 1")).isValid());
    EXPECT_EQ(elenco->selezionato(), 0);
    delete elenco;
}

TEST_F(Archivi, StampaTipiSenzaRapportoEFallimento)
{
    auto* elenco = new ali04;
    statoCondiviso().tipoStampante = TipoStampante::senzaStampa;
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->stampa();
    EXPECT_EQ(n.cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! La stampante configurata non stampa i totali reparti..."));
    // A Custom printer on a port that does not exist: no success is claimed.
    QTemporaryDir cartella;
    const VariabileAmbiente com{"VESK_COM9", cartella.filePath(QStringLiteral("nessuna")).toLocal8Bit()};
    statoCondiviso().tipoStampante = TipoStampante::xonXoffCustom;
    statoCondiviso().portaStampante = 9;
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->stampa();
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("ATTENZIONE!!! Stampa non effettuata..."));
    delete elenco;
}

// By clicks: REPARTI's list, NUOVO, a department with VAT 22 and a price, CONFERMA, then the upload
// to the device simulator on the printer's serial port.
TEST_F(Archivi, NuovoRepartoCaricatoNelDispositivo)
{
    VariabileAmbiente drive{"VESK_DRIVE", n.cassa.base.unita().toLocal8Bit()};
    bool manca = false;
    const QString errore = registraLumeraDellaBuild(manca);
    if (manca) GTEST_SKIP() << "VESK_LUMERA_DIR not set";
    ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
    SimulatoreOrvi dispositivo;
    ASSERT_TRUE(dispositivo.avviaPty());
    const VariabileAmbiente com{"VESK_COM3", dispositivo.percorsoPty().toLocal8Bit()};
    StatoCondiviso& stato = statoCondiviso();
    stato.interfacciaStampante = QStringLiteral("SERIALE");
    stato.portaStampante = 3;
    db::esegui(dati(), QStringLiteral("DELETE FROM reparti"));

    ali04::apri(nullptr);
    finestra<ali04>("ali04")->Command1()->click();
    ali04a* editor = finestra<ali04a>("ali04a");
    ASSERT_NE(editor, nullptr);
    editor->descw()->setText(QStringLiteral("FRUTTA"));
    editor->ivaw()->setCurrentIndex(editor->ivaw()->findData(QStringLiteral("22")));
    editor->przw()->setText(QStringLiteral("2,5"));
    editor->Command1()->click();
    ali04* elenco = finestra<ali04>("ali04");
    ASSERT_NE(elenco, nullptr);
    n.cassa.messaggi.rispondi(rispostaMsg::si);
    elenco->MyButton1()->click();
    EXPECT_EQ(dispositivo.comandi(), QStringList{QStringLiteral("D/1/FRUTTA/3/2.50/1000.00/1011000/1/000.00/")});
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Elaborazione terminata "));
}

}  // namespace
