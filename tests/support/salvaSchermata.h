#pragma once

#include <QDir>
#include <QTextStream>
#include <QWidget>

// Writes a window as it is drawn to <cartella>/<nome>.png and says so on the standard output; the
// render programs of tests/support use it.
inline bool salvaSchermata(QWidget* finestra, const QString& cartella, const QString& nome)
{
    const QString file = QDir(cartella).filePath(nome + QStringLiteral(".png"));
    const bool salvata = finestra->grab().save(file);
    QTextStream(stdout) << file << (salvata ? " " : " NOT ") << "written (" << finestra->width() << "x"
                        << finestra->height() << ")\n";
    return salvata;
}
