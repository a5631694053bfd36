/*
 * Drives the sale screen against a test database and checks which PLU, quantity, price and offer
 * end up in movimenti once a department key has opened a picker. The fixture prepares the till
 * state and one department; tests add their articles and offers, then press rep1 through
 * premiReparto or work a picker object directly. The department's icone flag decides what the key
 * opens: 0 gives the art06c list, 1 the art06d pictures by position. The written lines are read
 * back with righe() after the picker has closed.
 */
#include "db/database.h"
#include "masterdata/art06b.h"
#include "masterdata/art06c.h"
#include "masterdata/art06d.h"
#include "masterdata/lis01.h"
#include "masterdata/off01.h"
#include "masterdata/off02.h"
#include "platform/orologio.h"
#include "sale/datiVendita.h"
#include "sale/ven02a.h"
#include "shell/formNonDisponibili.h"
#include "support/cassaDiProva.h"
#include "support/variabileAmbiente.h"
#include "till/abilitazioni.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A sale screen on a till of one department without a price at key 1, with PLUs of its own; the
// pickers registered as the program registers them.
class SelettoriPlu : public ::testing::Test {
protected:
    void SetUp() override
    {
        StatoCondiviso& c = cassa.stato();
        c.codiceAzienda = 1;
        c.annoLavoro = 2024;
        c.codOperatore = 1;
        c.nomeOperatore = QStringLiteral("MASTER");
        c.tipoStampante = TipoStampante::xonXoffCustom;
        c.portaStampante = 1;
        c.portaScanner = 2;
        c.larghezzaScontrino = 40;
        creaOperatoreMaster(dati(), [] { return QStringLiteral("x"); });
        datiVendita::assicuraRigaCassa(dati());
        datiVendita::impostaContatore(dati(), 2024, QStringLiteral("RI"), 41);
        datiVendita::impostaContatore(dati(), 2024, QStringLiteral("PG"), 7);
        db::esegui(dati(), QStringLiteral("UPDATE utenti SET chius = '1' WHERE codutente = 1"));
        // The tables are emptied first so that department 5 is the only one. Its posizione 1 puts
        // it on rep1, and the PLUs inserted by plu() point to it and to rate 22.
        db::esegui(dati(), QStringLiteral("DELETE FROM reparti"));
        db::esegui(dati(),
                   QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, iva, flagAttiv, "
                                  "prezzo, icone) VALUES (5, 1, 'PANETTERIA', '22', 'S', 0, 0)"));
        db::esegui(dati(), QStringLiteral("DELETE FROM aliquote"));
        db::esegui(dati(), QStringLiteral("INSERT INTO aliquote (codali, perce) VALUES ('22', 22)"));
        registraScelta(FormCassa::art06c, art06c::scegli);
        registraScelta(FormCassa::art06d, art06d::scegli);
    }

    QSqlDatabase dati() const { return cassa.dati(); }

    // numpro links a PLU to an offer number: 9 matches offertaDiMaggio, the default 0 matches
    // none. A default QVariant is bound as NULL, so the art06c tests get PLUs with neither picture
    // nor position.
    void plu(const QString& codice, const QString& descrizione, double prezzo, int numpro = 0,
             const QVariant& immagine = {}, const QVariant& posizione = {}) const
    {
        db::esegui(dati(),
                   QStringLiteral("INSERT INTO codean (eanare, desart, przpub, codrep, ivart, tipart, numpro, "
                                  "immagine, posimage) VALUES (?, ?, ?, 5, 22, 4, ?, ?, ?)"),
                   {codice, descrizione, prezzo, numpro, immagine, posizione});
    }

    // A picture in the base folder's "icone", as the article editor stores it.
    QString figura(const QString& nome) const
    {
        QDir().mkpath(cassa.stato().cartellaBase + QStringLiteral("icone"));
        QImage immagine(8, 8, QImage::Format_RGB32);
        immagine.fill(Qt::red);
        EXPECT_TRUE(immagine.save(cassa.stato().cartellaBase + QStringLiteral("icone/") + nome, "PNG"));
        // The stored path names a Windows folder other than the one just written to. Only the
        // icone folder and the file name agree, so the picker has to look the picture up under
        // cartellaBase.
        return QStringLiteral("C:\\vesk\\icone\\") + nome;
    }

    ven02a* apri()
    {
        // The QPointer turns null if the screen is destroyed by itself, so TearDown never deletes
        // it twice.
        schermo = ven02a::apri(&menu);
        return schermo.data();
    }

    template <typename T = PulsanteTouch>
    T* controllo(const char* nome) const
    {
        T* trovato = schermo->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(trovato, nullptr) << nome;
        return trovato;
    }

    // The department key with the picker answered from inside its own event loop.
    template <typename Picker>
    void premiReparto(const QString& digitato, std::function<void(Picker*)> risposta)
    {
        // Text typed before the key carries the quantity: "3x" sells three pieces, an empty field
        // one press without a multiplier.
        controllo<QLineEdit>("eanw")->setText(digitato);
        bool risposto = false;
        // The click below blocks while the modal picker is open, so the answer is queued
        // beforehand and runs inside the picker's event loop. Capturing locals by reference works
        // because click() returns only after the answer has closed the picker.
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<Picker*>(QApplication::activeModalWidget());
            // ASSERT leaves only this lambda, not the test; risposto then stays false and the
            // check after the click fails as well.
            ASSERT_NE(picker, nullptr);
            risposto = true;
            risposta(picker);
        });
        controllo("rep1")->click();
        EXPECT_TRUE(risposto);
    }

    struct Riga {
        QString eanrig;
        double quantita;
        double prezzo;
        int tiporecord;
        int codofferta;
    };
    QList<Riga> righe() const
    {
        QList<Riga> r;
        // Ordered by bns, so that tests can address the written lines by index.
        QSqlQuery q = db::esegui(
            dati(),
            QStringLiteral("SELECT eanrig, quantita, prezzo, tiporecord, codofferta FROM movimenti ORDER BY bns"));
        while (q.next())
            r.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toInt(),
                      q.value(4).toInt()});
        return r;
    }

    void TearDown() override
    {
        // The screen goes while the database and clock members still exist, and the posted
        // deferred deletes are run at once so that no window is left over for the next test's
        // search among the top-level widgets.
        delete schermo.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declaration order matters: portaStampante builds its path from cassa, and
    // impostazioneOrologio takes orologioFisso. Destruction runs in reverse, so both are undone
    // before what they depend on.
    CassaDiProva cassa;
    // 10 May 2024 at 9:30 lies inside the dates and hours of offertaDiMaggio; moving it out of May
    // would take the offer price away.
    OrologioFisso orologioFisso{QDateTime(QDate(2024, 5, 10), QTime(9, 30))};
    ImpostazioneOrologio impostazioneOrologio{orologioFisso};
    // Matches portaStampante = 1 in SetUp. The path is one that these tests never create, so a
    // sale cannot reach a real serial port.
    VariabileAmbiente portaStampante{"VESK_COM1",
                                     (cassa.base.cartella() + QStringLiteral("/nessunaStampante")).toLocal8Bit()};
    QWidget menu;
    QPointer<ven02a> schermo;
};

