#pragma once

#include "shell/formNonDisponibili.h"

#include <QPointer>
#include <QWidget>

#include <map>

// The shell's windows that other forms reach: the loaded menus (null when not loaded), the sale
// screen while it is loaded, and the openers of the forms other folders provide.
struct FormShell {
    QPointer<QWidget> formCom02;
    QPointer<QWidget> formMain;
    QPointer<QWidget> formMainA;
    QPointer<QWidget> formSvideo;
    // Set by the sale screen itself: while it is up, the day is worked through its keys only.
    QPointer<QWidget> formVen02a;

    std::map<FormCassa, AperturaForm> aperturaForm;
    std::map<FormCassa, SceltaForm> sceltaForm;
};

// The one instance, for the life of the process.
FormShell& formShell();
