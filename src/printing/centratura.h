#pragma once

// Leading blanks that centre a text of `lunghezza` characters in a field of `larghezza`: the whole
// number nearest to (larghezza - lunghezza) / 2, a half going to the even neighbour (40 and 7 give 16,
// 40 and 5 give 18, 40 and 8 give 16), never fewer than 0.
int spaziCentratura(int larghezza, int lunghezza);
