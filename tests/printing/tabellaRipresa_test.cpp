// The door's one table: what the journal says of a held document against what the device (or the
// operator) says gives one action, and the language's record says what each printer can do.
#include "printing/linguaggioStampante.h"
#include "printing/scontrinoOrvi.h"
#include "printing/tabellaRipresa.h"

#include <gtest/gtest.h>

namespace {

using Stato = StatoDocumento;
using Dispositivo = RispostaDispositivo;

// One row of the decision table. nome is kept as a bare pointer, so it must point to text that
// outlives the row, as the string literals in casi do. It is used only in the failure message and
// plays no part in the decision.
struct Caso {
    const char* nome;
    Situazione situazione;
    Azione attesa;
};

// Fills only the three columns that each row has to name. The flags keep whatever default
// Situazione gives them, so a row that depends on a flag having another value must set it through
// con.
Situazione situa(Richiesta r, Stato stato, Dispositivo d)
{
    Situazione s;
    s.richiesta = r;
    s.stato = stato;
    s.dispositivo = d;
    return s;
}

// Takes the situation by value, changes that copy and returns it, so no row can alter another. The
// change is a plain function pointer, which means only a lambda without captures converts to it.
Situazione con(Situazione s, void (*modifica)(Situazione&))
{
    modifica(s);
    return s;
}

// Short names that keep the rows readable. The exhaustive test below walks exactly these three, so
// another kind of request needs a place in that list too.
constexpr Richiesta riprova = Richiesta::riprova;
constexpr Richiesta forzata = Richiesta::chiusuraForzata;
constexpr Richiesta recupero = Richiesta::rigaRifiutata;

// Rows are best read in groups that differ by one column. With fermoNoto, for instance, a retry
// goes on with daComando if the device holds the document open and with daCapo if it holds
// nothing, while a forced close gives chiudiERegistra in the first case and attendi in the second.
// Each row is checked by itself, so their order here does not set which rule wins inside
// decidiRipresa.
const Caso casi[] = {
    {"stampato, la riprova registra senza chiedere",
     situa(riprova, Stato::stampatoDaRegistrare, Dispositivo::nonTieneNulla), Azione::registra},
    {"stampato, la forzata registra", situa(forzata, Stato::stampatoDaRegistrare, Dispositivo::tieneAperto),
     Azione::registra},
    {"nessuna risposta attende", situa(riprova, Stato::fermoNoto, Dispositivo::nessunaRisposta), Azione::attendi},
    {"un altro documento attende", situa(forzata, Stato::fermoIgnoto, Dispositivo::tieneAltro), Azione::attendi},
    {"non iniziato e nulla aperto va intero", situa(riprova, Stato::nonIniziato, Dispositivo::nonTieneNulla),
     Azione::daCapo},
    {"righe in diretta soltanto, nulla aperto: attende intere il pagamento",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::nonTieneNulla), [](Situazione& s) { s.interoInDiretta = true; }),
     Azione::attendeIntero},
    {"non iniziato ma aperto e' di un altro", situa(riprova, Stato::nonIniziato, Dispositivo::tieneAperto),
     Azione::attendi},
    {"non iniziato, la forzata non ha nulla da chiudere",
     situa(forzata, Stato::nonIniziato, Dispositivo::nonTieneNulla), Azione::attendi},
    {"fermo noto e aperto va dal comando", situa(riprova, Stato::fermoNoto, Dispositivo::tieneAperto),
     Azione::daComando},
    {"fermo noto, la forzata chiude e registra", situa(forzata, Stato::fermoNoto, Dispositivo::tieneAperto),
     Azione::chiudiERegistra},
    {"fermo noto con importi mancanti, annullabile: la forzata annulla",
     con(situa(forzata, Stato::fermoNoto, Dispositivo::tieneAperto),
         [](Situazione& s) { s.importiMancanti = s.annullabile = true; }),
     Azione::annullaEDaCapo},
    {"fermo noto con importi mancanti, senza annullo: la forzata chiude corto e registra cio' che ha chiuso",
     con(situa(forzata, Stato::fermoNoto, Dispositivo::tieneAperto), [](Situazione& s) { s.importiMancanti = true; }),
     Azione::chiudiERegistra},
    {"fermo ignoto al comando che apre, aperto: dalla seguente",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::tieneAperto),
         [](Situazione& s) { s.comandoApre = s.annullabile = true; }),
     Azione::dallaSeguente},
    {"fermo ignoto, annullabile: annulla e da capo",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::tieneAperto), [](Situazione& s) { s.annullabile = true; }),
     Azione::annullaEDaCapo},
    {"fermo ignoto, senza annullo: chiede la riga", situa(riprova, Stato::fermoIgnoto, Dispositivo::tieneAperto),
     Azione::chiediRiga},
    {"fermo ignoto, senza annullo, la forzata chiede la riga",
     situa(forzata, Stato::fermoIgnoto, Dispositivo::tieneAperto), Azione::chiediRiga},
    {"fermo ignoto in una corsa, aperto: l'apertura non dice dove sta, solo la forzata",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::tieneAperto),
         [](Situazione& s) {
             // With the doubt no longer on a single command, comandoApre is not enough to go on:
             // the earlier row with the same answer and the doubt on one command gives
             // dallaSeguente, this one attendi.
             s.dubbioSuUnComando = false;
             s.comandoApre = true;
         }),
     Azione::attendi},
    {"fermo ignoto in una corsa, aperto, annullabile: annulla e da capo",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::tieneAperto),
         [](Situazione& s) {
             // Here annullabile decides. When the doubt is on the opening command alone,
             // dallaSeguente comes before the void; over a run that way is closed and the void is
             // taken instead.
             s.dubbioSuUnComando = false;
             s.comandoApre = s.annullabile = true;
         }),
     Azione::annullaEDaCapo},
    {"fermo ignoto in una corsa con una riga d'importo, senza annullo: chiede la riga",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::tieneAperto),
         [](Situazione& s) {
             // A line to name gives the retry a way forward: the operator can be asked about it,
             // where the run with only comandoApre set has to wait.
             s.dubbioSuUnComando = false;
             s.rigaDaNominare = true;
         }),
     Azione::chiediRiga},
    {"fermo ignoto in una corsa con una riga d'importo, la forzata chiede la riga prima di chiudere",
     con(situa(forzata, Stato::fermoIgnoto, Dispositivo::tieneAperto),
         [](Situazione& s) {
             // The forced close does not go straight to closing when there is a line to name.
             // Without rigaDaNominare the same situation gives chiudiERegistra, as the row for
             // closing where it stands shows.
             s.dubbioSuUnComando = false;
             s.rigaDaNominare = true;
         }),
     Azione::chiediRiga},
    {"fermo ignoto in una corsa con una riga d'importo, annullabile: annulla e da capo",
     con(situa(forzata, Stato::fermoIgnoto, Dispositivo::tieneAperto),
         [](Situazione& s) {
             // Both ways out are offered, and the void comes before the question, also for a
             // forced close.
             s.dubbioSuUnComando = false;
             s.rigaDaNominare = s.annullabile = true;
         }),
     Azione::annullaEDaCapo},
    {"fermo ignoto in una corsa, la forzata chiude dove sta",
     con(situa(forzata, Stato::fermoIgnoto, Dispositivo::tieneAperto),
         [](Situazione& s) { s.dubbioSuUnComando = false; }),
     Azione::chiudiERegistra},
    {"fermo ignoto alla fine, aperto: la fine non e' presa, va di nuovo",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::tieneAperto), [](Situazione& s) { s.comandoFinale = true; }),
     Azione::daComando},
    {"fermo ignoto alla fine, nulla aperto: chiede la fine",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::nonTieneNulla), [](Situazione& s) { s.comandoFinale = true; }),
     Azione::chiediFine},
    {"fermo ignoto in una corsa, nulla aperto: chiede la fine",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::nonTieneNulla),
         [](Situazione& s) { s.dubbioSuUnComando = false; }),
     Azione::chiediFine},
    {"fermo ignoto altrove, nulla aperto: da capo", situa(riprova, Stato::fermoIgnoto, Dispositivo::nonTieneNulla),
     Azione::daCapo},
    {"fermo noto, nulla aperto (spenta e accesa): da capo, mai il resto",
     situa(riprova, Stato::fermoNoto, Dispositivo::nonTieneNulla), Azione::daCapo},
    {"fermo noto, nulla aperto: la forzata non chiude nulla",
     situa(forzata, Stato::fermoNoto, Dispositivo::nonTieneNulla), Azione::attendi},
    {"chiusura della porta in viaggio, nulla aperto: chiede se la stampante l'ha chiuso",
     con(situa(forzata, Stato::chiusuraDellaPorta, Dispositivo::nonTieneNulla),
         [](Situazione& s) { s.comandoFinale = true; }),
     Azione::chiediChiusura},
    {"chiusura della porta in viaggio, nulla aperto, riprova: chiede se la stampante l'ha chiuso",
     situa(riprova, Stato::chiusuraDellaPorta, Dispositivo::nonTieneNulla), Azione::chiediChiusura},
    {"chiusura della porta in viaggio, aperto: chiude di nuovo",
     situa(forzata, Stato::chiusuraDellaPorta, Dispositivo::tieneAperto), Azione::chiudiERegistra},
    {"annullo della porta in viaggio, aperto: annulla di nuovo",
     situa(riprova, Stato::annulloDellaPorta, Dispositivo::tieneAperto), Azione::annullaEDaCapo},
    {"annullo della porta preso, nulla aperto: da capo",
     situa(riprova, Stato::annulloDellaPorta, Dispositivo::nonTieneNulla), Azione::daCapo},
    {"iniziato da un altro tipo di stampante, anche stampato: non si manda nulla",
     con(situa(forzata, Stato::stampatoDaRegistrare, Dispositivo::nessunaRisposta),
         [](Situazione& s) { s.altroTipo = true; }),
     Azione::altraStampante},
    {"la riprova che non puo' proseguire lo lascia alla forzata",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::nessunaRisposta), [](Situazione& s) { s.soloForzata = true; }),
     Azione::soloForzata},
    {"la forzata chiude anche cio' che la riprova non prosegue",
     con(situa(forzata, Stato::fermoNoto, Dispositivo::tieneAperto), [](Situazione& s) { s.soloForzata = true; }),
     Azione::chiudiERegistra},
    {"la parte di chiusura da comporre attende il pagamento",
     con(situa(riprova, Stato::fermoNoto, Dispositivo::tieneAperto),
         [](Situazione& s) { s.chiusuraDaComporre = true; }),
     Azione::attendePagamento},
    {"un testo tagliato chissa' dove: la forzata fa come la riprova",
     con(situa(forzata, Stato::fermoIgnoto, Dispositivo::tieneAperto), [](Situazione& s) { s.testoDaRifare = true; }),
     Azione::comeLaRiprova},
    {"la sonda ancora aperta si annulla",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::tieneAperto), [](Situazione& s) { s.finisceAnnullato = true; }),
     Azione::annulla},
    {"la sonda non piu' aperta e' finita",
     con(situa(forzata, Stato::nonIniziato, Dispositivo::nonTieneNulla),
         [](Situazione& s) { s.finisceAnnullato = true; }),
     Azione::annulla},
    {"riga rifiutata, il documento ancora aperto: la riga va di nuovo",
     situa(recupero, Stato::fermoNoto, Dispositivo::tieneAperto), Azione::rimandaRiga},
    {"riga rifiutata, nulla aperto (spenta alla scatola): attende intero, niente va ora",
     situa(recupero, Stato::fermoNoto, Dispositivo::nonTieneNulla), Azione::attendeIntero},
    {"riga rifiutata, nessuna risposta: il fermo resta dov'e'",
     situa(recupero, Stato::fermoNoto, Dispositivo::nessunaRisposta), Azione::attendi},
    {"la sonda senza risposta attende",
     con(situa(riprova, Stato::fermoIgnoto, Dispositivo::nessunaRisposta),
         [](Situazione& s) { s.finisceAnnullato = true; }),
     Azione::attendi},
};

