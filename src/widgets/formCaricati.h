#pragma once

class QWidget;

// `verificaFormCaricato`: true when that very form is among the program's loaded windows. The
// pointer is only compared, never followed, so a form already gone is safe to ask about.
bool verificaFormCaricato(const QWidget* form);
