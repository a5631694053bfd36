#pragma once

// A large shop's data for the sale screen benchmarks: 200,000 articles with their departments and VAT
// rate, the till row and the receipt counters, and the sale state of a logged-in till.
#include "db/database.h"
#include "till/codiciEan.h"
#include "till/statoCondiviso.h"

#include <QSqlQuery>

namespace negozioDiProva {

inline constexpr int articoli = 200'000;
inline constexpr int righePerScontrino = 20;
inline constexpr int annoLavoro = 2024;

// A valid EAN-13 code of article i.
inline QString codiceArticolo(int i)
{
    QString codice = QStringLiteral("80%1").arg(qint64(i) * 7919 % 10'000'000'000LL, 10, 10, QLatin1Char('0'));
    return codice + QString::number(cifraControlloEan(codice));
}

inline void riempiArticoli(const QSqlDatabase& dati)
{
    db::Transazione transazione(dati);
    QSqlQuery articolo(dati);
    articolo.prepare(
        QStringLiteral("INSERT INTO codean (eanare, desart, codrep, przpub, ivart) VALUES (?, ?, ?, ?, 22)"));
    for (int i = 0; i < articoli; ++i) {
        articolo.addBindValue(codiceArticolo(i));
        articolo.addBindValue(QStringLiteral("ARTICOLO DI PROVA %1").arg(i));
        articolo.addBindValue(i % 9 + 1);
        articolo.addBindValue(1.0 + i % 500 / 10.0);
        articolo.exec();
    }
    db::esegui(dati, QStringLiteral("DELETE FROM reparti"));
    for (int reparto = 1; reparto <= 9; ++reparto)
        db::esegui(dati,
                   QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, iva, flagAttiv) "
                                  "VALUES (?, ?, 'REPARTO', '22', 'S')"),
                   {reparto, reparto});
    db::esegui(dati, QStringLiteral("INSERT OR IGNORE INTO aliquote (codali, perce) VALUES ('22', 22)"));
    db::esegui(dati,
               QStringLiteral("INSERT OR IGNORE INTO utenti (codutente, statoscontrino, chius) VALUES (1, 'C', '1')"));
    db::esegui(dati,
               QStringLiteral("INSERT INTO numeri (codutente, anno, tipo, ultnum) VALUES (1, ?, 'RI', 0), "
                              "(1, ?, 'PG', 0)"),
               {annoLavoro, annoLavoro});
    transazione.conferma();
}

inline void preparaStatoVendita(const QString& percorsoDati)
{
    StatoCondiviso& c = statoCondiviso();
    c = StatoCondiviso{};
    c.percorsoDati = percorsoDati;
    c.annoLavoro = annoLavoro;
    c.codiceAzienda = 1;
    c.numeroCassa = 1;
    c.codOperatore = 1;
    c.nomeOperatore = QStringLiteral("MASTER");
    c.escludiDisplay = QStringLiteral("0");
    c.tipoStampante = TipoStampante::senzaStampa;
    c.portaStampante = 1;
    c.portaScanner = 2;
    c.larghezzaScontrino = 40;
}

// The row the sale screen writes for an article line, as one bare statement: line number, receipt
// number, price, total, description, department, nominal value, code.
inline const QString inserimentoRigaNudo = QStringLiteral(
    "INSERT INTO movimenti (bns, bannoc, bnumer, progressivo, bdator, bora, numcassa, codutente, tiporecord, tipart, "
    "escludopunti, prezzo, quantita, totrig, sconto, descrizione, desoff, codofferta, codrep, aggiornogiacenza, iva, "
    "valorenom, tiposconto, eanrig, operatore, tessera, bflag3) "
    "VALUES (?, 2024, ?, 1, '2024-05-10 00:00:00', '2024-05-10 10:00:00', 1, 1, 3, 0, 0, ?, 1, ?, 0, ?, '', 0, "
    "?, 'N', '22', ?, '', ?, 1, NULL, 'P')");

// Runs the bare insert of line `bns` of receipt `numero`; false when it failed.
inline bool inserisciRigaNudo(QSqlQuery& inserimento, int numero, int bns, const QVariant& prezzo,
                              const QVariant& descrizione, const QVariant& reparto, const QVariant& codice)
{
    for (const QVariant& valore :
         {QVariant(bns), QVariant(numero), prezzo, prezzo, descrizione, reparto, prezzo, codice})
        inserimento.addBindValue(valore);
    return inserimento.exec();
}

}  // namespace negozioDiProva
