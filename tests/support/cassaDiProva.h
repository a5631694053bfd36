#pragma once

#include "support/baseTemporanea.h"
#include "support/msgBoxScriptata.h"
#include "support/orviDellaCassa.h"
#include "support/variabileAmbiente.h"

#include <QSqlDatabase>
#include <QString>

struct StatoCondiviso;

// The shell's windows and the keyboards closed, the shell's, keyboards' and shared state cleared: what a
// till that starts has.
void azzeraStatoCassa();
// The paths a till on the drive `unita` has, and names of its own for the companion programs, which the
// menus end by name: a till or a neighbour's test on the same machine is never touched.
void impostaPercorsiDiProva(StatoCondiviso& stato, const QString& unita);

// A till on a throw-away base folder for tests of the shell's forms and procedures: fresh databases,
// A till on a throw-away base folder for tests of the shell's forms and procedures: fresh databases,
// the drive (`VESK_DRIVE`) that folder, the shared state cleared and given the paths the start form
// sets, every message box answered and recorded, the till's Orvi link made anew. The destructor closes
// the shell's windows and the keyboards, clears the state again and gives the link back.
class CassaDiProva {
public:
    CassaDiProva();
    ~CassaDiProva();
    CassaDiProva(const CassaDiProva&) = delete;
    CassaDiProva& operator=(const CassaDiProva&) = delete;

    StatoCondiviso& stato() const;
    QSqlDatabase dati() const { return base.dati(); }
    // Where the built programs lie (the closing program among them).
    static QString cartellaProgrammi();

    BaseTemporanea base;
    // What the till finds through its drive (the component registry) is the test's own.
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    MsgBoxScriptata messaggi;
    OrviDellaCassa orvi;
};
