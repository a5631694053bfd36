#pragma once

#include <QByteArray>
#include <QList>
#include <QSerialPort>

// One document of an XON/XOFF printer (Custom, Dravenol) in one port cycle on COM port `porta`,
// 9600 8N1: the port is opened, every command is written in order, each in its own write drained
// before the next, and the port is closed. The printer answers nothing, so success means the port took
// every byte within the write time-out; an unmapped or missing port is a failure, and a failed write
// ends the document there. A `chiusura` given is written after the commands and, after a failed write,
// still attempted while the port is open, so the printer is not left inside an open document.
bool inviaXonXoff(int porta, const QList<QByteArray>& comandi, QSerialPort::FlowControl controlloFlusso,
                  const QByteArray& chiusura = {});

// A whole document in one write (the test print).
inline bool inviaXonXoff(int porta, const QByteArray& documento, QSerialPort::FlowControl controlloFlusso)
{
    return inviaXonXoff(porta, QList<QByteArray>{documento}, controlloFlusso);
}
