#pragma once

#include <QString>

// An article's picture is stored as "C:\vesk\icone\" followed by the file name, whatever folder it
// was chosen in, and read from the base folder's "icone". The article editor and the picture PLU
// picker both go through here.

inline const QString prefissoImmagini = QStringLiteral("C:\\vesk\\icone\\");
inline constexpr int lunghezzaImmagine = 50;  // `codean.immagine`

// The file a stored picture names: the base folder's "icone" and the name after the last separator.
// Empty when the stored text names no file (blank, or a name that would leave the folder).
QString fileImmagineArticolo(const QString& cartellaBase, const QString& immagine);

struct ImmagineScelta {
    bool accettata = false;
    QString memorizzata;  // the text to store: prefissoImmagini + the file name
    QString messaggio;    // why the file was refused
};

// Takes a chosen file as an article's picture. A file from another folder is copied into "icone",
// never over another file of the same name; a name that the stored 50 characters would cut is
// refused, as is a file that cannot be copied.
ImmagineScelta acquisisciImmagine(const QString& cartellaBase, const QString& fileScelto);
