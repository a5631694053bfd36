#include "casoGuasto.h"

#include <iterator>
#include <random>

namespace giroGuasti {

const char* nome(Documento d)
{
    switch (d) {
    case Documento::scontrinoCartaEContanti: return "scontrino carta e contanti";
    case Documento::scontrinoConEsenti: return "scontrino con esenti";
    case Documento::copiaPrecedente: return "copia del precedente";
    case Documento::preconto: return "preconto";
    case Documento::nonFiscale: return "scontrino non fiscale";
    case Documento::versamento: return "versamento";
    case Documento::prelievo: return "prelievo";
    case Documento::fondoCassa: return "fondo cassa";
    case Documento::fattura: return "fattura con la sonda";
    case Documento::cambioTurno: return "cambio turno";
    case Documento::controlloReparti: return "Controllo Reparti";
    case Documento::totaliReparti: return "totali dei reparti";
    case Documento::prelievoStampato: return "prelievo stampato";
    case Documento::listaPrelievi: return "lista dei prelievi";
    case Documento::ristampaScontrino: return "ristampa dello scontrino";
    case Documento::copiaFattura: return "copia della fattura";
    }
    return "";
}

const char* nome(Guasto g)
{
    switch (g) {
    case Guasto::rifiuto: return "rifiuto";
    case Guasto::rispostaPersa: return "risposta persa";
    case Guasto::silenzio: return "silenzio";
    case Guasto::occupato: return "occupato";
    case Guasto::spentoEAcceso: return "spento e acceso";
    case Guasto::cassaUccisa: return "cassa uccisa";
    }
    return "";
}

const char* nome(Risposta r)
{
    switch (r) {
    case Risposta::si: return "Si";
    case Risposta::no: return "No";
    case Risposta::riprovaPannello: return "riprova dal pannello";
    case Risposta::tastoDocumento: return "tasto del documento";
    case Risposta::chiusuraForzata: return "chiusura forzata";
    case Risposta::riavvio: return "riavvio";
    case Risposta::confermaForm: return "CONFERMA di un form successivo";
    }
    return "";
}

const char* nome(Bersaglio b)
{
    switch (b) {
    case Bersaglio::nessuno: return "nessuno";
    case Bersaglio::richiestaStato: return "richiesta di stato";
    case Bersaglio::annullo: return "annullo";
    case Bersaglio::chiusura: return "chiusura forzata";
    case Bersaglio::rimando: return "riga rimandata";
    case Bersaglio::passo: return "passo della ripresa";
    }
    return "";
}

const char* nome(Specie s)
{
    switch (s) {
    case Specie::unGuasto: return "un guasto";
    case Specie::secondoGuasto: return "secondo guasto";
    case Specie::tipoCambiato: return "tipo cambiato";
    case Specie::operatoreSbaglia: return "operatore sbaglia";
    }
    return "";
}

QString CasoGuasto::descrizione() const
{
    return QStringLiteral("seme %1: %2, tipo %3, comando al punto %4, %5%6, risposta %7")
        .arg(seme)
        .arg(QLatin1String(nome(documento)))
        .arg(tipoStampante)
        .arg(punto)
        .arg(QLatin1String(nome(guasto)),
             guasto == Guasto::occupato || guasto == Guasto::rifiuto ? QStringLiteral(" x%1").arg(volte)
                 : guasto == Guasto::cassaUccisa && datiOccupati ? QStringLiteral(" (no: dati occupati fino al messaggio)")
                 : guasto == Guasto::cassaUccisa ? (eseguito ? QStringLiteral(" (comando eseguito)")
                                                             : QStringLiteral(" (comando non eseguito)"))
                 : guasto == Guasto::spentoEAcceso ? (eseguito ? QStringLiteral(" (riacceso durante i tentativi)")
                                                               : QStringLiteral(" (riacceso al messaggio)"))
                                                   : QString(),
             QLatin1String(nome(risposta)))
        + (uccisaAlMessaggio ? QStringLiteral(", cassa uccisa al messaggio %1").arg(uccisaAlMessaggio) : QString())
        + (!doppio              ? QString()
               : doppioAllaDomanda ? QStringLiteral(", poi uccisa di nuovo alla prima domanda dopo il riavvio")
                                   : QStringLiteral(", poi uccisa di nuovo alla ripresa%1")
                                         .arg(eseguitoDoppio ? QStringLiteral(" (comando eseguito)")
                                                             : QStringLiteral(" (comando non eseguito)")))
        + (specie == Specie::secondoGuasto
               ? QStringLiteral(", secondo guasto: %1%2 a %3%4")
                     .arg(QLatin1String(nome(guastoSecondo)),
                          guastoSecondo == Guasto::cassaUccisa
                              ? (eseguitoSecondo ? QStringLiteral(" (comando eseguito)") : QStringLiteral(" (comando non eseguito)"))
                              : QString(),
                          QLatin1String(nome(bersaglio)),
                          bersaglio == Bersaglio::passo ? QStringLiteral(" %1").arg(passoSecondo) : QString())
           : specie == Specie::tipoCambiato     ? QStringLiteral(", tipo di stampante cambiato prima della risposta e rimesso")
           : specie == Specie::operatoreSbaglia ? QStringLiteral(", operatore sbaglia la prima risposta sulla carta")
                                                : QString());
}

bool semeXonXoff(std::uint32_t seme)
{
    return (seme >= inizioXonXoff && seme < inizioXonXoff + casiXonXoff)
        || (seme >= inizioXonXoffLungo && seme < inizioXonXoffLungo + casiXonXoff);
}

bool semeDitron(std::uint32_t seme)
{
    return (seme >= inizioDitron && seme < inizioDitron + casiDitron)
        || (seme >= inizioDitronLungo && seme < inizioDitronLungo + casiDitron);
}

bool semeOrviFile(std::uint32_t seme)
{
    return (seme >= inizioOrviFile && seme < inizioOrviFile + casiOrviFile)
        || (seme >= inizioOrviFileLungo && seme < inizioOrviFileLungo + casiOrviFile);
}

namespace {

// A case on the Ditron printer, whose driver reports every fault of the run, or on the Orvi driver
// program's command file, whose stand-in takes every fault at its looks: each as likely as any other (the
// stand-ins answer at once, so no fault costs a wait).
CasoGuasto casoOgniGuasto(std::uint32_t seme, int tipoStampante)
{
    // Type "3" writes these into the driver program's command file; its other documents go through the
    // Orvi control, as on type "7", or are not printed on it.
    static constexpr Documento nelFile[] = {
        Documento::scontrinoCartaEContanti, Documento::scontrinoConEsenti, Documento::copiaPrecedente,
        Documento::preconto, Documento::nonFiscale, Documento::versamento, Documento::prelievo,
        Documento::fondoCassa, Documento::cambioTurno, Documento::totaliReparti,
    };
    std::mt19937 g(seme);
    CasoGuasto c;
    c.seme = seme;
    c.tipoStampante = tipoStampante;
    const std::uint32_t d = g();
    c.documento = tipoStampante == 3 ? nelFile[d % std::size(nelFile)] : Documento(d % numeroDocumenti);
    c.punto = g();
    c.guasto = Guasto(g() % numeroGuasti);
    c.risposta = Risposta(g() % numeroRisposte);
    const std::uint32_t v = g();
    c.eseguito = v % 2 == 0;
    if (c.guasto == Guasto::occupato)
        c.volte = v % 4 == 0 ? 1000 : 1 + int(v % 3);
    else if (c.guasto == Guasto::rifiuto)
        c.volte = v % 3 == 0 ? 3 : 1;
    return c;
}

// A case on an XON/XOFF printer: it answers nothing, so a refusal, a lost reply or a busy answer cannot
// happen there; the line held, the printer switched off and on and the till killed can.
CasoGuasto casoXonXoff(std::uint32_t seme)
{
    std::mt19937 g(seme);
    CasoGuasto c;
    c.seme = seme;
    c.tipoStampante = g() % 2 == 0 ? 1 : 4;
    c.documento = Documento(g() % numeroDocumenti);
    c.punto = g();
    static constexpr Guasto guasti[] = {Guasto::silenzio, Guasto::spentoEAcceso, Guasto::cassaUccisa};
    c.guasto = guasti[g() % std::size(guasti)];
    c.risposta = Risposta(g() % numeroRisposte);
    c.eseguito = g() % 2 == 0;
    return c;
}

// A third of the kills after the device took the command, chosen by the seed alone (the draws of every
// case stay as they were), hold the database instead.
CasoGuasto conDatiOccupati(CasoGuasto c)
{
    c.datiOccupati = c.guasto == Guasto::cassaUccisa && c.eseguito && c.seme % 3 == 0;
    return c;
}

}  // namespace

CasoGuasto conSpecie(CasoGuasto c, bool lungo)
{
    // Drawn apart from the case's other draws, which stay as they were.
    std::mt19937 g(c.seme ^ 0x5ec0u);
    const std::uint32_t s = g() % 100;
    c.specie = lungo ? Specie(s % numeroSpecie)
        : s < 50     ? Specie::unGuasto
        : s < 80     ? Specie::secondoGuasto
        : s < 90     ? Specie::tipoCambiato
                     : Specie::operatoreSbaglia;
    // The driver program takes the file handed over whatever the settings say, takes no send of the door's
    // own, and the door hears nothing there.
    if (c.tipoStampante == 3 && (c.specie == Specie::secondoGuasto || c.specie == Specie::tipoCambiato))
        c.specie = Specie::unGuasto;
    if (c.specie == Specie::secondoGuasto || c.specie == Specie::tipoCambiato) {
        // The answers whose step sends after the first fault is over: there the second fault, or the
        // printer type changed, meets the door.
        static constexpr Risposta cheMandano[] = {Risposta::riprovaPannello, Risposta::tastoDocumento,
                                                  Risposta::chiusuraForzata, Risposta::confermaForm};
        c.risposta = cheMandano[g() % std::size(cheMandano)];
    }
    if (c.specie != Specie::secondoGuasto) return c;
    if (c.tipoStampante == 7) {
        static constexpr Bersaglio orvi[] = {Bersaglio::richiestaStato, Bersaglio::annullo, Bersaglio::chiusura,
                                             Bersaglio::rimando};
        c.bersaglio = orvi[g() % std::size(orvi)];
        if (c.bersaglio == Bersaglio::chiusura) c.risposta = Risposta::chiusuraForzata;
        // Silence costs the control's tries at a silent device: rarer in the fixed set.
        static constexpr Guasto tutti[] = {Guasto::rifiuto,     Guasto::rispostaPersa, Guasto::occupato,
                                           Guasto::cassaUccisa, Guasto::spentoEAcceso, Guasto::silenzio};
        c.guastoSecondo = tutti[g() % (lungo ? std::size(tutti) : std::size(tutti) - 1)];
    } else {
        c.bersaglio = Bersaglio::passo;
        c.passoSecondo = int(g() % 3);
        static constexpr Guasto xonXoff[] = {Guasto::cassaUccisa, Guasto::spentoEAcceso, Guasto::silenzio};
        static constexpr Guasto ditron[] = {Guasto::rifiuto,     Guasto::rispostaPersa, Guasto::occupato,
                                            Guasto::cassaUccisa, Guasto::spentoEAcceso, Guasto::silenzio};
        const std::uint32_t k = g();
        c.guastoSecondo = c.tipoStampante == 6 ? ditron[k % std::size(ditron)] : xonXoff[k % std::size(xonXoff)];
    }
    c.eseguitoSecondo = g() % 2 == 0;
    return c;
}

CasoGuasto casoDalSemeSulTipo(std::uint32_t seme, int tipoStampante)
{
    if (tipoStampante == 1 || tipoStampante == 4) {
        CasoGuasto c = casoXonXoff(seme);
        c.tipoStampante = tipoStampante;
        return conDatiOccupati(c);
    }
    return conDatiOccupati(casoOgniGuasto(seme, tipoStampante));
}

CasoGuasto casoDoppioSulTipo(std::uint32_t seme, int tipoStampante)
{
    CasoGuasto c = tipoStampante == 7 ? casoDalSeme(seme, true) : casoDalSemeSulTipo(seme, tipoStampante);
    c.tipoStampante = tipoStampante;
    c.specie = Specie::unGuasto;
    c.guasto = Guasto::cassaUccisa;
    c.datiOccupati = false;
    c.doppio = true;
    std::mt19937 g(seme ^ 0x5eedu);
    c.eseguitoDoppio = g() % 2 == 0;
    // Answers that send nothing after the restart leave it to the panel's retry.
    static constexpr Risposta dopoIlRiavvio[] = {Risposta::riprovaPannello, Risposta::tastoDocumento,
                                                 Risposta::chiusuraForzata, Risposta::confermaForm};
    c.risposta = dopoIlRiavvio[g() % std::size(dopoIlRiavvio)];
    c.doppioAllaDomanda = g() % 3 == 0;
    return c;
}

CasoGuasto casoAlMessaggioSulTipo(std::uint32_t seme, int tipoStampante)
{
    CasoGuasto c = tipoStampante == 7 ? casoDalSeme(seme, true) : casoDalSemeSulTipo(seme, tipoStampante);
    c.tipoStampante = tipoStampante;
    c.specie = Specie::unGuasto;
    c.datiOccupati = false;
    std::mt19937 g(seme ^ 0xb0c5u);
    c.risposta = g() % 2 == 0 ? Risposta::si : Risposta::no;
    c.uccisaAlMessaggio = 2 + int(g() % 4);
    return c;
}

CasoGuasto casoDalSeme(std::uint32_t seme, bool lungo)
{
    if (semeXonXoff(seme)) return conSpecie(conDatiOccupati(casoXonXoff(seme)), lungo);
    if (semeDitron(seme)) return conSpecie(conDatiOccupati(casoOgniGuasto(seme, 6)), lungo);
    if (semeOrviFile(seme)) return conSpecie(conDatiOccupati(casoOgniGuasto(seme, 3)), lungo);
    // The generator's raw output is fixed by the standard; distributions are not, so none is used.
    std::mt19937 g(seme);
    CasoGuasto c;
    c.seme = seme;
    c.documento = Documento(g() % numeroDocumenti);
    c.punto = g();
    // The fixed set keeps the faults the till waits out (silence until it gives up, a device switched on
    // only at the box) rarer: each costs the control's tries at a silent device.
    const std::uint32_t g1 = g() % 100;
    if (lungo)
        c.guasto = Guasto(g1 % numeroGuasti);
    else
        c.guasto = g1 < 22 ? Guasto::rifiuto
            : g1 < 45      ? Guasto::rispostaPersa
            : g1 < 49      ? Guasto::silenzio
            : g1 < 64      ? Guasto::occupato
            : g1 < 82      ? Guasto::spentoEAcceso
                           : Guasto::cassaUccisa;
    c.risposta = Risposta(g() % numeroRisposte);
    const std::uint32_t v = g();
    c.eseguito = c.guasto == Guasto::spentoEAcceso && !lungo ? v % 8 != 0 : v % 2 == 0;
    if (c.guasto == Guasto::occupato)
        c.volte = v % 4 == 0 ? 1000 : 1 + int(v % 3);
    else if (c.guasto == Guasto::rifiuto)
        c.volte = v % 3 == 0 ? 3 : 1;  // three times: the writer's own sends again are refused too
    return conSpecie(conDatiOccupati(c), lungo);
}

}  // namespace giroGuasti
