#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// How any part of the till asks the operator something: `ShowMsg` with a style word, without a window
// class in sight. The widget kit shows the request in the till's message box (`usaFrmMsgBox`); a test
// answers it with a `SostituzioneMsgBox`.

// Style words: one key set plus one icon, added together.
namespace stileMsg {
constexpr int ok = 0;
constexpr int okAnnulla = 1;
constexpr int siNo = 4;
constexpr int errore = 16;            // stop sign
constexpr int domanda = 32;           // question mark
constexpr int avviso = 48;            // exclamation mark
constexpr int informazione = 64;      // information sign
constexpr int secondoPulsante = 256;  // the second key has the focus
}  // namespace stileMsg

// Codes of the keys pressed.
namespace rispostaMsg {
constexpr int ok = 1;
constexpr int annulla = 2;
constexpr int si = 6;
constexpr int no = 7;
}  // namespace rispostaMsg

// The keys of a style word's low four bits, left to right (set 6 is two rows of two).
struct PulsanteMsgBox {
    QString caption;
    int codice = 0;
};

struct InsiemePulsanti {
    QList<PulsanteMsgBox> pulsanti;  // left to right; set 6 is two rows of two
    int indiceAnnulla = -1;          // the key Esc presses, -1 when none
    bool chiudibile = true;          // false: the window's close command is removed
};

InsiemePulsanti insiemePulsanti(int stile);

// The title of the till's messages.
inline const QString titoloVesk = QStringLiteral("VESK");

// The arguments of one message box call.
struct RichiestaMsgBox {
    QString prompt;
    int stile = 0;
    QString titolo;
    QWidget* proprietario = nullptr;
    int allineamento = 0;
    int x = -1;
    int y = -1;
    bool diSistema = false;  // the platform's own box (critical icon, OK, the program's name)
};

// Shows the message box modal and returns the code of the key pressed. Title "" shows the program's
// name; x and y are screen twips, -1 centres on the owner, -2 on the screen. With no message box
// installed (a program without windows) the request is logged and 0 returned.
int ShowMsg(const QString& Prompt, int Buttons, const QString& Title, QWidget* frmOwner, int TextAlignment, int X,
            int Y);

// The common call: centred on the owner, the till's title, text aligned left.
int ShowMsg(const QString& prompt, int stile, QWidget* proprietario);

// Shows one request as built; the calls above and below go through it.
int presentaMsgBox(const RichiestaMsgBox& richiesta);

// The platform's own message box, in place of the till's: critical icon, one OK key, the program's
// name as title. The customer and document forms show the server message with it. A test's
// replacement answers and records it like any other box (`RichiestaMsgBox::diSistema`).
void mostraMsgBoxDiSistema(const QString& prompt, QWidget* proprietario);
// The same box with the keys and icon of a style word and a title ("" the program's name); returns
// the code of the key pressed.
int mostraMsgBoxDiSistema(const QString& prompt, int stile, const QString& titolo, QWidget* proprietario);

// The message those forms show when the server of the customers does not answer.
inline const QString messaggioServerNonCollegato = QStringLiteral(" Attenzione !!! Server non collegato");

using PresentazioneMsgBox = std::function<int(const RichiestaMsgBox&)>;

// Installs what shows a request on screen (the widget kit's message box).
void impostaPresentazioneMsgBox(PresentazioneMsgBox presentazione);

// Answers every `ShowMsg` in place of the window while it lives (tests: no test waits on a modal box).
class SostituzioneMsgBox {
public:
    explicit SostituzioneMsgBox(PresentazioneMsgBox risponditore);
    ~SostituzioneMsgBox();
    SostituzioneMsgBox(const SostituzioneMsgBox&) = delete;
    SostituzioneMsgBox& operator=(const SostituzioneMsgBox&) = delete;

    using Risponditore = PresentazioneMsgBox;

private:
    friend int presentaMsgBox(const RichiestaMsgBox& richiesta);

    PresentazioneMsgBox risponditore_;
    SostituzioneMsgBox* precedente_;
};
