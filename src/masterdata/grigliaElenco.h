#pragma once

#include "till/modelloElenco.h"

#include <QWidget>

#include <initializer_list>

class PulsanteTouch;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class QLineEdit;
class QTableView;

// A list grid of the back office on its model: 5655 twips high, rows of 400, whole rows selected,
// no editing, no scroll bar (the keys move it), and the model's page set to the rows that fit.
void preparaGrigliaElenco(QTableView* griglia, ModelloElenco* modello);

// The title of a list form: large and bold.
QLabel* titoloElenco(const QString& testo, QWidget* form);

// The up and down keys beside a list grid, `lato` twips square, each moving the page one row.
QVBoxLayout* frecceElenco(PulsanteTouch* su, PulsanteTouch* giu, ModelloElenco* modello, int lato = 900);

// Runs `query` on the till's database; false, after the message over `form`, when it failed.
bool eseguiElenco(ModelloElenco& modello, const QueryElenco& query, QWidget* form);
// Runs the current query again; false, after the message, when it failed.
bool ricaricaElenco(ModelloElenco& modello, QWidget* form);

// What the VAT rate list `iva01` and the department list `ali04` share: a title, the code search box
// `codcw` (from a code on) and the description search box `ricw` (from a text on), the grid on the
// lazy list model with the keys that move it one row, and a row of buttons below.
class GrigliaElenco : public QWidget {
    Q_OBJECT

public:
    struct Impostazioni {
        QString nomeForm;
        QString caption;
        QString titolo;
        int slotCodice;       // numeric keypad of `codcw`
        int slotDescrizione;  // keyboard of `ricw`
    };

    explicit GrigliaElenco(const Impostazioni& impostazioni, QWidget* parent = nullptr);

    // Runs `query` and shows its first page; false (after the message) when the database failed.
    bool esegui(const QueryElenco& query);
    void chiaro();

    ModelloElenco& modello() const { return *modello_; }
    QTableView* flex1() const { return flex1_; }
    QLineEdit* codcw() const { return codcw_; }
    QLineEdit* ricw() const { return ricw_; }
    PulsanteTouch* suw() const { return suw_; }
    PulsanteTouch* giuw() const { return giuw_; }

protected:
    // The list query of a search by code (from that number on) and by description.
    virtual QueryElenco queryDaCodice(int codice) const = 0;
    virtual QueryElenco queryDaDescrizione(const QString& testo) const = 0;
    // A touch on data row `riga` of the page; `doppio` for a double touch.
    virtual void rigaToccata(int riga, bool doppio) = 0;

    PulsanteTouch* aggiungiPulsante(const QString& caption);
    void impostaLarghezze(std::initializer_list<int> twips);
    void closeEvent(QCloseEvent* evento) override;

private:
    void cercaCodice();

    ModelloElenco* modello_;
    QGridLayout* griglia_;
    QGridLayout* pulsanti_;
    QTableView* flex1_;
    QLineEdit* codcw_;
    QLineEdit* ricw_;
    PulsanteTouch* suw_;
    PulsanteTouch* giuw_;
};
