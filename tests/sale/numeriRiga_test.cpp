#include "venditaOrvi.h"

#include "datiVendita.h"

using namespace datiVendita;

namespace {

// What happens to the receipt in progress before its close: a sale of 12,50 on department 1, a close
// the device refuses (the operator does not retry, the receipt stays open), the percent on the total,
// or the removal of a line touched on the grid.
struct Passo {
    enum Azione { vendi, chiusuraRifiutata, scontoTotale, tocca };
    Azione azione;
    int bns = 0;
};

const Passo vendi{Passo::vendi};
const Passo chiusuraRifiutata{Passo::chiusuraRifiutata};
const Passo scontoDel10{Passo::scontoTotale};
Passo tocca(int bns) { return {Passo::tocca, bns}; }

struct CasoNumeri {
    const char* nome;
    QList<Riga> inCorso;  // lines of receipt 42 stored before the screen opens
    QList<Passo> passi;
    QList<int> tipi;  // the kinds of the lines stored by the close, in line order
    qint64 totale;    // in cents
};

void PrintTo(const CasoNumeri& caso, std::ostream* uscita) { *uscita << caso.nome; }

// Lines taken off the end of the open receipt (the payments of a close that did not print, a removed
// line) leave no hole and no stale counter behind: the next line follows the last one left, the grid
// shows the receipt's last lines, and the close numbers its total and payments after them and prints
// what is stored.
class NumeriRiga : public VenditaOrvi, public ::testing::WithParamInterface<CasoNumeri> {
protected:
    void SetUp() override
    {
        VenditaOrvi::SetUp();
        db::esegui(base.dati(), QStringLiteral("UPDATE commessi SET sconto_totale = 1, cancella_riga = 1"));
        // A percent on the total typed at the key (rule 2).
        db::esegui(base.dati(), QStringLiteral("DELETE FROM funzioni"));
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO funzioni (codice, data_in, data_fi, soglia, scontoautomatico, "
                                  "esclusoofferte) VALUES (2, '2024-05-01 00:00:00', '2024-05-31 00:00:00', 0, 0, 0)"));
    }

    void esegui(const Passo& passo, MsgBoxScriptata& msgBox)
    {
        switch (passo.azione) {
        case Passo::vendi:
            digita(QStringLiteral("1250"));
            premi("rep1");
            break;
        case Passo::chiusuraRifiutata: {
            SimulatoreOrvi::RispostaComando rifiuto;
            rifiuto.errore = "15";
            dispositivo.rifiuta(QStringLiteral("W/"), rifiuto, 1);
            msgBox.rispondi(rispostaMsg::no);
            premi("contanti");
            ASSERT_EQ(msgBox.testi().last(),
                      QStringLiteral("ATTENZIONE!!! Lo scontrino non è stato stampato e resta aperto..."))
                << msgBox.testi().join('\n').toStdString();
            break;
        }
        case Passo::scontoTotale:
            schermo->mostraPagamento();
            digita(QStringLiteral("10"));
            premi("scontoPerc2");
            schermo->mostraHome();
            break;
        case Passo::tocca:
            msgBox.rispondi(rispostaMsg::si);
            if (!toccaRiga(passo.bns)) ADD_FAILURE() << "riga " << passo.bns << " non mostrata";
            break;
        }
    }

    QList<int> numeriRegistrati() const
    {
        QList<int> numeri;
        for (const QVariantList& r : righe(42, QStringLiteral("bns"))) numeri << r[0].toInt();
        return numeri;
    }

    QList<int> numeriNellaGriglia() const
    {
        const QAbstractItemModel* griglia = controllo<QTableView>("flex1")->model();
        QList<int> numeri;
        for (int r = 0; r < griglia->rowCount(); ++r)
            numeri << griglia->index(r, ModelloRigheScontrino::colonnaBns).data().toInt();
        return numeri;
    }

    // 1..n, and the grid on the last ten of them (all of them up to ten), as after the last line written.
    void numeriSenzaBuchi(const char* quando) const
    {
        const QList<int> numeri = numeriRegistrati();
        QList<int> attesi;
        for (int n = 1; n <= numeri.size(); ++n) attesi << n;
        EXPECT_EQ(numeri, attesi) << quando;
        EXPECT_EQ(numeriNellaGriglia(), attesi.mid(std::max<qsizetype>(0, attesi.size() - 10))) << quando;
        EXPECT_EQ(statoCondiviso().numeroRiga, numeri.size()) << quando;
    }
};

