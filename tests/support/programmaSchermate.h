#pragma once

#include "support/baseTemporanea.h"
#include "support/salvaSchermata.h"
#include "till/msgBox.h"
#include "till/percorsi.h"
#include "till/statoCondiviso.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTextStream>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>

// The frame of the render programs of tests/support: each draws a list of windows over a small till
// to PNG files in the folder given as argument.

// Offscreen unless the caller chose a platform; called before the application is made.
inline void scegliPiattaformaSchermate()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The output folder, created; empty after telling the usage when it is missing.
inline QString cartellaSchermate(int argc, char** argv, const char* programma)
{
    if (argc < 2) {
        QTextStream(stderr) << "usage: " << programma << " <output folder>\n";
        return {};
    }
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(cartella);
    return cartella;
}

// The forms' messages go to the standard error and are answered with the first key.
class MessaggiSchermate {
public:
    MessaggiSchermate()
        : risposte_([](const RichiestaMsgBox& richiesta) {
            QTextStream(stderr) << "message: " << richiesta.prompt << "\n";
            return 1;
        })
    {}

private:
    SostituzioneMsgBox risposte_;
};

// The till the forms are drawn over: the base folder, company 1, operator 1.
inline StatoCondiviso& cassaSchermate(const BaseTemporanea& base)
{
    StatoCondiviso& stato = statoCondiviso();
    impostaPercorsi(stato, base.unita(), QCoreApplication::applicationDirPath());
    stato.codiceAzienda = 1;
    stato.codOperatore = 1;
    return stato;
}

// One window of a render program: its file name and how it is built.
struct Schermata {
    const char* file;
    std::function<QWidget*()> crea;
};

// Builds, shows and writes each window in turn; false when one was not written.
inline bool salvaSchermate(std::span<const Schermata> schermate, const QString& cartella)
{
    bool ok = true;
    for (const Schermata& schermata : schermate) {
        std::unique_ptr<QWidget> finestra(schermata.crea());
        finestra->setAttribute(Qt::WA_DeleteOnClose, false);
        finestra->show();
        ok = salvaSchermata(finestra.get(), cartella, QString::fromUtf8(schermata.file)) && ok;
    }
    return ok;
}
