#pragma once

#include <bitset>

// The open-form flags: a list form marks itself when it loads, so that an editor knows which list to
// refresh when it closes. Indexes 1 to 50; at most one is marked at a time.
using FormAperti = std::bitset<51>;

// The indexes in use.
enum IndiceFormAperto : int {
    formApertoArt06b = 1,  // article list for picking an article into an offer
    formApertoArt06 = 2,   // article list
    formApertoCli03 = 3,   // customer list (also marked by the document editor)
    formApertoVen02a = 4,  // sale screen
};

// `segnaFormAperto`: clears every flag, then marks `indice` (an index outside 1 to 50 marks none).
void segnaFormAperto(FormAperti& formAperti, int indice);
// `azzeraFormAperti`: clears every flag.
void azzeraFormAperti(FormAperti& formAperti);

// The same on the shared state's flags.
void segnaFormAperto(int indice);
void azzeraFormAperti();
