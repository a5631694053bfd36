#pragma once

#include "control/lumeraApi.h"
#include "platform/portaXonXoff.h"
#include "printing/controlloOrvi.h"
#include "printing/domandeSullaCarta.h"
#include "printing/esitoStampa.h"
#include "printing/linguaggioStampante.h"
#include "printing/tabellaRipresa.h"
#include "till/stampaInSospeso.h"

#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

enum class DocumentoBloccato;
class DriverDitron;
class QWidget;
struct ConfigurazioneCassa;

// The links a document of the sale screen may go to besides the door's own Orvi link.
struct StampantiVendita {
    DriverDitron* ditron = nullptr;  // null: the screen has no Ditron driver
    QWidget* proprietario = nullptr;
};

// The till's one door to its fiscal device. Every document for the device passes here: it is
// journaled (kind, year, number, commands) before its first byte, how far the device took it is
// stored at a refusal before any message, question or wait, and the row goes when the document ends.
// The door alone answers whether the device is busy, and alone retries, voids and force-closes a
// document held in part, so that a stop at any moment leaves the till knowing what the device holds.
//
// Writers compose their commands and send them through the link primitives (the Orvi control, the
// XON/XOFF port, the Ditron driver), which ask the door before their first byte (`inizia`), tell it
// at a refusal (`ferma`) and at the end (`termina`); a line the device did not take is the door's to
// recover (`rigaRifiutata`): no writer sends anything again by itself. What the document is comes from
// the `Documento` the caller opens around the print; a print opened by none is journaled as a service
// document.
class DispositivoFiscale {
public:
    // The till's door.
    static DispositivoFiscale& cassa();
    ~DispositivoFiscale();
    DispositivoFiscale(const DispositivoFiscale&) = delete;
    DispositivoFiscale& operator=(const DispositivoFiscale&) = delete;

    // The till's one link to an Orvi device. Every form, report and writer of the till sends through
    // it, none through a control of its own, so that the control's refusal of a second command while
    // one runs, and what it knows of a silent device, hold for the whole till.
    ControlloOrvi& orvi() { return *orvi_; }
    // The device's UDP port and the waits of that link from here on (tests give the simulator's port
    // and short waits); the link is closed and made anew at its next opening. False while a command runs.
    bool impostaOrvi(int portaUdp, const lumera::TempiOrvi& tempi);
    // How long a write may wait on an XON/XOFF printer that holds its line, from here on (tests give a
    // short one).
    void impostaXonXoff(const TempiXonXoff& tempi) { tempiXonXoff_ = tempi; }
    const TempiXonXoff& tempiXonXoff() const { return tempiXonXoff_; }

    // What the sends through the door are, for as long as it lives.
    class Documento {
    public:
        explicit Documento(StampaInSospeso descrizione);
        ~Documento();
        Documento(const Documento&) = delete;
        Documento& operator=(const Documento&) = delete;

    private:
        std::optional<StampaInSospeso> precedente_;
    };

    // What the operator says of a printer that cannot be asked (whether it still holds the document open)
    // stands while this lives and nothing went to the printer since: one key's press, which may go through
    // the door more than once (settling a stop in doubt, then sending the part its payment composes), asks it
    // once. Nested, the outermost keeps the word.
    class ParolaDellOperatore {
    public:
        ParolaDellOperatore();
        ~ParolaDellOperatore();
        ParolaDellOperatore(const ParolaDellOperatore&) = delete;
        ParolaDellOperatore& operator=(const ParolaDellOperatore&) = delete;
    };