// The fixture holds no state of its own; it only carries the row to the test body through
// GetParam.
class TabellaRipresa : public testing::TestWithParam<Caso> {};

TEST_P(TabellaRipresa, decideLAzioneDellaRiga)
{
    // Actions are compared by their names so that a failure prints words instead of enumerator
    // numbers. The std::string on one side makes it a comparison of text, not of pointers. It
    // tells two actions apart only as long as nome gives them different names.
    EXPECT_EQ(nome(decidiRipresa(GetParam().situazione)), std::string(nome(GetParam().attesa))) << GetParam().nome;
}

// The tests run as Casi/TabellaRipresa.decideLAzioneDellaRiga/0, /1 and so on, numbered by
// position in casi. A row put in the middle shifts the numbers after it, so identify a failure by
// the row's nome.
INSTANTIATE_TEST_SUITE_P(Casi, TabellaRipresa, testing::ValuesIn(casi));

// Whether the action sends nothing and books nothing.
bool nonMandaNulla(Azione a)
{
    // The actions that ask something, chiediRiga, chiediFine and chiediChiusura, are not in this
    // list, and neither is comeLaRiprova, which hands the choice on. An action added to Azione
    // counts as sending or booking until it is named here.
    return a == Azione::attendi || a == Azione::altraStampante || a == Azione::soloForzata
        || a == Azione::attendePagamento || a == Azione::attendeIntero;
}

