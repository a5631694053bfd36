/*
 * Seeds offers, articles and customers in a test database and reads back what a sale left there.
 * An article belongs to an offer only through the number it carries in `numpro`, so a test gives
 * both the same number. After the sale, `contatori` reads the offer's two running columns and
 * `righe` the stored lines of one receipt, as values a test can compare and print. Nothing is kept
 * between calls: the state lives in the database behind the connection passed in.
 */
#pragma once

#include "db/database.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <ostream>

// Offers, customers and the receipt lines as the offer and card tests write and read them.
namespace datiOfferte {

// An offer of May 2024 valid all day; the kind comes from the columns set.
struct OffertaProva {
    int offerta = 1;
    QString descrizione = QStringLiteral("OFFERTA PASTA");
    QVariant dataInizio = QStringLiteral("2024-05-01 00:00:00");
    QVariant dataFine = QStringLiteral("2024-05-31 00:00:00");
    // The hours are date-times on 1899-12-30, the zero day of OLE Automation dates, so only the
    // time part carries meaning.
    QVariant oraInizio = QStringLiteral("1899-12-30 00:00:00");
    QVariant oraFine = QStringLiteral("1899-12-30 23:59:59");
    double prezzo = 0;
    double soglia = 0;
    double omaggio = 0;
    double sconto = 0;
    double scoval = 0;
    QVariant sogliav;  // Null: no threshold value, as the offer editor leaves it
    QString soloclienti = QStringLiteral("0");
};

// The thirteen bound values follow the order of the column list, so a new column needs its place
// in both. `pezzi_app` and `sommavaloresoglia` start at a literal 0, which is what `contatori`
// reads until something updates the offer.
inline void inserisciOfferta(const QSqlDatabase& dati, const OffertaProva& o)
{
    db::esegui(
        dati,
        QStringLiteral("INSERT INTO offerte (offerta, descrizione, data_inizio, data_fine, ora_inizio, ora_fine, "
                       "prezzo, soglia, omaggio, sconto, scoval, sogliav, soloclienti, pezzi_app, "
                       "sommavaloresoglia) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
        {o.offerta, o.descrizione, o.dataInizio, o.dataFine, o.oraInizio, o.oraFine, o.prezzo, o.soglia, o.omaggio,
         o.sconto, o.scoval, o.sogliav, o.soloclienti});
}

// An article of department 1 and VAT 22, in the offer `numpro` (0: none).
inline void inserisciArticolo(const QSqlDatabase& dati, const QString& ean, const QString& descrizione, double przpub,
                              int numpro, int tipart = 0)
{
    // `numpro` 0 is bound as a null QVariant, so an article outside offers stores NULL and not an
    // offer numbered 0.
    db::esegui(dati,
               QStringLiteral("INSERT INTO codean (eanare, desart, przpub, tipart, codrep, ivart, numpro) "
                              "VALUES (?, ?, ?, ?, 1, 22, ?)"),
               {ean, descrizione, przpub, tipart, numpro == 0 ? QVariant() : QVariant(numpro)});
}

// `puntisal` is a QVariant so that a test can also store NULL, which a number could not express.
inline void inserisciCliente(const QSqlDatabase& dati, const QString& tessera, const QString& cognome,
                             const QString& codlis, double sconto, const QVariant& puntisal = 100,
                             const QString& sel = QStringLiteral("N"))
{
    db::esegui(dati,
               QStringLiteral("INSERT INTO clienti (tessera, cognome, nome, codlis, sconto, puntisal, sel) "
                              "VALUES (?, ?, 'MARIO', ?, ?, ?, ?)"),
               {tessera, cognome, codlis, sconto, puntisal, sel});
}

struct Contatori {
    double pezzi = 0;
    QVariant valore;
};

inline Contatori contatori(const QSqlDatabase& dati, int offerta)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT pezzi_app, sommavaloresoglia FROM offerte WHERE offerta = ?"),
                             {offerta});
    // The result is not checked: for an offer number with no row, `pezzi` comes out 0 and `valore`
    // invalid.
    q.next();
    return {q.value(0).toDouble(), q.value(1)};
}

// A stored line as these tests check it.
struct Riga {
    int tiporecord = 0;
    QString descrizione;
    double prezzo = 0;
    double quantita = 0;
    double totrig = 0;
    QString tiposconto;
    int codofferta = 0;
    QString desoff;
    int codrep = 0;
    QString iva;
    QString eanrig;
    QString tessera;

    // Compares member by member, the doubles exactly, so expected amounts must be the very values
    // read back, with no tolerance.
    friend bool operator==(const Riga&, const Riga&) = default;
    // GoogleTest finds this by argument-dependent lookup and prints a readable line when a
    // comparison fails, such as `3 'PASTA' 12.5 x 1 = 12.5` followed by the other fields.
    friend void PrintTo(const Riga& r, std::ostream* os)
    {
        *os << r.tiporecord << " '" << r.descrizione.toStdString() << "' " << r.prezzo << " x " << r.quantita << " = "
            << r.totrig << " [" << r.tiposconto.toStdString() << "] off " << r.codofferta << " '"
            << r.desoff.toStdString() << "' rep " << r.codrep << " iva " << r.iva.toStdString() << " "
            << r.eanrig.toStdString() << " tessera " << r.tessera.toStdString();
    }
};

inline QList<Riga> righe(const QSqlDatabase& dati, int anno, int numero)
{
    // The selected columns stand in the order of Riga's members, because the rows below are built
    // by position. Ordering by `bns` makes the list comparable with an expected one; a receipt
    // without lines gives an empty list.
    QSqlQuery q = db::esegui(dati,
                             QStringLiteral("SELECT tiporecord, descrizione, prezzo, quantita, totrig, tiposconto, "
                                            "codofferta, desoff, codrep, iva, eanrig, tessera FROM movimenti "
                                            "WHERE bannoc = ? AND bnumer = ? ORDER BY bns"),
                             {anno, numero});
    QList<Riga> lette;
    while (q.next())
        lette.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                      q.value(4).toDouble(), q.value(5).toString(), q.value(6).toInt(), q.value(7).toString(),
                      q.value(8).toInt(), q.value(9).toString(), q.value(10).toString(), q.value(11).toString()});
    return lette;
}

}  // namespace datiOfferte
