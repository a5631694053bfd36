/*
 * Decodes a message box's style word and computes its layout and screen position as plain values,
 * without keeping state between calls. The layout measures the prompt twice: first to find the
 * width the box needs, then, once the keys may have widened it, to find the final text height. Key
 * positions and the box's height come from that second measure. Placement is a separate step that
 * takes the finished outer size.
 */
#include "widgets/stileMsgBox.h"

#include "widgets/coloriVb.h"

#include <cmath>

namespace {

constexpr int bitDestraForzata = 524288;
constexpr int bitDestraSinistra = 1048576;
constexpr int margine = 12;
constexpr int topTesto = 8;
constexpr int altezzaUnaRiga = 28;  // a measured height below this is one line of text
constexpr int spazioPulsanti = 8;
constexpr int altezzaIllimitata = 100000;

// Edges of a rectangle as the measuring steps move them one at a time.
struct Bordi {
    int left = 0, top = 0, right = 0, bottom = 0;
    int altezza() const { return bottom - top; }
};

// Measures like a text-fitting call: the rectangle keeps its top-left corner and stretches to the
// text. Without wrapping it fits the longest line; with wrapping it keeps to the rectangle's width
// (a word longer than the width stretches it) and grows downwards.
void misura(Bordi& bordi, const QFontMetrics& metriche, const QString& testo, bool aCapo, int allineamento = 0)
{
    // An empty text collapses the height to zero and leaves the right edge alone; the layout
    // relies on that zero to keep the designed size.
    if (testo.isEmpty()) {
        bordi.bottom = bordi.top;
        return;
    }
    QRect misurato;
    if (aCapo) {
        // The width is kept at 1 or more for a narrow rectangle, and the great height lets the
        // wrapped text grow freely downwards.
        const QRect area(bordi.left, bordi.top, std::max(1, bordi.right - bordi.left), altezzaIllimitata);
        misurato = metriche.boundingRect(area, allineamento | Qt::AlignTop | Qt::TextWordWrap, testo);
        bordi.right = bordi.left + misurato.width();
    } else {
        const QSize dimensione = metriche.size(0, testo);
        misurato = QRect(bordi.left, bordi.top, dimensione.width(), dimensione.height());
        bordi.right = bordi.left + dimensione.width();
    }
    bordi.bottom = bordi.top + misurato.height();
}

}  // namespace

// Bits 16 to 128 hold the code: style 48 gives 3.
int codiceIcona(int stile) { return (stile & 240) / 16; }

SuonoSistema suonoDaIcona(int codiceIcona)
{
    switch (codiceIcona) {
    case 1: return SuonoSistema::errore;
    case 2: return SuonoSistema::domanda;
    case 3: return SuonoSistema::avviso;
    case 4: return SuonoSistema::informazione;
    default: return SuonoSistema::predefinito;
    }
}

// The result is lowered to fit the keys present: 512 asks for the third key, but with two keys
// gives index 1. With both bits set, 768 matches no case and gives 0.
int indicePulsanteConFocus(int stile, int numeroPulsanti)
{
    switch (stile & 768) {
    case 256: return numeroPulsanti > 1 ? 1 : 0;
    case 512: return numeroPulsanti > 2 ? 2 : (numeroPulsanti > 1 ? 1 : 0);
    default: return 0;
    }
}

bool testoDestraSinistra(int stile) { return (stile & bitDestraSinistra) != 0; }

