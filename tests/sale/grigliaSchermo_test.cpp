/*
 * Checks that the receipt grid, which is updated line by line, does not drift from what is stored.
 * A case is a list of keys played on the sale screen; after each one a second model is loaded from
 * the database and compared with the grid cell by cell. Lines that a case stores beforehand must
 * be in place before the screen opens. At the end the number of stored lines is checked too, so a
 * key that silently did nothing does not pass.
 */
#include "datiOfferte.h"
#include "schermoVendita.h"

#include "sale/modelloRigheScontrino.h"
#include "support/msgBoxScriptata.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace datiVendita;

namespace {

const QString pane = QStringLiteral("8007654987017");
// At 5,00 and in no offer, so its lines bring no offer into play.
const QString latte = QStringLiteral("8001111111113");
const QString pasta = QStringLiteral("8002222222224");     // in offer 3 at 1,50
const QString biscotti = QStringLiteral("8003333333335");  // at 2,00, in offer 4: three for 5,00

// One key of a sequence: a code scanned, a key pressed with a text in the entry box, a grid row
// touched (its line removed), or a panel shown.
struct Passo {
    enum Azione { vendi, premi, tocca, pagamento, home };
    // Decides which fields count: testo for a sale or a key, tasto for a key, bns for a touched
    // row. The two panel actions use none of them.
    Azione azione;
    QString testo;
    const char* tasto = nullptr;
    int bns = 0;
};

Passo vendi(const QString& testo) { return {Passo::vendi, testo}; }
Passo premi(const char* tasto, const QString& testo = {}) { return {Passo::premi, testo, tasto}; }
Passo tocca(int bns) { return {Passo::tocca, {}, nullptr, bns}; }

struct CasoGriglia {
    const char* nome;
    QList<Riga> inCorso;  // lines of receipt 42 stored before the screen opens
    QList<Passo> passi;
    int righe;  // stored at the end
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const CasoGriglia& caso, std::ostream* uscita) { *uscita << caso.nome; }

// The grid keeps the rows of the lines it shows and adds a line written at the end of the receipt
// to them: after every key it must show what a reload of the same receipt and window shows.
class GrigliaSchermo : public SchermoVendita, public ::testing::WithParamInterface<CasoGriglia> {
protected:
    void SetUp() override
    {
        SchermoVendita::SetUp();
        const QSqlDatabase dati = base.dati();
        db::esegui(dati, QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, sconto_articoli, "
                                        "sconto_totale, storno, reso_merce, cancella_riga) "
                                        "VALUES (1, 'MASTER', 1, 1, 1, 1, 1)"));
        preparaArticoloPane();
        datiOfferte::inserisciArticolo(dati, latte, QStringLiteral("LATTE"), 5, 0);
        // One struct serves both offers. Offer 3 keeps the default threshold; offer 4 then
        // overrides number, threshold and price, so a field added for the first carries over to
        // the second unless it is set again.
        datiOfferte::OffertaProva offerta;
        offerta.offerta = 3;
        offerta.prezzo = 1.5;
        datiOfferte::inserisciOfferta(dati, offerta);
        datiOfferte::inserisciArticolo(dati, pasta, QStringLiteral("PASTA"), 2, 3);
        offerta.offerta = 4;
        offerta.soglia = 3;
        offerta.prezzo = 5;
        datiOfferte::inserisciOfferta(dati, offerta);
        datiOfferte::inserisciArticolo(dati, biscotti, QStringLiteral("BISCOTTI"), 2, 4);
        // Typed article discounts (rules 4, 5) and a typed percent on the total (rules 2, 7).
        db::esegui(dati, QStringLiteral("DELETE FROM funzioni"));
        // The table was emptied just before, so these four rules are the ones in force, valid for
        // May 2024.
        for (const int regola : {2, 4, 5, 7})
            db::esegui(dati,
                       QStringLiteral("INSERT INTO funzioni (codice, data_in, data_fi, soglia, scontoautomatico, "
                                      "esclusoofferte) VALUES (?, '2024-05-01 00:00:00', '2024-05-31 00:00:00', "
                                      "0, 0, 0)"),
                       {regola});
    }

    // A key step sets the entry box even when its text is empty. That matters for keys that read
    // the box: scontoVal1 with 50 gives a discount, and with an empty box it takes the discount
    // off.
    void esegui(const Passo& passo) const
    {
        auto* immissione = controllo<QLineEdit>("eanw");
        switch (passo.azione) {
        case Passo::vendi:
            immissione->setText(passo.testo);
            QTest::keyClick(immissione, Qt::Key_Return);
            break;
        case Passo::premi:
            immissione->setText(passo.testo);
            controllo(passo.tasto)->click();
            break;
        case Passo::tocca:
            // Reports the failure and carries on, so the comparison after this step still runs and
            // shows the state of the grid.
            if (!toccaRiga(passo.bns)) ADD_FAILURE() << "riga " << passo.bns << " non mostrata";
            break;
        case Passo::pagamento: schermo->mostraPagamento(); break;
        case Passo::home: schermo->mostraHome(); break;
        }
    }

