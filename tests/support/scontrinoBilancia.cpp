/*
 * Builds fixed-column scale receipt lines and puts them in files under a temporary folder that
 * stands in for a server share. A test formats items with rigaScontrinoBilancia, then stores the
 * lines through scrivi, which encodes them and hands the bytes to scriviByte. The environment
 * variable set by the constructor ties the UNC path to the folder, so the object must outlive
 * every access to the share.
 */
#include "support/scontrinoBilancia.h"

#include "support/variabileAmbiente.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

QString cifre(qint64 valore, int larghezza)
{
    // Pads but never cuts: 250 in width 8 gives 00000250, while a number with more digits than the
    // width shifts the columns after it.
    return QStringLiteral("%1").arg(valore, larghezza, 10, QLatin1Char('0'));
}

}  // namespace

QString rigaScontrinoBilancia(const VoceBilancia& voce)
{
    const QString riga = QStringLiteral("B01100524103000001")      // 1-18
        + voce.codiceBilancia.leftJustified(6).left(6)             // 19-24
        + cifre(voce.prezzoCentesimi, 8)                           // 25-32
        + cifre(voce.quantita, 5)                                  // 33-37
        + QString(16, QLatin1Char(' '))                            // 38-53
        + (voce.reso ? QStringLiteral("-") : QStringLiteral(" "))  // 54
        + QStringLiteral(" ")                                      // 55
        + cifre(voce.importoCentesimi, 8)                          // 56-63
        + QStringLiteral(" EUR");
    return riga;
}

CondivisioneBilance::CondivisioneBilance()
{
    if (!radice_.isValid() || !QDir(radice_.path()).mkpath(QStringLiteral("10.0.0.5/dati/bilance")))
        throw std::runtime_error("no share folder");
    variabile_ = std::make_unique<VariabileAmbiente>("VESK_SHARE_ROOT", radice_.path().toLocal8Bit());
}

CondivisioneBilance::~CondivisioneBilance() = default;

QString CondivisioneBilance::percorsoServer() const { return QStringLiteral("\\\\10.0.0.5\\dati"); }

QString CondivisioneBilance::file(const QString& nome) const
{
    return radice_.filePath(QStringLiteral("10.0.0.5/dati/bilance/") + nome);
}

void CondivisioneBilance::scrivi(const QString& nome, const QStringList& righe) const
{
    QByteArray contenuto;
    // Latin-1 gives one byte per character, which keeps byte offsets equal to the columns.
    for (const QString& riga : righe) contenuto += riga.toLatin1() + "\r\n";
    scriviByte(nome, contenuto);
}

void CondivisioneBilance::scriviByte(const QString& nome, const QByteArray& contenuto) const
{
    QFile file(this->file(nome));
    if (!file.open(QIODevice::WriteOnly) || file.write(contenuto) != contenuto.size())
        throw std::runtime_error("scale file not written");
}
