#pragma once

#include "till/msgBox.h"

#include <QList>
#include <QStringList>

// Answers every message box while it lives, with the codes queued by `rispondi` in order, and then
// with the first key of each box's set (so a plain notice needs no script). Records every box asked.
class MsgBoxScriptata {
public:
    MsgBoxScriptata();

    // Queues the answer to the next box not yet answered.
    MsgBoxScriptata& rispondi(int codice);

    const QList<RichiestaMsgBox>& mostrati() const { return mostrati_; }
    QStringList testi() const;

private:
    int rispondiA(const RichiestaMsgBox& richiesta);

    QList<int> risposte_;
    QList<RichiestaMsgBox> mostrati_;
    SostituzioneMsgBox sostituzione_;
};
