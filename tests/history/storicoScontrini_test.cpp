/*
 * Tests the receipt history from the search to the reprint. The fixture fills movimenti (current
 * period) and venmo (earlier closings); RicercaScontrini loads rows into a ModelloElenco, and
 * choosing a row writes a key into the shared StatoCondiviso. leggiChiave and leggiScontrinoVisto
 * turn such a key into a receipt, and the ristampa02 view takes its receipt from the key found in
 * that state when it is built. The later tests drive the same path through the real windows, by
 * name of their widgets. The windows are closed before a test ends, because the search for open
 * views goes through the whole application.
 */
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "history/ricercaScontrini.h"
#include "history/ristampa01.h"
#include "history/ristampa02.h"
#include "history/scontrinoVisto.h"
#include "support/cassaDiProva.h"
#include "support/orviDellaBuild.h"
#include "till/modelloElenco.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

// Being inline, the same definition can appear in several test sources linked into one program.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

// One stored line of a receipt. The flag defaults to "F", so only non-fiscal, pre-bill and
// cancelled lines have to spell it out.
struct Linea {
    int tiporecord;
    double prezzo;
    const char* stato = "F";
};

// A shop's stored receipts: kinds F, N, P and a cancelled one, two operators (and a code no longer
// in `commessi`), two days of the current period, one earlier closing; receipt 2 paid with two kinds.
class Storico : public ::testing::Test {
protected:
    // The expected lists, sums and row counts of the tests below all derive from these rows, so a
    // change here reaches most of them. Number 1 exists in both tables, with four lines in
    // movimenti and three in venmo, so a lookup in the wrong table shows up. Operator 9 of receipt
    // 3 is deliberately missing from commessi.
    Storico()
    {
        for (auto [codice, nome] : {std::pair{2, "ROSSI MARIO"}, {3, "BIANCHI LUCA"}})
            db::esegui(
                cassa.dati(),
                QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, ristampa_scontrino) VALUES (?, ?, 1)"),
                {codice, QLatin1String(nome)});
        db::esegui(cassa.dati(),
                   QStringLiteral("INSERT INTO clienti (codcliente, cognome, nome, tessera, puntisal, sel) VALUES "
                                  "(1, 'VERDI', 'ANNA', '2000000000017', 50, 'S')"));
        scontrino(movimenti, 1, 1, "2024-03-05 09:00:00", 2, {{3, 10}, {13, 10}, {17, 20}, {18, 10}});
        // Total 5.50, paid 2.50 with kind 16 and 3 with kind 17. The card number matches the
        // customer stored above, which is how the view finds the name.
        scontrino(movimenti, 2, 2, "2024-03-05 10:00:00", 3, {{3, 5.5}, {13, 5.5}, {16, 2.5}, {17, 3}},
                  "2000000000017");
        scontrino(movimenti, 3, 3, "2024-03-06 08:00:00", 9, {{13, 7.25}, {17, 7.25}});
        scontrino(movimenti, 4, 4, "2024-03-05 11:00:00", 2, {{13, 4, "N"}, {17, 4, "N"}});
        scontrino(movimenti, 5, 5, "2024-03-05 12:00:00", 2, {{13, 1, "P"}});
        scontrino(movimenti, 6, 6, "2024-03-06 13:00:00", 3, {{3, 2, "A"}, {3, 3, "A"}});
        scontrino(venmo, 1, 1, "2024-03-04 09:30:00", 2, {{3, 100}, {13, 100}, {17, 100}});
    }

    // Stores one database row per line, numbered from 1 within the receipt. Price and row total
    // are equal because the quantity is fixed at 1. The year column is fixed at 2024, so the date
    // passed in has to fall in that year.
    void scontrino(const QString& tabella, int numero, int progressivo, const char* momento, int operatore,
                   const QList<Linea>& linee, const QString& tessera = {})
    {
        const QDateTime quando = QDateTime::fromString(QLatin1String(momento), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        int bns = 0;
        for (const Linea& l : linee)
            db::esegui(
                cassa.dati(),
                QStringLiteral("INSERT INTO %1 (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, "
                               "bora, prezzo, quantita, totrig, bflag1, operatore, descrizione, eanrig, "
                               "progressivo, tessera) VALUES (1, ?, 2, 2024, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(tabella),
                {l.tiporecord, numero, ++bns, db::testoData(quando.date()), db::testoData(quando), l.prezzo, l.prezzo,
                 QLatin1String(l.stato), operatore, QStringLiteral("RIGA %1").arg(bns),
                 QStringLiteral("800%1").arg(bns), progressivo, tessera.isEmpty() ? QVariant() : tessera});
    }

    const QString movimenti = QStringLiteral("movimenti");
    const QString venmo = QStringLiteral("venmo");
    CassaDiProva cassa;
};

const QDate giorno5(2024, 3, 5);
const QDate giorno6(2024, 3, 6);

// Each case sets its filters on a fresh search, loads it, and compares the visible cells, the
// count, the sum and the average. Rows come newest first, and an operator missing from commessi is
// shown by its code. The average is rounded for display: 22.75 over 3 receipts gives 7,58.
TEST_F(Storico, ElenchiPerTipoOperatoreGiornoEPeriodo)
{
    struct Caso {
        const char* caso;
        int tiporecord;
        std::function<void(RicercaScontrini&)> filtro;
        QStringList righe;  // Nr, Tipo, Data, Ora, operator, Totale
        const char* somma;
        const char* media;
    };
    auto stato = [](const char* s) { return [s](RicercaScontrini& r) { r.scegliStato(QLatin1String(s)); }; };
    const Caso casi[] = {
        {"fiscali di ogni giorno, l'ultimo giorno prima",
         13,
         stato("F"),
         {"3 F 06/03/2024 08:00:00 9 7,25", "2 F 05/03/2024 10:00:00 BIANCHI LUCA 5,50",
          "1 F 05/03/2024 09:00:00 ROSSI MARIO 10,00"},
         "22,75",
         "7,58"},
        {"operatore e giorno",
         13,
         [](RicercaScontrini& r) {
             // No state is chosen here, yet operator 2 also has a non-fiscal receipt and a
             // pre-bill on this day. Only receipt 1 is expected, so a new search starts on fiscal
             // receipts.
             r.scegliOperatore(2);
             r.scegliGiorno(giorno5);
         },
         {"1 F 05/03/2024 09:00:00 ROSSI MARIO 10,00"},
         "10,00",
         "10,00"},
        {"non fiscali", 13, stato("N"), {"4 N 05/03/2024 11:00:00 ROSSI MARIO 4,00"}, "4,00", "4,00"},
        {"preconti", 13, stato("P"), {"5 P 05/03/2024 12:00:00 ROSSI MARIO 1,00"}, "1,00", "1,00"},
        {"annullati: ogni riga",
         13,
         [](RicercaScontrini& r) { r.scegliAnnullati(); },
         {"6 A 06/03/2024 13:00:00 BIANCHI LUCA 3,00", "6 A 06/03/2024 13:00:00 BIANCHI LUCA 2,00"},
         "5,00",
         "2,50"},
        {"annullati restano col filtro del giorno",
         13,
         [](RicercaScontrini& r) {
             // The second day replaces the first, and neither choice drops the cancelled filter.
             // Cancelled rows are listed line by line although the search asks for kind 13 and
             // these are of kind 3; the later line, 3,00, comes first.
             r.scegliAnnullati();
             r.scegliGiorno(giorno5);
             r.scegliGiorno(giorno6);
         },
         {"6 A 06/03/2024 13:00:00 BIANCHI LUCA 3,00", "6 A 06/03/2024 13:00:00 BIANCHI LUCA 2,00"},
         "5,00",
         "2,50"},
        {"annullati di un altro giorno",
         13,
         [](RicercaScontrini& r) {
             r.scegliAnnullati();
             // No cancelled row falls on this day. The average of an empty list must be 0,00 and
             // not a division by zero.
             r.scegliGiorno(giorno5);
         },
         {},
         "0,00",
         "0,00"},
        {"chiusure precedenti",
         13,
         [](RicercaScontrini& r) { r.scegliPeriodo(PeriodoScontrini::chiusure); },
         {"1 F 04/03/2024 09:30:00 ROSSI MARIO 100,00"},
         "100,00",
         "100,00"},
        {"contanti: la parte pagata in contanti",
         17,
         stato("F"),
         {"3 F 06/03/2024 08:00:00 9 7,25", "2 F 05/03/2024 10:00:00 BIANCHI LUCA 3,00",
          "1 F 05/03/2024 09:00:00 ROSSI MARIO 20,00"},
         "30,25",
         "10,08"},
        {"bancomat", 16, stato("F"), {"2 F 05/03/2024 10:00:00 BIANCHI LUCA 2,50"}, "2,50", "2,50"},
    };
    for (const Caso& caso : casi) {
        ModelloElenco modello;
        // rowCount covers just the page on view, so the page is made larger than the longest
        // expected list.
        modello.impostaRighePerPagina(20);
        RicercaScontrini ricerca(cassa.stato(), modello, caso.tiporecord);
        caso.filtro(ricerca);
        ricerca.carica();
        QStringList righe;
        for (int r = 0; r < modello.rowCount(); ++r) {
            QStringList celle;
            for (int c = 0; c < 6; ++c) celle << modello.data(modello.index(r, c)).toString();
            righe << celle.join(u' ');
        }
        EXPECT_EQ(righe, caso.righe) << caso.caso;
        EXPECT_EQ(ricerca.totali().numero, caso.righe.size()) << caso.caso;
        EXPECT_EQ(formattaImporto(ricerca.totali().somma), QLatin1String(caso.somma)) << caso.caso;
        EXPECT_EQ(formattaImporto(ricerca.totali().media()), QLatin1String(caso.media)) << caso.caso;
    }
}

TEST_F(Storico, LaChiaveDiUnaRigaESvuotataDaOgniRicarica)
{
    ModelloElenco modello;
    RicercaScontrini ricerca(cassa.stato(), modello, tipoRecord::totale);
    ricerca.carica();
    EXPECT_FALSE(ricerca.scegliRiga(-1));
    // Three receipts have rows 0 to 2, so 3 is the first index out of range. A refused row must
    // leave the key empty, as checked next.
    EXPECT_FALSE(ricerca.scegliRiga(3));
    EXPECT_TRUE(cassa.stato().chiaveScontrino.isEmpty());
    ASSERT_TRUE(ricerca.scegliRiga(0));
    // The key joins table, day and receipt number with hyphens. The table name carries the period,
    // which is what lets leggiChiave tell the two apart further down.
    EXPECT_EQ(cassa.stato().chiaveScontrino, QStringLiteral("movimenti-06/03/2024-3"));
    ricerca.scegliPeriodo(PeriodoScontrini::chiusure);
    ricerca.carica();
    // The old key names a receipt that is no longer in the list, so loading has to clear it;
    // otherwise VEDI could open a receipt nobody had chosen.
    EXPECT_TRUE(cassa.stato().chiaveScontrino.isEmpty());
    ASSERT_TRUE(ricerca.scegliRiga(0));
    EXPECT_EQ(cassa.stato().chiaveScontrino, QStringLiteral("venmo-04/03/2024-1"));

    const auto chiave = leggiChiave(cassa.stato().chiaveScontrino);
    ASSERT_TRUE(chiave);
    EXPECT_EQ(chiave->periodo, PeriodoScontrini::chiusure);
    // In turn: an empty key, an unknown table, a date in another order, a number that is not one,
    // and one part too many.
    for (const char* sbagliata :
         {"", "clienti-04/03/2024-1", "venmo-2024/03/04-1", "venmo-04/03/2024-x", "venmo-04/03/2024-1-2"})
        EXPECT_FALSE(leggiChiave(QLatin1String(sbagliata))) << sbagliata;
}

TEST_F(Storico, PaginaCheScorreSenzaRileggereLElenco)
{
    // With three receipts and pages of two, the last page is 2 and 1: it stays full, overlapping
    // the first page, instead of showing 1 alone. The scrolling calls return false when the page
    // cannot move, and numeroRecord still counts the whole list.
    ModelloElenco modello;
    modello.impostaRighePerPagina(2);
    RicercaScontrini ricerca(cassa.stato(), modello, tipoRecord::totale);
    ricerca.carica();
    auto numeri = [&] {
        QList<int> n;
        for (int r = 0; r < modello.rowCount(); ++r) n << modello.valore(r, colonnaScontrini::numero).toInt();
        return n;
    };
    EXPECT_FALSE(modello.scorriSu());
    EXPECT_TRUE(modello.scorriGiu());
    EXPECT_EQ(numeri(), (QList<int>{2, 1}));
    EXPECT_FALSE(modello.scorriGiu());  // the last page
    EXPECT_TRUE(modello.scorriSu());
    EXPECT_EQ(numeri(), (QList<int>{3, 2}));
    EXPECT_EQ(modello.numeroRecord(), 3);
}

TEST_F(Storico, VistaDelloScontrino)
{
    // The title adds the customer only when the receipt's card leads to one; the receipt from the
    // closed period has no card, so its title stops at the date.
    const ScontrinoVisto visto = leggiScontrinoVisto(cassa.dati(), {PeriodoScontrini::corrente, giorno5, 2});
    EXPECT_EQ(visto.titolo, QStringLiteral("Dettagli Scontrino rif. Numero 2 del 05/03/2024 - Cliente: VERDI ANNA"));
    EXPECT_EQ(visto.ristampa.righe.size(), 4);
    EXPECT_EQ(visto.ristampa.numeroRiferimento, 2);
    EXPECT_EQ(visto.ristampa.nomeOperatore, QStringLiteral("BIANCHI LUCA"));
    ASSERT_TRUE(visto.ristampa.titolare);
    EXPECT_EQ(visto.ristampa.titolare->puntisal, 50);
    EXPECT_TRUE(visto.ristampa.stampaNomeCliente);

    const ScontrinoVisto chiuso = leggiScontrinoVisto(cassa.dati(), {PeriodoScontrini::chiusure, QDate(2024, 3, 4), 1});
    EXPECT_EQ(chiuso.titolo, QStringLiteral("Dettagli Scontrino rif. Numero 1 del 04/03/2024"));
    EXPECT_EQ(chiuso.ristampa.righe.size(), 3);

    const ScontrinoVisto sparito = leggiScontrinoVisto(cassa.dati(), {PeriodoScontrini::corrente, giorno6, 3});
    EXPECT_FALSE(sparito.ristampa.nomeOperatore);  // operator 9 is gone
    const ScontrinoVisto vuoto = leggiScontrinoVisto(cassa.dati(), {PeriodoScontrini::corrente, giorno5, 99});
    // With no rows found, the number is left blank, hence the two spaces, while the date still
    // comes from the key.
    EXPECT_EQ(vuoto.titolo, QStringLiteral("Dettagli Scontrino rif. Numero  del 05/03/2024"));
    EXPECT_TRUE(vuoto.ristampa.righe.isEmpty());
}

// Finds a child widget by its object name. It uses EXPECT because ASSERT needs a function
// returning void, so after a missing name the caller receives null and would dereference it.
template <typename T>
T* figlio(QWidget* form, const char* nome)
{
    T* w = form->findChild<T*>(QLatin1String(nome));
    EXPECT_TRUE(w) << nome;
    return w;
}

// Returns the first visible ristampa02, or null if there is none. Visibility is checked because a
// closed window can remain among the top-level widgets until it is destroyed.
ristampa02* vistaAperta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* vista = qobject_cast<ristampa02*>(w); vista && vista->isVisible()) return vista;
    return nullptr;
}

