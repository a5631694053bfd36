/*
 * Routes every message request through `presentaMsgBox`, which hands it to the active replacement,
 * else to the installed presenter, else to the log. The `ShowMsg` and system-box functions only
 * build requests. `insiemePulsanti` separately translates a style word into keys, codes and
 * closing behaviour.
 */
#include "till/msgBox.h"

#include "platform/registro.h"

namespace {

SostituzioneMsgBox* sostituzioneAttiva = nullptr;

PresentazioneMsgBox& presentazioneInstallata()
{
    // Built on first use, so a presenter can be installed whatever the order in which static
    // objects start.
    static PresentazioneMsgBox presentazione;
    return presentazione;
}

}  // namespace

int ShowMsg(const QString& Prompt, int Buttons, const QString& Title, QWidget* frmOwner, int TextAlignment, int X,
            int Y)
{
    return presentaMsgBox({Prompt, Buttons, Title, frmOwner, TextAlignment, X, Y});
}

void mostraMsgBoxDiSistema(const QString& prompt, QWidget* proprietario)
{
    mostraMsgBoxDiSistema(prompt, stileMsg::ok | stileMsg::errore, QString(), proprietario);
}

int mostraMsgBoxDiSistema(const QString& prompt, int stile, const QString& titolo, QWidget* proprietario)
{
    RichiestaMsgBox richiesta{prompt, stile, titolo, proprietario, 0, -1, -1};
    richiesta.diSistema = true;
    return presentaMsgBox(richiesta);
}

int presentaMsgBox(const RichiestaMsgBox& richiesta)
{
    if (sostituzioneAttiva) return sostituzioneAttiva->risponditore_(richiesta);
    if (const PresentazioneMsgBox& presentazione = presentazioneInstallata()) return presentazione(richiesta);
    qCWarning(logTill).noquote() << "message with no message box:" << richiesta.prompt;
    // No key has code 0, so a caller can tell an unanswered request from an answer.
    return 0;
}

int ShowMsg(const QString& prompt, int stile, QWidget* proprietario)
{
    return ShowMsg(prompt, stile, titoloVesk, proprietario, 0, -1, -1);
}

void impostaPresentazioneMsgBox(PresentazioneMsgBox presentazione)
{
    presentazioneInstallata() = std::move(presentazione);
}

// Replacements nest: each remembers the one active before it and its destructor puts that one
// back, so they must be destroyed in reverse order of creation.
SostituzioneMsgBox::SostituzioneMsgBox(PresentazioneMsgBox risponditore)
    : risponditore_(std::move(risponditore))
    , precedente_(sostituzioneAttiva)
{
    sostituzioneAttiva = this;
}

SostituzioneMsgBox::~SostituzioneMsgBox() { sostituzioneAttiva = precedente_; }

InsiemePulsanti insiemePulsanti(int stile)
{
    const QString annulla = QStringLiteral("Annulla");
    // The low four bits select the key set and the icon and focus bits are ignored: 36 (32 + 4)
    // gives Sì and No.
    switch (stile & 15) {
    case 0: return {{{QStringLiteral("OK"), 1}}, 0, true};
    case 1: return {{{QStringLiteral("OK"), 1}, {annulla, 2}}, 1, true};
    case 2: return {{{annulla, 3}, {QStringLiteral("Riprova"), 4}, {QStringLiteral("Ignora"), 5}}, -1, false};
    case 3: return {{{QStringLiteral("Sì"), 6}, {QStringLiteral("No"), 7}, {annulla, 2}}, 2, true};
    // Sets 2 and 4 have no key for Esc and cannot be closed, so the operator must choose
    // explicitly.
    case 4: return {{{QStringLiteral("Sì"), 6}, {QStringLiteral("No"), 7}}, -1, false};
    case 5: return {{{QStringLiteral("Riprova"), 4}, {annulla, 2}}, 1, true};
    case 6:
        // These codes are also used by keys of other sets, 1 being OK elsewhere, so an answer has
        // meaning only together with the set shown.
        return {{{QStringLiteral("Stampa Preconto"), 1},
                 {QStringLiteral("Stampa corrente NON FISCALE"), 7},
                 {QStringLiteral("Stampa precedente NON FISCALE"), 4},
                 {annulla, 2}},
                3,
                true};
    default: return {{{annulla, 2}}, 0, true};
    }
}
