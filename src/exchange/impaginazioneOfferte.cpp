/*
 * Lays out the offer list as drawing steps without touching a printer. `stampa2` opens a page, has
 * `testap2` draw its header, then adds a row of ten boxed cells for each line and starts another
 * page when a row lies too low. The methods of `Stampa` pass position, font, line width and cell
 * edges through shared members, so the order of calls decides how a step looks. Font heights come
 * from the caller's `altezzaRiga`, which affects where the header ends and the rows begin.
 */
#include "exchange/impaginazioneOfferte.h"

#include "db/numeriItaliani.h"
#include "till/valoriCampo.h"

#include <array>
#include <cmath>

namespace {

struct Cella {
    const char* titolo;
    int da;
    int a;
};

// Each cell starts where the one before ends, so neighbours share a border; together they span 10
// to 430, the width of the header boxes. The order must match `testi` in `stampa2`.
constexpr std::array<Cella, 10> celle = {{
    {"Codice Ean", 10, 70},
    {" Descrizione", 70, 220},
    {" UM ", 220, 240},
    {"Imb.", 240, 260},
    {"Ult.Cos.", 260, 295},
    {"Iva", 295, 315},
    {"Cos.off.", 315, 350},
    {"Ric.", 350, 370},
    {"Prezzo V.", 370, 405},
    {"Marg.", 405, 430},
}};

constexpr int altezzaCella = 12;
// A row whose text starts this low ends the page.
constexpr int limitePagina = 625;

// A date in the short form; no date prints blank.
QString testoData(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A number written plain: the place of its sign before it and a blank after it.
QString numeroSemplice(double valore) { return QLatin1Char(' ') + testoNumero(valore) + QLatin1Char(' '); }

QString decimali(double valore) { return QString::number(valore, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A missing value prints as an empty cell.
template <typename T, typename F>
QString oVuoto(const std::optional<T>& valore, F formato)
{
    return valore ? formato(*valore) : QString();
}

// The drawing state of one print: the current position, the font and the line width in force.
class Stampa {
public:
    // Both arguments are kept as references and must outlive the object; `impaginaOfferte` uses it
    // up within one expression.
    Stampa(const ElencoOfferte& elenco, const AltezzaRiga& altezzaRiga)
        : elenco_(elenco)
        , altezzaRiga_(altezzaRiga)
    {}

    std::vector<PaginaStampa> stampa2()
    {
        pagine_.emplace_back();
        numeroPagina_ = 0;
        testap2();
        for (const RigaElencoOfferte& riga : elenco_.righe) {
            yRiga_ = static_cast<int>(std::lround(y_));
            yFineRiga_ = yRiga_ + altezzaCella;
            const std::array<QString, 10> testi = {
                riga.ean,
                riga.descrizione,
                riga.umart,
                oVuoto(riga.imbart, numeroSemplice),
                oVuoto(riga.cofart, importoAllineato),
                riga.ivart,
                oVuoto(riga.costo, importoAllineato),
                oVuoto(riga.ricart, decimali),
                oVuoto(riga.przVen, importoAllineato),
                oVuoto(riga.marg,
                       [](double m) { return decimali(static_cast<double>(arrotondaAlPari(m * 100)) / 100); }),
            };
            for (std::size_t i = 0; i < celle.size(); ++i) {
                // The code is set in 8 points, the other cells in 10. The last cell leaves 10 in
                // force, which is also the font size a following header starts with.
                carattere_.punti = i == 0 ? 8 : 10;
                cella(i);
                scrivi({xCella_ + (i == 9 ? 5 : 2), yRiga_ + 2}, testi.at(i));
            }
            y_ = yRiga_ + 2;
            if (y_ >= limitePagina) {
                pagine_.emplace_back();
                testap2();
            }
            // Right in both cases: without a page break this is the bottom of the row just drawn,
            // and after one `testap2` has set `yFineRiga_` to the bottom of the new page's title
            // row.
            y_ = yFineRiga_;
        }
        return std::move(pagine_);
    }

private:
    // Needs a page already added to `pagine_`, since the steps go to the last one. It leaves `y_`
    // at the first row's top, with thin lines and plain type for the rows.
    void testap2()
    {
        ++numeroPagina_;
        spessore_ = 3;
        const QString societa = elenco_.ragioneSociale.left(25);
        int y = 20;
        riquadro({10, y + 5}, {100, y + 25});
        // Written before the font is chosen: on the first page it takes the printer's own font, on
        // later pages the one left by the last row.
        scrivi({25, y + 10}, testoData(elenco_.oggi));
        carattere_ = {false, 10, false};
        riquadro({100, y + 5}, {430, y + 25});
        carattere_ = {false, 14, true};
        scrivi({105, y + 10}, QStringLiteral("OFFERTA SPECIALE Nr. ") + numeroSemplice(elenco_.numero));
        carattere_.punti = 12;
        scriviASeguire(QStringLiteral("   Valida Dal  %1  Al  %2").arg(testoData(elenco_.dal), testoData(elenco_.al)));
        // With heights of 15 for this font and 12 for the next, `y_` goes from 30 to 45 and the
        // second boxes run from 50 to 70; then 55 + 24 = 79 puts the titles at 86 to 103, where
        // the rows begin.
        y_ = y + 10;
        aCapo();

        carattere_.punti = 10;
        y = static_cast<int>(std::lround(y_));
        riquadro({10, y + 5}, {300, y + 25});
        scrivi({15, y + 10}, QStringLiteral("Societa:") + societa);
        riquadro({300, y + 5}, {430, y + 25});
        scrivi({325, y + 10}, QStringLiteral("Pag. ") + numeroSemplice(numeroPagina_));
        y_ = y + 10;
        aCapo();
        aCapo();

        y = static_cast<int>(std::lround(y_));
        yRiga_ = y + 7;
        yFineRiga_ = y + 24;
        carattere_.grassetto = true;
        for (std::size_t i = 0; i < celle.size(); ++i) {
            cella(i);
            scrivi({xCella_ + 2, yRiga_ + 2}, QString::fromLatin1(celle.at(i).titolo));
        }
        y_ = yFineRiga_;
        carattere_.grassetto = false;
        spessore_ = 1;
    }

    void cella(std::size_t i)
    {
        xCella_ = celle.at(i).da;
        xFineCella_ = celle.at(i).a;
        riquadro({xCella_, yRiga_}, {xFineCella_, yFineRiga_});
    }

    void riquadro(QPoint da, QPoint a)
    {
        PassoStampa passo;
        passo.tipo = PassoStampa::Tipo::riquadro;
        // Both corners belong to a `QRect`, so its `width()` is one more than the distance: 91
        // from 10 to 100.
        passo.riquadro = QRect(da, a);
        passo.spessore = spessore_;
        pagine_.back().push_back(passo);
    }

    void scrivi(QPoint dove, const QString& testo)
    {
        PassoStampa passo;
        passo.posizione = dove;
        passo.testo = testo;
        passo.carattere = carattere_;
        pagine_.back().push_back(passo);
    }

    void scriviASeguire(const QString& testo)
    {
        scrivi({}, testo);
        // The flag goes on the step that `scrivi` has just added.
        pagine_.back().back().aSeguire = true;
    }

    void aCapo() { y_ += altezzaRiga_(carattere_); }

    const ElencoOfferte& elenco_;
    const AltezzaRiga& altezzaRiga_;
    std::vector<PaginaStampa> pagine_;
    CarattereStampa carattere_;
    int spessore_ = 1;
    double y_ = 0;
    int numeroPagina_ = 0;
    int yRiga_ = 0;
    int yFineRiga_ = 0;
    int xCella_ = 0;
    int xFineCella_ = 0;
};

}  // namespace

std::vector<PaginaStampa> impaginaOfferte(const ElencoOfferte& elenco, const AltezzaRiga& altezzaRiga)
{
    return Stampa(elenco, altezzaRiga).stampa2();
}

QString importoAllineato(double importo)
{
    const int cifre = static_cast<int>(QString::number(static_cast<qint64>(std::floor(importo))).size());
    // From four digits on, the thousands separator takes one of the places: 5,50 gets five blanks,
    // 123,45 three and 1.234,50 one, nine characters each. Beyond five digits the count would be
    // negative, hence the floor of 0 below.
    const int spazi = cifre <= 3 ? 6 - cifre : 5 - cifre;
    return QString(std::max(spazi, 0), QLatin1Char(' ')) + formattaImporto(importo);
}
