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
    case Specie::chiusuraUccisa: return "chiusura forzata uccisa";
    case Specie::annulloUcciso: return "annullo ucciso";
    case Specie::spentoAlMessaggio: return "spento al messaggio";
    case Specie::altroDocumento: return "altro documento aperto";
    }
    return "";
}

QString CasoGuasto::descrizione() const
{
    return QStringLiteral("seme %1: %2, tipo %3, comando%4 al punto %5, %6%7, risposta %8")
        .arg(seme)
        .arg(QLatin1String(nome(documento)))
        .arg(tipoStampante)
        .arg(suUnImporto ? QStringLiteral(" d'importo") : QString())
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
           : specie == Specie::chiusuraUccisa
               ? QStringLiteral(", cassa uccisa nella chiusura forzata dopo la sua fine, poi di nuovo la chiusura forzata")
           : specie == Specie::annulloUcciso
               ? QStringLiteral(", cassa uccisa nell'annullo della porta prima che il dispositivo lo prenda, poi di nuovo "
                                "la risposta")
           : specie == Specie::spentoAlMessaggio ? QStringLiteral(", dispositivo spento e acceso al primo messaggio")
           : specie == Specie::altroDocumento
               ? QStringLiteral(", un documento di altro genere aperto sul dispositivo al primo messaggio")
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

bool semePorta(std::uint32_t seme)
{
    return (seme >= inizioPorta && seme < inizioPorta + casiPorta)
        || (seme >= inizioPortaLungo && seme < inizioPortaLungo + casiPorta);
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

// A case of one of the door's own kinds, on the printer types it reaches: the document, where the first fault
// strikes and how, as the other ranges draw them, among the documents and faults that bring the door to the
// path the kind strikes.
CasoGuasto casoDellaPorta(std::uint32_t seme, bool lungo)
{
    // Documents with amounts, which the forced close may end short and the device's status names by kind; the
    // invoice prints only on the Orvi device among these types.
    static constexpr Documento conImporti[] = {Documento::scontrinoCartaEContanti, Documento::scontrinoConEsenti,
                                               Documento::versamento,  Documento::prelievo,
                                               Documento::fondoCassa,  Documento::fattura};
    // Documents the door voids on the Orvi device; first those with no text after them (the exempt-goods list),
    // where a line's box is one of the document's own lines.
    static constexpr Documento annullabili[] = {Documento::scontrinoCartaEContanti, Documento::fattura,
                                                Documento::scontrinoConEsenti};
    constexpr std::size_t senzaTesto = 2;
    // The Orvi device's faults; silence, which costs the control's tries, only in the long run.
    static constexpr Guasto orvi[] = {Guasto::rifiuto,     Guasto::rispostaPersa, Guasto::occupato,
                                      Guasto::cassaUccisa, Guasto::spentoEAcceso, Guasto::silenzio};
    static constexpr Guasto xonXoff[] = {Guasto::silenzio, Guasto::spentoEAcceso, Guasto::cassaUccisa};
    // The answers whose step sends after the first fault is over.
    static constexpr Risposta cheMandano[] = {Risposta::riprovaPannello, Risposta::tastoDocumento,
                                              Risposta::chiusuraForzata, Risposta::confermaForm};
    const std::size_t guastiOrvi = lungo ? std::size(orvi) : std::size(orvi) - 1;
    std::mt19937 g(seme);
    CasoGuasto c;
    c.seme = seme;
    c.specie = Specie(numeroSpecie + int(g() % numeroSpecieDellaPorta));
    c.punto = g();
    const std::uint32_t d = g();
    const std::uint32_t k = g();
    const std::uint32_t r = g();
    const std::uint32_t v = g();
    switch (c.specie) {
    case Specie::chiusuraUccisa: {
        static constexpr int tipi[] = {7, 1, 4};
        c.tipoStampante = tipi[g() % std::size(tipi)];
        const bool orviControllo = c.tipoStampante == 7;
        c.documento = conImporti[d % (orviControllo ? std::size(conImporti) : std::size(conImporti) - 1)];
        c.guasto = orviControllo ? orvi[k % guastiOrvi] : xonXoff[k % std::size(xonXoff)];
        c.risposta = Risposta::chiusuraForzata;
        c.bersaglio = Bersaglio::chiusura;
        c.eseguitoSecondo = true;
        break;
    }
    case Specie::annulloUcciso: {
        // What leaves a receipt or invoice held open where the door voids it: a line's reply lost, the till
        // killed at a line, a line refused (the forced close voids what it would end short).
        static constexpr Guasto primi[] = {Guasto::rispostaPersa, Guasto::cassaUccisa, Guasto::rifiuto};
        c.documento = annullabili[d % std::size(annullabili)];
        c.guasto = primi[k % std::size(primi)];
        c.risposta = cheMandano[r % std::size(cheMandano)];
        c.bersaglio = Bersaglio::annullo;
        c.eseguitoSecondo = false;
        break;
    }
    case Specie::spentoAlMessaggio:
        // A line refused for its content, or the paper out (the device busy until the till gives up): the
        // door's recovery of the line shows its box.
        c.documento = annullabili[d % senzaTesto];
        c.guasto = k % 2 == 0 ? Guasto::rifiuto : Guasto::occupato;
        c.risposta = Risposta(r % numeroRisposte);
        break;
    case Specie::altroDocumento:
        c.documento = conImporti[d % std::size(conImporti)];
        c.guasto = orvi[k % guastiOrvi];
        c.risposta = cheMandano[r % std::size(cheMandano)];
        break;
    default: break;
    }
    if (c.specie == Specie::chiusuraUccisa || c.specie == Specie::annulloUcciso) c.guastoSecondo = Guasto::cassaUccisa;
    // A line left in doubt or refused: what the forced close cuts, the void undoes, the recovery sends again.
    c.suUnImporto = c.specie != Specie::altroDocumento;
    c.eseguito = v % 2 == 0;
    if (c.guasto == Guasto::occupato)
        c.volte = c.specie == Specie::spentoAlMessaggio || v % 4 == 0 ? 1000 : 1 + int(v % 3);
    else if (c.guasto == Guasto::rifiuto)
        c.volte = v % 3 == 0 ? 3 : 1;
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
    if (semePorta(seme)) return casoDellaPorta(seme, lungo);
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
