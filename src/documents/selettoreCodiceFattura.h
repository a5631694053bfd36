#pragma once

#include "till/modelloElenco.h"

#include <QWidget>

#include <functional>

class QTableView;

// The invoice editor's thin pickers (articles, VAT codes, branches, carriers): a lazy list whose
// touched row hands the code in its first column to `scelto` and closes the picker; the editor puts
// the code into the box in which the key was pressed.
class SelettoreCodiceFattura : public QWidget {
    Q_OBJECT

public:
    using Scelta = std::function<void(const QString& codice, const QString& descrizione)>;

    // Shows the picker over `apertoDa`; none when the list cannot be read (the operator has been told).
    static SelettoreCodiceFattura* apri(QWidget* apertoDa, const QString& titolo, QueryElenco query, Scelta scelto);

    // A touch on row `riga` of the page.
    void scegli(int riga);
    ModelloElenco& modello() const { return *modello_; }

private:
    SelettoreCodiceFattura(QWidget* parent, const QString& titolo);

    ModelloElenco* modello_;
    QTableView* griglia_;
    Scelta scelto_;
};

QueryElenco queryArticoliFattura();
QueryElenco queryAliquoteFattura();
QueryElenco querySediFattura(int cliente);
QueryElenco queryTrasportatoriFattura();
