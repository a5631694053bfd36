#pragma once

#include <QByteArray>
#include <QString>

// The head office's FTP account and the public key that signs the program updates, kept in one
// settings file of the base folder ("sede.ini") that only the till's user may read.
struct ImpostazioniSede {
    QString hostSede;
    QString utenteSede;
    QString passwordSede;
    QString cartellaRadiceSede;  // relative to the login folder; may be empty
    int portaSede = 21;
    QByteArray chiaveAggiornamento;  // Ed25519 public key, 32 bytes; empty when not set

    // The remote folder under the root: "clienti/articoli", "download", ...
    QString cartella(const QString& sottocartella) const;
};

QString fileImpostazioniSede(const QString& cartellaBase);

// Reads the settings; a missing file gives empty settings (the connection then fails with its
// status line). A file others can read is made private to the till's user first.
ImpostazioniSede leggiImpostazioniSede(const QString& cartellaBase);

// Writes the settings, private to the till's user from the first byte. False when it cannot.
bool scriviImpostazioniSede(const QString& cartellaBase, const ImpostazioniSede& impostazioni);
