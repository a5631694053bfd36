#include "printing/tabellaRipresa.h"

#include <optional>
#include <utility>

namespace {

using Stato = StatoDocumento;
using Dispositivo = RispostaDispositivo;

// The journal states a row takes, as a set; none: any.
constexpr unsigned di(Stato stato) { return 1u << unsigned(stato); }
constexpr unsigned ogni = 0;

// One row: the journal states it takes, and a condition on each other column (none: any value).
struct Riga {
    std::optional<Richiesta> richiesta;
    unsigned stati;
    std::optional<Dispositivo> dispositivo;
    bool (*condizione)(const Situazione&);
    Azione azione;
};

constexpr std::optional<Richiesta> qualsiasi{};
constexpr std::optional<Dispositivo> comunque{};
constexpr Richiesta riprova = Richiesta::riprova;
constexpr Richiesta forzata = Richiesta::chiusuraForzata;
constexpr Richiesta recupero = Richiesta::rigaRifiutata;

constexpr auto sempre = [](const Situazione&) { return true; };
constexpr auto apre = [](const Situazione& s) { return s.comandoApre && s.dubbioSuUnComando; };
constexpr auto annullabile = [](const Situazione& s) { return s.annullabile; };
constexpr auto finale = [](const Situazione& s) { return s.comandoFinale; };
constexpr auto corto = [](const Situazione& s) { return s.importiMancanti && s.annullabile; };
constexpr auto inUnaCorsa = [](const Situazione& s) { return !s.dubbioSuUnComando; };
constexpr auto rigaDellaCorsa = [](const Situazione& s) { return !s.dubbioSuUnComando && s.rigaDaNominare; };
constexpr auto forseFinito = [](const Situazione& s) { return s.comandoFinale || !s.dubbioSuUnComando; };
constexpr auto altroTipo = [](const Situazione& s) { return s.altroTipo; };
constexpr auto soloForzata = [](const Situazione& s) { return s.soloForzata; };
constexpr auto daComporre = [](const Situazione& s) { return s.chiusuraDaComporre; };
constexpr auto testoDaRifare = [](const Situazione& s) { return s.testoDaRifare; };
constexpr auto sonda = [](const Situazione& s) { return s.finisceAnnullato; };
constexpr auto interoInDiretta = [](const Situazione& s) { return s.interoInDiretta; };

// Read top to bottom; the first row that matches decides.
const Riga tabella[] = {
    // Begun on another printer type: the one now configured gets nothing of it, whatever the journal says.
    {qualsiasi, ogni, comunque, altroTipo, Azione::altraStampante},
    // A line the device did not take while the document goes: the line goes again only where the device still
    // holds the document open. One that holds nothing of it (switched off at the box) gets nothing more of it
    // now, or its rest would open another document; without an answer the stop stays where it is.
    {recupero, ogni, Dispositivo::tieneAperto, sempre, Azione::rimandaRiga},
    {recupero, ogni, Dispositivo::nonTieneNulla, sempre, Azione::attendeIntero},
    {recupero, ogni, comunque, sempre, Azione::attendi},
    // Printed whole: booked, whatever the device holds now.
    {qualsiasi, di(Stato::stampatoDaRegistrare), comunque, sempre, Azione::registra},
    // What the retry cannot go on with waits for the forced close, or for the payment that composes its rest.
    {riprova, ogni, comunque, soloForzata, Azione::soloForzata},
    {riprova, ogni, comunque, daComporre, Azione::attendePagamento},
    // A text cut where nobody knows is ended as its retry ends it; what the device holds of it is never booked.
    {forzata, ogni, comunque, testoDaRifare, Azione::comeLaRiprova},
    // Another document on the device, or no answer: nothing goes.
    {qualsiasi, ogni, Dispositivo::tieneAltro, sempre, Azione::attendi},
    {qualsiasi, ogni, Dispositivo::nessunaRisposta, sempre, Azione::attendi},
    // A document that ends with its own void is voided if the device still holds it: either way it is over.
    {qualsiasi, ogni, comunque, sonda, Azione::annulla},
    // Nothing of it went: what the device holds open is another document's. Live lines alone end nothing:
    // they wait, whole, for the payment that composes their end.
    {riprova, di(Stato::nonIniziato), Dispositivo::nonTieneNulla, interoInDiretta, Azione::attendeIntero},
    {riprova, di(Stato::nonIniziato), Dispositivo::nonTieneNulla, sempre, Azione::daCapo},
    {qualsiasi, di(Stato::nonIniziato), comunque, sempre, Azione::attendi},
    // The door's void on its way, the device still holding the document: the void goes again.
    {qualsiasi, di(Stato::annulloDellaPorta), Dispositivo::tieneAperto, sempre, Azione::annullaEDaCapo},
    // Held open from a known stop: the rest goes, or the forced close ends it there (voided where that
    // would end it short and the language can void it).
    {riprova, di(Stato::fermoNoto) | di(Stato::chiusuraDellaPorta), Dispositivo::tieneAperto, sempre, Azione::daComando},
    {forzata, di(Stato::fermoNoto), Dispositivo::tieneAperto, corto, Azione::annullaEDaCapo},
    {forzata, di(Stato::fermoNoto) | di(Stato::chiusuraDellaPorta), Dispositivo::tieneAperto, sempre, Azione::chiudiERegistra},
    // Held open with a command in doubt: an open document proves the command that opens it taken, and its
    // end not taken; otherwise the language voids it where it can, and where it cannot the operator, who
    // sees the paper, says whether the line printed.
    {qualsiasi, di(Stato::fermoIgnoto), Dispositivo::tieneAperto, apre, Azione::dallaSeguente},
    {qualsiasi, di(Stato::fermoIgnoto), Dispositivo::tieneAperto, annullabile, Azione::annullaEDaCapo},
    // Held open somewhere in a run the device took in one go, on a printer that cannot void it: the operator,
    // who sees the paper, says line by line how far it printed. Once no line is left to name, only the forced
    // close ends it, where it stands.
    {qualsiasi, di(Stato::fermoIgnoto), Dispositivo::tieneAperto, rigaDellaCorsa, Azione::chiediRiga},
    {riprova, di(Stato::fermoIgnoto), Dispositivo::tieneAperto, inUnaCorsa, Azione::attendi},
    {forzata, di(Stato::fermoIgnoto), Dispositivo::tieneAperto, inUnaCorsa, Azione::chiudiERegistra},
    {riprova, di(Stato::fermoIgnoto), Dispositivo::tieneAperto, finale, Azione::daComando},
    {forzata, di(Stato::fermoIgnoto), Dispositivo::tieneAperto, finale, Azione::chiudiERegistra},
    {qualsiasi, di(Stato::fermoIgnoto), Dispositivo::tieneAperto, sempre, Azione::chiediRiga},
    // Holding nothing after the door's own end went: the printer ended it where that end found it (short of
    // the lines it never took) or lost it, which only the paper tells.
    {qualsiasi, di(Stato::chiusuraDellaPorta), Dispositivo::nonTieneNulla, sempre, Azione::chiediChiusura},
    // Holding nothing after its end went, or after a run its end was part of: the device ended it whole or
    // lost it, which only the paper tells.
    {qualsiasi, di(Stato::fermoIgnoto), Dispositivo::nonTieneNulla, forseFinito, Azione::chiediFine},
    // Holding nothing otherwise: the document goes anew whole, or waits whole for its print (live lines alone,
    // for the payment that composes their end).
    {riprova, ogni, Dispositivo::nonTieneNulla, interoInDiretta, Azione::attendeIntero},
    {riprova, ogni, Dispositivo::nonTieneNulla, sempre, Azione::daCapo},
    {forzata, ogni, Dispositivo::nonTieneNulla, sempre, Azione::attendi},
};

// Whether the row takes `s` in every column but the device's.
bool corrispondeSenzaDispositivo(const Riga& r, const Situazione& s)
{
    const bool stato = r.stati == ogni || (r.stati & di(s.stato)) != 0;
    return stato && (!r.richiesta || *r.richiesta == s.richiesta) && r.condizione(s);
}

}  // namespace