Qt::Alignment allineamentoTesto(int stile, int allineamento)
{
    if (stile & bitDestraForzata) return Qt::AlignRight;
    switch (allineamento) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

LayoutMsgBox calcolaLayoutMsgBox(const QString& prompt, int stile, int allineamento, const QFontMetrics& metriche,
                                 bool iconaDisegnata, int larghezzaSchermo)
{
    using M = MisureMsgBox;
    const int left = iconaDisegnata ? 44 : margine;
    QSize interno = M::internoProgettato;
    int topPrimo = M::topPulsanteProgettato;

    // First measure: one line per line break, wrapped only when wider than two thirds of the screen.
    Bordi bordi{left, topTesto, 200, 18};
    misura(bordi, metriche, prompt, false);
    // A screen 1024 wide gives a limit of 683. With the icon, left is 44, so a longer line is
    // wrapped between 44 and 639.
    const int limite = int(std::lround(larghezzaSchermo * 0.667));
    if (bordi.right > limite) {
        bordi.right = limite - left;
        misura(bordi, metriche, prompt, true);
    }
    if (bordi.altezza() > 0) {
        // One line beside an icon gets a fixed key position, leaving room for the icon; otherwise
        // the keys follow the text's bottom edge.
        topPrimo = (bordi.altezza() >= altezzaUnaRiga || !iconaDisegnata) ? bordi.bottom + 16 : 60;
        interno = QSize(bordi.right + margine, topPrimo + M::altezzaPulsante + margine);
    }

    // The keys: one row, or two rows of two; the box widens to hold them.
    const int n = int(insiemePulsanti(stile).pulsanti.size());
    const int passo = M::larghezzaPulsante + spazioPulsanti;
    // Two keys take 2 * 192 - 8 = 376 pixels. The designed width of 231 is below 376 + 24, so the
    // box becomes 448 wide and the first key starts at 36.
    const int riga = (n <= 3 ? n : 2) * passo - spazioPulsanti;
    if (interno.width() < riga + 24) interno.setWidth(riga + 72);
    const int leftPrimo = (interno.width() - riga) / 2;

    // Final measure at the box's width, with the caller's alignment.
    Bordi finale{left, topTesto, interno.width() - margine, topTesto + 10};
    // Saved before measuring, because misura moves the right edge to the text's own width, while
    // the drawing area must span the box for alignment to show.
    const int destra = finale.right;
    misura(finale, metriche, prompt, true, int(allineamentoTesto(stile, allineamento)));
    const int h2 = finale.altezza();
    // For one line beside an icon the provisional 60 becomes 48.
    topPrimo = (h2 >= altezzaUnaRiga || !iconaDisegnata) ? finale.bottom + 4 : topPrimo - 12;

    LayoutMsgBox layout;
    for (int i = 0; i < n; ++i) {
        if (n <= 3)
            layout.pulsanti.append(QPoint(leftPrimo + i * passo, topPrimo));
        else
            layout.pulsanti.append(
                QPoint(leftPrimo + (i % 2) * passo, topPrimo + (i / 2) * (M::altezzaPulsante + spazioPulsanti)));
    }
    // Replaces the provisional height using the last key, so a second row is counted. With keys at
    // 48 the height is 48 + 67 + 3 = 118. The button set must hold at least one key.
    interno.setHeight(layout.pulsanti.last().y() + M::altezzaPulsante + 3);
    layout.interno = interno;
    layout.testo = QRect(left, topTesto, destra - left, h2);
    return layout;
}

QPoint calcolaPosizioneMsgBox(int xTwips, int yTwips, QSize box, std::optional<QRect> proprietario,
                              const QRect& schermo)
{
    // Works out one axis, and serves both. An owner starting at 100 and 800 wide centres a box of
    // 448 at 276. Since -1 and -2 are requests for centring, they cannot be used as coordinates.
    auto asse = [](int valoreTwips, int dimensione, std::optional<std::pair<int, int>> centro, int inizioSchermo,
                   int dimensioneSchermo) {
        double posizione = 0;
        if (valoreTwips == -1 && centro)
            posizione = (centro->second - dimensione) / 2.0 + centro->first;
        else if (valoreTwips == -1 || valoreTwips == -2)
            posizione = inizioSchermo + (dimensioneSchermo - dimensione) / 2.0;
        else
            posizione = pixelDaTwips(valoreTwips);
        int risultato = int(std::lround(posizione));
        if (risultato < inizioSchermo) risultato = inizioSchermo;
        // This check comes last, so for a box larger than the screen the far edge decides the
        // position.
        if (risultato + dimensione > inizioSchermo + dimensioneSchermo)
            risultato = inizioSchermo + dimensioneSchermo - dimensione;
        return risultato;
    };
    std::optional<std::pair<int, int>> orizzontale, verticale;
    if (proprietario) {
        orizzontale = std::pair{proprietario->left(), proprietario->width()};
        verticale = std::pair{proprietario->top(), proprietario->height()};
    }
    return QPoint(asse(xTwips, box.width(), orizzontale, schermo.left(), schermo.width()),
                  asse(yTwips, box.height(), verticale, schermo.top(), schermo.height()));
}
