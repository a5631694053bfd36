/*
 * Keeps the numeric boxes of a form with their rules and the values loaded into them. Boxes are
 * declared first; checking and reading then pass the current text, the rule and the box's name to
 * the same remembered values, so both judge a box alike. The static functions find these objects
 * through the form's QObject children.
 */
#include "widgets/caselleNumeriche.h"

#include "till/msgBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

CaselleNumeriche::CaselleNumeriche(QWidget* form)
    : QObject(form)
    , form_(form)
{
    setObjectName(QStringLiteral("caselleNumeriche"));
}

void CaselleNumeriche::dichiara(QLineEdit* casella, RegolaNumero regola)
{
    caselle_.append({casella, std::move(regola)});
}

// The combo must be editable, or it has no line to declare. An unnamed line takes the combo's name
// because loaded values are keyed by object name; names must therefore differ within a form.
void CaselleNumeriche::dichiara(QComboBox* combo, RegolaNumero regola)
{
    Q_ASSERT(combo->lineEdit());
    if (combo->lineEdit()->objectName().isEmpty()) combo->lineEdit()->setObjectName(combo->objectName());
    dichiara(combo->lineEdit(), std::move(regola));
}

void CaselleNumeriche::carica(QLineEdit* casella, const QString& testo, Valuta valore)
{
    casella->setText(testo);
    // The text is read back from the box, since setText can shorten it to the maximum length, and
    // the remembered text must match what is shown.
    caricati_.carica(casella->objectName(), casella->text(), valore);
}

QList<QLineEdit*> CaselleNumeriche::caselle() const
{
    QList<QLineEdit*> elenco;
    // A box destroyed since its declaration has become a null QPointer and is left out.
    for (const auto& [casella, regola] : caselle_)
        if (casella) elenco.append(casella);
    return elenco;
}

const RegolaNumero* CaselleNumeriche::regola(const QLineEdit* casella) const
{
    // The result points into `caselle_`, so a later `dichiara` can invalidate it; use it at once.
    for (const auto& [dichiarata, regola] : caselle_)
        if (dichiarata == casella) return &regola;
    return nullptr;
}

bool CaselleNumeriche::controlla() const
{
    for (const auto& [casella, regola] : caselle_) {
        // isVisibleTo asks whether the box would show if the form did, so the check also works
        // before the form is on screen.
        if (!casella || !casella->isEnabled() || casella->isReadOnly() || !casella->isVisibleTo(form_)) continue;
        if (caricati_.leggi(casella->objectName(), regola, casella->text())) continue;
        ShowMsg(regola.messaggio, stileMsg::errore, form_);
        casella->setFocus();
        return false;
    }
    return true;
}

LetturaCasella CaselleNumeriche::valore(const QLineEdit* casella) const
{
    // An undeclared box gives the same nullopt as a refused text. Unlike `controlla`, hidden and
    // disabled boxes are read too.
    const RegolaNumero* r = regola(casella);
    if (!r) return std::nullopt;
    return caricati_.leggi(casella->objectName(), *r, casella->text());
}

QList<const CaselleNumeriche*> CaselleNumeriche::di(const QWidget* form)
{
    QList<const CaselleNumeriche*> elenco;
    for (const CaselleNumeriche* dichiarate : form->findChildren<CaselleNumeriche*>()) elenco.append(dichiarate);
    return elenco;
}

CaselleNumeriche* CaselleNumeriche::del(const QWidget* form)
{
    // The empty name matches any name, and only direct children count, so a panel's declarations
    // are not taken for the form's.
    return form->findChild<CaselleNumeriche*>(QString(), Qt::FindDirectChildrenOnly);
}

bool CaselleNumeriche::controllaForm(const QWidget* form)
{
    for (const CaselleNumeriche* dichiarate : di(form))
        if (!dichiarate->controlla()) return false;
    return true;
}