// Every situation meets an action, and a retry never books nor a forced close ever sends a document anew;
// what another printer type began never reaches the one configured; without an answer nothing goes.
TEST(TabellaRipresaTutta, ogniSituazioneHaUnAzioneDelSuoGenere)
{
    // The loops over state and answer count from 0 up to a named enumerator, so they cover
    // everything only while chiusuraDellaPorta and nessunaRisposta stay last and the values have
    // no gaps. The innermost runs over the 2^12 = 4096 combinations of the twelve flags set below;
    // a thirteenth flag needs 8192.
    for (const Richiesta r : {riprova, forzata, recupero})
        for (int stato = 0; stato <= int(Stato::chiusuraDellaPorta); ++stato)
            for (int d = 0; d <= int(Dispositivo::nessunaRisposta); ++d)
                for (unsigned bit = 0; bit < 4096; ++bit) {
                    // A fresh situation for each combination, so no flag or answer is left over
                    // from the one before.
                    Situazione s = situa(r, Stato(stato), Dispositivo(d));
                    // Each flag takes one bit of the counter, and any nonzero result reads as
                    // true. With bit = 72, which is 64 + 8, altroTipo and annullabile are set and
                    // the other ten flags are cleared, whatever their defaults.
                    s.comandoApre = bit & 1;
                    s.comandoFinale = bit & 2;
                    s.importiMancanti = bit & 4;
                    s.annullabile = bit & 8;
                    s.dubbioSuUnComando = bit & 16;
                    s.rigaDaNominare = bit & 32;
                    s.altroTipo = bit & 64;
                    s.soloForzata = bit & 128;
                    s.chiusuraDaComporre = bit & 256;
                    s.testoDaRifare = bit & 512;
                    s.finisceAnnullato = bit & 1024;
                    s.interoInDiretta = bit & 2048;
                    // This form of decidiRipresa works on the answer already stored in the
                    // situation; the form that asks the device itself is tested further down.
                    const Azione a = decidiRipresa(s);
                    // A refused line's recovery only sends the line again, and only to a device that holds the
                    // document open; nothing else ever answers it.
                    EXPECT_EQ(a == Azione::rimandaRiga,
                              r == recupero && Dispositivo(d) == Dispositivo::tieneAperto && !s.altroTipo);
                    // For a refused line the state and the other flags do not matter. Unless the
                    // printer type differs, an open document gives rimandaRiga, nothing open gives
                    // attendeIntero, and the remaining answers must give an action that sends
                    // nothing.
                    if (r == recupero) {
                        EXPECT_TRUE(a == Azione::rimandaRiga || nonMandaNulla(a)) << nome(a);
                        EXPECT_EQ(a == Azione::attendeIntero,
                                  Dispositivo(d) == Dispositivo::nonTieneNulla && !s.altroTipo);
                    }
                    // annullaEDaCapo is missing from these checks because a forced close may well
                    // reach it: the table expects it for fermoNoto with importiMancanti and
                    // annullabile both set. What is barred is sending again or going on without a
                    // void first.
                    if (r == forzata) {
                        EXPECT_NE(a, Azione::daCapo);
                        EXPECT_NE(a, Azione::daComando);
                        EXPECT_NE(a, Azione::soloForzata);
                        EXPECT_NE(a, Azione::attendePagamento);
                    } else {
                        // This branch serves the refused line as well as the retry. registra is
                        // not barred here, since a retry does book a document that is already
                        // printed; the check on the state below limits it.
                        EXPECT_NE(a, Azione::chiudiERegistra);
                        EXPECT_NE(a, Azione::comeLaRiprova);
                    }
                    // A different printer type outranks every other column, even a printed
                    // document that would otherwise be booked. The checks after the continue would
                    // hold for altraStampante anyway, so skipping them hides nothing.
                    if (s.altroTipo) {
                        EXPECT_EQ(a, Azione::altraStampante);
                        continue;
                    }
                    // A printed document is left out because it is booked whatever the device
                    // says, even with no answer at all. In the other states registra would book
                    // something not known to be on paper.
                    if (Stato(stato) != Stato::stampatoDaRegistrare) {
                        EXPECT_NE(a, Azione::registra);
                        // Without an answer nothing ever goes; a forced close that ends as the retry asks the
                        // retry's table, which waits.
                        if (Dispositivo(d) == Dispositivo::nessunaRisposta) {
                            // The asking actions fail here too, since nonMandaNulla does not count
                            // them: the operator is not questioned while the device is silent.
                            EXPECT_TRUE(nonMandaNulla(a) || a == Azione::comeLaRiprova) << nome(a);
                        }
                    }
                }
}