// Finds windows that were opened without blocking. Hidden ones are passed over, and the result is
// null when no visible window has the type, so callers assert before using it.
template <typename T>
T* aperta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) return f;
    return nullptr;
}

// An offer at 1,50 for the whole of May.
void offertaDiMaggio(const QSqlDatabase& dati)
{
    // The hours are stored as date-times on 1899-12-30, the zero day of OLE dates, so only their
    // time part counts: here the offer runs all day.
    db::esegui(dati,
               QStringLiteral("INSERT INTO offerte (offerta, descrizione, prezzo, data_inizio, data_fine, "
                              "ora_inizio, ora_fine) VALUES (9, 'MAGGIO', 1.5, '2024-05-01 00:00:00', "
                              "'2024-05-31 00:00:00', '1899-12-30 00:00:00', '1899-12-30 23:59:59')"));
}

TEST_F(SelettoriPlu, Art06cVendeIlPluInOffertaConLaQuantitaDelTasto)
{
    offertaDiMaggio(dati());
    plu(QStringLiteral("2100000000011"), QStringLiteral("ROSETTA"), 2.0, 9);
    plu(QStringLiteral("2100000000028"), QStringLiteral("BAGUETTE"), 1.2);
    ASSERT_TRUE(apri());
    // ROSETTA is inserted first but listed second, since the list goes by description. That is why
    // row 1 is the one chosen below.
    premiReparto<art06c>(QStringLiteral("3x"), [](art06c* picker) {
        EXPECT_EQ(picker->nrartw()->text(), QStringLiteral("2"));
        // The list: BAGUETTE, then the offer's PLU marked.
        EXPECT_EQ(picker->modello().data(picker->modello().index(1, 1)).toString(), QStringLiteral("*** ROSETTA"));
        EXPECT_EQ(picker->modello().data(picker->modello().index(0, 3)).toString(), QStringLiteral("1,20"));
        picker->scegliRiga(1);
        picker->Command1()->click();
    });
    const QList<Riga> scritte = righe();
    ASSERT_EQ(scritte.size(), 1);
    EXPECT_EQ(scritte[0].eanrig, QStringLiteral("2100000000011"));
    EXPECT_EQ(scritte[0].quantita, 3);
    // The offer's 1.5 replaces the PLU's own 2.0, and the price is per piece: three pieces do not
    // make it 4.5.
    EXPECT_EQ(scritte[0].prezzo, 1.5);
    EXPECT_EQ(scritte[0].codofferta, 9);
    // The key must be usable again once the picker has closed, whether or not something was sold.
    EXPECT_TRUE(controllo("rep1")->isEnabled());
    EXPECT_TRUE(cassa.messaggi.testi().isEmpty()) << cassa.messaggi.testi().join(u'|').toStdString();
}

