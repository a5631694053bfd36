#pragma once

#include "support/coppiaPty.h"
#include "support/documentoXonXoffSimulato.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// An XON/XOFF fiscal printer (Custom, Dravenol) on a pty: the program under test opens `percorso()`
// like any port (point VESK_COM<n> at it). The printer reads the line on a thread of its own, as the
// bytes come, and every byte it takes goes through a DocumentoXonXoffSimulato, which keeps the document
// open and records what a real printer would refuse. The printer answers nothing: a test asserts on
// `stato()`. A refusal no test looked at (through `rifiuti()`) fails the test when the printer goes.
//
// It can hold the line (the program's writes wait, or fail at once when the port has its next command
// queued) and be switched off and on (it loses the document open and takes nothing while off). Each time
// the program has written a command to this printer's port and not yet the next (and when it closes the
// port), `allaPausa` is called in the program's own thread: a test places a fault exactly before a
// command there.
class StampanteXonXoffSimulata {
public:
    StampanteXonXoffSimulata();
    ~StampanteXonXoffSimulata();
    StampanteXonXoffSimulata(const StampanteXonXoffSimulata&) = delete;
    StampanteXonXoffSimulata& operator=(const StampanteXonXoffSimulata&) = delete;

    QString percorso() const { return pty_.percorso(); }
    // Everything taken since the last call, once nothing more has come for `silenzioMs`.
    QByteArray leggi(int silenzioMs = 200);
    // What the printer holds, once what has arrived is taken (nothing more for `quieteMs`).
    DocumentoXonXoffSimulato stato(int quieteMs = 5);
    // The refusals so far, which the test has then seen.
    QStringList rifiuti();
    // The printer already took these bytes, before the test began: the state a test starts from (the
    // live lines of a receipt sold earlier, say).
    void haGiaRicevuto(const QByteArray& byte);
    // The printer holds the line (XOFF) until `riprendiLinea`: the program's writes wait.
    bool fermaLinea();
    bool riprendiLinea();
    // Switched off: the line held, the document open lost, nothing taken until `accendi`.
    void spegni();
    // Switched on (again): it takes what comes, from an empty document.
    void accendi();
    // Stops taking at the first command beginning with `inizio` (what came before it is taken): the line
    // is held and what came from that command on waits, unprinted, until `riprendi` takes it (or the
    // printer is switched off and loses it).
    void fermaDa(const QByteArray& inizio);
    // Stops the same way after the write that carries the first command beginning with `inizio`, which is
    // taken whole: what comes after it waits.
    void fermaDopo(const QByteArray& inizio);
    void riprendi();
    // Goes on from a stop as a printer whose buffer was lost while its document stays open: what waits is
    // dropped, not printed, and the line goes again. Returns what it dropped.
    QByteArray perdiTrattenuti();
    // Deaf: what comes goes nowhere, and what it holds stays as it was (the till that sends it is gone).
    void sorda(bool sorda);
    // Every byte it took since it started.
    QByteArray presi();
    // Waits until the printer has taken every byte the program wrote so far, then until nothing more has
    // come for `ms`: a quiet is needed only for what a writer in another thread may still send.
    void attendiQuiete(int ms);
    // Waits until the printer has taken every byte the program wrote so far (a loaded machine may keep its
    // reader from the line for longer than any quiet).
    void attendiLineaLetta();
    // Called in the program's thread at each pause between its commands to this printer's port; empty: none.
    void allaPausa(std::function<void()> f);

private:
    void leggiLinea();
    void prendi(const QByteArray& byte);
    void pausa();
    // Ends a stop: what waits is printed (`stampa`) or dropped, then the line goes again; returns it.
    QByteArray riparti(bool stampa);

    CoppiaPty pty_;
    std::mutex mutex_;
    std::condition_variable arrivo_;
    DocumentoXonXoffSimulato documento_;
    QByteArray nonLetti_;
    QByteArray presi_;
    qint64 arrivati_ = 0;  // every byte read off the line, taken or not
    bool spento_ = false;
    bool sorda_ = false;
    QByteArray fermaDa_;
    bool fermaDopo_ = false;  // the write that carries `fermaDa_` is taken
    std::optional<QByteArray> trattenuti_;  // set while the printer stops taking: what waits
    qsizetype rifiutiVisti_ = 0;
    std::function<void()> allaPausa_;
    std::atomic<bool> fine_{false};
    std::atomic<bool> inMano_{false};  // bytes read off the line and not yet taken
    std::thread lettore_;
};
