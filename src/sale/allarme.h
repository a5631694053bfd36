#pragma once

#include <QString>

struct ConfigurazioneCassa;
class QWidget;

// `suonaAllarme`: the sale screen's error signal before the message of a refused entry. With the
// till set to the alarm sound (`modoAllarme` not 0) it raises `allarmeAttivo` and loops the file
// "allarme.wav" of the base folder until the message box's OK (or the scanner's own rejection)
// silences it; otherwise it beeps twice, one tone after the other, returning when both have played
// (about 410 ms), and leaves the flag alone.
void suonaAllarme(const ConfigurazioneCassa& configurazione, bool& allarmeAttivo);

// A refusal of the code entry and the article lookup: the error signal, then the message with the
// title "VESK". Returns the code of the key pressed.
int segnalaRifiuto(const ConfigurazioneCassa& configurazione, bool& allarmeAttivo, QWidget* proprietario,
                   const QString& testo, int stile = 305);