TEST_F(SelettoriPlu, Art06cSenzaPluNonScriveNulla)
{
    ASSERT_TRUE(apri());
    premiReparto<art06c>(QString(), [](art06c* picker) {
        EXPECT_EQ(picker->nrartw()->text(), QStringLiteral("0"));
        picker->Command1()->click();  // stays open with the message
        EXPECT_TRUE(picker->isVisible());
        picker->Command2()->click();
    });
    // One message exactly: Command1 with nothing selected gives it, and leaving through Command2
    // adds none.
    EXPECT_EQ(cassa.messaggi.testi(), QStringList{QStringLiteral("Devi prima selezionare un PLU...")});
    EXPECT_TRUE(righe().isEmpty());
    EXPECT_TRUE(controllo("rep1")->isEnabled());
}

// SQLite's LIKE folds ASCII only: the search goes without it.
TEST_F(SelettoriPlu, Art06cCercaSenzaMaiuscoleNeAccenti)
{
    plu(QStringLiteral("2100000000011"), QStringLiteral("PANE ÈRBE"), 2.0);
    plu(QStringLiteral("2100000000028"), QStringLiteral("pizza [50%]*"), 1.2);
    plu(QStringLiteral("2100000000035"), QStringLiteral("PIZZA 50"), 1.2);
    // Built directly for department 5 and never executed, so the search can be tried without a
    // sale screen or a modal loop.
    art06c picker(5);
    // Returns the codes in row order, so the expectations below check the sorting as well as the
    // matches.
    const auto cerca = [&](const char* testo) {
        picker.ricw()->setText(QString::fromUtf8(testo));
        picker.cerca();
        QStringList codici;
        for (int r = 0; r < picker.modello().rowCount(); ++r) codici << picker.modello().valore(r, 0).toString();
        return codici;
    };
    EXPECT_EQ(cerca("èrbe"), QStringList{QStringLiteral("2100000000011")});
    EXPECT_EQ(cerca("erbe"), QStringList{QStringLiteral("2100000000011")});  // as the list is ordered
    EXPECT_EQ(cerca("pane è"), QStringList{QStringLiteral("2100000000011")});
    // Brackets, percent sign and star are plain characters here. Read as a pattern they could also
    // let in "PIZZA 50", which must stay out.
    EXPECT_EQ(cerca("[50%]*"), QStringList{QStringLiteral("2100000000028")});
    EXPECT_EQ(cerca("PIZZA"), (QStringList{QStringLiteral("2100000000035"), QStringLiteral("2100000000028")}));
    EXPECT_EQ(picker.nrartw()->text(), QStringLiteral("2"));
    EXPECT_EQ(cerca("").size(), 3);

    // A touch, then a search that drops the touched PLU: nothing is handed back.
    cerca("erbe");
    picker.scegliRiga(0);
    cerca("pizza");
    picker.aggiungi();
    EXPECT_FALSE(picker.codiceScelto().has_value());
}

TEST_F(SelettoriPlu, Art06dVendeIlPluDellaPosizioneESaltaLeRigheInutili)
{
    db::esegui(dati(), QStringLiteral("UPDATE reparti SET icone = 1"));
    const QString immagine = figura(QStringLiteral("pane.png"));
    // Two PLUs claim position 5. The later one, B PANE, takes it, which is why the sale below
    // expects code 2100000000028 at 2.5.
    plu(QStringLiteral("2100000000011"), QStringLiteral("A PANE"), 2.0, 0, immagine, 5);
    plu(QStringLiteral("2100000000028"), QStringLiteral("B PANE"), 2.5, 0, immagine, 5);
    // Positions 0 and 30 have a valid picture and price but give no usable place, and must not
    // disturb the others.
    plu(QStringLiteral("2100000000035"), QStringLiteral("C ZERO"), 1.0, 0, immagine, 0);
    plu(QStringLiteral("2100000000042"), QStringLiteral("D TRENTA"), 1.0, 0, immagine, 30);
    plu(QStringLiteral("2100000000059"), QStringLiteral("E MANCA"), 1.0, 0, QStringLiteral("C:\\vesk\\icone\\no.png"),
        6);
    // This path leads out of the icone folder and does not name a picture, so position 7 stays
    // empty.
    plu(QStringLiteral("2100000000066"), QStringLiteral("F ALTROVE"), 1.0, 0, QStringLiteral("../dati.mdb"), 7);
    plu(QStringLiteral("2100000000073"), QStringLiteral("G SENZA PREZZO"), 1.0, 0, immagine, 8);
    // plu() takes the price as a double and cannot pass NULL, hence the separate update. A PLU
    // without a price is left out even though its picture exists.
    db::esegui(dati(), QStringLiteral("UPDATE codean SET przpub = NULL WHERE eanare = '2100000000073'"));
    ASSERT_TRUE(apri());
    premiReparto<art06d>(QStringLiteral("2x"), [](art06d* picker) {
        for (int p = 1; p <= numeroPosizioniPlu; ++p) EXPECT_EQ(picker->posizione(p).has_value(), p == 5) << p;
        picker->Image1(5)->click();
    });
    const QList<Riga> scritte = righe();
    ASSERT_EQ(scritte.size(), 1);
    EXPECT_EQ(scritte[0].eanrig, QStringLiteral("2100000000028"));
    EXPECT_EQ(scritte[0].quantita, 2);
    EXPECT_EQ(scritte[0].prezzo, 2.5);
}

