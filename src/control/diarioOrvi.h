#pragma once

#include "control/statoOrvi.h"

#include <QStringList>

struct ImpostazioniOrvi;

// One in-memory debug log. It keeps its first 5000 lines and, behind them, only the newest one.
class RegistroRighe {
public:
    void aggiungi(const QString& riga);
    void svuota() { righe_.clear(); }
    qsizetype conta() const { return righe_.size(); }
    const QString& riga(qsizetype n) const { return righe_.at(n); }

private:
    QStringList righe_;
};

// The verbose and the compact debug log of one control, written only while UsaDebug is true.
class DiarioOrvi {
public:
    explicit DiarioOrvi(const ImpostazioniOrvi& impostazioni)
        : impostazioni_(impostazioni)
    {}

    void verbose(int rientro, const QString& messaggio);
    void compatto(int contatore, const QString& comando, const QString& risposta, const QString& messaggio);
    // The dump of the status record after a parsed reply.
    void statoPstatus(const Pstatus& stato);
    void svuota();

    // ReadDebug: the line, or "N/A" with righe set to 0 when there is no such line.
    QString leggi(qint32 tipo, qint32 numeroRiga, qint32& righe) const;

private:
    const ImpostazioniOrvi& impostazioni_;
    RegistroRighe verb_;
    RegistroRighe comp_;
};
