#pragma once

#include "documents/salvataggioCliente.h"
#include "documents/tabellaClienti.h"

#include <QWidget>

#include <optional>

class PulsanteTouch;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// "Gestione Clienti": the record of the customer handed over in `clienteSelezionato`, read from the
// register the till's customer setting names; CONFERMA stores it (new or changed), ANNULLA leaves.
// The form does its work when it is built.
class cli01 : public QWidget {
    Q_OBJECT

public:
    explicit cli01(QWidget* parent = nullptr);

    void azzera();
    void anagr();
    void chiaro();
    // CONFERMA: the checks, then the row, then the form closes.
    void conferma();

    PulsanteTouch* Command4() const { return command4_; }
    PulsanteTouch* Command6() const { return command6_; }
    // A box by its name ("scontow"); null for a name the form has not.
    QWidget* casella(const QString& nome) const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void impostaAbilitazioni();
    CaselleCliente caselle() const;
    QString testo(const char* nome) const;
    void imposta(const char* nome, const QString& valore);

    int codice_ = 0;
    std::optional<TabellaClienti> tabella_;
    std::optional<Cliente> riga_;
    QCheckBox* selw_;
    PulsanteTouch* command4_;
    PulsanteTouch* command6_;
};