// visualRect gives viewport coordinates, so the click goes to the viewport and not to the table
// itself. The row counts from the top of the page on view and must be on screen, or the rectangle
// is empty.
void clicRiga(QTableView* griglia, int riga)
{
    const QRect posto = griglia->visualRect(griglia->model()->index(riga, 0));
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, posto.center());
}

TEST_F(Storico, ComandiDellaVista)
{
    // Without a printer the print button must be disabled, as checked below. The key is set before
    // each view is built, and rewriting it later leaves the views already open on their own
    // receipt.
    cassa.stato().tipoStampante = TipoStampante::senzaStampa;
    cassa.stato().codOperatore = 2;
    cassa.stato().chiaveScontrino = QStringLiteral("movimenti-05/03/2024-5");
    auto vista = std::make_unique<ristampa02>();
    EXPECT_EQ(vista->windowTitle(), QStringLiteral("Dettagli Scontrino rif. Numero 5 del 05/03/2024"));
    EXPECT_EQ(cassa.stato().numeroScontrinoFattura, 5);
    // The year comes from the date in the key, and the number from its last part.
    EXPECT_EQ(cassa.stato().annoScontrinoFattura, 2024);
    EXPECT_FALSE(figlio<PulsanteTouch>(vista.get(), "stampa")->isEnabled());
    // A pre-bill is no sale to invoice; a closed period's number may name another receipt now.
    figlio<PulsanteTouch>(vista.get(), "MyButton1")->click();
    cassa.stato().chiaveScontrino = QStringLiteral("venmo-04/03/2024-1");
    auto chiuso = std::make_unique<ristampa02>();
    figlio<PulsanteTouch>(chiuso.get(), "MyButton1")->click();
    cassa.stato().chiaveScontrino = QStringLiteral("movimenti-05/03/2024-2");
    // Leftover customer from an earlier choice; it must be back to 0 once the third view has
    // handled its button, so that it does not carry over.
    cassa.stato().clienteSelezionato = 7;
    auto fiscale = std::make_unique<ristampa02>();
    figlio<PulsanteTouch>(fiscale.get(), "MyButton1")->click();
    EXPECT_EQ(cassa.stato().clienteSelezionato, 0);
    // One message per view, in the order of the clicks: the pre-bill and the closed period are
    // refused with their own reasons, and only the current fiscal receipt gets as far as the
    // invoice function.
    ASSERT_EQ(cassa.messaggi.testi().size(), 3);
    EXPECT_TRUE(cassa.messaggi.testi().at(0).contains(QStringLiteral("preconto")));
    EXPECT_TRUE(cassa.messaggi.testi().at(1).contains(QStringLiteral("chiusura precedente")));
    EXPECT_EQ(cassa.messaggi.testi().at(2), QStringLiteral("Funzione non ancora disponibile."));
}

