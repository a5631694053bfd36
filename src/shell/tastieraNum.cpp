#include "shell/tastieraNum.h"

#include "shell/pulsanteTouch.h"

#include <QLineEdit>

namespace {

constexpr int tastoCanc = 13;
constexpr int tastoInvio = 14;
constexpr int tastoStop = 15;
constexpr quint32 grigio = 14737632;

struct TastoNum {
    int indice;
    const char* caption;
    QRect twips;
    quint32 colore = grigio;
};

// clang-format off
const TastoNum tastiNum[] = {
    {7, "7", {0, 0, 840, 700}}, {8, "8", {840, 0, 840, 700}}, {9, "9", {1680, 0, 840, 700}},
    {tastoCanc, "canc", {2520, 0, 1680, 700}},
    {4, "4", {0, 700, 840, 700}}, {5, "5", {840, 700, 840, 700}}, {6, "6", {1680, 700, 840, 700}},
    {10, "00", {2520, 700, 840, 700}}, {12, "-", {3360, 700, 840, 700}},
    {1, "1", {0, 1400, 840, 700}}, {2, "2", {840, 1400, 840, 700}}, {3, "3", {1680, 1400, 840, 700}},
    {0, "0", {2520, 1400, 840, 700}}, {11, ",", {3360, 1400, 840, 700}},
    {tastoInvio, "invio", {0, 2100, 2040, 1065}, 16772045},
    {tastoStop, "STOP", {2040, 2100, 2160, 1065}, 12632319},
};
// clang-format on

}  // namespace

tastieraNum::tastieraNum(QWidget* parent)
    : FinestraTastiera(tipoTastiera, QSize(4200, 3165), parent)
{
    const QFont font = fontTasti(15.75);
    for (const TastoNum& voce : tastiNum)
        aggiungiTasto(voce.indice, voce.twips, QString::fromLatin1(voce.caption), voce.colore, font);
}

void tastieraNum::premiTasto(int indice)
{
    switch (indice) {
    case tastoCanc:
        // The whole amount goes, and the box's form still sees a Backspace.
        for (QLineEdit* casella : bersagli()) casella->clear();
        scriviTasto(QStringLiteral("{BKSP}"));
        break;
    case tastoInvio: scriviTasto(QStringLiteral("{ENTER}")); break;
    case tastoStop: close(); break;
    default: scriviTasto(tasto(indice)->caption()); break;
    }
}
