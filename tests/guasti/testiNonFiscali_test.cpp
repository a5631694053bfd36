#include "guastiOrvi.h"
#include "invariantiGuasti.h"

#include <gtest/gtest.h>

#include <optional>

namespace giroGuasti {
namespace {

const QStringList copia{QStringLiteral("7/1/1/COPIA/"), QStringLiteral("7/1/1/ALIMENTARI 12,50/"),
                        QStringLiteral("7/1/1/TOTALE 12,50/")};

// A non-fiscal text the device ended at `fine` of its journal, with the first `righe` lines of the copy.
DocumentoDelDispositivo testo(qsizetype righe, int fine, bool daFineTesto = true)
{
    DocumentoDelDispositivo d;
    d.tipo = DocumentoDelDispositivo::Tipo::nonFiscale;
    d.righe = copia.first(righe);
    d.fine = fine;
    d.chiusoDaFineTesto = daFineTesto;
    return d;
}

struct Storia {
    const char* nome;
    QList<DocumentoDelDispositivo> finiti;
    std::optional<int> fermoIgnoto;  // the device's journal right after the unknown stop; none for a known one
    bool ammessa;
};

// The copy of the previous receipt, stored nowhere, printed once: what one stop may leave on the device.
TEST(TestiNonFiscali, unTestoInterrottoDalFermoIgnotoEPoiIntero)
{
    Riferimento copiaSenzaGuasto;
    copiaSenzaGuasto.nonFiscaliLiberi = 1;
    copiaSenzaGuasto.testi = {copia};
    DocumentoDelDispositivo altro = testo(2, 3);
    altro.righe[1] = QStringLiteral("7/1/1/VARIE 3,00/");
    const Storia storie[] = {
        {"printed whole once", {testo(3, 3)}, std::nullopt, true},
        {"cut by the door's m/ after the stop, then whole", {testo(2, 3), testo(3, 7)}, 2, true},
        {"all its lines, the door's m/ after the stop, then whole", {testo(3, 4), testo(3, 8)}, 3, true},
        {"cut before its first line, then whole", {testo(0, 2), testo(3, 6)}, 1, true},
        {"ended by its own end, the command struck, then whole", {testo(3, 3), testo(3, 7)}, 4, false},
        {"cut by the forced close, never whole", {testo(2, 3)}, 2, true},
        {"a cut text with no unknown stop", {testo(2, 3), testo(3, 7)}, std::nullopt, false},
        {"two cut texts before the whole one", {testo(1, 2), testo(2, 5), testo(3, 9)}, 1, false},
        {"cut before the stop", {testo(2, 3), testo(3, 7)}, 4, false},
        {"not the document's beginning", {altro, testo(3, 7)}, 2, false},
        {"ended by a line, not by m/", {testo(2, 3, false), testo(3, 7)}, 2, false},
        {"the whole text never printed after the cut one", {testo(2, 3), testo(2, 6)}, 2, false},
        {"the whole one printed before the cut one", {testo(3, 3), testo(2, 6)}, 2, false},
    };
    for (const Storia& s : storie)
        EXPECT_EQ(testiNonFiscali(s.finiti, 0, copiaSenzaGuasto, 1, s.fermoIgnoto).isEmpty(), s.ammessa) << s.nome;
}

// A money document is a text of its own kind once it holds its amount line; cut before it, what the door
// ended is a plain text, the beginning of the money document printed whole after it.
TEST(TestiNonFiscali, unMovimentoTagliatoPrimaDellImportoEPoiIntero)
{
    Riferimento versamento;
    versamento.testi = {copia};
    DocumentoDelDispositivo intero = testo(3, 7);
    intero.tipo = DocumentoDelDispositivo::Tipo::movimento;
    EXPECT_TRUE(testiNonFiscali({testo(1, 3), intero}, 0, versamento, 1, 2).isEmpty());
    EXPECT_FALSE(testiNonFiscali({testo(1, 3), intero}, 0, versamento, 1, std::nullopt).isEmpty());
    EXPECT_FALSE(testiNonFiscali({testo(1, 3)}, 0, versamento, 1, 2).isEmpty()) << "never printed whole";
}

// A stored pre-bill: the database names the one text the device ends, a cut one left over counts the same.
TEST(TestiNonFiscali, unTestoRegistratoContaTraIChiusi)
{
    Riferimento preconto;
    preconto.testi = {copia};
    EXPECT_TRUE(testiNonFiscali({testo(2, 3), testo(3, 7)}, 1, preconto, 1, 2).isEmpty());
    EXPECT_FALSE(testiNonFiscali({testo(2, 3), testo(3, 7)}, 1, preconto, 1, std::nullopt).isEmpty());
    EXPECT_FALSE(testiNonFiscali({testo(3, 3)}, 2, preconto, 1, std::nullopt).isEmpty()) << "stored, never printed";
}

// The exempt-goods list after one receipt, a text of its own: one stop the till cannot see into may leave
// the list the door cut with its own "m/" before the whole one, as it may a text, and nothing more.
TEST(TestiNonFiscali, unElencoDegliEsentiInterrottoEPoiIntero)
{
    const auto elenco = [](qsizetype righe, int fine) {
        DocumentoDelDispositivo d = testo(righe, fine);
        d.tipo = DocumentoDelDispositivo::Tipo::elencoEsenti;
        return d;
    };
    Riferimento scontrino;
    scontrino.elenchi = {copia};
    const Storia storie[] = {
        {"printed whole once", {elenco(3, 3)}, std::nullopt, true},
        {"cut by the door's m/ after the stop, then whole", {elenco(1, 2), elenco(3, 6)}, 2, true},
        {"twice with no unknown stop", {elenco(3, 3), elenco(3, 7)}, std::nullopt, false},
        {"cut before the stop, then whole", {elenco(2, 3), elenco(3, 7)}, 4, false},
        {"two cut lists before the whole one", {elenco(1, 2), elenco(2, 5), elenco(3, 9)}, 1, false},
    };
    for (const Storia& s : storie)
        EXPECT_EQ(elenchiDegliEsenti(s.finiti, 1, scontrino, s.fermoIgnoto).isEmpty(), s.ammessa) << s.nome;
}

}  // namespace
}  // namespace giroGuasti
