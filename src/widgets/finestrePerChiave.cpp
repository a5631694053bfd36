#include "widgets/finestrePerChiave.h"

QWidget* FinestrePerChiave::porta(const QString& chiave)
{
    QWidget* finestra = aperte_.value(chiave);
    if (finestra != nullptr && finestra->isHidden() && finestra->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        // Hidden after it was shown: closed and only waiting to be deleted, no longer the record's window.
        delete finestra;
        finestra = nullptr;
    }
    if (finestra == nullptr) {
        aperte_.remove(chiave);
        return nullptr;
    }
    if (finestra->isMinimized()) finestra->showNormal();
    finestra->raise();
    finestra->activateWindow();
    return finestra;
}

QWidget* FinestrePerChiave::apri(const QString& chiave, const std::function<QWidget*()>& crea)
{
    if (QWidget* aperta = porta(chiave)) return aperta;
    QWidget* nuova = crea();
    if (nuova != nullptr) aperte_.insert(chiave, nuova);
    return nuova;
}

void FinestrePerChiave::cambiaChiave(QWidget* finestra, const QString& chiave)
{
    for (auto i = aperte_.begin(); i != aperte_.end();) {
        if (i.value() == finestra)
            i = aperte_.erase(i);
        else
            ++i;
    }
    aperte_.insert(chiave, finestra);
}
