/*
 * Gives the withdrawal tests a ready till: a fixed clock, a database and a shared state that agree
 * on year, till and operator. The members are built first, then the constructor body fills the
 * state and writes the operator and counters. Tests add lines with riga, set the operator's cash
 * with fondoCassa and read the counters back, all through the one cassa member.
 */
#pragma once

#include "db/database.h"
#include "platform/orologio.h"
#include "support/cassaDiProva.h"
#include "support/chiusuraFinestre.h"
#include "till/abilitazioni.h"
#include "till/contatoriAnno.h"
#include "till/statoCondiviso.h"

#include <QApplication>
#include <QDateTime>

// A till of year 2025 at till 2, operator 1 "MASTER" with every right, on 14/03/2025 10:30, with the
// receipt counters 'RI' 40 and 'PG' 7.
class CassaPrelievi {
public:
    static constexpr int anno = 2025;

    CassaPrelievi()
    {
        StatoCondiviso& s = cassa.stato();
        s.codiceAzienda = 1;
        s.codOperatore = 1;
        s.annoLavoro = anno;
        s.numeroCassa = 2;
        s.nomeOperatore = QStringLiteral("MASTER").leftJustified(30);
        s.larghezzaScontrino = 40;
        creaOperatoreMaster(dati(), [] { return QStringLiteral("x"); });
        scriviContatore(dati(), 1, anno, QStringLiteral("RI"), {}, 40);
        scriviContatore(dati(), 1, anno, QStringLiteral("PG"), {}, 7);
    }
    // The windows close in the destructor's body, before the members go, while the state and the
    // database still exist.
    ~CassaPrelievi() { chiudiTutteLeFinestre(); }

    QSqlDatabase dati() const { return cassa.dati(); }
    StatoCondiviso& stato() const { return cassa.stato(); }

    void fondoCassa(const QVariant& valore)
    {
        db::esegui(dati(), QStringLiteral("UPDATE utenti SET fondocassa = ? WHERE codutente = 1"), {valore});
    }

    // One line of the period: kind, state, amount, operator, receipt and line number.
    void riga(int tipo, const QVariant& bflag1, double totrig, int operatore = 1, int bnumer = 1, int bns = 0,
              const QString& bflag3 = QStringLiteral("S"))
    {
        // totrig is bound twice, as total and as price, because the quantity is fixed at 1. A bns
        // of 0 takes the next number of righe_, 1001 at first, far from the low numbers the tests
        // pass.
        db::esegui(dati(),
                   QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, bflag1, bflag3, totrig, "
                                  "prezzo, quantita, operatore, descrizione, bdator, bora) VALUES (?, ?, ?, ?, ?, ?, "
                                  "?, ?, 1, ?, 'RIGA', '2025-03-14 00:00:00', '2025-03-14 09:00:00')"),
                   {anno, bnumer, bns == 0 ? ++righe_ : bns, tipo, bflag1, bflag3, totrig, totrig, operatore});
    }

    qint64 contatore(const char* tipo) const
    {
        // A counter that is not there reads as -1, so a comparison with an expected number fails
        // plainly.
        return leggiContatore(dati(), 1, anno, QString::fromLatin1(tipo)).value_or(-1);
    }

    OrologioFisso orologioFisso{QDateTime(QDate(2025, 3, 14), QTime(10, 30, 0))};
    ImpostazioneOrologio impostazione{orologioFisso};
    CassaDiProva cassa;

private:
    int righe_ = 1000;
};