// The device is asked only when a row the other columns match depends on it, and once.
TEST(TabellaRipresaTutta, ilDispositivoSiChiedeSoloQuandoServe)
{
    // Shared by all three decisions in this test and not reset between them, so the expected
    // counts are running totals.
    int chieste = 0;
    // Stands in for the device: it counts each question and answers that the document is open.
    const auto chiedi = [&chieste] {
        ++chieste;
        return Dispositivo::tieneAperto;
    };
    // The answer starts as nessunaRisposta. The situation is not const because decidiRipresa
    // writes the device's answer into it when it asks.
    Situazione stampato = situa(riprova, Stato::stampatoDaRegistrare, Dispositivo::nessunaRisposta);
    EXPECT_EQ(decidiRipresa(stampato, chiedi), Azione::registra);
    // Waiting for the payment is settled by chiusuraDaComporre alone, so the device is left in
    // peace although the state is fermoNoto. The count of 0 below covers both this decision and
    // the one before.
    Situazione daComporre = situa(riprova, Stato::fermoNoto, Dispositivo::nessunaRisposta);
    daComporre.chiusuraDaComporre = true;
    EXPECT_EQ(decidiRipresa(daComporre, chiedi), Azione::attendePagamento);
    EXPECT_EQ(chieste, 0);
    // The case that does depend on the answer. Had the stored nessunaRisposta been used, the
    // result would be attendi, as in the table; daComando shows that the answer from chiedi was
    // the one that counted.
    Situazione noto = situa(riprova, Stato::fermoNoto, Dispositivo::nessunaRisposta);
    EXPECT_EQ(decidiRipresa(noto, chiedi), Azione::daComando);
    // The answer is left in the situation, so the caller can read what the device said without
    // asking a second time.
    EXPECT_EQ(noto.dispositivo, Dispositivo::tieneAperto);
    EXPECT_EQ(chieste, 1);
}