TEST_F(SelettoriPlu, Art06dPosizioneVuotaOffreIlFiltroArticoli)
{
    art06d picker(5);
    // Answers are used in order: the first touch is declined and opens nothing, the second is
    // accepted and opens the article filter.
    cassa.messaggi.rispondi(rispostaMsg::no).rispondi(rispostaMsg::si);
    picker.tocca(3);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    picker.tocca(3);
    EXPECT_EQ(cassa.messaggi.testi(),
              QStringList(2, QStringLiteral("Devi prima impostare un PLU e la sua immagine,vuoi inserirlo ?")));
    // The filter is a child of the picker and is still there after tocca() returns, so it can be
    // examined without a queued answer.
    auto* filtro = picker.findChild<lis01*>();
    ASSERT_NE(filtro, nullptr);
    EXPECT_TRUE(filtro->isModal());
    EXPECT_FALSE(picker.codiceScelto().has_value());
}

// OFFERTE, NUOVO, a percent offer with one article, CONFERMA: the article sells with the offer line.
TEST_F(SelettoriPlu, OffertaCreataConIClickValeNellaVendita)
{
    // Inserted without any offer number; the link to the offer has to come from the editor's steps
    // below.
    db::esegui(dati(),
               QStringLiteral("INSERT INTO codean (eanare, desart, przpub, codrep, ivart, tipart) "
                              "VALUES ('8001234567897', 'BISCOTTI', 4, 5, 22, 4)"));
    registraForm(FormCassa::off01, off01::apri);
    QWidget amministrazione;
    apriForm(FormCassa::off01, &amministrazione);
    auto* elenco = aperta<off01>();
    ASSERT_NE(elenco, nullptr);
    elenco->Command1()->click();
    auto* editor = aperta<off02>();
    ASSERT_NE(editor, nullptr);
    editor->descw()->setText(QStringLiteral("BISCOTTI -10%"));
    editor->opzione(TipoOfferta::scontoPercentuale)->click();
    // A price of 4,00 with 10 percent off gives a discount of 0,40, the amount expected on the
    // offer line at the end.
    editor->importo(CasellaImporto::przw)->setText(QStringLiteral("4,00"));
    editor->importo(CasellaImporto::percw)->setText(QStringLiteral("10"));
    editor->Command3()->click();
    auto* articoli = aperta<art06b>();
    ASSERT_NE(articoli, nullptr);
    articoli->scegliRiga(0);
    articoli->Command1()->click();
    EXPECT_EQ(editor->modello().numeroRecord(), 1);
    // The reply must be queued before the click, because confirming asks its question during the
    // click itself.
    cassa.messaggi.rispondi(rispostaMsg::si);
    editor->Command1()->click();
    EXPECT_EQ(elenco->modello().numeroRecord(), 1);

    // Sold from its department's PLU list.
    ASSERT_TRUE(apri());
    premiReparto<art06c>(QString(), [](art06c* picker) {
        picker->scegliRiga(0);
        picker->Command1()->click();
    });
    const QList<Riga> scritte = righe();
    ASSERT_EQ(scritte.size(), 2) << cassa.messaggi.testi().join(u'|').toStdString();
    // The sale writes two lines: the article as record type 3, then the discount as type 4
    // carrying the offer's number, 1 for the first offer created.
    EXPECT_EQ(scritte[0].tiporecord, 3);
    EXPECT_EQ(scritte[1].tiporecord, 4);
    EXPECT_EQ(scritte[1].codofferta, 1);
    // 10 percent of 4 as a negative amount, compared with a tolerance because 0.4 has no exact
    // binary form.
    EXPECT_NEAR(scritte[1].prezzo, -0.4, 1e-9);
}

}  // namespace
