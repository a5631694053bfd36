#pragma once

#include "till/abilitazioni.h"

class QWidget;

// The rights of the logged operator (`codOperatore`) as a back-office form enables its buttons by
// them; a database failure is told over `proprietario` and grants nothing.
AbilitazioniOperatore leggiDirittiCollegato(QWidget* proprietario);