TEST(TabellaRipresaTutta, unDocumentoStampatoNonSiChiedeNonIniziatoSiChiedeSoloAChiRisponde)
{
    // The second argument makes a difference for a document not begun: true calls for an answer,
    // false does not. A printed one needs none even with true, and a known stop needs one even
    // with false.
    EXPECT_FALSE(serveRisposta(Stato::stampatoDaRegistrare, true));
    EXPECT_TRUE(serveRisposta(Stato::nonIniziato, true));
    EXPECT_FALSE(serveRisposta(Stato::nonIniziato, false));
    EXPECT_TRUE(serveRisposta(Stato::fermoNoto, false));
}

// What each language can do: a row per printer type and kind of document.
struct CasoLinguaggio {
    // As in Caso, the name serves only the failure message. The two lists hold commands in the
    // order they are expected; an empty annullo means that the language has no void for that kind
    // of document.
    const char* nome;
    TipoStampante tipo;
    DocumentoBloccato documento;
    bool siInterroga;
    QStringList annullo;
    QStringList fine;
};

// Lists are compared whole, so order and repeats count: the Ditron receipt must end with a second
// RESPRN. Where annullo and fine are equal, as for the Orvi and Ditron texts, voiding and ending
// are the same commands. The Custom text row takes its ending from comandiFineForzata, so it
// checks that the record agrees with that function and not what the commands are.
const CasoLinguaggio linguaggi[] = {
    {"Orvi, scontrino", TipoStampante::orviControllo, DocumentoBloccato::fiscale, true, {"+/"}, {"5/1/0////"}},
    {"Orvi, movimento: nessun annullo",
     TipoStampante::orviControllo,
     DocumentoBloccato::movimento,
     true,
     {},
     {"5/1/0////"}},
    {"Orvi, testo: finito dove sta",
     TipoStampante::orviControllo,
     DocumentoBloccato::nonFiscale,
     false,
     {"m/"},
     {"m/"}},
    {"Custom, scontrino", TipoStampante::xonXoffCustom, DocumentoBloccato::fiscale, false, {}, {"K", "1T"}},
    {"Custom, testo: nessun annullo",
     TipoStampante::xonXoffCustom,
     DocumentoBloccato::nonFiscale,
     false,
     {},
     comandiFineForzata(TipoStampante::xonXoffCustom, DocumentoBloccato::nonFiscale)},
    {"Dravenol, scontrino", TipoStampante::xonXoffDravenol, DocumentoBloccato::fiscale, false, {}, {"K", "1T"}},
    {"Ditron, scontrino",
     TipoStampante::ditron,
     DocumentoBloccato::fiscale,
     false,
     {},
     {"RESPRN", "CLEAR", "CHIUS T=1", "RESPRN"}},
    {"Ditron, testo",
     TipoStampante::ditron,
     DocumentoBloccato::nonFiscale,
     false,
     {"NOFIS CHIUDI", "RESPRN"},
     {"NOFIS CHIUDI", "RESPRN"}},
};