    // Before the first byte of `comandi`, in the writer's stored form: the document is journaled. False
    // when it cannot be (the device holds another document, or a service document that only the retry
    // goes on with, or the journal cannot be written), told to the operator: nothing may be sent.
    // `intero`: the whole document when `comandi` are only its last part and the printer holds the rest
    // of it from earlier sends (the Dravenol receipt's closing part after its live lines): what goes
    // anew when the printer lost it all.
    bool inizia(const ConfigurazioneCassa& configurazione, const QStringList& comandi,
                const QStringList& intero = {});
    // At a refusal, before anything is shown or asked: how far the device took the document.
    void ferma(const EsitoStampa& esito);
    // The device holds what came before the commands of `daQui.resto`, which are on their way (again,
    // for a refused line sent once more after the operator's answer).
    void riparte(const EsitoStampa& daQui);
    // The void of the document on its way through `orvi` ("+/"). It is journaled first: a stop now
    // leaves the document voided or held whole, never ended, and the retry asks the device which. A
    // void the device gives no answer to (`incerto`) leaves the document's stop unknown.
    EsitoOrvi annullaSuOrvi(ControlloOrvi& orvi);
    // What the door's recovery made of a line of the Orvi document on its way that the device did not take.
    struct RigaRecuperata {
        enum class Esito {
            presa,          // the line went again and the device took it
            rifiutata,      // it went again and the device did not take it
            senzaRisposta,  // the device stopped answering: the line's fate is unknown if it went again
                            // (`risposta.incerto`), otherwise the stop stays where it was
            nienteAperto,   // the device holds nothing of the document (switched off at the box): the document
                            // waits, whole, for its print, journaled so; nothing more of it goes now
        };
        Esito esito = Esito::senzaRisposta;
        // The device's last answer to the line: the refusal itself when the line did not go again.
        EsitoOrvi risposta;
    };
    // A line of the Orvi document on its way through `orvi` that the device did not take (`rifiuto`), the
    // document stopped there (`fermo`). The stop is journaled, then the operator is told what the refusal
    // means (the paper ran out or the cover is open, or the device would not take the line as it is) and the
    // device says what it holds; where the table says it holds the document open, the line goes again as its
    // language recovers it, journaled first as the line on its way. With `controlloScontrino`, the line that
    // went again and the device's reply go to the log of receipt `numeroDocumento`.
    RigaRecuperata rigaRifiutata(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi,
                                 const EsitoStampa& fermo, const QString& riga, const EsitoOrvi& rifiuto,
                                 int numeroDocumento);
    // The commands of the document on its way, whole, as journaled.
    QStringList interoInCorso() const;
    // The sending is over; `esito` is final. A receipt or money document printed whole stays journaled as
    // printed until its booking removes it; an invoice, booked when it was stored, goes.
    void termina(const EsitoStampa& esito);

    // The document the device may hold, from the journal; none when it holds nothing. A table that
    // cannot be read throws db::ErroreDatabase.
    static std::optional<StampaInSospeso> tenuto(const ConfigurazioneCassa& configurazione);
    // Whether the device holds a document in part, as the journal says (the one answer stampanteOccupata
    // tells): nothing but its retry, void or forced close may then go to it, no customer display line and no
    // probe. A journal that cannot be read counts as holding one; a configuration without a till database has
    // no journal, and holds none.
    static bool tieneUnDocumento(const ConfigurazioneCassa& configurazione);
    // The Orvi device's probe before a payment: "CONTROLLO STAMPANTE" on its display; whether it answered.
    // A device that holds a document gets nothing: that document's retry asks it what it holds (true).
    bool sondaOrvi(const ConfigurazioneCassa& configurazione);
    // Whether the device holds a document another printer type began, told to the operator: nothing
    // may reach the printer now configured for it. A table that cannot be read says so too, told.
    static bool tenutoDaAltroTipo(const ConfigurazioneCassa& configurazione, QWidget* proprietario);

    // The retry of `documento`, from the commands it kept (`iniziato` when the device holds its
    // beginning). A device that can answer (the Orvi status request) is asked first what it holds: a
    // transaction it no longer holds open was ended by it when what ends it was on its way, and is
    // otherwise printed anew whole (never its rest: a device switched off and on holds nothing); one
    // whose stop is unknown is voided first where the language can (Orvi "+/"); a document stopped at
    // its end gets the end alone. Where the language cannot void, an unknown stop is left to the forced
    // close (`forzataSoltanto`); a document another printer type took is told and nothing is sent.
    EsitoStampa riprendi(const ConfigurazioneCassa& configurazione, const StampaInSospeso& documento, bool iniziato,
                         const StampantiVendita& stampanti);
    // The retry of `documento` after `esito` of its print, from what the journal keeps of it (its stop,
    // known or not, and the whole document); from the commands `esito` kept when the journal keeps
    // nothing of it.
    EsitoStampa riprova(const ConfigurazioneCassa& configurazione, const StampaInSospeso& documento,
                        const EsitoStampa& esito, const StampantiVendita& stampanti);
    // The same for the document the device holds, from the journal: completed when it holds none.
    EsitoStampa riprendiTenuto(const ConfigurazioneCassa& configurazione, const StampantiVendita& stampanti);
    // Whether the retry cannot resume the held document and only the forced close ends it.
    static bool forzataSoltanto(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto);

