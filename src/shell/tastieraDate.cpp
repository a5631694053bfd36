#include "shell/tastieraDate.h"

#include "shell/pulsanteTouch.h"

#include <QLineEdit>

namespace {

constexpr int tastoCanc = 13;
constexpr int tastoInvio = 14;
constexpr quint32 bianco = 16777215;

struct TastoData {
    int indice;
    const char* caption;
    QRect twips;
};

// clang-format off
const TastoData tastiData[] = {
    {7, "7", {0, 0, 840, 700}}, {8, "8", {840, 0, 840, 700}}, {9, "9", {1680, 0, 840, 700}},
    {tastoCanc, "canc", {2520, 0, 1680, 700}},
    {4, "4", {0, 700, 840, 700}}, {5, "5", {840, 700, 840, 700}}, {6, "6", {1680, 700, 840, 700}},
    {10, "00", {2520, 700, 840, 700}}, {12, "/", {3360, 700, 840, 700}},
    {1, "1", {0, 1400, 840, 700}}, {2, "2", {840, 1400, 840, 700}}, {3, "3", {1680, 1400, 840, 700}},
    {0, "0", {2520, 1400, 840, 700}}, {11, ":", {3360, 1400, 840, 700}},
    {tastoInvio, "invio", {0, 2100, 4200, 630}},
};
// clang-format on

}  // namespace

tastieraDate::tastieraDate(QWidget* parent)
    : FinestraTastiera(tipoTastiera, QSize(4200, 2730), parent)
{
    const QFont font = fontTasti(15.75);
    for (const TastoData& voce : tastiData)
        aggiungiTasto(voce.indice, voce.twips, QString::fromLatin1(voce.caption), bianco, font);
}

void tastieraDate::premiTasto(int indice)
{
    switch (indice) {
    case tastoCanc:
        for (QLineEdit* casella : bersagli())
            if (!casella->text().isEmpty()) casella->setText(casella->text().chopped(1));
        break;
    case tastoInvio:
        // The keypad goes first, so the form's Enter handler runs with it gone.
        close();
        scriviTasto(QStringLiteral("{ENTER}"));
        break;
    default: scriviTasto(tasto(indice)->caption()); break;
    }
}
