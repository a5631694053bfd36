// Writes the lines of an open receipt into `movimenti` one at a time, as the sale screen stores them,
// and prints the line number of each line once it is stored. A test kills it in the middle of the
// sale and reloads the receipt.
// Usage: scriviRighe <dati.mdb> <year> <receipt number> <lines> <pause ms>

#include "db/database.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    if (argomenti.size() != 6) {
        std::fprintf(stderr, "usage: scriviRighe <dati.mdb> <year> <receipt number> <lines> <pause ms>\n");
        return 2;
    }
    const int anno = argomenti[2].toInt();
    const int numero = argomenti[3].toInt();
    const int righe = argomenti[4].toInt();
    const int pausaMs = argomenti[5].toInt();
    try {
        const QSqlDatabase dati = db::apriDatabase(argomenti[1], db::Posizione::Locale);
        for (int bns = 1; bns <= righe; ++bns) {
            db::esegui(
                dati,
                QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, progressivo, bdator, bora, tiporecord, "
                               "eanrig, descrizione, quantita, prezzo, totrig, codrep, iva, operatore, codutente, "
                               "aggiornogiacenza, bflag3) VALUES (?, ?, ?, 1, ?, ?, 3, ?, ?, 1, 1.5, 1.5, 1, '04', 1, "
                               "1, 'N', 'P')"),
                {anno, numero, bns, db::testoData(QDate::currentDate()), db::testoData(QDateTime::currentDateTime()),
                 QStringLiteral("%1").arg(bns, 13, 10, QLatin1Char('0')), QStringLiteral("ARTICOLO %1").arg(bns)});
            std::printf("%d\n", bns);
            std::fflush(stdout);
            QThread::msleep(static_cast<unsigned long>(pausaMs));
        }
    } catch (const db::ErroreDatabase& errore) {
        std::fprintf(stderr, "%s\n", qPrintable(errore.testo()));
        return 1;
    }
    return 0;
}