    // The forced close of whatever the device holds, with the end of the held document's kind (a
    // fiscal receipt's when the journal holds nothing), on every printer type that has one. The device
    // that can answer is asked first: a document it holds no more was ended by it when its end was on
    // its way, and otherwise waits, whole, for its print (told). The close is journaled before it goes;
    // a refusal is told and leaves the document as it stood, so that the close can be tried again.
    // Whether the device took it; the document then counts as printed: a receipt or money document
    // stays journaled as printed for its booking, anything else goes.
    bool chiudiForzatamente(const ConfigurazioneCassa& configurazione, const StampantiVendita& stampanti);

    // Who books an invoice the door ended without some of its lines (the invoices' own storing, which the
    // program hands over at its start): the invoice was stored before its print, so what the printer left
    // out is taken off it at once, whichever form or key ended it. Without one, its row waits, printed with
    // its booking left, for the invoice form.
    using RegistrazioneFattura = std::function<bool(const ConfigurazioneCassa&, const StampaInSospeso&, QWidget*)>;
    static void impostaRegistrazioneFattura(RegistrazioneFattura registrazione);

private:
    // `restoProvato`: the rest of the held document went and was not taken, so its language's own end
    // follows.
    bool chiudiForzatamente(const ConfigurazioneCassa& configurazione, const StampantiVendita& stampanti,
                            bool restoProvato);
    // The document on its way journaled whole at `fermo`: its stop unknown while its void is on its way, a
    // known stop before all of it when the device holds nothing of it.
    void interoInDiario(StampaInSospeso::Fermo fermo);
    // The journal row of the document on its way, as the journal holds it now, with how its end books (the
    // caller's word, which no row keeps); none when no send through the journal is on its way, or when the
    // journal no longer holds that document on the device (a key or form ended it meanwhile), so that nothing
    // the send tells afterwards writes over what ended it. Throws db::ErroreDatabase.
    std::optional<StampaInSospeso> rigaInViaggio() const;

