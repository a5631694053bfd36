#pragma once

#include <QByteArray>
#include <QList>
#include <QSerialPort>

#include <chrono>

// One document of an XON/XOFF printer (Custom, Dravenol) in one port cycle on COM port `porta`,
// 9600 8N1: the port is opened, the commands are written in order, each drained before the next, and
// the port is closed. A command is exactly its bytes: nothing is sent before or between them. The printer answers nothing, so a command counts as taken once the port took all
// its bytes within the write time-out; a failed write ends the document there.

// How long one command may wait on a printer that holds the line. The default is the port's real
// figure; a test of a printer that stops the line hands a shorter one.
struct TempiXonXoff {
    std::chrono::milliseconds scrittura{5000};
};

// Sends commands [daComando, end) of `comandi` and returns the index of the first one not taken:
// comandi.size() when all were, `daComando` when the port is unmapped or does not open. A command
// written in part is not taken: a retry from the index sends it whole.
int inviaXonXoffDa(int porta, const QList<QByteArray>& comandi, int daComando,
                   QSerialPort::FlowControl controlloFlusso, const TempiXonXoff& tempi = {});

// How far one document went.
struct InvioXonXoff {
    int primoNonPreso = 0;  // the first command not taken
    bool aperta = false;    // the port opened: something may have reached the printer
    bool chiuso = false;    // the port stayed open to the end and took the `chiusura`, if any

    bool completo(qsizetype comandi) const { return primoNonPreso == comandi && chiuso; }
};

// The commands of one document, then `chiusura` as `inviaXonXoff` says; with `risveglio`, after the
// short line break that wakes the printer.
InvioXonXoff documentoXonXoff(int porta, const QList<QByteArray>& comandi, QSerialPort::FlowControl controlloFlusso,
                              const QByteArray& chiusura, const TempiXonXoff& tempi, bool risveglio = false);

// Whether the port took every command. A `chiusura` given is written after the commands and, after a
// failed write, still attempted while the port is open, so the printer is not left inside an open
// document.
bool inviaXonXoff(int porta, const QList<QByteArray>& comandi, QSerialPort::FlowControl controlloFlusso,
                  const QByteArray& chiusura = {}, const TempiXonXoff& tempi = {});

// A whole document in one write.
inline bool inviaXonXoff(int porta, const QByteArray& documento, QSerialPort::FlowControl controlloFlusso)
{
    return inviaXonXoff(porta, QList<QByteArray>{documento}, controlloFlusso);
}

// The test print: a whole document in one write after a short line break that wakes the printer.
bool inviaXonXoffConRisveglio(int porta, const QByteArray& documento, QSerialPort::FlowControl controlloFlusso);
