#pragma once

#include <QString>

#include <functional>

class QWidget;

// The invoice editor is opened on the invoice the operator touched, by its own number, year and
// document type; the editor's folder registers its opener once at start-up. The list hands the
// values over as arguments, so the receipt in progress on the sale screen is never touched.
// The opener gets the type the editor held before (a new invoice keeps it) and returns the editor.
using AperturaEditorFattura = std::function<QWidget*(QWidget* proprietario, int numero, int anno,
                                                     const QString& codtipdoc, const QString& tipoPrecedente)>;

void registraEditorFattura(AperturaEditorFattura apertura);

// Opens the editor modeless over `proprietario`, or tells the operator it is not available yet. One
// editor per invoice: an invoice already open has its editor brought forward.
QWidget* apriEditorFattura(QWidget* proprietario, int numero, int anno, const QString& codtipdoc,
                           const QString& tipoPrecedente = {});

// Whether `editor` may take that invoice: no other editor holds it. Asked before the number typed in
// an editor is stored, so that no two editors ever hold one invoice.
bool editorFatturaLibero(const QWidget* editor, int numero, int anno, const QString& codtipdoc);

// The editor now holds another invoice (its number changed and was stored): a touch on that invoice
// brings this editor forward, and the invoice it held before opens in an editor of its own. An invoice
// another editor holds is never taken over: false, and nothing changes.
bool editorFatturaSpostato(QWidget* editor, int numero, int anno, const QString& codtipdoc);

// The refusal of a number another editor holds.
QString messaggioFatturaInAltroEditor(int numero);