    // The table's action for the held `t` at `richiesta`, after asking the device (or, where it cannot be
    // asked, the operator) what it holds, when the action depends on it.
    struct Decisione {
        Azione azione;
        RispostaDispositivo dispositivo;  // what the device or the operator said
        bool inUnaCorsa = false;          // the stop lies somewhere in a run, not at one command
    };
    // What the operator said a moment ago of a printer that cannot be asked stands (ParolaDellOperatore);
    // `soloForzata`: the retry cannot go on with the document as it found it.
    Decisione decidi(const ConfigurazioneCassa& configurazione, const StampaInSospeso& t, Richiesta richiesta,
                     QWidget* proprietario, bool soloForzata = false);
    RispostaDispositivo cheCosaTiene(const ConfigurazioneCassa& configurazione, const StampaInSospeso& t,
                                     const LinguaggioDocumento& linguaggio, QWidget* proprietario);
    // `comandi` sent on the Orvi link by the door itself: whether the device took them all (then it holds
    // nothing of what they end), refused one (it holds something else) or did not answer.
    RispostaDispositivo mandaSulDispositivo(const ConfigurazioneCassa& configurazione, const QStringList& comandi);
    // The recovery of `riga` from the stop journaled at `fermo`: the box the refusal `rifiuto` names, the
    // device asked, the line sent again (`ignorata`: in the form of a line the device would not take as it is).
    RigaRecuperata recuperaRiga(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi,
                                const LinguaggioDocumento::RecuperoRiga& recupero, const EsitoStampa& fermo,
                                const QString& riga, const EsitoOrvi& rifiuto, bool ignorata, int numeroDocumento);
    // The line the device did not take sent again on `orvi` as `recupero` says, journaled first as the line
    // on its way, at the stop `fermo`; `ignorata`: the device would not take it as it is.
    RigaRecuperata rimandaRiga(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi,
                               const LinguaggioDocumento::RecuperoRiga& recupero, const EsitoStampa& fermo,
                               const QString& riga, const EsitoOrvi& rifiuto, bool ignorata, int numeroDocumento);
    // The paper ran out at the paper fed after a line the device took again (`presa`, from the stop `fermo`):
    // the stop is journaled after the line, the operator told, and the receipt goes on only where the device
    // says it still holds it.
    RigaRecuperata cartaFinitaDopoLaRiga(ControlloOrvi& orvi, const EsitoStampa& fermo, const EsitoOrvi& presa);
    // A recovery that sends nothing more now (`azione`): the document waits whole (journaled so) where the
    // device holds nothing of it; otherwise the stop stays where it is.
    RigaRecuperata senzaRimandare(Azione azione, const EsitoOrvi& risposta);
    // Ends what the device may hold that its answer cannot show, before a document goes anew to a device
    // that says it holds nothing; false when the device does not answer.
    bool sgombra(const ConfigurazioneCassa& c, const StampaInSospeso& t);
    // The forced close leaves `t` waiting, whole, for its print (journaled so), on a device that holds
    // nothing of it (`dispositivo`) once what the device's answer cannot show is ended; false, told, when
    // the device does not answer.
    bool attendeInteroSgombro(const ConfigurazioneCassa& c, const StampaInSospeso& t, RispostaDispositivo dispositivo,
                              QWidget* proprietario);
    // What a retry that sends nothing answers.
    static EsitoStampa attesaSenzaRisposta(const StampaInSospeso& t);
    // The void of what the device holds of `t`, journaled first; then `t` waits, whole, for its print
    // (journaled so). Whether the device took it (it holds nothing of `t`), refused it though it answered
    // (it holds something else than the void needs), or gave no answer or the journal could not be written.
    RispostaDispositivo annullaSulDispositivo(const ConfigurazioneCassa& configurazione, StampaInSospeso& t,
                                              const StampantiVendita& stampanti);
    // `t` journaled as a document nothing of which is on the device.
    bool daStampareIntero(const ConfigurazioneCassa& configurazione, StampaInSospeso& t, QWidget* proprietario);
    // The operator's word on the line in doubt, journaled as a known stop after it or at it.
    bool chiediDellaRiga(const ConfigurazioneCassa& configurazione, StampaInSospeso& t, bool inUnaCorsa,
                         QWidget* proprietario);
    // The invoice probe, which ends with its own void: voided now if the device still holds it (`dispositivo`).
    EsitoStampa annullaSonda(const ConfigurazioneCassa& configurazione, const StampaInSospeso& t,
                             RispostaDispositivo dispositivo, QWidget* proprietario);
    // The door's forced close on its way goes again; what it ended is booked.
    EsitoStampa inviaChiusura(const ConfigurazioneCassa& configurazione, const StampaInSospeso& t,
                              const StampantiVendita& stampanti);
    // The void of a held receipt or invoice for the forced close, told: the receipt is then free and
    // unbooked, the invoice waits whole for its print. Always false: nothing ended.
    bool annullaTenuto(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto,
                       const StampantiVendita& stampanti);
    // The end of `documento`'s kind sent by the door itself, which the caller journaled: the links journal
    // nothing of it.
    EsitoStampa chiudiDaSola(const ConfigurazioneCassa& configurazione, DocumentoBloccato documento,
                             DriverDitron* ditron, QWidget* proprietario);
    // The forced close with nothing journaled: whatever the device holds gets the end of its kind.
    bool chiudiSenzaDiario(const ConfigurazioneCassa& configurazione, const StampantiVendita& stampanti);
    // The forced close's end of the held `t`, journaled before it goes; what the device ended is booked.
    // `restoProvato`: its rest went and was not taken, so the language's own end follows.
    bool chiudiERegistra(const ConfigurazioneCassa& configurazione, const StampaInSospeso& t,
                         const StampantiVendita& stampanti, bool restoProvato = false);
    // What is left of `t` from its known stop, sent as the retry sends it; a send the printer does not take
    // asks whether to try again, as every hand-over of the sale screen does.
    EsitoStampa mandaResto(const ConfigurazioneCassa& configurazione, const StampaInSospeso& t,
                           const StampantiVendita& stampanti);
    // The rest of the held `t` from its known stop, `t.comandi`; a Dravenol receipt whose live lines it ends
    // still waits for its closing part.
    EsitoStampa inviaResto(const ConfigurazioneCassa& configurazione, const StampaInSospeso& t,
                           const StampantiVendita& stampanti);
    // `comandi` of the held `t` to the configured printer; `riprova`: a Ditron run the printer does not take
    // asks whether to try again, otherwise that is the caller's.
    EsitoStampa invia(const ConfigurazioneCassa& configurazione, const StampaInSospeso& t, const QStringList& comandi,
                      bool iniziato, const StampantiVendita& stampanti, bool riprova = false);
    // What the Orvi device's status says it holds of `t`: a document of another kind open is another one.
    RispostaDispositivo statoSulDispositivo(const ConfigurazioneCassa& configurazione, const StampaInSospeso& t);
    // The forced close's end of a document the device ended: a receipt whose exempt-goods list was not
    // yet sent gets the list from a known stop, journaled first, and is booked when the list ends; any
    // other is booked now.
    bool finitoDallaChiusura(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto,
                             const StampantiVendita& stampanti);
    // The journal of a document the device ended: printed, for the booking of one the till books.
    // An invoice ended with lines left out keeps its row, printed, for the booking of what it ended.
    static void registraFine(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto,
                             QWidget* proprietario = nullptr);
    // The document the device holds nothing of and ended nothing of is not printed, told: a receipt of
    // the sale screen is free again (its row goes), anything else waits, whole, for its print (journaled
    // so). Always false: nothing ended.
    static bool attendeStampa(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto,
                              QWidget* proprietario);
    // What the journal says of the held `tenuto`, read with what else the till keeps of it: the Ditron
    // run's log, and the exempt-goods list after a receipt the device ended. One begun on another printer
    // type is left as it stands.
    StampaInSospeso comeSta(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto);
    // A Ditron document held where in its run nobody knows (the till stopped inside it), as the run's
    // log left on disk tells it: ended (printed, its booking left), stopped at a line the log names not
    // sent (a known stop, journaled so), or taken up to one line whose fate is unknown (the first of its
    // commands, journaled so); unchanged when there is no log of its run.
    StampaInSospeso secondoIlLog(const ConfigurazioneCassa& configurazione, const StampaInSospeso& t);
    // A row on its way: on the Ditron printer the log of an earlier run goes before it is written, and
    // the row's own run's log, empty until its driver writes it, is made after, so that the log beside
    // such a row is always its own run's.
    void scriviInViaggio(const StampaInSospeso& riga);
    // One journal row written, told to the operator when it cannot be.
    static bool scriviDiario(const ConfigurazioneCassa& configurazione, const StampaInSospeso& riga,
                             QWidget* proprietario);

