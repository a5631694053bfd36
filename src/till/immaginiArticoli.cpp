/*
 * Maps stored picture texts to files under the base folder's "icone", and brings newly chosen
 * files into that folder. Both directions keep just the file name, so the stored prefix is never
 * used as a real path.
 */
#include "till/immaginiArticoli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString cartellaIcone(const QString& cartellaBase) { return QDir(cartellaBase).filePath(QStringLiteral("icone")); }

QString nomeFile(const QString& percorso)
{
    // Both separators are searched, since stored texts use backslashes on every platform. With
    // neither present, lastIndexOf gives -1 and the whole text is the name.
    const qsizetype separatore = std::max(percorso.lastIndexOf(u'\\'), percorso.lastIndexOf(u'/'));
    return percorso.mid(separatore + 1).trimmed();
}

bool stessoFile(const QString& a, const QString& b)
{
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

bool stessoContenuto(const QString& a, const QString& b)
{
    QFile primo(a);
    QFile secondo(b);
    // A file that cannot be opened counts as different, so the picture is refused rather than
    // assumed equal.
    return primo.open(QIODevice::ReadOnly) && secondo.open(QIODevice::ReadOnly) && primo.readAll() == secondo.readAll();
}

}  // namespace

QString fileImmagineArticolo(const QString& cartellaBase, const QString& immagine)
{
    const QString nome = nomeFile(immagine);
    if (nome.isEmpty() || nome == u'.' || nome == QStringLiteral("..")) return {};
    return QDir(cartellaIcone(cartellaBase)).filePath(nome);
}

ImmagineScelta acquisisciImmagine(const QString& cartellaBase, const QString& fileScelto)
{
    ImmagineScelta esito;
    const QString nome = QFileInfo(fileScelto).fileName();
    // Filled in before the checks, so a refused result carries it too: callers must look at
    // `accettata` first.
    esito.memorizzata = prefissoImmagini + nome;
    if (nome.isEmpty() || !QFileInfo(fileScelto).isFile()) {
        esito.messaggio = QStringLiteral("ATTENZIONE!!! Il file immagine selezionato non esiste...");
        return esito;
    }
    // Checked before any copying, so a refusal leaves nothing in "icone". The prefix takes 14 of
    // the 50 characters: a name of 36 passes, one of 37 is refused.
    if (esito.memorizzata.size() > lunghezzaImmagine) {
        esito.messaggio =
            QStringLiteral("ATTENZIONE!!! Il nome del file immagine è troppo lungo (massimo %1 caratteri)...")
                .arg(lunghezzaImmagine - prefissoImmagini.size());
        return esito;
    }
    const QString destinazione = QDir(cartellaIcone(cartellaBase)).filePath(nome);
    if (QFileInfo::exists(destinazione)) {
        // The same file, or a copy of it made before, is taken as it is; another file keeps its place.
        if (!stessoFile(fileScelto, destinazione) && !stessoContenuto(fileScelto, destinazione)) {
            esito.messaggio =
                QStringLiteral("ATTENZIONE!!! Nella cartella icone esiste già un'altra immagine con questo nome...");
            return esito;
        }
    } else if (!QDir().mkpath(cartellaIcone(cartellaBase)) || !QFile::copy(fileScelto, destinazione)) {
        esito.messaggio = QStringLiteral("ATTENZIONE!!! Impossibile copiare l'immagine nella cartella icone...");
        return esito;
    }
    esito.accettata = true;
    return esito;
}