TEST_F(Storico, ElencoVediSenzaSceltaInviaVenditeEChiusuraDitron)
{
    cassa.stato().tipoStampante = TipoStampante::ditron;
    int riaperture = 0;
    // The callback holds a reference to riaperture, so the list has to be closed before this test
    // returns. It is expected to run once, on closing.
    auto* elenco = ristampa01::apri(nullptr, tipoRecord::totale, [&] { ++riaperture; });
    // No row has been clicked, so there is no key to open: a message appears and no view.
    figlio<PulsanteTouch>(elenco, "vedi")->click();
    EXPECT_EQ(cassa.messaggi.testi(),
              QStringList{QStringLiteral("ATTENZIONE!!! Selezionare lo scontrino desiderato...")});
    EXPECT_FALSE(vistaAperta());
    // The sales upload gets the day of the box.
    figlio<QLineEdit>(elenco, "Text1")->setText(QStringLiteral("06/03/2024"));
    figlio<PulsanteTouch>(elenco, "MyButton1")->click();
    EXPECT_EQ(cassa.stato().dataIniziale, giorno6);
    EXPECT_EQ(cassa.messaggi.testi().last(), QStringLiteral("Funzione non ancora disponibile."));
    elenco->close();
    EXPECT_EQ(riaperture, 1);
}

