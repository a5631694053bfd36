#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <functional>
#include <vector>

// The rights of an operator (`AbilitazioniOperatore`): the right columns of the operator's `commessi`
// row. A right is granted only when its column holds 1; a missing row or a Null column grants nothing.
class AbilitazioniOperatore {
public:
    AbilitazioniOperatore() = default;
    explicit AbilitazioniOperatore(QSqlRecord riga)
        : riga_(std::move(riga))
    {}

    bool concessa(const QString& colonna) const;

private:
    QSqlRecord riga_;
};

// 1 as a number or "1" as text.
bool dirittoConcesso(const QVariant& valore);

// Reads the rights of an operator once; an operator without a row gets none.
// Throws db::ErroreDatabase when `commessi` cannot be read.
AbilitazioniOperatore leggiAbilitazioniOperatore(const QSqlDatabase& dati, int codiceOperatore);

// Whether a `commessi` column is a right: its name holds neither "tot_" nor "commesso" (in any
// case) and is not "password".
bool eColonnaAbilitazione(const QString& nomeColonna);

// Makes sure operator 1 "MASTER" exists, with every right. A missing operator 1 is added with
// `passwordMemorizzata` (the stored form of the installation's initial password) and zero totals.
// `passwordMemorizzata` is called only when the row must be added.
void creaOperatoreMaster(const QSqlDatabase& dati, const std::function<QString()>& passwordMemorizzata);

// Rewrites every right of the other operators as the number its text begins with (Null and text
// that is not a number become 0), so that every later check reads a number.
void normalizzaAbilitazioni(const QSqlDatabase& dati);

// Enabled state of a menu button bound to a right.
struct StatoPulsante {
    QString pulsante;  // the button's object name
    bool abilitato;
};

// The right-bound buttons of the main menu and of the administration menu; the buttons not listed
// are always enabled.
std::vector<StatoPulsante> pulsantiMenuPrincipale(const AbilitazioniOperatore& abilitazioni);
std::vector<StatoPulsante> pulsantiMenuAmministrazione(const AbilitazioniOperatore& abilitazioni);
