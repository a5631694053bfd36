#pragma once

#include "till/modelloElenco.h"
#include "till/tabellaArticoli.h"

#include <QWidget>

class PulsanteTouch;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableView;

// What the article list `art06` and the article picker for offers `art06b` share: the grid bound to
// the lazy list model, the three search boxes (code, department, description) on top of the
// filter's criteria, the count and the two keys that move the page one row.
class GrigliaArticoli : public QWidget {
    Q_OBJECT

public:
    struct Slot {
        int ricw, gruw, eanw, left, top, leftNum;
    };

    GrigliaArticoli(ElencoArticoli elenco, CriteriArticoli criteri, const QString& nomeForm, const Slot& slot,
                    QWidget* parent = nullptr);

    // The display pass: runs the list's current query again and shows the count.
    void vedo();
    void chiaro();
    // Enter in a search box: one search on top of the criteria, replacing the last.
    void cerca(RicercaArticoli::Campo campo);

    ModelloElenco& modello() const { return *modello_; }
    QTableView* flex1() const { return flex1_; }
    QLineEdit* ricw() const { return ricw_; }
    QLineEdit* eanw() const { return eanw_; }
    QLineEdit* gruw() const { return gruw_; }
    QLabel* nrartw() const { return nrartw_; }
    PulsanteTouch* suw() const { return suw_; }
    PulsanteTouch* giuw() const { return giuw_; }
    const CriteriArticoli& criteri() const { return criteri_; }

protected:
    // The code of the article row `riga` of the page, or none for a row that holds no article.
    std::optional<QString> codiceRiga(int riga) const;
    // The place of the form's own keys.
    QGridLayout* griglia() const { return griglia_; }
    // Shows the query's outcome; false (after the message) when the database failed.
    bool esegui(const QueryElenco& query);
    void impostaLarghezze(std::initializer_list<int> twips);
    void closeEvent(QCloseEvent* evento) override;

private:
    ElencoArticoli elenco_;
    CriteriArticoli criteri_;
    ModelloElenco* modello_;
    QGridLayout* griglia_;
    QTableView* flex1_;
    QLineEdit* ricw_;
    QLineEdit* eanw_;
    QLineEdit* gruw_;
    QLabel* nrartw_;
    PulsanteTouch* suw_;
    PulsanteTouch* giuw_;
};
