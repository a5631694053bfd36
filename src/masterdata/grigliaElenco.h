#pragma once

#include "masterdata/formElenco.h"

// The list form as the VAT rate list `iva01` and the department list `ali04` use it: the code search
// box `codcw` (from a code on) and the description search box `ricw` (from a text on), both acting as
// they are typed into.
class GrigliaElenco : public FormElenco {
    Q_OBJECT

public:
    struct Impostazioni : FormElenco::Impostazioni {
        Impostazioni(const QString& nomeForm, const QString& caption, const QString& titolo, int slotCodice,
                     int slotDescrizione);
        int slotCodice;       // numeric keypad of `codcw`
        int slotDescrizione;  // keyboard of `ricw`
    };

    explicit GrigliaElenco(const Impostazioni& impostazioni, QWidget* parent = nullptr);

    QLineEdit* codcw() const { return codcw_; }
    QLineEdit* ricw() const { return ricw_; }

protected:
    // The list query of a search by code (from that number on) and by description.
    virtual QueryElenco queryDaCodice(int codice) const = 0;
    virtual QueryElenco queryDaDescrizione(const QString& testo) const = 0;
    // Short codes: no column needs the room of a 13-digit one.
    void impostaLarghezze(std::initializer_list<int> twips) { FormElenco::impostaLarghezze(twips, 1, {}); }

private:
    void cercaCodice();

    QLineEdit* codcw_;
    QLineEdit* ricw_;
};
