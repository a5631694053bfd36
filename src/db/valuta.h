#pragma once

#include <QtGlobal>

#include <compare>

// How a value that lies exactly between two neighbours is rounded.
enum class Arrotondamento {
    metaAlPari,         // to the even neighbour (money, conversions to currency)
    metaLontanoDaZero,  // away from zero (the "#,###,##0.00" display format)
};

// The decimal number a double stands for (its shortest round-trip text, so 2.675 is 2.675 and not
// 2.67499...), rounded to `decimali` places and scaled by 10^decimali. Returns false when the value
// is not finite or does not fit.
bool arrotondaDecimale(double valore, int decimali, Arrotondamento modo, qint64& risultato);

// Money: a signed 64-bit count of ten-thousandths. Every conversion into it rounds to four decimals,
// halves to the even neighbour; arithmetic on it is exact.
class Valuta {
public:
    static constexpr qint64 decimillesimiPerUnita = 10000;

    constexpr Valuta() = default;

    static constexpr Valuta daDecimillesimi(qint64 decimillesimi)
    {
        Valuta v;
        v.decimillesimi_ = decimillesimi;
        return v;
    }
    static constexpr Valuta daCentesimi(qint64 centesimi) { return daDecimillesimi(centesimi * 100); }
    static constexpr Valuta daUnita(qint64 unita) { return daDecimillesimi(unita * decimillesimiPerUnita); }
    // A double or REAL column value. NaN gives 0; a value beyond the range saturates.
    static Valuta daDouble(double valore);

    constexpr qint64 decimillesimi() const { return decimillesimi_; }
    // Whole cents, halves to even.
    qint64 centesimi() const;
    double toDouble() const { return static_cast<double>(decimillesimi_) / decimillesimiPerUnita; }

    // The amount rounded to `decimali` places, 0 to 4 (still in ten-thousandths).
    Valuta arrotondata(int decimali, Arrotondamento modo = Arrotondamento::metaAlPari) const;
    Valuta arrotondataAiCentesimi(Arrotondamento modo = Arrotondamento::metaAlPari) const
    {
        return arrotondata(2, modo);
    }
    // Amount times a quantity (weights, pieces), rounded half to even.
    Valuta perQuantita(double quantita) const;
    // `percento` per cent of the amount, rounded half to even.
    Valuta percentuale(double percento) const;
    // Amount * numeratore / denominatore, rounded half to even; exact for whole-number ratios
    // such as the taxable part 100 / (100 + rate). A zero denominator gives 0.
    Valuta proporzione(qint64 numeratore, qint64 denominatore) const;

    constexpr Valuta operator-() const { return daDecimillesimi(-decimillesimi_); }
    constexpr Valuta& operator+=(Valuta altro)
    {
        decimillesimi_ += altro.decimillesimi_;
        return *this;
    }
    constexpr Valuta& operator-=(Valuta altro)
    {
        decimillesimi_ -= altro.decimillesimi_;
        return *this;
    }
    friend constexpr Valuta operator+(Valuta a, Valuta b) { return a += b; }
    friend constexpr Valuta operator-(Valuta a, Valuta b) { return a -= b; }
    friend constexpr Valuta operator*(Valuta a, qint64 n) { return daDecimillesimi(a.decimillesimi_ * n); }
    friend constexpr Valuta operator*(qint64 n, Valuta a) { return a * n; }
    friend constexpr auto operator<=>(Valuta, Valuta) = default;
    friend constexpr bool operator==(Valuta, Valuta) = default;

private:
    qint64 decimillesimi_ = 0;
};