class Linguaggi : public testing::TestWithParam<CasoLinguaggio> {};

// The three fields are checked with EXPECT, so one wrong field does not hide the others of the
// same row.
TEST_P(Linguaggi, recordDelLinguaggio)
{
    const CasoLinguaggio& c = GetParam();
    const LinguaggioDocumento l = linguaggioDocumento(c.tipo, c.documento);
    EXPECT_EQ(l.siInterroga, c.siInterroga) << c.nome;
    EXPECT_EQ(l.annullo, c.annullo) << c.nome;
    EXPECT_EQ(l.fine, c.fine) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Casi, Linguaggi, testing::ValuesIn(linguaggi));

// Plain TEST uses Linguaggi only as a suite name and gets no parameter. The parameterised rows run
// under Casi/Linguaggi, so a filter of Linguaggi.* picks this test and those below but leaves the
// rows out.
TEST(Linguaggi, cheCosaApreEFaImportoSullOrvi)
{
    // The same command shape is told apart by its amount: 5/1/50.00//// counts as an amount, while
    // 5/1/0//// does not and is the final command instead.
    const LinguaggioDocumento movimento =
        linguaggioDocumento(TipoStampante::orviControllo, DocumentoBloccato::movimento);
    EXPECT_TRUE(movimento.apre(QStringLiteral("6/0")));
    EXPECT_TRUE(movimento.importo(QStringLiteral("5/1/50.00////")));
    EXPECT_FALSE(movimento.importo(QStringLiteral("5/1/0////")));
    EXPECT_TRUE(movimento.finale(QStringLiteral("5/1/0////")));
    EXPECT_TRUE(movimento.fineSoloConImporto);
    const LinguaggioDocumento scontrino = linguaggioDocumento(TipoStampante::orviControllo, DocumentoBloccato::fiscale);
    // The receipt's commands go through comandoOrviDaTenere with their role before they are
    // examined, so this checks that opening, sale line and text line are still recognised in the
    // form that is held.
    EXPECT_TRUE(scontrino.apre(comandoOrviDaTenere({QStringLiteral("W/"), RuoloComandoOrvi::apertura})));
    EXPECT_TRUE(
        scontrino.importo(comandoOrviDaTenere({QStringLiteral("3/S/PASTA//1/12.50/1/4/"), RuoloComandoOrvi::riga})));
    EXPECT_FALSE(scontrino.importo(comandoOrviDaTenere({QStringLiteral("j/OPERATORE"), RuoloComandoOrvi::testo})));
}

