#pragma once

#include "datiVendita.h"
#include "platform/orologio.h"
#include "sale/modelloRigheScontrino.h"
#include "sale/ven02a.h"
#include "support/baseTemporanea.h"
#include "support/orviDellaCassa.h"
#include "support/variabileAmbiente.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"
#include "widgets/pulsanteTouch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

// A fresh base for the sale procedures, the till's drive (`VESK_DRIVE`): till 1, year 2024, receipt
// counters at 41 and 7, a fixed clock.
class CassaDiProva : public ::testing::Test {
protected:
    static constexpr int anno = 2024;

    void SetUp() override
    {
        StatoCondiviso& c = statoCondiviso();
        c = StatoCondiviso{};
        c.percorsoDati = base.percorsoDati();
        c.codiceAzienda = 1;
        c.annoLavoro = anno;
        datiVendita::assicuraRigaCassa(base.dati());
        datiVendita::impostaContatore(base.dati(), anno, QStringLiteral("RI"), 41);
        datiVendita::impostaContatore(base.dati(), anno, QStringLiteral("PG"), 7);
    }

    void TearDown() override { statoCondiviso() = StatoCondiviso{}; }

    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    OrologioFisso orologioFisso{QDateTime(QDate(2024, 5, 10), QTime(9, 30))};
    ImpostazioneOrologio impostazioneOrologio{orologioFisso};
    // The till's Orvi link, made anew for each test.
    std::optional<OrviDellaCassa> orviDellaCassa{std::in_place};
};

// A sale screen over that base: operator 1, printer on COM1 (no device) and scanner on COM2 (no serial scanner,
// no scale, no companion program) and a message box that records what it was asked and answers OK.
class SchermoVendita : public CassaDiProva {
protected:
    void SetUp() override
    {
        CassaDiProva::SetUp();
        StatoCondiviso& c = statoCondiviso();
        c.codOperatore = 1;
        c.nomeOperatore = QStringLiteral("MASTER");
        c.tipoStampante = TipoStampante::xonXoffCustom;
        c.portaStampante = 1;
        c.portaScanner = 2;
        c.larghezzaScontrino = 40;
        db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET chius = '1' WHERE codutente = 1"));
    }

    void TearDown() override
    {
        delete schermo.data();
        CassaDiProva::TearDown();
    }

    // VENDITA: the screen over the menu.
    ven02a* apri()
    {
        orviDellaCassa.emplace(ControlloOrvi::portaUdpPredefinita, tempiOrvi);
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

    void premi(const char* nome) const { controllo(nome)->click(); }

    // Touches the grid's row of line `bns`, which asks to remove the line; false when no row shows it.
    bool toccaRiga(int bns) const
    {
        auto* griglia = controllo<QTableView>("flex1");
        for (int r = 0; r < griglia->model()->rowCount(); ++r) {
            if (griglia->model()->index(r, ModelloRigheScontrino::colonnaBns).data().toInt() != bns) continue;
            const QModelIndex cella = griglia->model()->index(r, ModelloRigheScontrino::colonnaDescrizione);
            QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(cella).center());
            return true;
        }
        return false;
    }

    // The shop's only department: 1 "ALIMENTARI" at VAT 22.
    void preparaRepartoAlimentari() const
    {
        const QSqlDatabase dati = base.dati();
        db::esegui(dati, QStringLiteral("DELETE FROM reparti"));
        db::esegui(dati,
                   QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, iva, flagAttiv) "
                                  "VALUES (1, 1, 'ALIMENTARI', '22', 'S')"));
        db::esegui(dati, QStringLiteral("DELETE FROM aliquote"));
        db::esegui(dati, QStringLiteral("INSERT INTO aliquote (codali, perce) VALUES ('22', 22)"));
    }

    // That department and the article PANE at 2,00 in it.
    void preparaArticoloPane() const
    {
        preparaRepartoAlimentari();
        db::esegui(
            base.dati(),
            QStringLiteral("INSERT INTO codean (eanare, desart, przpub, codrep, ivart) VALUES (?, 'PANE', 2, 1, 22)"),
            {codicePane});
    }
    static inline const QString codicePane = QStringLiteral("8007654987017");

    // Lets a closed screen be deleted.
    static void eliminaChiusi() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QStringList messaggi;
    SostituzioneMsgBox risposte{[this](const RichiestaMsgBox& richiesta) {
        messaggi << richiesta.prompt;
        return 1;
    }};
    QWidget menu;
    QPointer<ven02a> schermo;
    // What the till's Orvi link waits for the device while the screen is open: a test of a silent device
    // shortens it.
    lumera::TempiOrvi tempiOrvi;
    // The printer's port is a path inside the test's folder that no device answers: the screen's
    // display writes fail at once and never reach a real serial device.
    VariabileAmbiente portaStampante{"VESK_COM1",
                                     (base.cartella() + QStringLiteral("/nessunaStampante")).toLocal8Bit()};
};
