#pragma once

#include <QString>

class QLabel;
class QWidget;

// The captions of the withdrawal and scale receipt forms, placed in twips as the forms are designed.

QLabel* etichetta(QWidget* padre, const QString& testo, int left, int top, int larghezza);
// The form's heading: large bold capitals centred across the form's top.
QLabel* titoloForm(QWidget* form, const QString& testo);
