/*
 * Keeps a table from record keys to open windows so that a record is not opened twice. The public
 * methods look windows up through aperta, which clears out dead entries first; apri calls the
 * factory only when porta finds nothing. The entries are guarded pointers, so a window deleted
 * elsewhere reads as null.
 */
#include "widgets/finestrePerChiave.h"

QWidget* FinestrePerChiave::aperta(const QString& chiave)
{
    QWidget* finestra = aperte_.value(chiave);
    // A new window that was not shown yet is hidden too; the attribute tells it apart and keeps it
    // from being deleted.
    if (finestra != nullptr && finestra->isHidden() && finestra->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        // Hidden after it was shown: closed and only waiting to be deleted, no longer the record's window.
        delete finestra;
        finestra = nullptr;
    }
    if (finestra == nullptr) aperte_.remove(chiave);
    return finestra;
}

QWidget* FinestrePerChiave::porta(const QString& chiave)
{
    QWidget* finestra = aperta(chiave);
    if (finestra == nullptr) return nullptr;
    if (finestra->isMinimized()) finestra->showNormal();
    finestra->raise();
    finestra->activateWindow();
    return finestra;
}

QWidget* FinestrePerChiave::apri(const QString& chiave, const std::function<QWidget*()>& crea)
{
    if (QWidget* presente = porta(chiave)) return presente;
    QWidget* nuova = crea();
    if (nuova != nullptr) aperte_.insert(chiave, nuova);
    return nuova;
}

bool FinestrePerChiave::libera(const QString& chiave, const QWidget* finestra)
{
    const QWidget* tenuta = aperta(chiave);
    return tenuta == nullptr || tenuta == finestra;
}

bool FinestrePerChiave::cambiaChiave(QWidget* finestra, const QString& chiave)
{
    if (!libera(chiave, finestra)) return false;
    // The old key is not passed in, so the window's entries are found by value.
    for (auto i = aperte_.begin(); i != aperte_.end();) {
        if (i.value() == finestra)
            i = aperte_.erase(i);
        else
            ++i;
    }
    aperte_.insert(chiave, finestra);
    return true;
}

FinestrePerChiave& finestreDeiRecord()
{
    static FinestrePerChiave finestre;
    return finestre;
}

QString chiaveRecord(GenereRecord genere, const QString& chiave)
{
    switch (genere) {
    case GenereRecord::offerta: return QStringLiteral("offerta/") + chiave;
    case GenereRecord::cliente: return QStringLiteral("cliente/") + chiave;
    case GenereRecord::fattura: break;
    }
    // The prefix keeps invoice "12" ("fattura/12") apart from offer "12" ("offerta/12").
    return QStringLiteral("fattura/") + chiave;
}
