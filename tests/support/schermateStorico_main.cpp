// Renders the receipt history forms over a small day of receipts to PNG files in the folder given as
// argument, at their designed sizes. Each form is one entry of the list.

#include "db/database.h"
#include "history/ristampa01.h"
#include "history/ristampa02.h"
#include "support/baseTemporanea.h"
#include "support/programmaSchermate.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

// Today's receipts of two operators, one of them with a loyalty card, and a cancelled one.
void riempiScontrini(const QSqlDatabase& dati)
{
    // Codes 1 and 2 are the two values that numero % 2 + 1 yields below, so each receipt line
    // points at an operator inserted here.
    db::esegui(dati,
               QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso) VALUES (1, 'ROSSI MARIO'), "
                              "(2, 'BIANCHI LUCA')"));
    // The card number has to stay equal to the one given to receipt 3 below, or that receipt would
    // match no customer.
    db::esegui(dati,
               QStringLiteral("INSERT INTO clienti (codcliente, cognome, nome, tessera, puntisal, sel) VALUES "
                              "(1, 'VERDI', 'ANNA', '2000000000017', 130, 'S')"));
    const QDate oggi = QDate::currentDate();
    const char* const articoli[] = {"PANE COMUNE", "LATTE INTERO 1L", "CAFFE MACINATO 250G", "BISCOTTI FROLLINI",
                                    "ACQUA NATURALE 1,5L"};
    // Receipts are 25 minutes apart, from 08:55 for number 1 to 13:30 for number 12, so all of
    // them fall on the same day.
    for (int numero = 1; numero <= 12; ++numero) {
        const QDateTime momento(oggi, QTime(8, 30).addSecs(numero * 1500));
        const QString tessera = numero == 3 ? QStringLiteral("2000000000017") : QString();
        const QString stato = numero == 7 ? QStringLiteral("N") : QStringLiteral("F");
        double totale = 0;
        int bns = 0;
        // bns is captured by reference and raised on each call, so the order of the calls is the
        // order of the lines: articles first, then total, cash and change. An empty card is stored
        // as NULL.
        auto riga = [&](int tipo, const QString& ean, const QString& descrizione, double quantita, double prezzo) {
            db::esegui(
                dati,
                QStringLiteral("INSERT INTO movimenti (codutente, tiporecord, numcassa, bannoc, bnumer, bns, "
                               "bdator, bora, prezzo, quantita, totrig, bflag1, operatore, descrizione, eanrig, "
                               "progressivo, tessera) VALUES (1, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {tipo, oggi.year(), numero, ++bns, db::testoData(oggi), db::testoData(momento), prezzo, quantita,
                 prezzo * quantita, stato, numero % 2 + 1, descrizione, ean, numero,
                 tessera.isEmpty() ? QVariant() : tessera});
        };
        // Gives one to five articles: receipt 4 gets 4 % 5 + 1 = 5, receipt 5 gets one. Five is
        // also the size of articoli, so a larger modulus needs more names there.
        for (int a = 0; a < numero % 5 + 1; ++a) {
            const double prezzo = 0.85 + a * 1.2 + numero * 0.1;
            const double quantita = a == 1 ? 2 : 1;
            riga(tipoRecord::articolo, QStringLiteral("80012345000%1").arg(a), QString::fromUtf8(articoli[a]), quantita,
                 prezzo);
            totale += prezzo * quantita;
        }
        riga(tipoRecord::totale, QStringLiteral("TOTALE"), QStringLiteral("== TOTALE =="), 1, totale);
        // Cash is a fixed 50, above the highest total (23.70, receipt 9), so the change stays
        // positive. Receipt 5 has one article at 1.35 and gives back 48.65.
        riga(tipoRecord::contanti, QStringLiteral("CONTANTI"), QStringLiteral("== CONTANTI =="), 1, 50);
        riga(tipoRecord::resto, QStringLiteral("RESTO"), QStringLiteral("== RESTO =="), 1, 50 - totale);
    }
}

// The table holds functions rather than forms, because it is initialised before main and a widget
// cannot be built until QApplication exists.
const Schermata schermate[] = {
    {"ristampa01", [] { return new ristampa01(tipoRecord::totale, {}); }},
    {"ristampa06", [] { return new ristampa01(tipoRecord::contanti, {}); }},
    {"ristampa02",
     [] {
         // ristampa02 takes no argument, so the receipt is named in the shared state before the
         // form is built. Number 3 is the receipt with the loyalty card, and has four articles.
         statoCondiviso().chiaveScontrino = QStringLiteral("movimenti-")
             + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("-3");
         return new ristampa02;
     }},
};

}  // namespace

int main(int argc, char** argv)
{
    // Comes before QApplication, because Qt settles its platform plugin while that object is
    // constructed.
    scegliPiattaformaSchermate();
    QApplication app(argc, argv);
    const QString cartella = cartellaSchermate(argc, argv, "schermateStorico");
    if (cartella.isEmpty()) return 2;

    BaseTemporanea base;
    StatoCondiviso& stato = cassaSchermate(base);
    stato.nomeOperatore = QStringLiteral("ROSSI MARIO").leftJustified(30);
    stato.tipoStampante = TipoStampante::orviControllo;
    riempiScontrini(base.dati());
    const MessaggiSchermate messaggi;

    return salvaSchermate(schermate, cartella) ? 0 : 1;
}