    DispositivoFiscale();

    std::unique_ptr<ControlloOrvi> orvi_;
    TempiXonXoff tempiXonXoff_;
    std::optional<StampaInSospeso> descrizione_;  // what the next document is
    // Which document the send on its way through the journal is, and whether its end books a sale: where it
    // stands is its journal row alone, read at each step.
    struct InViaggio {
        QString documento;
        int anno = 0;
        int numero = 0;
        bool registraAllaFine = true;
    };
    std::optional<InViaggio> inViaggio_;
    bool ripresa_ = false;  // the send on its way is the retry of the held document
    QSqlDatabase dati_;
    QString logDitron_;  // the Ditron driver's log, where the configured printer is one
    bool fuoriDiario_ = false;  // the door's own sends (a void, a forced close) journal nothing
    int parole_ = 0;            // the ParolaDellOperatore alive
    // What the operator said the printer holds, while one lives and nothing was sent since.
    std::optional<RispostaDispositivo> detto_;
};

// What a forced close tells when the device holds nothing of the document, which waits for its print.
QString messaggioNienteDaChiudere();
// What the operator is told when the paper ran out under a line.
QString messaggioCartaEsaurita();
// What the operator is told when the device would not take a line as it is.
QString messaggioRigaIgnorata();
// What a forced close tells when it voided a document the device held without all of its sale lines.
QString messaggioAnnullatoDallaChiusuraForzata();
// What a forced close the device refused tells the operator.
QString messaggioChiusuraForzataRifiutata();
// What every key that would send a held document tells when the printer type changed since it began.
QString messaggioAltroTipoStampante();
// What the retry of a document whose stop is unknown tells where the language cannot void it.
QString messaggioSoloChiusuraForzata();
