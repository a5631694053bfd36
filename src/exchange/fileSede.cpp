/*
 * Small helpers for files exchanged with the head office: composing the shop code, checking a
 * listed name, joining files and making a folder. The joining is all or nothing, because the text
 * goes to a `QSaveFile` that takes the destination's name at the final commit.
 */
#include "exchange/fileSede.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

QString codicePuntoVendita(int prepv, int codpv)
{
    // 7 and 12 give "007012". Three is a minimum width: a longer number is not cut.
    return QStringLiteral("%1%2").arg(prepv, 3, 10, QLatin1Char('0')).arg(codpv, 3, 10, QLatin1Char('0'));
}

bool nomeSemplice(const QString& nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) return false;
    return std::none_of(nome.begin(), nome.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
}

bool unisciFile(const QStringList& file, const QString& destinazione, QString* errore)
{
    QStringList ordinati = file;
    // Compares names without their folders, so files from different folders still interleave by
    // name.
    std::sort(ordinati.begin(), ordinati.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });
    QSaveFile uscita(destinazione);
    if (!uscita.open(QIODevice::WriteOnly)) {
        if (errore) *errore = uscita.errorString();
        return false;
    }
    for (const QString& percorso : ordinati) {
        QFile ingresso(percorso);
        if (!ingresso.open(QIODevice::ReadOnly)) {
            if (errore) *errore = percorso + QStringLiteral(": ") + ingresso.errorString();
            // Returning without a commit drops the temporary file and leaves an existing
            // destination as it was.
            return false;
        }
        QByteArray contenuto = ingresso.readAll();
        const qsizetype fine = contenuto.indexOf('\x1a');
        if (fine >= 0) contenuto.truncate(fine);
        // Comes after the cut at character 26, which may itself have removed the last line's
        // ending.
        if (!contenuto.isEmpty() && !contenuto.endsWith('\n')) contenuto.append("\r\n");
        if (uscita.write(contenuto) != contenuto.size()) {
            if (errore) *errore = uscita.errorString();
            return false;
        }
    }
    if (!uscita.commit()) {
        if (errore) *errore = uscita.errorString();
        return false;
    }
    return true;
}

QString cartellaScambio(const QString& cartellaBase, const QString& nome)
{
    const QString cartella = QDir(cartellaBase).filePath(nome);
    QDir().mkpath(cartella);
    return cartella;
}
