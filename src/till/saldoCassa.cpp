/*
 * Works out an operator's cash totals and stores them in the till's row of `totali`. leggiTotali
 * only reads, taking the opening float by company code and the movements by operator; calcolaSaldo
 * calls it, writes the result and returns the same figures.
 */
#include "till/saldoCassa.h"

#include <QSqlQuery>

// The conflict clause makes a repeated run replace the till's figures instead of adding to them.
// The order of the columns here fixes the order of the values bound in calcolaSaldo.
SaldoCassa::SaldoCassa()
    : fondoCassa_(QStringLiteral("SELECT fondocassa FROM utenti WHERE codutente = ?"))
    , scrittura_(QStringLiteral(
          "INSERT INTO totali (nrcassa, contanti, bancomat, carte, tickets, saldo, prelievi, acconti, versamenti, "
          "apertura, saldoc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (nrcassa) DO UPDATE SET "
          "contanti = excluded.contanti, bancomat = excluded.bancomat, carte = excluded.carte, "
          "tickets = excluded.tickets, saldo = excluded.saldo, prelievi = excluded.prelievi, "
          "acconti = excluded.acconti, versamenti = excluded.versamenti, apertura = excluded.apertura, "
          "saldoc = excluded.saldoc"))
{}

TotaliCassa SaldoCassa::leggiTotali(const QSqlDatabase& dati, int codiceAzienda, int codOperatore)
{
    TotaliCassa t;
    // A missing row or float leaves only the opening-float movements.
    QSqlQuery& fondo = fondoCassa_.esegui(dati, {codiceAzienda});
    if (fondo.next() && !fondo.value(0).isNull()) t.apertura = Valuta::daDouble(fondo.value(0).toDouble());
    // Ends the read so that the kept statement does not hold its result open while the movements
    // are read.
    fondo.finish();

    const MovimentiOperatore m = movimenti_.movimentiOperatore(dati, codOperatore);
    t.contanti = m.contanti;
    t.bancomat = m.bancomat;
    t.carte = m.carte;
    t.tickets = m.tickets;
    t.prelievi = m.prelievi;
    t.versamenti = m.versamenti;
    t.acconti = m.acconti;
    // Added, not assigned, because apertura may already hold the float: 100.00 plus openings of
    // 50.00 gives 150.00.
    t.apertura += m.aperture;
    t.nonFiscale = m.nonFiscale;
    // The drawer balance holds every taking; the cash balance leaves out cards, tickets and advances.
    t.saldo = t.venditeFiscali() + t.acconti + t.apertura + t.versamenti + t.nonFiscale - t.prelievi;
    // Summed exactly as Valuta and turned into a float only at the end, so that conversion rounds
    // once.
    t.saldoc = float((t.contanti + t.apertura + t.versamenti + t.nonFiscale - t.prelievi).toDouble());
    return t;
}

TotaliCassa SaldoCassa::calcolaSaldo(const QSqlDatabase& dati, int codiceAzienda, int codOperatore, int numeroCassa)
{
    const TotaliCassa t = leggiTotali(dati, codiceAzienda, codOperatore);

    // nonFiscale has no column of its own and reaches the table only inside the two balances.
    scrittura_.esegui(dati,
                      {numeroCassa, t.contanti.toDouble(), t.bancomat.toDouble(), t.carte.toDouble(),
                       t.tickets.toDouble(), t.saldo.toDouble(), t.prelievi.toDouble(), t.acconti.toDouble(),
                       t.versamenti.toDouble(), t.apertura.toDouble(), double(t.saldoc)});
    return t;
}
