#pragma once

#include <QString>

class QSerialPort;

// The settings text of the scanner and scale ports: speed, parity letter, data bits and always one
// stop bit ("9600,N,8,1"). The stored parity code "0" gives N, "1" O, "2" E; any other code gives an
// empty text, which no port accepts.
QString testoImpostazioniSeriale(int baud, const QString& codiceParita, int bitDati);

// Applies a settings text to a port; false when the text is not valid or the port refuses it.
bool applicaImpostazioni(QSerialPort& porta, const QString& impostazioni);

// The raw scanner port of mode "1" takes the stored codes as numbers: parity 0 none, 1 odd, 2 even,
// 3 mark, 4 space; stop bits 0 one, 1 one and a half, 2 two. False when a code is out of range or
// the port refuses a value.
bool applicaImpostazioniGrezze(QSerialPort& porta, int baud, int bitDati, int codiceParita, int codiceStop);