TEST_F(Storico, UnSecondoVediPortaAvantiLaVistaAperta)
{
    cassa.stato().tipoStampante = TipoStampante::senzaStampa;
    auto* elenco = ristampa01::apri(nullptr, tipoRecord::totale);
    // On this day the fiscal list holds receipts 2 and 1, in that order, which gives two different
    // rows to open.
    figlio<QLineEdit>(elenco, "Text1")->setText(QStringLiteral("05/03/2024"));
    auto* griglia = figlio<QTableView>(elenco, "flex1");
    ASSERT_GE(griglia->model()->rowCount(), 2);
    const auto viste = [] {
        int n = 0;
        // The condition adds 1 for each visible view and 0 for any other window.
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<ristampa02*>(w) && w->isVisible();
        return n;
    };
    clicRiga(griglia, 0);
    figlio<PulsanteTouch>(elenco, "vedi")->click();
    ristampa02* vista = vistaAperta();
    ASSERT_TRUE(vista);
    // Same receipt again: the count must stay at 1. The next row is another receipt and may open a
    // view of its own.
    clicRiga(griglia, 0);
    figlio<PulsanteTouch>(elenco, "vedi")->click();
    EXPECT_EQ(viste(), 1);
    clicRiga(griglia, 1);
    figlio<PulsanteTouch>(elenco, "vedi")->click();
    EXPECT_EQ(viste(), 2);
    // topLevelWidgets returns its list by value, so closing a window does not disturb the loop. A
    // view left open would be picked up by vistaAperta in a later test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ristampa02*>(w)) w->close();
    elenco->close();
}

