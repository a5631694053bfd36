/*
 * Gives invoice tests a till ready to turn a receipt into an invoice, on top of the customers of
 * ClientiDiProva. The constructor names the receipt in the shared state and fills VAT rates and
 * departments. A test then adds lines with riga and registers the request from richiestaFattura,
 * which names the same receipt and year. The static helpers take the database as an argument, so
 * they serve a server's database as well as the till's.
 */
#pragma once

#include "clientiDiProva.h"
#include "db/database.h"
#include "documents/fatturaImmediata.h"
#include "printing/stampaFatturaDitron.h"
#include "till/stampaInSospeso.h"
#include "till/tabellaMovimenti.h"

// A till with VAT rates "22", "10" and "04", departments for them and a receipt in progress
// (`numeroScontrinoFattura`) whose lines the tests add.
class FatturaDiProva : public ClientiDiProva {
public:
    // State, lines and request all use this pair; a line with another number belongs to another
    // receipt.
    static constexpr int anno = 2026;
    static constexpr int scontrino = 42;

    FatturaDiProva()
    {
        StatoCondiviso& s = cassa.stato();
        s.numeroScontrinoFattura = scontrino;
        s.annoScontrinoFattura = anno;
        s.larghezzaScontrino = 40;
        aliquote(dati());
        for (const auto& [reparto, iva] : {std::pair{1, "22"}, {2, "10"}, {3, "04"}})
            db::esegui(dati(), QStringLiteral("INSERT INTO reparti (reparto, iva) VALUES (?, ?)"),
                       {reparto, QLatin1String(iva)});
    }

    // Replaces a rate already present, so it can run on a database that has these codes.
    static void aliquote(const QSqlDatabase& database)
    {
        for (const auto& [codice, perce] : {std::pair{"22", 22}, {"10", 10}, {"04", 4}})
            db::esegui(database, QStringLiteral("INSERT OR REPLACE INTO aliquote (codali, perce) VALUES (?, ?)"),
                       {QLatin1String(codice), perce});
    }

    // A line of the receipt; its total is price times quantity.
    void riga(int tipo, const QString& descrizione, double quantita, double prezzo, const QVariant& iva,
              const QString& tipoSconto = {}, int numero = scontrino)
    {
        RigaMovimento r;
        r.bannoc = anno;
        r.bnumer = numero;
        // The counter runs on for the life of the object, even when lines go to different
        // receipts.
        r.bns = ++righe_;
        r.tiporecord = tipo;
        r.descrizione = descrizione;
        r.quantita = quantita;
        r.prezzo = Valuta::daDouble(prezzo);
        // With quantity 0 the total is the price itself: a voucher of -4 counts -4, not 0.
        r.totrig = quantita == 0 ? r.prezzo : r.prezzo.perQuantita(quantita);
        r.iva = iva.isNull() ? QString() : iva.toString();
        r.tiposconto = tipoSconto;
        // Row 7 gets 8000000000007: 13 digits, different for each line up to row 99.
        r.eanrig = QStringLiteral("80000000000%1").arg(righe_, 2, 10, QLatin1Char('0'));
        r.operatore = 3;
        r.momento = QDateTime(QDate(anno, 3, 14), QTime(10, 30));
        movimenti.inserisci(dati(), r);
    }

    // Returns -1 when the query gives no row, which keeps a missing row apart from a count of 0.
    static int conta(const QSqlDatabase& database, const QString& sql, const QVariantList& valori = {})
    {
        QSqlQuery q = db::esegui(database, sql, valori);
        return q.next() ? q.value(0).toInt() : -1;
    }

    static QVariant valore(const QSqlDatabase& database, const QString& sql, const QVariantList& valori = {})
    {
        QSqlQuery q = db::esegui(database, sql, valori);
        return q.next() ? q.value(0) : QVariant();
    }

    // The invoice of the receipt in progress for customer 7, made by operator 3.
    static RichiestaFattura richiestaFattura(int numeroProposto = 1)
    {
        RichiestaFattura r;
        r.numeroProposto = numeroProposto;
        r.anno = anno;
        r.intestatario = {7,
                          QStringLiteral("ROSSI"),
                          QStringLiteral("MARIO"),
                          QStringLiteral("VIA ROMA 1"),
                          QStringLiteral("00100"),
                          QStringLiteral("ROMA"),
                          QStringLiteral("RM"),
                          QStringLiteral("01234567890")};
        r.numeroScontrino = scontrino;
        r.annoScontrino = anno;
        r.commesso = 3;
        r.momento = QDateTime(QDate(anno, 3, 14), QTime(11, 0));
        return r;
    }

    // The invoice `numero` of the receipt in progress, kept on `database`, journaled as the Ditron printer's
    // forced close left it: every command taken but its last goods line and the close.
    StampaInSospeso fatturaDitronSenzaUltimaRiga(const QSqlDatabase& database, int numero)
    {
        FatturaDitron f;
        f.numero = numero;
        f.larghezzaScontrino = 40;
        // The rows are read back from the database, so the invoice must be registered there first.
        f.righe = leggiRigheFatturaDitron(database, cassa.stato().codiceAzienda, anno, numero);
        StampaInSospeso s;
        s.documento = documentoInSospeso::fattura;
        s.anno = anno;
        s.numero = numero;
        s.fermo = StampaInSospeso::Fermo::stampataTutta;
        s.tipo = TipoStampante::ditron;
        s.annoVendita = anno;
        s.numeroVendita = scontrino;
        s.intero = righeFatturaDITRON(f).righe;
        // The last two commands are the last goods line and the close, so the invoice needs at
        // least one goods line.
        s.tagliati = s.intero.mid(s.intero.size() - 2);
        // The journal is written on the till's own database, even when the invoice is kept on
        // another.
        diarioStampe::scrivi(dati(), s);
        return s;
    }

    TabellaMovimenti movimenti;

private:
    int righe_ = 0;
};