Azione decidiRipresa(const Situazione& situazione)
{
    Situazione s = situazione;
    return decidiRipresa(s, [&situazione] { return situazione.dispositivo; });
}

Azione decidiRipresa(Situazione& situazione, const std::function<RispostaDispositivo()>& chiedi)
{
    bool chiesto = false;
    for (const Riga& riga : tabella) {
        if (!corrispondeSenzaDispositivo(riga, situazione)) continue;
        if (!riga.dispositivo) return riga.azione;
        if (!std::exchange(chiesto, true)) situazione.dispositivo = chiedi();
        if (*riga.dispositivo == situazione.dispositivo) return riga.azione;
    }
    // Every answer of the device meets a row above.
    return Azione::attendi;
}

bool serveRisposta(StatoDocumento stato, bool siInterroga)
{
    if (stato == StatoDocumento::stampatoDaRegistrare) return false;
    return siInterroga || stato != StatoDocumento::nonIniziato;
}

const char* nome(StatoDocumento stato)
{
    switch (stato) {
    case StatoDocumento::nonIniziato: return "non iniziato";
    case StatoDocumento::fermoNoto: return "fermo noto";
    case StatoDocumento::fermoIgnoto: return "fermo ignoto";
    case StatoDocumento::stampatoDaRegistrare: return "stampato, da registrare";
    case StatoDocumento::annulloDellaPorta: return "annullo della porta in viaggio";
    case StatoDocumento::chiusuraDellaPorta: return "chiusura della porta in viaggio";
    }
    return "";
}

const char* nome(RispostaDispositivo risposta)
{
    switch (risposta) {
    case RispostaDispositivo::tieneAperto: return "lo tiene aperto";
    case RispostaDispositivo::nonTieneNulla: return "non tiene nulla";
    case RispostaDispositivo::tieneAltro: return "tiene un altro documento";
    case RispostaDispositivo::nessunaRisposta: return "nessuna risposta";
    }
    return "";
}

const char* nome(Azione azione)
{
    switch (azione) {
    case Azione::altraStampante: return "altra stampante";
    case Azione::soloForzata: return "solo la chiusura forzata";
    case Azione::attendePagamento: return "attende il pagamento";
    case Azione::comeLaRiprova: return "come la riprova";
    case Azione::annulla: return "annulla";
    case Azione::daComando: return "dal comando";
    case Azione::dallaSeguente: return "dalla seguente";
    case Azione::daCapo: return "da capo";
    case Azione::annullaEDaCapo: return "annulla e da capo";
    case Azione::chiediRiga: return "chiede la riga";
    case Azione::chiediFine: return "chiede la fine";
    case Azione::chiediChiusura: return "chiede la chiusura";
    case Azione::chiudiERegistra: return "chiude e registra";
    case Azione::registra: return "registra";
    case Azione::attendi: return "attende";
    case Azione::rimandaRiga: return "rimanda la riga";
    case Azione::attendeIntero: return "attende intero";
    }
    return "";
}
