#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class VariabileAmbiente;

// One item of a scale receipt file.
struct VoceBilancia {
    QString codiceBilancia;  // 6 characters
    qint64 prezzoCentesimi = 0;
    int quantita = 0;   // 0: weighed on the scale
    bool reso = false;  // "-" in column 54: taken back
    qint64 importoCentesimi = 0;
};

// The line a scale writes for an item: columns 1-18 the scale's own header, 19-24 the scale code,
// 25-32 the unit price in cents, 33-37 the quantity, 54 the sign, 56-63 the amount in cents, then a
// trailer the till does not read.
QString rigaScontrinoBilancia(const VoceBilancia& voce);

// A server share "\\10.0.0.5\dati" mounted under a temporary root (VESK_SHARE_ROOT, set for the life
// of the object), with the folder bilance where the scales leave their receipt files.
class CondivisioneBilance {
public:
    CondivisioneBilance();
    ~CondivisioneBilance();
    CondivisioneBilance(const CondivisioneBilance&) = delete;
    CondivisioneBilance& operator=(const CondivisioneBilance&) = delete;

    QString percorsoServer() const;           // the UNC path the till is configured with
    QString file(const QString& nome) const;  // the local path of a file in bilance
    // Writes the lines with CR LF, as the scales do.
    void scrivi(const QString& nome, const QStringList& righe) const;
    void scriviByte(const QString& nome, const QByteArray& contenuto) const;

private:
    QTemporaryDir radice_;
    std::unique_ptr<VariabileAmbiente> variabile_;
};
