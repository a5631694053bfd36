#pragma once

#include <QStringList>
#include <QtGlobal>

// The ready-made sample documents, one per DemoTicketTypeEnum value, in the variant of the model:
// OrviPel gets the Pel lines, every other model the Zir lines. Unknown kinds get Generico.
QStringList righeScontrinoDemo(qint32 tipo, qint32 modello);
