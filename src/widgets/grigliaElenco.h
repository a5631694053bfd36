#pragma once

class ModelloElenco;
class QTableView;

// A back-office grid over the lazy list model: rows of `altezzaRiga` twips in a grid `altezza` twips
// high, whole rows chosen, nothing edited in place, no scroll bar (the up and down keys move the page),
// and the model's page as many rows as the grid shows below its header.
void impostaGrigliaElenco(QTableView* griglia, ModelloElenco* modello, int altezza, int altezzaRiga);
