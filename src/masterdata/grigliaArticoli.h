#pragma once

#include "masterdata/formElenco.h"
#include "till/tabellaArticoli.h"

// The list form as the article list `art06` and the article picker for offers `art06b` use it: the
// three search boxes (description, code, department) on top of the filter's criteria and the count.
class GrigliaArticoli : public FormElenco {
    Q_OBJECT

public:
    struct Slot {
        int ricw, gruw, eanw, left, top, leftNum;
    };

    GrigliaArticoli(ElencoArticoli elenco, CriteriArticoli criteri, const FormElenco::Impostazioni& impostazioni,
                    const Slot& slot, QWidget* parent = nullptr);

    // The display pass: runs the list's current query again and shows the count.
    void vedo();
    // Enter in a search box: one search on top of the criteria, replacing the last.
    void cerca(RicercaArticoli::Campo campo);

    QLineEdit* ricw() const { return ricw_; }
    QLineEdit* eanw() const { return eanw_; }
    QLineEdit* gruw() const { return gruw_; }
    const CriteriArticoli& criteri() const { return criteri_; }

protected:
    // The code of the article row `riga` of the page, or none for a touch outside the rows.
    std::optional<QString> codiceRiga(int riga) const;
    void casellaAlFuoco(QLineEdit* casella) override;

private:
    ElencoArticoli elenco_;
    CriteriArticoli criteri_;
    QLineEdit* ricw_;
    QLineEdit* eanw_;
    QLineEdit* gruw_;
};
