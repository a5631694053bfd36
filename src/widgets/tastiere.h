#pragma once

#include "widgets/slotTastiere.h"

class QWidget;
class tastiera;
class tastieraNum;
class tastieraDate;

// Opening and closing the three on-screen keyboards. A keyboard shows beside the owner form of its
// last selection, at (`tastieraLeft`, `tastieraTop`); one already open is only moved there and
// brought to the front. Each returns the window shown.
tastiera* mostraTastiera();
tastieraNum* mostraTastieraNum();
tastieraDate* mostraTastieraDate();

// Selects `slot` of the keyboard of that kind for `proprietario`, placed at (left, top) twips, and
// shows it: what a box does when it is touched.
void apriTastiera(TipoTastiera tipo, int slot, int left, int top, QWidget* proprietario);

// The keyboard window that is loaded, or null.
tastiera* tastieraCaricata();
tastieraNum* tastieraNumCaricata();
tastieraDate* tastieraDateCaricata();

// Closes each keyboard that is loaded. Every form that opens keyboards calls it when it unloads.
void chiudiTastiereCaricate();
