/*
 * Links keyboard slots to the edit boxes of the forms through constant tables and a text key
 * stored on each box as a dynamic property. A form first registers its boxes, then a selection
 * call marks a slot and records the owner in the shared keyboard state. From then on the target is
 * looked up afresh at each request: marked slot, table rows, keys, then a search among the owner's
 * descendants. No box pointer is kept between calls, so boxes may be created or destroyed after
 * the selection.
 */
#include "widgets/slotTastiere.h"

#include "till/statoCondiviso.h"
#include "widgets/statoTastiere.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

#include <span>

namespace {

// One table row. The same slot may fill several rows when forms share it; elemento stays -1 unless
// the box belongs to an array.
struct VoceSlot {
    int slot;
    const char* form;
    const char* casella;
    int elemento = -1;
};

// clang-format off
constexpr VoceSlot slotAlfanumerici[] = {
    {1, "com02", "passw"},
    {2, "art15", "desarw"}, {3, "lis01", "ricew"},
    {4, "art06", "ricw"}, {5, "art06", "gruw"}, {33, "art06b", "ricw"}, {34, "art06b", "gruw"},
    {12, "off01", "ricw"},
    {15, "ope01", "ricw"}, {6, "ope02", "descw"},
    {7, "ali04", "ricw"}, {8, "ali04a", "descw"}, {9, "ali04a", "notew"},
    {45, "iva01", "ricw"}, {46, "iva02", "descw"}, {47, "iva02", "dscbrevew"},
    {10, "cli03", "ricw"}, {11, "cli03", "indw"},
    {13, "cli01", "codfiw"}, {25, "cli01", "cognomew"}, {26, "cli01", "nomew"}, {28, "cli01", "indirw"},
    {29, "cli01", "cittaw"}, {30, "cli01", "provw"}, {31, "cli01", "emailw"}, {32, "cli01", "notew"},
    {14, "cli04", "ricw"}, {16, "cli04", "cognomew"}, {27, "cli04", "nomew"}, {35, "cli04", "indirw"},
    {36, "cli04", "cittaw"}, {37, "cli04", "provw"}, {38, "cli04", "emailw"}, {39, "cli04", "codfiw"},
    {40, "cli04", "notew"},
    {48, "cli05", "ricw"}, {49, "cli05", "cognomew"}, {50, "cli05", "nomew"}, {51, "cli05", "indirw"},
    {52, "cli05", "cittaw"}, {53, "cli05", "provw"}, {54, "cli05", "emailw"}, {55, "cli05", "codfiw"},
    {56, "cli05", "notew"},
    {17, "ute01", "ragsocw"}, {18, "ute01", "ragsoc2w"}, {19, "ute01", "indirw"}, {20, "ute01", "cittaw"},
    {21, "ute01", "provw"}, {22, "ute01", "attivw"}, {23, "ute01", "notew"}, {24, "ute01", "serverw"},
};

// Slots are numbered separately in each table: slot 1 is passw of com02 on the alphanumeric
// keyboard and eanw of art15 here. Slots 24 and 44 to 49 serve both cli04 and cli05, and the names
// registered on the owner's boxes decide which one is meant.
constexpr VoceSlot slotNumerici[] = {
    {1, "art15", "eanw"}, {2, "art15", "przpuw"}, {3, "art15", "valore_appw"}, {4, "art15", "qtaEntrataw"},
    {53, "art15", "qlimitew"},
    {5, "lis01", "eanw"}, {6, "art06", "eanw"}, {31, "art06b", "eanw"}, {52, "off02", "przw"},
    {7, "ali04", "codcw"}, {8, "ali04a", "codw"}, {9, "ali04a", "przw"}, {10, "ali04a", "margw"},
    {13, "ope01", "codcw"}, {14, "ope02", "codw"}, {15, "ope02", "passwordw"},
    {37, "iva01", "codcw"}, {38, "iva02", "codw"}, {39, "iva02", "percw"},
    {11, "cli03", "pivaw"}, {12, "cli03", "codw"},
    {23, "cli01", "scontow"}, {25, "cli01", "pivaw"}, {26, "cli01", "capw"}, {27, "cli01", "tel1w"},
    {28, "cli01", "tel2w"}, {29, "cli01", "faxw"}, {30, "cli01", "tesseraw"},
    {24, "cli04", "pivaw"}, {44, "cli04", "capw"}, {45, "cli04", "tel1w"}, {46, "cli04", "tel2w"},
    {47, "cli04", "faxw"}, {48, "cli04", "tesseraw"}, {49, "cli04", "scontow"},
    {24, "cli05", "pivaw"}, {44, "cli05", "capw"}, {45, "cli05", "tel1w"}, {46, "cli05", "tel2w"},
    {47, "cli05", "faxw"}, {48, "cli05", "tesseraw"}, {49, "cli05", "scontow"},
    {16, "ute01", "codfiw"}, {17, "ute01", "pivaw"}, {18, "ute01", "capw"}, {19, "ute01", "tel1w"},
    {20, "ute01", "tel2w"}, {21, "ute01", "faxw"}, {22, "ute01", "precartew"}, {54, "ute01", "fondocassaw"},
    {32, "info01", "sogliaw"}, {33, "info01", "totpercw"}, {34, "info01", "totvalw"}, {35, "info01", "artpercw"},
    {36, "info01", "artvalw"}, {40, "info01", "puntiw"}, {41, "info01", "dimDisplayw"},
    {42, "info01", "dimScontrw"}, {43, "info01", "importoMaxw"}, {50, "info01", "ultnumFattw"},
    {51, "ven02a", "dichiaratow"},
    {55, "ristampa05", "pezziw", 0}, {56, "ristampa05", "pezziw", 1}, {57, "ristampa05", "pezziw", 2},
    {58, "ristampa05", "pezziw", 3}, {59, "ristampa05", "pezziw", 4}, {60, "ristampa05", "pezziw", 5},
    {61, "ristampa05", "pezziw", 6}, {62, "ristampa05", "pezziw", 7}, {63, "ristampa05", "pezziw", 8},
    {64, "ristampa05", "importow", 9},
};

// Slot 3 names a Text1 box in three forms and slot 15 a dtnasw box in two, so a slot number alone
// does not identify a box.
constexpr VoceSlot slotDate[] = {
    {1, "off02", "dat1w"}, {2, "off02", "dat2w"}, {16, "off02", "h1w"}, {17, "off02", "h2w"},
    {18, "off01", "data1w"}, {19, "off01", "data2w"},
    {3, "ristampa01", "Text1"}, {3, "ristampa03", "Text1"}, {3, "ristampa06", "Text1"},
    {4, "cli01", "dtnasw"}, {15, "cli04", "dtnasw"}, {15, "cli05", "dtnasw"},
    {5, "info01", "sogliaG1w"}, {6, "info01", "sogliaG2w"}, {7, "info01", "totpercG1w"},
    {8, "info01", "totpercG2w"}, {9, "info01", "totvalG1w"}, {10, "info01", "totvalG2w"},
    {11, "info01", "artpercG1w"}, {12, "info01", "artpercG2w"}, {13, "info01", "artvalG1w"},
    {14, "info01", "artvalG2w"},
};
// clang-format on

constexpr int ultimoSlot = 100;
// Registration writes this property and casellaDelloSlot reads it; a box without it cannot be
// found by slot.
constexpr char proprietaCasella[] = "veskCasellaTastiera";

// The date keyboard leaves the switch and reaches the final return, so every path yields a table.
// The span only views the arrays, which live as long as the program.
std::span<const VoceSlot> tabella(TipoTastiera tipo)
{
    switch (tipo) {
    case TipoTastiera::alfanumerica: return slotAlfanumerici;
    case TipoTastiera::numerica: return slotNumerici;
    case TipoTastiera::date: break;
    }
    return slotDate;
}

// Builds the text that ties a box to its table row: ristampa05, pezziw and 0 give
// "ristampa05.pezziw(0)", while cli01, nomew and -1 give "cli01.nomew". Registration and lookup
// both go through here, because the two texts must match exactly, letter case included.
QString chiaveCasella(const QString& form, const QString& casella, int elemento)
{
    QString chiave = form + QLatin1Char('.') + casella;
    if (elemento >= 0) chiave += QStringLiteral("(%1)").arg(elemento);
    return chiave;
}

// References into the shared state for one keyboard, so that writing through them changes the
// state itself. They stay valid because that state is a static object.
struct Selezione {
    std::bitset<101>& campi;
    QPointer<QWidget>& proprietario;
};

Selezione selezione(TipoTastiera tipo)
{
    StatoTastiere& stato = statoTastiere();
    switch (tipo) {
    case TipoTastiera::alfanumerica: return {stato.campiTastiera, stato.formTastiera};
    case TipoTastiera::numerica: return {stato.campiTastieraNum, stato.formTastieraNum};
    case TipoTastiera::date: break;
    }
    return {stato.campiTastieraDate, stato.formTastieraDate};
}

// Common part of the three selection calls. Clearing the set first leaves at most one slot marked,
// and a slot outside 1 to 100 clears the old target without setting another. The marks and owner
// of the other two keyboards are untouched, but left and top are shared, so the latest selection
// of any keyboard places the next one.
void seleziona(TipoTastiera tipo, int slot, int left, int top, QWidget* proprietario)
{
    Selezione scelta = selezione(tipo);
    scelta.campi.reset();
    if (slot >= 1 && slot <= ultimoSlot) scelta.campi.set(std::size_t(slot));
    StatoTastiere& stato = statoTastiere();
    stato.tastieraLeft = left;
    stato.tastieraTop = top;
    scelta.proprietario = proprietario;
}

}  // namespace

