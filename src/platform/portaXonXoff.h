#pragma once

#include <QByteArray>
#include <QSerialPort>

// One document of an XON/XOFF printer (Custom, Dravenol) in one write on COM port `porta`, 9600 8N1.
// The printer answers nothing, so success means the port took every byte within the write time-out;
// an unmapped or missing port is a failure.
bool inviaXonXoff(int porta, const QByteArray& documento, QSerialPort::FlowControl controlloFlusso);
