#pragma once

#include <QString>

#include <optional>

// One line of a scale receipt file (`sco1NNNN.dat`) as the fixed-column record the scale writes:
// exactly 115 characters, a shorter line padded with blanks, a longer one cut. The sale screen's
// explosion and the scale receipt window read their columns through it.
class RecordBilancia {
public:
    static constexpr int lunghezza = 115;

    explicit RecordBilancia(const QString& riga);

    // Columns counted from 1, as the scale writes them.
    QString colonne(int prima, int ultima) const;
    // The columns as a whole number: digits only, blanks around allowed; none otherwise.
    std::optional<qint64> numero(int prima, int ultima) const;

private:
    QString record_;
};
