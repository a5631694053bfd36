#include "printing/quoteSulTotale.h"
#include "printing/righeFiscali.h"
#include "till/valoriNominati.h"

#include <QMap>

#include <gtest/gtest.h>

// The one spread of the lines on the whole total over the VAT codes, at its edges: each case's lines, the
// amount each code ends with, and whether a discount found no code to bear it.

namespace {

RigaMovimento riga(int tipo, const char* descrizione, double quantita, double prezzo, const char* iva,
                   const char* tiposconto = "")
{
    static int bns = 0;
    RigaMovimento r;
    r.bns = ++bns;
    r.tiporecord = tipo;
    r.descrizione = QString::fromLatin1(descrizione);
    r.quantita = quantita;
    r.prezzo = Valuta::daDouble(prezzo);
    r.totrig = quantita == 0 ? r.prezzo : r.prezzo.perQuantita(quantita);
    r.iva = QString::fromLatin1(iva);
    r.tiposconto = QString::fromLatin1(tiposconto);
    r.eanrig = r.descrizione;
    return r;
}

RigaMovimento articolo(const char* d, double q, double p, const char* iva) { return riga(tipoRecord::articolo, d, q, p, iva); }
RigaMovimento buono(double p, const char* iva) { return riga(tipoRecord::scontoArticolo, "BUONO", 1, p, iva); }
RigaMovimento scontoCliente(double p, const char* iva) { return riga(tipoRecord::scontoTotalePerc, "SCONTO CLIENTE", 1, p, iva, "TP"); }
RigaMovimento scontoValore(double p, const char* iva) { return riga(tipoRecord::scontoTotaleValore, "SCONTO VALORE", 1, p, iva, "TV"); }
// A gift check given back: the gift's line of -3,00 voided, which adds 3,00 to the total.
RigaMovimento regaloReso(double p, const char* iva) { return riga(tipoRecord::scontoTotaleValore, "REGALO BUONO", -1, p, iva); }

}  // namespace

TEST(QuoteSulTotale, CasiAiMargini)
{
    const struct {
        const char* nome;
        QList<RigaMovimento> righe;
        QMap<QString, qint64> lordi;  // cents by code
        bool senzaCodice = false;
    } casi[] = {
        {"sconto cliente scritto per primo, nel codice di nessuna merce",
         {scontoCliente(-0.60, "04"), articolo("SPESA", 1, 50, "10"), articolo("VINO", 1, 10, "22")},
         {{"10", 4950}, {"22", 990}}},
        {"regalo reso sulle aliquote della merce",
         {articolo("SPESA", 1, 50, "10"), articolo("VINO", 1, 10, "22"), regaloReso(-3, "22")},
         {{"10", 5250}, {"22", 1050}}},
        // The till crashed at CONFERMA on this receipt: the customer's discount had no code to go to.
        {"merce in nessun codice: lo sconto sul codice del regalo reso",
         {scontoCliente(-0.08, "04"), articolo("BIRRA", -1, 1.40, "22"), regaloReso(-3, "22")},
         {{"22", 152}}},
        {"regalo reso in un codice senza merce, sconto su entrambi",
         {articolo("BIRRA", -1, 1.40, "22"), regaloReso(-3, "10"), scontoValore(-0.10, "04")},
         {{"22", 0}, {"10", 150}}},
        {"buono oltre la sua aliquota, l'eccedenza sulle altre",
         {articolo("SPESA", 1, 50, "10"), articolo("PANE", 1, 2, "04"), buono(-5, "04")},
         {{"10", 4700}, {"04", 0}}},
        {"reso oltre la sua aliquota e sconto sul totale",
         {articolo("VINO", 1, 1, "22"), articolo("SPESA", 1, 50, "10"), articolo("BIRRA", -3, 1.40, "22"),
          scontoValore(-1, "22")},
         {{"22", 0}, {"10", 4580}}},
        // The customer's percent of a base of goods brought back gives back: it is their discount, in their
        // code, whatever code the line carries.
        {"sconto cliente su soli resi, nel codice dei resi",
         {scontoCliente(0.14, "04"), articolo("BIRRA", -1, 1.40, "22"), regaloReso(-3, "22")},
         {{"22", 174}}},
        {"sconto cliente su resi di due codici, in proporzione",
         {scontoCliente(0.30, "04"), articolo("BIRRA", -1, 1, "22"), articolo("PASTA", -1, 2, "10"),
          regaloReso(-5, "10")},
         {{"22", 0}, {"10", 230}}},
        {"solo resi e uno sconto: nessun codice lo regge",
         {articolo("BIRRA", -1, 1.40, "22"), scontoValore(-0.10, "04")},
         {{"22", -140}},
         true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const DocumentoFiscale documento = leggiDocumentoFiscale(caso.righe);
        const auto codice = [](const RigaMovimento& r) { return r.iva; };
        const QuoteSulTotale quote = quoteSulTotale(documento, codice);
        EXPECT_EQ(quote.senzaCodice != nullptr, caso.senzaCodice);
        // Every share belongs to a line of the document, and none lands in a code the goods do not hold.
        for (const QuotaSulTotale& q : quote.quote) {
            ASSERT_NE(q.fiscale, nullptr) << q.codice.toStdString();
            EXPECT_TRUE(caso.lordi.contains(q.codice)) << q.codice.toStdString();
        }
        QMap<QString, qint64> lordi;
        for (const LordoCodice& l : lordiPerCodice(documento, codice)) lordi[l.codice] += l.lordo.centesimi();
        EXPECT_EQ(lordi, caso.lordi);
        // The stored summary reads the same shares and is told the discount no code bears.
        const ImportiPerCodice importi = importiPerCodice(caso.righe, codice);
        EXPECT_EQ(importi.senzaCodice != nullptr, caso.senzaCodice);
        QMap<QString, qint64> sommati;
        for (const ImportoCodice& i : importi.importi) sommati[i.codice] += i.lordo.centesimi();
        sommati.removeIf([&](const auto& v) { return v.value() == 0 && !caso.lordi.contains(v.key()); });
        EXPECT_EQ(sommati, caso.lordi);
    }
}