TEST(Linguaggi, laRigaNominataAllOperatore)
{
    // The price is written in hundredths, so 1250 reads as 12,50. A single piece shows neither
    // quantity nor multiplication.
    EXPECT_EQ(descriviComando(TipoStampante::xonXoffCustom, QStringLiteral("\"PASTA\"1250H3R")),
              QStringLiteral("PASTA 12,50"));
    // An amount reads as the paper shows it, however the command writes it.
    for (const char* importo : {"5/1/50.00////", "5/1/50////"})
        EXPECT_EQ(descriviComando(TipoStampante::orviControllo, QString::fromLatin1(importo)),
                  QStringLiteral("IMPORTO 50,00"));
    // Here the command writes the price with a point, 12.50, and the name must still come out with
    // a comma, the same as for the other printers.
    EXPECT_EQ(descriviComando(TipoStampante::orviControllo,
                              comandoOrviDaTenere({QStringLiteral("3/S/PASTA//1/12.50/1/4/"), RuoloComandoOrvi::riga})),
              QStringLiteral("PASTA 12,50"));
}

// A line of pieces, or its void or return, is named by the amount it makes on the paper, its pieces and unit
// price with it; a text line by its texts as they print; a money document's footer never as a raw command.
TEST(Linguaggi, laRigaDiPezziNominataPerCioCheFa)
{
    // Every total is pieces times unit price: 3 x 12,50 = 37,50, and 0,5 x 12,50 = 6,25 for a
    // weighed quantity. A void puts STORNO in front, alone when the command carries no
    // description. Ditron's fields may come in any of the orders shown. In the last row the text
    // loses its trailing space, and the empty fields and the closing 0 are dropped.
    const struct {
        TipoStampante tipo;
        QString comando;
        const char* nome;
    } casi[] = {
        {TipoStampante::xonXoffCustom, QStringLiteral("3*\"PASTA\"1250H3R"), "PASTA 3 x 12,50 = 37,50"},
        {TipoStampante::xonXoffDravenol, QStringLiteral("0M3*1250H3R"), "STORNO 3 x 12,50 = 37,50"},
        {TipoStampante::xonXoffCustom, QStringLiteral("0,5*\"FORMAGGIO\"1250H1R"), "FORMAGGIO 0,5 x 12,50 = 6,25"},
        {TipoStampante::ditron, QStringLiteral("VEND DES='PASTA', PREZZO=1250, REP=1 , QTY=3"), "PASTA 3 x 12,50 = 37,50"},
        {TipoStampante::ditron, QStringLiteral("VEND REP=1, QTY=3, PREZZO=1250, DES='PASTA', STORNO"),
         "STORNO PASTA 3 x 12,50 = 37,50"},
        {TipoStampante::orviControllo,
         comandoOrviDaTenere({QStringLiteral("3/S/PASTA//3/12.50/1/4/"), RuoloComandoOrvi::riga}),
         "PASTA 3 x 12,50 = 37,50"},
        {TipoStampante::orviControllo,
         comandoOrviDaTenere({QStringLiteral("3/V/PASTA//3/12.50/1/4/"), RuoloComandoOrvi::riga}),
         "STORNO PASTA 3 x 12,50 = 37,50"},
        {TipoStampante::orviControllo, QStringLiteral("j/Operatore: MASTER /Cassa num. 1/////0"),
         "Operatore: MASTER, Cassa num. 1"},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(descriviComando(caso.tipo, caso.comando), QString::fromUtf8(caso.nome)) << caso.comando.toStdString();
}

// On the Ditron printer the operator is asked about the lines of a receipt by name: each as the paper shows it,
// its amount with it, so that two lines of one department (a sale, its void, a return) and a discount can be
// told apart, and never the command's own syntax.
TEST(Linguaggi, laRigaDitronNominataAllOperatore)
{
    // PREZZO is in hundredths here too, and the quotes and the trailing space of the command do
    // not reach the name.
    EXPECT_EQ(descriviComando(TipoStampante::ditron, QStringLiteral("VEND DES='PASTA', PREZZO=1250, REP=1 ")),
              QStringLiteral("PASTA 12,50"));
    // The second and third lines share department and amount, 2,00, and differ only in STORNO,
    // which makes them the hard pair for the distinctness check at the end.
    const QStringList righe{QStringLiteral("VEND DES='ALIMENTARI', PREZZO=300, REP=1 "),
                            QStringLiteral("VEND DES='ALIMENTARI', PREZZO=200, REP=1 "),
                            QStringLiteral("VEND REP=1, QTY=1, PREZZO=200, DES='ALIMENTARI', STORNO"),
                            QStringLiteral("VEND REP=1, QTY=1, PREZZO=100, DES='ALIMENTARI', RESO"),
                            QStringLiteral("SCONTO VALORE=050, DESCR='SCONTO IN VALORE ART.'"),
                            QStringLiteral("SCONTO VALORE=145, DESCR='SCONTO 10,00 %', SUBT")};
    // Runs parallel to righe, one amount for each line in the same position: VALORE=050 is 0,50
    // and VALORE=145 is 1,45. For the percentage discount the expected figure is the amount taken
    // off, not the 10,00 in its description. A line added to one list needs its partner in the
    // other, or the index below runs past the end.
    const QStringList importi{QStringLiteral("3,00"), QStringLiteral("2,00"), QStringLiteral("2,00"),
                              QStringLiteral("1,00"), QStringLiteral("0,50"), QStringLiteral("1,45")};
    QStringList nomi;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QString nome = descriviComando(TipoStampante::ditron, righe[i]);
        EXPECT_TRUE(nome.contains(importi[i])) << nome.toStdString();
        // An equals sign would betray the command's KEY=value syntax. This holds only because each
        // line here is of one piece or a discount; a line of three pieces is rightly named with "=
        // 37,50" and would fail.
        EXPECT_FALSE(nome.contains(u'=')) << nome.toStdString();
        nomi << nome;
    }
    // If two lines had been given the same name, one would be removed and the count would fall
    // below that of righe. The message joins the names that remain.
    nomi.removeDuplicates();
    EXPECT_EQ(nomi.size(), righe.size()) << nomi.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
