#pragma once

#include <QString>

#include <functional>

class QWidget;

// The invoice editor is opened on the invoice the operator touched, by its own number, year and
// document type; the editor's folder registers its opener once at start-up. The list hands the
// values over as arguments, so the receipt in progress on the sale screen is never touched.
using AperturaEditorFattura =
    std::function<void(QWidget* proprietario, int numero, int anno, const QString& codtipdoc)>;

void registraEditorFattura(AperturaEditorFattura apertura);

// Opens the editor modeless over `proprietario`, or tells the operator it is not available yet.
void apriEditorFattura(QWidget* proprietario, int numero, int anno, const QString& codtipdoc);
