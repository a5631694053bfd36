#pragma once

#include "masterdata/dirittiOperatore.h"
#include "masterdata/salvataggioOperatore.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class PulsanteTouch;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class ope01;

// "Gestione Operatore": one operator's code, name, password and 41 rights, opened by the operator
// list on `operatoreSelezionato` (0 for a new one). The editor keeps that code: a later touch in the
// list never changes which operator it saves. The stored password is never shown: an empty password
// box keeps it.
class ope02 : public QWidget {
    Q_OBJECT

public:
    explicit ope02(ope01* lista);
    // The operator it was opened on; 0 for a new one (or one whose row could not be read).
    int operatoreAperto() const { return operatoreAperto_; }

    // "CONFERMA" and "ANNULLA".
    void conferma();
    void annulla();

    QLineEdit* codw() const { return codw_; }
    QLineEdit* descw() const { return descw_; }
    QLineEdit* passwordw() const { return passwordw_; }
    // A check box by its name ("archiviw", "Check1", "tutto"...); null for an unknown name.
    QCheckBox* casella(const QString& nome) const { return caselle_.value(nome); }
    QTabWidget* tab1() const { return tab1_; }
    QGroupBox* riquadroArchivi() const { return riquadroArchivi_; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command2() const { return command2_; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QCheckBox* nuovaCasella(const QString& nome, const QString& caption, QWidget* contenitore);
    void caricaOperatore();
    void abilitaConferma();
    bool salvaOperatore();
    void aggiornaCaselle();
    void ripristinaColoriCampi();

    QPointer<ope01> lista_;
    int operatoreAperto_;
    // The boxes as the operator was loaded: the save writes only the name and rights that differ.
    std::optional<OperatoreDigitato> caricato_;
    QVariant timbro_;  // the identity stamp of the operator's row loaded
    SceltaDiritti scelta_;
    QHash<QString, QCheckBox*> caselle_;
    QLineEdit* codw_;
    QLineEdit* descw_;
    QLineEdit* passwordw_;
    QTabWidget* tab1_;
    QGroupBox* riquadroArchivi_ = nullptr;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
};