QList<CasellaSlot> caselleSlot(TipoTastiera tipo, int slot)
{
    QList<CasellaSlot> caselle;
    // The scan runs through the whole table, since rows of the same slot need not be adjacent:
    // date slot 3 gives three results.
    for (const VoceSlot& voce : tabella(tipo))
        if (voce.slot == slot)
            caselle.append({QString::fromLatin1(voce.form), QString::fromLatin1(voce.casella), voce.elemento});
    return caselle;
}

void registraCasella(const QString& nomeForm, const QString& nomeCasella, QLineEdit* casella, int elemento)
{
    // A box holds a single key, so registering it again replaces the earlier name. The pointer
    // must not be null.
    casella->setProperty(proprietaCasella, chiaveCasella(nomeForm, nomeCasella, elemento));
}

void registraCasella(const QString& nomeForm, const QString& nomeCasella, QPlainTextEdit* casella, int elemento)
{
    casella->setProperty(proprietaCasella, chiaveCasella(nomeForm, nomeCasella, elemento));
}

bool casellaScrivibile(const QWidget* casella)
{
    if (!casella) return false;
    // Focus or a click may lead to the viewport of a multi-line box, which has no read-only flag
    // of its own; the parent is examined in its place.
    if (!qobject_cast<const QLineEdit*>(casella) && qobject_cast<const QPlainTextEdit*>(casella->parentWidget()))
        casella = casella->parentWidget();
    if (!casella->isEnabled()) return false;
    if (const auto* riga = qobject_cast<const QLineEdit*>(casella)) return !riga->isReadOnly();
    if (const auto* righe = qobject_cast<const QPlainTextEdit*>(casella)) return !righe->isReadOnly();
    // Any other kind of widget has no read-only state to ask about, so being enabled is enough.
    return true;
}

