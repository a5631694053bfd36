#include "db/collazioneTesti.h"
#include "db/database.h"
#include "support/baseTemporanea.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Texts in the order users expect: case does not count, an accented letter goes with its base
// letter; equal but for case or accents, the plain and lower-case form comes first.
TEST(CollazioneTesti, OrdineDeiTestiMostrati)
{
    const QStringList ordinati{
        QStringLiteral("anna"),  QStringLiteral("Anna"),    QStringLiteral("ànna"), QStringLiteral("ÀNNA"),
        QStringLiteral("Elena"), QStringLiteral("èlia"),    QStringLiteral("ÈLIO"), QStringLiteral("MASTER"),
        QStringLiteral("Ugo"),   QStringLiteral("ùmberto"), QStringLiteral("ZENO"),
    };
    for (qsizetype i = 0; i < ordinati.size(); ++i)
        for (qsizetype j = 0; j < ordinati.size(); ++j) {
            const int atteso = (i > j) - (i < j);
            EXPECT_EQ(db::confrontaTesti(ordinati[i], ordinati[j]), atteso)
                << ordinati[i].toStdString() << " / " << ordinati[j].toStdString();
        }
}

// The lists' search: the text anywhere, letters by the order's rule, every other character for itself.
TEST(CollazioneTesti, RicercaSenzaMaiuscoleNeAccenti)
{
    BaseTemporanea base;
    struct Caso {
        QVariant testo;
        const char* cercato;
        bool trovato;
    };
    const Caso casi[] = {
        {QStringLiteral("Caffè moka"), "caffe", true},
        {QStringLiteral("CAFFÈ MOKA"), "caffè", true},
        {QStringLiteral("caffe"), "CAFFÈ", true},
        {QStringLiteral("TÈ VERDE"), "te v", true},
        {QStringLiteral("Ørsted ÆBLE"), "øRSTED æble", true},
        {QStringLiteral("Łódź"), "łodz", true},
        // Decomposed text (a letter, then its combining mark) is found as composed text is, both ways.
        {QString::fromUtf8("Pa\u0302te\u0301 de campagne"), "pate", true},
        {QString::fromUtf8("Pa\u0302te\u0301 de campagne"), "PÂTÉ", true},
        {QStringLiteral("PÂTÉ DE CAMPAGNE"), "pa\u0302te\u0301", true},
        {QString::fromUtf8("CAFFE\u0300"), "caffè", true},
        // Letters beyond Latin Extended-A: S and T with comma below, their decomposed forms.
        {QStringLiteral("Șampon Țuică"), "sampon tuica", true},
        {QString::fromUtf8("S\u0326ampon"), "ȘAMPON", true},
        {QStringLiteral("ȘAMPON"), "sampon", true},
        {QStringLiteral("Ạ Ễ"), "a e", true},
        // Beyond Latin, and Latin letters whose base is no plain letter: composed and decomposed alike.
        {QString::fromUtf8("\u03BA\u03B1\u03C6\u03B5\u0301\u03C2"), "\u039A\u0391\u03A6\u0388\u03A3", true},
        {QString::fromUtf8("\u039A\u0391\u03A6\u0388\u03A3"), "\u03BA\u03B1\u03C6\u03B5", true},
        {QString::fromUtf8("\u0419\u041E\u0413\u0423\u0420\u0422"), "\u0438\u0306\u043E\u0433\u0443\u0440\u0442", true},
        {QString::fromUtf8("\u00C6\u0304RA"), "\u01E3ra", true},
        {QString::fromUtf8("\u212Bngstr\u00F6m"), "angstrom", true},
        {QStringLiteral("PIZZA 🍕 L'ALBERO \"VERDE\""), "🍕 l'albero \"v", true},
        {QStringLiteral("PANE"), "pane%", false},
        {QStringLiteral("SCONTO 50% OFF"), "50%", true},
        {QStringLiteral("A_B"), "_", true},
        {QStringLiteral("AxB"), "_", false},
        {QStringLiteral("PANE"), "p*e", false},
        {QStringLiteral("P*E"), "p*e", true},
        {QStringLiteral("PANE"), "", true},
        {QStringLiteral("PANE"), "panettone", false},
        {QVariant(), "a", false},
    };
    for (const Caso& c : casi) {
        QSqlQuery query =
            db::esegui(base.dati(), QStringLiteral("SELECT ") + db::condizioneContieneTesti(QStringLiteral("?")),
                       {c.testo, QString::fromUtf8(c.cercato)});
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toInt(), c.trovato ? 1 : 0) << c.testo.toString().toStdString() << " / " << c.cercato;
    }
}

// Every connection of the till knows the collation by name.
TEST(CollazioneTesti, RegistrataSuOgniConnessione)
{
    BaseTemporanea base;
    for (const QSqlDatabase& connessione : {base.dati(), base.caselle()}) {
        QSqlQuery query = db::esegui(connessione,
                                     QStringLiteral("SELECT t FROM (SELECT 'zeno' AS t UNION ALL "
                                                    "SELECT 'Èlia' UNION ALL SELECT 'MASTER') "
                                                    "ORDER BY t COLLATE %1")
                                         .arg(QLatin1String(db::collazioneTesti)));
        QStringList letti;
        while (query.next()) letti << query.value(0).toString();
        EXPECT_EQ(letti, (QStringList{QStringLiteral("Èlia"), QStringLiteral("MASTER"), QStringLiteral("zeno")}));
    }
}

}  // namespace
