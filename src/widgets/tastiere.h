#pragma once

class tastiera;
class tastieraNum;
class tastieraDate;

// Opening and closing the three on-screen keyboards. A keyboard shows beside the owner form of its
// last selection, at (`tastieraLeft`, `tastieraTop`); one already open is only moved there and
// brought to the front. Each returns the window shown.
tastiera* mostraTastiera();
tastieraNum* mostraTastieraNum();
tastieraDate* mostraTastieraDate();

// The keyboard window that is loaded, or null.
tastiera* tastieraCaricata();
tastieraNum* tastieraNumCaricata();
tastieraDate* tastieraDateCaricata();

// Closes each keyboard that is loaded. Every form that opens keyboards calls it when it unloads.
void chiudiTastiereCaricate();
