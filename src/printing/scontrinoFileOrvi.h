#pragma once

#include "printing/scontrinoOrvi.h"

#include <QStringList>

// The fiscal receipt as the Orvi driver program reads it from its command file (printer type "3"):
// "W/", every sale, void, return, offer and discount line in its place (department 1, field "4"),
// the discounts on the total, the footer, the card block and the payments, contanti followed by the
// drawer. The department list, the drawer number and the exempt-goods settings of `scontrino` are
// not used: the driver program keeps its own.
QStringList comandiScontrinoFileOrvi(const ScontrinoOrvi& scontrino);
