#include "casoGuasto.h"
#include "esecuzioneCaso.h"
#include "semiAncoraAperti.h"

#include <QByteArray>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>

namespace giroGuasti {
namespace {

// A range of seeds, the last one left out.
struct Semi {
    std::uint32_t da = 0;
    std::uint32_t a = 0;
};

// The class of a broken case: the document, the fault (and the case's kind, when not one fault) and the
// first invariant broken, without its figures.
QString classe(const CasoGuasto& caso, const EsitoCaso& esito)
{
    QString invariante = esito.violati.first().section(QLatin1Char(':'), 0, 0);
    invariante.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("N"));
    const QString guasto = caso.specie == Specie::unGuasto
        ? QLatin1String(nome(caso.guasto))
        : QStringLiteral("%1 + %2").arg(QLatin1String(nome(caso.guasto)), QLatin1String(nome(caso.specie)));
    return QStringLiteral("%1 | %2 | %3").arg(QLatin1String(nome(esito.documento)), guasto, invariante);
}

// How many cases of each kind a run made, and how many of them met what makes the kind: the second fault
// struck, the printer type changed while a document was held, the wrong answer given.
struct Conteggio {
    QMap<Specie, int> casi;
    QMap<Specie, int> colti;
    void conta(const CasoGuasto& caso, const EsitoCaso& esito)
    {
        ++casi[caso.specie];
        if (esito.secondoColpito || esito.tipoCambiato || esito.sbagliata || esito.spentoAlMessaggio || esito.altroAperto)
            ++colti[caso.specie];
    }
    void scrivi() const
    {
        for (auto c = casi.cbegin(); c != casi.cend(); ++c)
            std::cout << "[giro] " << nome(c.key()) << ": " << c.value() << " casi, " << colti.value(c.key())
                      << " colti\n";
    }
};

// Every case of the seeds, each run to its end; each case that broke an invariant is a failure naming
// its seed, so that `VESK_GIRO_SEMI` runs it again alone, unless `aperti` holds it (a fault known and not
// yet mended). A seed of `aperti` whose case now ends whole is a failure too: the list only shrinks. What
// the run found is written out by class, with the seeds, in the list's own form.
// `tipo`, when set, makes every case on that printer type ("6", "3", "1" or "4").
// `doppio`: every case kills the till twice (on type `tipo`, 7 when unset).
// `alMessaggio`: every case kills the till at a later box the fault brings (on type `tipo`, 7 when unset).
void esegui(const Semi& semi, bool lungo, const std::map<std::uint32_t, QString>& aperti,
            std::optional<int> tipo = std::nullopt, bool doppio = false, bool alMessaggio = false)
{
    QMap<QString, QList<std::uint32_t>> classi;
    Conteggio conteggio;
    for (std::uint32_t seme = semi.da; seme < semi.a; ++seme) {
        const CasoGuasto caso = alMessaggio ? casoAlMessaggioSulTipo(seme, tipo.value_or(7))
            : doppio                        ? casoDoppioSulTipo(seme, tipo.value_or(7))
            : tipo                     ? casoDalSemeSulTipo(seme, *tipo)
                                       : casoDalSeme(seme, lungo);
        const EsitoCaso esito = eseguiCaso(caso);
        if (esito.saltato || ::testing::Test::HasFatalFailure()) return;
        conteggio.conta(caso, esito);
        const auto aperto = aperti.find(seme);
        if (esito.violati.isEmpty()) {
            if (aperto != aperti.end())
                ADD_FAILURE() << "seme " << seme << " (" << aperto->second.toStdString()
                              << ") ora finisce integro: toglierlo da tests/guasti/semiAncoraAperti.h";
            continue;
        }
        const QString c = classe(caso, esito);
        classi[c] << seme;
        const QString ridisegnato = esito.documento == caso.documento
            ? QString()
            : QStringLiteral(" [documento: %1]").arg(QLatin1String(nome(esito.documento)));
        const std::string testo = (caso.descrizione() + ridisegnato).toStdString() + "\n  "
            + esito.violati.join(QStringLiteral("\n  ")).toStdString();
        if (aperto == aperti.end())
            ADD_FAILURE() << testo;
        else if (aperto->second != c)
            std::cout << "[giro, ancora aperto, ora " << c.toStdString() << "] " << testo << '\n';
        else
            std::cout << "[giro, ancora aperto] " << testo << '\n';
    }
    conteggio.scrivi();
    for (auto c = classi.cbegin(); c != classi.cend(); ++c) {
        QStringList semiClasse;
        for (const std::uint32_t s : c.value()) semiClasse << QString::number(s);
        std::cout << "[giro] {\"" << c.key().toStdString() << "\", {" << semiClasse.join(QStringLiteral(", ")).toStdString()
                  << "}},\n";
    }
}

// The fixed set: seeds 0 to 1999 in shards of 250, which ctest runs side by side (the XON/XOFF seeds
// below in shards of their own size).
constexpr std::uint32_t casiPerParte = 250;
constexpr int partiFisse = 8;
// The long run: seeds 100000 to 100999, every fault as likely as any other.
constexpr std::uint32_t inizioLungo = 100000;
constexpr int partiLunghe = 4;
// An XON/XOFF case waits its printer out several times over, so its shards are half as large: at eight
// side by side they end with the others rather than long after.
constexpr std::uint32_t casiPerParteXonXoff = casiPerParte / 2;

// The shard `parte` of the range beginning at `inizio`.
void eseguiParte(std::uint32_t inizio, int parte, bool lungo)
{
    const std::uint32_t da = inizio + std::uint32_t(parte) * casiPerParte;
    esegui({da, da + casiPerParte}, lungo, semiAncoraAperti());
}

class SemiFissi : public ::testing::TestWithParam<int> {};

TEST_P(SemiFissi, ogniCasoFinisceIntegro)
{
    const std::uint32_t da = std::uint32_t(GetParam()) * casiPerParte;
    esegui({da, da + casiPerParte}, false, semiAncoraAperti());
}

INSTANTIATE_TEST_SUITE_P(Giro, SemiFissi, ::testing::Range(0, partiFisse));

class SemiLunghi : public ::testing::TestWithParam<int> {};

TEST_P(SemiLunghi, ogniCasoFinisceIntegro_Lungo)
{
    const std::uint32_t da = inizioLungo + std::uint32_t(GetParam()) * casiPerParte;
    esegui({da, da + casiPerParte}, true, semiAncoraAperti());
}

INSTANTIATE_TEST_SUITE_P(Giro, SemiLunghi, ::testing::Range(0, partiLunghe));

// The XON/XOFF printers' seeds: beside the fixed set, and beside the long run with every fault as likely.
class SemiXonXoff : public ::testing::TestWithParam<int> {};

TEST_P(SemiXonXoff, ogniCasoFinisceIntegro)
{
    const std::uint32_t da = inizioXonXoff + std::uint32_t(GetParam()) * casiPerParteXonXoff;
    esegui({da, da + casiPerParteXonXoff}, false, semiAncoraAperti());
}

INSTANTIATE_TEST_SUITE_P(Giro, SemiXonXoff, ::testing::Range(0, int(casiXonXoff / casiPerParteXonXoff)));

class SemiXonXoffLunghi : public ::testing::TestWithParam<int> {};

TEST_P(SemiXonXoffLunghi, ogniCasoFinisceIntegro_Lungo)
{
    const std::uint32_t da = inizioXonXoffLungo + std::uint32_t(GetParam()) * casiPerParteXonXoff;
    esegui({da, da + casiPerParteXonXoff}, true, semiAncoraAperti());
}

INSTANTIATE_TEST_SUITE_P(Giro, SemiXonXoffLunghi, ::testing::Range(0, int(casiXonXoff / casiPerParteXonXoff)));

// The Ditron printer's seeds, the same way.
class SemiDitron : public ::testing::TestWithParam<int> {};

TEST_P(SemiDitron, ogniCasoFinisceIntegro) { eseguiParte(inizioDitron, GetParam(), false); }

INSTANTIATE_TEST_SUITE_P(Giro, SemiDitron, ::testing::Range(0, int(casiDitron / casiPerParte)));

class SemiDitronLunghi : public ::testing::TestWithParam<int> {};

TEST_P(SemiDitronLunghi, ogniCasoFinisceIntegro_Lungo) { eseguiParte(inizioDitronLungo, GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Giro, SemiDitronLunghi, ::testing::Range(0, int(casiDitron / casiPerParte)));

// The seeds of the Orvi driver program's command file, the same way.
class SemiOrviFile : public ::testing::TestWithParam<int> {};

TEST_P(SemiOrviFile, ogniCasoFinisceIntegro) { eseguiParte(inizioOrviFile, GetParam(), false); }

INSTANTIATE_TEST_SUITE_P(Giro, SemiOrviFile, ::testing::Range(0, int(casiOrviFile / casiPerParte)));

class SemiOrviFileLunghi : public ::testing::TestWithParam<int> {};

TEST_P(SemiOrviFileLunghi, ogniCasoFinisceIntegro_Lungo) { eseguiParte(inizioOrviFileLungo, GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Giro, SemiOrviFileLunghi, ::testing::Range(0, int(casiOrviFile / casiPerParte)));

// The seeds of the door's own paths: each case one of the door's kinds, on the printer types it reaches. Many
// of them kill the till and start it again, so their shards are smaller.
constexpr std::uint32_t casiPerPartePorta = casiPerParte / 2;
constexpr int partiPorta = int((casiPorta + casiPerPartePorta - 1) / casiPerPartePorta);

// The shard `parte` of the door's range beginning at `inizio`.
void eseguiPartePorta(std::uint32_t inizio, int parte, bool lungo)
{
    const std::uint32_t da = inizio + std::uint32_t(parte) * casiPerPartePorta;
    esegui({da, std::min(da + casiPerPartePorta, inizio + casiPorta)}, lungo, semiAncoraAperti());
}

class SemiPorta : public ::testing::TestWithParam<int> {};

TEST_P(SemiPorta, ogniCasoFinisceIntegro) { eseguiPartePorta(inizioPorta, GetParam(), false); }

INSTANTIATE_TEST_SUITE_P(Giro, SemiPorta, ::testing::Range(0, partiPorta));

class SemiPortaLunghi : public ::testing::TestWithParam<int> {};

TEST_P(SemiPortaLunghi, ogniCasoFinisceIntegro_Lungo) { eseguiPartePorta(inizioPortaLungo, GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Giro, SemiPortaLunghi, ::testing::Range(0, partiPorta));

// Seeds beyond the Ditron ranges, made on the Ditron printer: the till killed inside a receipt's run,
// restarted, the printer still holding the receipt. The driver's log left on disk says how far the printer
// took it but for the line on its way, and whether the printer holds the receipt open, which the operator
// sees, tells that line's fate when it opens or ends the receipt. The till killed at a later sale line that
// the printer did not take (200922, 200931, 300299, 300933): the printer holds the receipt open whether it
// took that line or not, and the operator, who sees the paper, says by name whether it printed.
TEST(GiroDitronOltre, scontrinoConLaCassaUccisaNelleRigheDiVendita)
{
    for (const std::uint32_t seme : {200630u, 300646u, 200922u, 200931u, 300299u, 300933u}) esegui({seme, seme + 1}, false, {}, 6);
}

// `VESK_GIRO_SEMI=da-a` (or one seed): those seeds alone, as the long run makes them when
// `VESK_GIRO_LUNGO` is set; with `VESK_GIRO_TIPO=6`, `=3`, `=1` or `=4`, every one on that printer type;
// with `VESK_GIRO_DOPPIO` set, each a till killed twice, with `VESK_GIRO_MESSAGGIO` one killed at a later
// box of the fault (type "7" unless `VESK_GIRO_TIPO` says).
std::optional<Semi> semiScelti()
{
    const QByteArray testo = qgetenv("VESK_GIRO_SEMI");
    if (testo.isEmpty()) return std::nullopt;
    const QList<QByteArray> parti = testo.split('-');
    bool ok1 = false;
    bool ok2 = true;
    const std::uint32_t da = parti.value(0).toUInt(&ok1);
    const std::uint32_t a = parti.size() > 1 ? parti.value(1).toUInt(&ok2) : da;
    if (!ok1 || !ok2 || a < da) return std::nullopt;
    return Semi{da, a + 1};
}

TEST(GiroScelto, semiDallAmbiente)
{
    const std::optional<Semi> semi = semiScelti();
    if (!semi) GTEST_SKIP() << "VESK_GIRO_SEMI not set (da-a, or one seed)";
    const QByteArray tipo = qgetenv("VESK_GIRO_TIPO");
    std::optional<int> sulTipo;
    if (tipo == "6" || tipo == "3" || tipo == "1" || tipo == "4")
        sulTipo = tipo.toInt();
    else if (!tipo.isEmpty())
        FAIL() << "VESK_GIRO_TIPO: 6, 3, 1 or 4";
    esegui(*semi, !qgetenv("VESK_GIRO_LUNGO").isEmpty(), {}, sulTipo, !qgetenv("VESK_GIRO_DOPPIO").isEmpty(),
           !qgetenv("VESK_GIRO_MESSAGGIO").isEmpty());
}

}  // namespace
}  // namespace giroGuasti