QString testoCasella(const QWidget* casella)
{
    if (const auto* riga = qobject_cast<const QLineEdit*>(casella)) return riga->text();
    if (const auto* righe = qobject_cast<const QPlainTextEdit*>(casella)) return righe->toPlainText();
    // Other widgets, null included, give an empty text, because qobject_cast turns both into null.
    return {};
}

void impostaTestoCasella(QWidget* casella, const QString& testo)
{
    if (auto* riga = qobject_cast<QLineEdit*>(casella)) riga->setText(testo);
    if (auto* righe = qobject_cast<QPlainTextEdit*>(casella)) {
        righe->setPlainText(testo);
        // setPlainText puts the caret back at the start, whereas QLineEdit::setText already leaves
        // it at the end.
        cursoreAllaFine(righe);
    }
}

void cursoreAllaFine(QWidget* casella)
{
    // The false argument moves the caret without extending the selection, so the next typed text
    // does not replace what is there.
    if (auto* riga = qobject_cast<QLineEdit*>(casella)) riga->end(false);
    if (auto* righe = qobject_cast<QPlainTextEdit*>(casella)) righe->moveCursor(QTextCursor::End);
}

// Searches the owner's descendants at every depth for a box whose key matches one of the slot's
// rows, and returns the first found. With date slot 15, an owner whose box is registered as dtnasw
// of cli05 matches the second row. A null owner, a slot without rows or an unregistered box gives
// null.
QWidget* casellaDelloSlot(TipoTastiera tipo, int slot, const QWidget* proprietario)
{
    if (!proprietario) return nullptr;
    const QList<CasellaSlot> caselle = caselleSlot(tipo, slot);
    if (caselle.isEmpty()) return nullptr;
    for (QWidget* casella : proprietario->findChildren<QWidget*>()) {
        const QString chiave = casella->property(proprietaCasella).toString();
        // Most children of a form may be labels or keys without the property; they are passed over
        // before any key is built.
        if (chiave.isEmpty()) continue;
        for (const CasellaSlot& voce : caselle)
            if (chiave == chiaveCasella(voce.form, voce.casella, voce.elemento)) return casella;
    }
    return nullptr;
}

void impostaTastiera(int slot, int left, int top, QWidget* proprietario)
{
    seleziona(TipoTastiera::alfanumerica, slot, left, top, proprietario);
}

void impostaTastieraNum(int slot, int left, int top, QWidget* proprietario)
{
    seleziona(TipoTastiera::numerica, slot, left, top, proprietario);
}

void impostaTastieraDate(int slot, int left, int top, QWidget* proprietario)
{
    seleziona(TipoTastiera::date, slot, left, top, proprietario);
}

// Resolves the marked slots into boxes that can be typed into at this moment. If the owner has
// been destroyed its pointer reads null, each lookup then gives null, and the list comes back
// empty.
QList<QWidget*> caselleBersaglio(TipoTastiera tipo)
{
    const Selezione scelta = selezione(tipo);
    QList<QWidget*> caselle;
    for (int slot = 1; slot <= ultimoSlot; ++slot) {
        if (!scelta.campi.test(std::size_t(slot))) continue;
        QWidget* casella = casellaDelloSlot(tipo, slot, scelta.proprietario);
        // casellaScrivibile also rejects null, so a slot whose box was not found needs no separate
        // test.
        if (casellaScrivibile(casella)) caselle.append(casella);
    }
    return caselle;
}

QWidget* proprietarioTastiera(TipoTastiera tipo) { return selezione(tipo).proprietario; }
