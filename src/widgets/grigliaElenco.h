#pragma once

#include <QList>

class ModelloElenco;
class QTableView;

// A back-office grid over the lazy list model: rows of `altezzaRiga` twips in a grid `altezza` twips
// high, whole rows chosen, nothing edited in place, no scroll bar (the up and down keys move the page),
// and the model's page as many rows as the grid shows below its header.
void impostaGrigliaElenco(QTableView* griglia, ModelloElenco* modello, int altezza, int altezzaRiga);

// The columns of a list grid, from the model's first column: `twips` are the designed widths (0 hides
// the column; a column past the list or at -1 takes its title's width). Every column shows at least
// its title, a column of `codici` a whole 13-digit code even in bold, a column of `importi` an amount
// up to "99.999,99", and the column `elastica` takes the room the others leave or give back, so that
// every column stays in view.
void impostaColonneElenco(QTableView* griglia, const QList<int>& twips, int elastica, const QList<int>& codici = {0},
                          const QList<int>& importi = {});
