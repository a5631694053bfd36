#include "db/database.h"
#include "support/baseTemporanea.h"
#include "till/stampaInSospeso.h"

#include <gtest/gtest.h>

namespace {

StampaInSospeso scontrino(int numero)
{
    StampaInSospeso s;
    s.anno = 2026;
    s.numero = numero;
    s.statoRiga = QStringLiteral("F");
    s.comandi = QStringList{QStringLiteral("K"), QStringLiteral("1250H1R")};
    s.intero = s.comandi;
    return s;
}

int righeDelDiario(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT count(*) FROM stampeinsospeso"));
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

// What the door records of a device stands on its own: a caller's work rolled back around it cannot take
// it back, because no caller may hold a transaction open while it is written (the write is refused and
// nothing is recorded). The booking's removal of a row goes with the booking: rolled back, the row stays.
TEST(DiarioStampe, ilRegistroDelDispositivoNonSegueLaTransazioneDelChiamante)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();

    diarioStampe::scrivi(dati, scontrino(1));
    {
        db::Transazione lavoro(dati);
        db::esegui(dati, QStringLiteral("UPDATE stampeinsospeso SET statoriga = 'X'"));
        EXPECT_THROW(diarioStampe::scrivi(dati, scontrino(2)), db::ErroreDatabase);
        EXPECT_THROW(diarioStampe::togli(dati, scontrino(1)), db::ErroreDatabase);
    }
    EXPECT_EQ(righeDelDiario(dati), 1);
    EXPECT_TRUE(diarioStampe::leggi(dati, documentoInSospeso::scontrino, 2026, 1).has_value());
    EXPECT_EQ(diarioStampe::leggi(dati, documentoInSospeso::scontrino, 2026, 1)->statoRiga, QStringLiteral("F"));

    {
        db::Transazione registrazione(dati);
        diarioStampe::togliNellaTransazione(dati, 2026, 1);
        EXPECT_EQ(righeDelDiario(dati), 0);
    }
    EXPECT_EQ(righeDelDiario(dati), 1) << "the booking rolled back keeps the row of the printed document";
    {
        db::Transazione registrazione(dati);
        diarioStampe::togliNellaTransazione(dati, 2026, 1);
        ASSERT_TRUE(registrazione.conferma());
    }
    EXPECT_EQ(righeDelDiario(dati), 0);
}
