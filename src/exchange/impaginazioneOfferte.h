#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The offer list printout as drawing steps: a page of 450 units across and 650 down, boxed cells,
// a page header with the promotion, its validity, the business name and the page number. The
// steps are painted on a printer, a PDF or an image by dipintoreOfferte.h.

// One line of the review list with the five price-list values of its own article.
struct RigaElencoOfferte {
    QString ean;
    QString descrizione;
    std::optional<double> costo;   // the offer's cost
    std::optional<double> przVen;  // the public price
    std::optional<double> marg;
    QString umart;
    std::optional<double> imbart;
    std::optional<double> cofart;  // last cost
    QString ivart;
    std::optional<double> ricart;  // mark-up
};

struct ElencoOfferte {
    int numero = 0;
    QDate dal;  // invalid: printed blank
    QDate al;
    QString ragioneSociale;
    QDate oggi;
    std::vector<RigaElencoOfferte> righe;
};

struct CarattereStampa {
    bool predefinito = true;  // the printer's own font, before the header sets Times New Roman
    int punti = 10;
    bool grassetto = false;
    friend bool operator==(const CarattereStampa&, const CarattereStampa&) = default;
};

struct PassoStampa {
    enum class Tipo { riquadro, testo };
    Tipo tipo = Tipo::testo;
    QRect riquadro;         // from the first corner to the opposite one
    int spessore = 1;       // printer dots
    QPoint posizione;       // top left of a text
    bool aSeguire = false;  // the text follows the one before on its line, `posizione` is not used
    QString testo;
    CarattereStampa carattere;
};

using PaginaStampa = std::vector<PassoStampa>;

// The height of one line of a font on the printer in use, in page units.
using AltezzaRiga = std::function<double(const CarattereStampa&)>;

inline constexpr int larghezzaPagina = 450;
inline constexpr int altezzaPagina = 650;

// `stampa2` with its page header `testap2`: every page of the list. A row whose top lies at 623 or
// further down ends its page; a next page, even one with no row left, starts with the header.
std::vector<PaginaStampa> impaginaOfferte(const ElencoOfferte& elenco, const AltezzaRiga& altezzaRiga);

// An amount of the printout's price columns: blanks before it so that the amounts of a column end
// at one place (never fewer than none), then "###,##0.00".
QString importoAllineato(double importo);