    // Every cell the screen's grid holds, as shown and as kept, against a reload of its window.
    void confrontaConRicarica(int passo) const
    {
        // The reload starts at the screen's own first shown row. With another start the two models
        // would hold different parts of a long receipt and differ without any fault in the grid.
        const StatoCondiviso& c = statoCondiviso();
        ModelloRigheScontrino ricarica;
        ricarica.mostraRighe(base.dati(), c.annoLavoro, c.numeroDocumento,
                             schermo->stato().finestra.primaRigaMostrata());
        const QAbstractItemModel* griglia = controllo<QTableView>("flex1")->model();
        // The sizes must match before cells are compared by index. A failed ASSERT leaves just
        // this helper, so the later steps of the sequence still run.
        ASSERT_EQ(griglia->rowCount(), ricarica.rowCount()) << "passo " << passo;
        ASSERT_EQ(griglia->columnCount(), ricarica.columnCount()) << "passo " << passo;
        for (int r = 0; r < ricarica.rowCount(); ++r)
            for (int k = 0; k < ricarica.columnCount(); ++k)
                for (const int ruolo : {int(Qt::DisplayRole), int(Qt::EditRole)})
                    EXPECT_EQ(griglia->index(r, k).data(ruolo), ricarica.index(r, k).data(ruolo))
                        << "passo " << passo << ", riga " << r << ", colonna " << k << ", ruolo " << ruolo;
    }
};

TEST_P(GrigliaSchermo, mostraSempreLeRigheRegistrate)
{
    const CasoGriglia& caso = GetParam();
    // The stored lines go in before apri() so that the screen finds a receipt already in progress.
    // Step 0 then compares the grid before any key.
    for (const Riga& riga : caso.inCorso) inserisciRiga(base.dati(), riga);
    MsgBoxScriptata risposte;  // a touched line is removed: the first key says yes
    ASSERT_TRUE(apri());
    confrontaConRicarica(0);
    for (int i = 0; i < caso.passi.size(); ++i) {
        esegui(caso.passi[i]);
        confrontaConRicarica(i + 1);
    }
    QSqlQuery righe = db::esegui(base.dati(), QStringLiteral("SELECT count(*) FROM movimenti WHERE bnumer = 42"));
    ASSERT_TRUE(righe.next());
    EXPECT_EQ(righe.value(0).toInt(), caso.righe);
    // Removing a touched line is the one question allowed. Any other message means that a key was
    // refused and the sequence did not run as written.
    for (const QString& testo : risposte.testi())
        EXPECT_TRUE(testo.startsWith(QStringLiteral("Vuoi cancellare"))) << testo.toStdString();
}

// A receipt in progress whose close stored its total and payment before the printer failed.
QList<Riga> pagatoSenzaStampa()
{
    // Three lines of 2,00 with record types 3, 13 and 16. The case that uses them sells two
    // articles and ends with 3 lines: the type 3 line and the two new ones, so types 13 and 16
    // must be gone.
    QList<Riga> righe;
    for (const auto& [bns, tipo, importo] : {std::tuple{1, 3, 2.0}, {2, 13, 2.0}, {3, 16, 2.0}}) {
        Riga r;
        r.numero = 42;
        r.bns = bns;
        r.tiporecord = tipo;
        r.prezzo = r.totrig = importo;
        r.progressivo = 8;
        righe << r;
    }
    return righe;
}

QList<Passo> dodiciPaniPoi(const QList<Passo>& altri)
{
    // Twelve separate sales give twelve lines, more than the grid window shows at once, so the
    // steps that follow work on a receipt that has scrolled.
    QList<Passo> passi(12, vendi(pane));
    return passi + altri;
}

// The last number is the count of stored lines. Voids and discounts are lines of their own: in
// "storno" the sale, the void and the milk make 3. In "scontiArticoloETolto" three sales and the
// 10 percent discount make 4, since the second discount is taken off again. In
// "oltreDieciRigheETolte" it goes 12 - 1 + 1 - 1 + 1 + 1 = 13. In "scorrimento" the arrow keys
// write nothing, so 12 + 2 = 14.
INSTANTIATE_TEST_SUITE_P(
    Sequenze, GrigliaSchermo,
    ::testing::Values(
        CasoGriglia{"venditeEQuantita", {}, {vendi(pane), vendi(QStringLiteral("3X") + latte), vendi(pane)}, 3},
        CasoGriglia{"storno", {}, {vendi(QStringLiteral("2X") + pane), premi("storno"), vendi(pane), vendi(latte)}, 3},
        CasoGriglia{"reso", {}, {premi("resoMerce"), vendi(latte), vendi(pane)}, 2},
        CasoGriglia{"scontiArticoloETolto",
                    {},
                    {vendi(QStringLiteral("3X") + pane), premi("scontoPerc1", QStringLiteral("10")), vendi(latte),
                     premi("scontoVal1", QStringLiteral("50")), premi("scontoVal1"), vendi(pane)},
                    4},
        CasoGriglia{"buono", {}, {vendi(latte), premi("buonosco", QStringLiteral("150")), vendi(pane)}, 3},
        CasoGriglia{"offerte",
                    {},
                    {vendi(QStringLiteral("4X") + pasta), vendi(QStringLiteral("3X") + biscotti), vendi(pane),
                     premi("storno"), vendi(biscotti), vendi(latte)},
                    7},
        CasoGriglia{"scontoSulTotaleSegueLeVendite",
                    {},
                    {vendi(QStringLiteral("4X") + pasta), Passo{Passo::pagamento, {}},
                     premi("scontoPerc2", QStringLiteral("7,5")), Passo{Passo::home, {}}, vendi(latte), vendi(pane)},
                    4},
        CasoGriglia{"pagamentiTolti", pagatoSenzaStampa(), {vendi(pane), vendi(latte)}, 3},
        CasoGriglia{"oltreDieciRigheETolte",
                    {},
                    dodiciPaniPoi({tocca(12), vendi(latte), tocca(5), vendi(pane), vendi(pasta)}),
                    13},
        CasoGriglia{"scorrimento",
                    {},
                    dodiciPaniPoi({premi("suw"), premi("suw"), vendi(latte), premi("suw"), premi("giuw"),
                                   premi("giuw"), vendi(pane)}),
                    14}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
