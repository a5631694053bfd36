#pragma once

#include "till/tabellaArticoli.h"

class QWidget;

// How the article forms open one another; each form is shown over the one that opened it.

// The article search filter `lis01`.
void apriFiltroArticoli(QWidget* apertoDa);
// The article list `art06` over the filter's criteria.
void apriElencoArticoli(const CriteriArticoli& criteri, QWidget* apertoDa);
// The article editor `art15`, from the hand-over values of the shared state: one for each code, a
// second open bringing the first forward.
void apriEditorArticolo(QWidget* apertoDa);

// After the editor stored an article: the open article list the flags name runs its query again. A
// flagged list that is closed meanwhile is left alone. False when no list is flagged.
bool aggiornaElencoFlaggato();

// Registers the opened lists, so that the editor's refresh finds them while they are open.
class art06;
class art06b;
void registraElencoAperto(art06* elenco);
void registraElencoAperto(art06b* elenco);
