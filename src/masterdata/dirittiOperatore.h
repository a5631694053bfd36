#pragma once

#include "till/abilitazioni.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <span>

// The tabs of the operator editor.
enum class SchedaDiritti { principale, articoli, societa, vendita, funzioniVendita, altro };
inline constexpr int numeroSchede = 6;

QString captionScheda(SchedaDiritti scheda);

// One of the 41 rights of an operator: its `commessi` column, its check box in the editor (name,
// caption, tab, frame) and the other rights that must be granted for the box to load ticked.
struct DirittoOperatore {
    const char* colonna;
    const char* casella;
    const char* caption;
    SchedaDiritti scheda;
    const char* riquadro;  // empty on the main tab
    const char* richiesti[2];
};

// The rights in the order the editor writes them.
std::span<const DirittoOperatore> dirittiOperatore();
QStringList colonneDiritti();

// The check boxes of the operator editor that are not stored: the three group boxes inside "Archivi di
// base" and "Tutte le operazioni".
namespace casellaGruppo {
inline const QString articoli = QStringLiteral("Check1");
inline const QString societa = QStringLiteral("Check2");
inline const QString altro = QStringLiteral("Check3");
inline const QString tutto = QStringLiteral("tutto");
}  // namespace casellaGruppo

// The 45 check boxes of the operator editor and the rules that tie them: clearing a group box
// refuses every right below it, and the tabs follow their group boxes.
class SceltaDiritti {
public:
    SceltaDiritti();

    // The boxes of a stored operator: a right shows ticked only when it and every right above it are
    // granted; a group box when one of its view rights is; "Tutte le operazioni" when all are.
    void carica(const AbilitazioniOperatore& abilitazioni);
    // A box set by the operator or the program, with the rules it sets off.
    void imposta(const QString& casella, bool spuntata);

    bool spuntata(const QString& casella) const { return spunte_.value(casella); }
    bool schedaVisibile(SchedaDiritti scheda) const;
    bool riquadroArchiviVisibile() const;
    // Every box name: the rights in table order, then the group boxes and "tutto".
    QStringList caselle() const;
    // 0 or 1 for each right, in table order.
    QVariantList valori() const;

private:
    void azzeraScheda(SchedaDiritti scheda);

    QHash<QString, bool> spunte_;
};
