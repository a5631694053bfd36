/*
 * Fills the tables `fatte`, `fatmo` and `numeri` inside one transaction, with two statements
 * prepared once and bound again for each record. All values are computed from the year, the
 * invoice number and the row number, so each filling gives the same data. For each invoice the
 * rows are written first, because their gross sums by VAT rate become the amounts of the header;
 * each year ends with its counter. Nothing is deleted beforehand, so the function is meant for a
 * database that does not hold these invoices yet.
 */
#pragma once

// A shop's invoice archive for the document benchmarks: 50,000 invoices of ten rows each (500,000
// `fatmo` rows) over ten years, with the "FA" counters at their last number, in any database the
// caller hands over (the till's own or the server's). The invoice list and editor benchmarks fill
// their database with it too.
#include "db/database.h"

#include <QSqlQuery>

namespace fattureDiProva {

inline constexpr int fatture = 50'000;
inline constexpr int righePerFattura = 10;
inline constexpr int annoIniziale = 2016;
inline constexpr int anni = 10;
// 50,000 / 10 = 5,000. The division is whole, so keep `fatture` a multiple of `anni`, or the
// remainder is not written.
inline constexpr int fatturePerAnno = fatture / anni;

// The position is the rate index used throughout: 0 is 22%, 1 is 10%, 2 is 4%. The divisors of the
// net amounts and the fixed codes in the header statement follow the same order.
inline const char* const codiciIva[] = {"22", "10", "04"};

// Invoice n of a year holds rows of the three VAT rates; customers 1..10,000 in turn.
inline void riempiFatture(const QSqlDatabase& dati)
{
    // One transaction for 550,000 inserts; committing each one separately would make the filling
    // very slow.
    db::Transazione transazione(dati);
    QSqlQuery testata(dati);
    testata.prepare(QStringLiteral(
        "INSERT INTO fatte (codutente, anno, numero, codtipdoc, dataor, ora, cliente, dsccliente, indsed, capsed, "
        "locsed, prosed, fl1ts, commesso, annofa, numfa, datafa, causa, totale, totimp, totiva, imp01, iva01, ims01, "
        "imp02, iva02, ims02, imp03, iva03, ims03, iva04, iva05, iva06, iva07, codpagamento, tipodoc, codfat, "
        "scontrino) VALUES (1, ?, ?, 'FA', ?, ?, ?, ?, 'VIA ROMA 1', '00100', 'ROMA', 'RM', ?, 1, ?, ?, ?, "
        "'Vendita', ?, ?, ?, ?, '22', ?, ?, '10', ?, ?, '04', ?, '00', '00', '00', '00', 12, 'FATTIMM', ?, ?)"));
    QSqlQuery riga(dati);
    riga.prepare(QStringLiteral(
        "INSERT INTO fatmo (codute, bannoc, bnumer, codtipdoc, bns, bdator, articoli, prezzo, quantita, bflag1, "
        "tipmov, descrizione, iva, totrig, totaleivato, eanrig, colli, codrep, commesso) "
        "VALUES (1, ?, ?, 'FA', ?, ?, 0, ?, ?, 'V', 'AR', ?, ?, ?, ?, ?, ?, ?, 1)"));
    // The years run from 2016 to 2025, and the numbers restart from 1 in each.
    for (int anno = annoIniziale; anno < annoIniziale + anni; ++anno) {
        for (int numero = 1; numero <= fatturePerAnno; ++numero) {
            // The day never passes 28, so the date is valid in every month. Number 5,000 gives
            // month 9 and day 17. Dates therefore do not rise with the invoice numbers.
            const QString data = QStringLiteral("%1-%2-%3 00:00:00")
                                     .arg(anno)
                                     .arg(numero % 12 + 1, 2, 10, QLatin1Char('0'))
                                     .arg(numero % 28 + 1, 2, 10, QLatin1Char('0'));
            double lordi[3] = {0, 0, 0};
            for (int bns = 1; bns <= righePerFattura; ++bns) {
                // Ten rows always cover the three rates: four fall on index 1 (rows 1, 4, 7, 10)
                // and three on each of the others.
                const int aliquota = bns % 3;
                // Prices go from 1.00 to 30.90 in steps of 0.10. Row 1 of invoice 1 has (7 + 1) %
                // 300 / 10.0 = 0.8, so 1.80, and with quantity 2 a total of 3.60.
                const double prezzo = 1.0 + (numero * 7 + bns) % 300 / 10.0;
                const double quantita = bns % 4 + 1;
                lordi[aliquota] += prezzo * quantita;
                // Same order as the placeholders of `riga`. The row total is bound twice, for
                // `totrig` and `totaleivato`, and the quantity again for `colli`.
                const QVariantList valori{
                    anno,
                    numero,
                    bns,
                    data,
                    prezzo,
                    quantita,
                    QStringLiteral("ARTICOLO %1").arg((numero + bns) % 5000),
                    QLatin1String(codiciIva[aliquota]),
                    prezzo * quantita,
                    prezzo * quantita,
                    QStringLiteral("80%1").arg((numero * 31 + bns) % 100'000'000'000LL, 11, 10, QLatin1Char('0')),
                    quantita,
                    aliquota + 1};
                for (int i = 0; i < valori.size(); ++i) riga.bindValue(i, valori.at(i));
                riga.exec();
            }
            // Prices include VAT, so the net amount is found by division and the tax is what
            // remains: 12.20 gives 10.00 and 2.20.
            const double imponibili[3] = {lordi[0] / 1.22, lordi[1] / 1.10, lordi[2] / 1.04};
            const double totale = lordi[0] + lordi[1] + lordi[2];
            const double totimp = imponibili[0] + imponibili[1] + imponibili[2];
            // Same order as the placeholders of `testata`. The customer follows the number:
            // invoice 1 goes to customer 2 and invoice 5,000 to customer 5,001, so a customer has
            // one invoice a year. The flag is "T" up to 2024 and "F" for 2025, the last year.
            const QVariantList valori{anno,
                                      numero,
                                      data,
                                      data,
                                      numero % 10'000 + 1,
                                      QStringLiteral("CLIENTE %1").arg(numero % 10'000 + 1),
                                      anno < annoIniziale + anni - 1 ? QStringLiteral("T") : QStringLiteral("F"),
                                      anno,
                                      numero,
                                      data,
                                      totale,
                                      totimp,
                                      totale - totimp,
                                      imponibili[0],
                                      lordi[0] - imponibili[0],
                                      imponibili[1],
                                      lordi[1] - imponibili[1],
                                      imponibili[2],
                                      lordi[2] - imponibili[2],
                                      numero,
                                      numero % 900 + 1};
            for (int i = 0; i < valori.size(); ++i) testata.bindValue(i, valori.at(i));
            testata.exec();
        }
        // The counter holds the last number used, 5,000, so the next invoice of that year would be
        // 5,001.
        db::esegui(dati,
                   QStringLiteral("INSERT OR REPLACE INTO numeri (codutente, anno, tipo, descrizione, ultnum) "
                                  "VALUES (1, ?, 'FA', 'Fattura immediata di vendita', ?)"),
                   {anno, fatturePerAnno});
    }
    transazione.conferma();
}

}  // namespace fattureDiProva