TEST_P(NumeriRiga, righeNumerateDiSeguitoFinoAllaChiusura)
{
    const CasoNumeri& caso = GetParam();
    for (const Riga& riga : caso.inCorso) inserisciRiga(base.dati(), riga);
    db::esegui(base.dati(), QStringLiteral("UPDATE movimenti SET codrep = 1, iva = '22' WHERE tiporecord = 2"));
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    for (const Passo& passo : caso.passi) {
        esegui(passo, msgBox);
        if (passo.azione != Passo::tocca) numeriSenzaBuchi("dopo un passo");
    }
    // Already at the end: the scroll key has nowhere to go.
    const QList<int> griglia = numeriNellaGriglia();
    premi("giuw");
    EXPECT_EQ(numeriNellaGriglia(), griglia);

    premi("contanti");
    const QList<QVariantList> scritte = righe(42, QStringLiteral("bns, tiporecord, totrig, bflag3"));
    QList<int> tipi;
    Valuta venduto;
    Valuta totale;
    for (qsizetype i = 0; i < scritte.size(); ++i) {
        EXPECT_EQ(scritte[i][0].toInt(), i + 1) << msgBox.testi().join('\n').toStdString();
        EXPECT_EQ(scritte[i][3], "S");
        tipi << scritte[i][1].toInt();
        if (tipi.last() < tipoRecord::totale) venduto += Valuta::daDouble(scritte[i][2].toDouble());
        if (tipi.last() == tipoRecord::totale) totale = Valuta::daDouble(scritte[i][2].toDouble());
    }
    EXPECT_EQ(tipi, caso.tipi);
    EXPECT_EQ(totale, venduto);
    EXPECT_EQ(totale, Valuta::daCentesimi(caso.totale));
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{caso.totale});
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A receipt whose close stored its total and payment, then stopped before the device printed anything
// (the till switched off at the question): sales of 12,50 and the payment lines after them.
QList<Riga> pagatoSenzaStampa(int vendite)
{
    QList<Riga> righe;
    auto aggiungi = [&](int tipo, double importo) {
        Riga r;
        r.numero = 42;
        r.bns = int(righe.size()) + 1;
        r.tiporecord = tipo;
        r.prezzo = r.totrig = importo;
        r.progressivo = 8;
        righe << r;
    };
    for (int i = 0; i < vendite; ++i) aggiungi(tipoRecord::reparto, 12.5);
    aggiungi(tipoRecord::totale, 12.5 * vendite);
    aggiungi(tipoRecord::contanti, 12.5 * vendite);
    return righe;
}

QList<Passo> dodiciVenditePoi(const QList<Passo>& altri) { return QList<Passo>(12, vendi) + altri; }

QList<int> venditePoiPagamento(int vendite, QList<int> altre = {})
{
    return QList<int>(vendite, tipoRecord::reparto) + altre + QList<int>{tipoRecord::totale, tipoRecord::contanti};
}

INSTANTIATE_TEST_SUITE_P(
    Casi, NumeriRiga,
    ::testing::Values(
        CasoNumeri{"chiusuraRifiutataPoiUnaVendita",
                   {},
                   {vendi, vendi, chiusuraRifiutata, vendi},
                   venditePoiPagamento(3),
                   3750},
        CasoNumeri{"chiusuraRifiutataOltreDieciRighe",
                   {},
                   dodiciVenditePoi({chiusuraRifiutata, vendi}),
                   venditePoiPagamento(13),
                   16250},
        CasoNumeri{"pagamentiRimastiPoiUnaVendita", pagatoSenzaStampa(2), {vendi}, venditePoiPagamento(3), 3750},
        CasoNumeri{"pagamentiRimastiPoiLoScontoSulTotale",
                   pagatoSenzaStampa(2),
                   {scontoDel10},
                   venditePoiPagamento(2, {tipoRecord::scontoTotalePerc}),
                   2250},
        CasoNumeri{
            "pagamentiRimastiPoiUnaRigaTolta", pagatoSenzaStampa(2), {tocca(1), vendi}, venditePoiPagamento(2), 2500}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
