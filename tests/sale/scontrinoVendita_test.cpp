#include "sale/scontrinoVendita.h"
#include "sale/vistaScontrino.h"
#include "schermoVendita.h"
#include "till/valoriNominati.h"

using namespace datiVendita;

namespace {

// Records what the receipt procedures ask of the screen.
class VistaRegistrata : public VistaScontrino {
public:
    void segnalaScontrinoSospeso() override { ++sospesi; }
    void avvisaScontrinoRiportato(const QString& testo) override { riportati << testo; }
    void aggiornaTotaliRiga(int quantita, Valuta importo, const QString& segnoOfferta) override
    {
        totali << QStringLiteral("%1 %2%3").arg(quantita).arg(importo.toDouble()).arg(segnoOfferta);
    }
    void mostraRigheScontrino() override { ++righeMostrate; }
    void associaTessera(const QString& tessera) override { tessere << tessera; }
    void mostraScontiTotale() override { ++scontiMostrati; }

    int sospesi = 0;
    QStringList totali;
    int righeMostrate = 0;
    QStringList tessere;
    int scontiMostrati = 0;
    QStringList riportati;
};

class ScontrinoVenditaTest : public CassaDiProva {
protected:
    StatoVendita vendita;
    VistaRegistrata vista;
    ScontrinoVendita scontrino{statoCondiviso(), vendita, vista};
};

// An interrupted receipt comes back whole: its lines counted (an offer line marked), shown once, the
// receipt open and saved so, the next line number after them, and its card attached again.
TEST_F(ScontrinoVenditaTest, ricaricaDiUnoScontrinoInterrotto)
{
    Riga riga;
    riga.numero = 42;
    riga.tessera = QStringLiteral("2900123000018 ");
    inserisciRiga(base.dati(), riga);
    riga.bns = 2;
    riga.quantita = 3;
    riga.totrig = 4.5;
    riga.codofferta = 7;
    inserisciRiga(base.dati(), riga);

    scontrino.calcolaNumero();
    scontrino.ricarica();

    const StatoCondiviso& c = statoCondiviso();
    EXPECT_EQ(c.numeroDocumento, 42);
    EXPECT_EQ(vista.totali, (QStringList{QStringLiteral("1 1"), QStringLiteral("3 4.5*")}));
    EXPECT_EQ(vista.righeMostrate, 1);
    EXPECT_EQ(c.statoScontrinoCorrente, statoScontrino::aperto);
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("statoscontrino")), statoScontrino::aperto);
    EXPECT_EQ(c.numeroRiga, 3);
    EXPECT_EQ(vista.tessere, QStringList{QStringLiteral("2900123000018")});
    EXPECT_EQ(vista.sospesi, 0);
}

// A suspended receipt is flagged and keeps the screen open; so does an open one; a reset receipt
// lets it go and marks the till as out of the sale screen.
TEST_F(ScontrinoVenditaTest, sospesoApertoEUscita)
{
    inserisciScontrino(base.dati(), anno, 41, 2, QStringLiteral("S"));
    scontrino.calcolaNumero();
    EXPECT_EQ(vista.sospesi, 1);
    EXPECT_TRUE(vendita.scontrinoSospesoPresente);
    EXPECT_EQ(scontrino.motivoUscitaNegata(),
              QStringLiteral("ATTENZIONE!!! C'è uno scontrino sospeso. Chiudere prima il conto..."));

    vendita.scontrinoSospesoPresente = false;
    statoCondiviso().statoScontrinoCorrente = statoScontrino::aperto;
    statoCondiviso().modoStorno = 1;
    EXPECT_EQ(scontrino.motivoUscitaNegata(),
              QStringLiteral("ATTENZIONE!!! Scontrino aperto. Chiudere prima il conto o eliminare la vendita..."));

    scontrino.azzera();
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::chiuso);
    EXPECT_EQ(statoCondiviso().modoStorno, 0);
    EXPECT_EQ(vendita.riga.tipoRecordCorrente, tipoRecord::articolo);
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("statoscontrino")), statoScontrino::chiuso);
    EXPECT_TRUE(scontrino.motivoUscitaNegata().isEmpty());
    EXPECT_TRUE(scontrino.registraUscita());
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("chius")), QStringLiteral("0"));
}

}  // namespace
