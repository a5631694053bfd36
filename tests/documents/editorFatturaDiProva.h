/*
 * Fills a test database with a small, fixed set of rows and gives the invoice tests short ways to
 * act on it. The constructor writes customers, articles, counter and first header; documento()
 * then loads an invoice, boxes() and rigaArticolo() build what a user would type, and carica()
 * stores a row through RigheFattura. The reading helpers query the tables, so a test compares
 * stored values and not the editor's own copy.
 */
#pragma once

#include "documents/editorFattura.h"
#include "documents/righeFattura.h"
#include "fatturaDiProva.h"

// A till whose invoices the editor works on: rates 22, 10 and 04; customer 5 active and 6 suspended;
// a document type "MAGA" that moves stock; three articles with their price list rows; the "FA"
// counter of 2026 at 7 and invoice 7 of customer 5 of type "MAGA" without rows.
class EditorFatturaDiProva : public ClientiDiProva {
public:
    // The SQL below spells 2026 out, so both must change together, or documento() would look for
    // invoices in another year than testata() writes.
    static constexpr int anno = 2026;
    static inline const QString pasta = QStringLiteral("8001234567890");   // article 101
    static inline const QString pesato = QStringLiteral("0000028098768");  // article 102
    static inline const QString olio = QStringLiteral("8005555123451");    // article 103

    EditorFatturaDiProva()
    {
        cassa.stato().annoLavoro = anno;
        FatturaDiProva::aliquote(dati());
        aggiungi(dati(), 5, QStringLiteral("ROSSI"));
        aggiungi(dati(), 6, QStringLiteral("NERI"), {}, {}, QStringLiteral("S"));
        esegui(
            QStringLiteral("INSERT INTO tipodoc (coddoc, dscdoc, maga) VALUES ('MAGA', 'Fattura di magazzino', 'SI')"));
        // Only the first element names std::tuple and so fixes the type of the other two. The same
        // number goes into codare and codart, and even starts at 0, so venduto() later shows just
        // what a test moved.
        for (const auto& [ean, codare, desart, prezzo, iva] : {std::tuple{pasta, 101, "PASTA", 1.5, "10"},
                                                               {pesato, 102, "FORMAGGIO", 12.0, "04"},
                                                               {olio, 103, "OLIO", 8.9, "22"}}) {
            esegui(QStringLiteral("INSERT INTO codean (eanare, codare, desart, egia, even) VALUES (?, ?, ?, 100, 0)"),
                   {ean, codare, QLatin1String(desart)});
            esegui(
                QStringLiteral("INSERT INTO listi01 (codart, desart, przart, ivart, umart) VALUES (?, ?, ?, ?, 'PZ')"),
                {codare, QLatin1String(desart), prezzo, QLatin1String(iva)});
        }
        esegui(QStringLiteral("INSERT INTO numeri (codutente, anno, tipo, ultnum) VALUES (1, 2026, 'FA', 7)"));
        testata(7);
    }

    void esegui(const QString& sql, const QVariantList& valori = {}) const { db::esegui(dati(), sql, valori); }

    // Writes the header alone: the counter in numeri stays as it is, so a test can place number 16
    // while ultnum is still 7.
    void testata(int numero, const QString& fl1ts = QStringLiteral("F"), int cliente = 5) const
    {
        esegui(QStringLiteral("INSERT INTO fatte (codutente, anno, numero, codtipdoc, cliente, tipodoc, dataor, fl1ts, "
                              "regis, codlis, codtra) VALUES (1, 2026, ?, 'FA', ?, 'MAGA', '2026-03-14 00:00:00', ?, "
                              "'', '02', 4)"),
               {numero, cliente, fl1ts});
    }

    // The editor's document as loaded.
    DocumentoEditor documento(int numero = 7) const
    {
        DocumentoEditor d;
        d.chiave = {1, anno, numero, QStringLiteral("FA"), {}};
        ArchivioFattura(dati()).carica(d);
        return d;
    }

    // The header boxes of invoice `numero` of customer 5 on 14/03/2026.
    static TestataDigitata boxes(int numero = 7)
    {
        TestataDigitata t;
        t.numero = QString::number(numero);
        t.data = QStringLiteral("14/03/2026");
        return t;
    }

    // An article row of `ean`: quantity, price and VAT as typed.
    static RigaEditor rigaArticolo(const QString& ean, const QString& quantita,
                                   const QString& prezzo = QStringLiteral("1,5"),
                                   const QString& iva = QStringLiteral("10"))
    {
        RigaEditor r;
        r.codiceCorrente = ean;
        r.eanw = ean;
        r.descrw = QStringLiteral("ARTICOLO");
        r.quanw = quantita;
        r.prezzow = prezzo;
        r.ivaw = iva;
        r.umw = QStringLiteral("PZ");
        return r;
    }

    // d is taken by reference and keeps what the store changes in it, such as its number; r is a
    // copy, so the caller's row stays as built.
    RigheFattura::Esito carica(DocumentoEditor& d, RigaEditor r, const TestataDigitata& t = boxes(),
                               const QString& codcliw = QStringLiteral("5"))
    {
        return RigheFattura(dati()).carica(d, r, t, codcliw, 1);
    }

    double venduto(const QString& ean) const
    {
        return valore("SELECT even FROM codean WHERE eanare = ?", {ean}).toDouble();
    }
    // Counts by number alone, without year or type, which is enough while a test keeps to FA
    // invoices of 2026.
    int righe(int numero = 7) const { return valore("SELECT COUNT(*) FROM fatmo WHERE bnumer = ?", {numero}).toInt(); }
    QVariant valore(const char* sql, const QVariantList& valori = {}) const
    {
        return FatturaDiProva::valore(dati(), QString::fromLatin1(sql), valori);
    }
};
