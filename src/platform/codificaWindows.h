#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252 text of device and exchange files. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the same number and write back
// unchanged; a character the code page cannot hold is written as "?".
QString daWindows1252(QByteArrayView byte);
QByteArray aWindows1252(QStringView testo);