// By clicks: the list filtered to a day, a row, VEDI, RISTAMPA on printer type "7" (serial, COM 3).
TEST_F(Storico, DallElencoAllaRistampaSulDispositivo)
{
    OrviDellaBuild dispositivo;
    // If the device cannot be started, the test ends here and none of the steps below run.
    if (!dispositivo.avviaSuPty()) return;
    StatoCondiviso& stato = cassa.stato();
    stato.tipoStampante = TipoStampante::orviControllo;
    stato.interfacciaStampante = QStringLiteral("SERIALE");
    stato.portaStampante = 3;
    stato.larghezzaScontrino = 32;
    // The list opens already filtered on the operator in charge, as the oper box confirms. The
    // filter matters below: operator 2 has just one fiscal receipt on the chosen day.
    stato.codOperatore = 2;
    stato.nomeOperatore = QStringLiteral("ROSSI MARIO").leftJustified(30);

    auto* elenco = ristampa01::apri(nullptr, tipoRecord::totale);
    EXPECT_EQ(figlio<QComboBox>(elenco, "oper")->currentText(), QStringLiteral("ROSSI MARIO"));
    auto* giorno = figlio<QLineEdit>(elenco, "Text1");
    // keyClicks types into whatever the box already holds, so the text present at opening has to
    // go first.
    giorno->clear();
    QTest::keyClicks(giorno, QStringLiteral("05/03/2024"));
    auto* griglia = figlio<QTableView>(elenco, "flex1");
    ASSERT_EQ(griglia->model()->rowCount(), 1);
    EXPECT_EQ(figlio<QLineEdit>(elenco, "nrtotw")->text(), QStringLiteral("1"));
    EXPECT_EQ(figlio<QLineEdit>(elenco, "imptotw")->text(), QStringLiteral("10,00"));
    clicRiga(griglia, 0);
    EXPECT_EQ(stato.chiaveScontrino, QStringLiteral("movimenti-05/03/2024-1"));
    figlio<PulsanteTouch>(elenco, "vedi")->click();
    ristampa02* vista = vistaAperta();
    ASSERT_TRUE(vista);
    EXPECT_EQ(vista->windowTitle(), QStringLiteral("Dettagli Scontrino rif. Numero 1 del 05/03/2024"));
    // The list shows one row per receipt, its total; the view shows all four stored lines of it.
    EXPECT_EQ(figlio<QTableView>(vista, "flex1")->model()->rowCount(), 4);

    // The answer must be ready before the click, because the click itself raises the question.
    cassa.messaggi.rispondi(rispostaMsg::si);
    figlio<PulsanteTouch>(vista, "stampa")->click();
    EXPECT_EQ(cassa.messaggi.testi(),
              QStringList{QStringLiteral("Sei sicuro di voler ristampare lo scontrino? La stampa sarà NON fiscale.")});
    const QStringList comandi = dispositivo.comandi();
    ASSERT_EQ(comandi.size(), 25);
    // The text fills the 32 columns set above: 6 for "RIGA 1", 21 blanks and 5 for "10,00".
    // Another receipt width would change the number of blanks.
    EXPECT_EQ(comandi.at(12),
              QStringLiteral("7/1/1/RIGA 1") + QString(21, QLatin1Char(' ')) + QStringLiteral("10,00/"));
    EXPECT_EQ(comandi.last(), QStringLiteral("m/"));
    // The button must be usable again once printing is over, so that a further copy can be made.
    EXPECT_TRUE(figlio<PulsanteTouch>(vista, "stampa")->isEnabled());
    vista->close();
    elenco->close();
}

}  // namespace
