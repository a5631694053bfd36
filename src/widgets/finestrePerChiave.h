#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// One window per record: a list that opens an editor or a view through this keeps one window for each
// key (a code, a document number); a second open of the same key brings that window forward instead
// of showing a second copy, whose stale save would undo the first one's.
class FinestrePerChiave
{
public:
    // The window open for `chiave`, brought forward, or nullptr when none is open. A window closed
    // but not yet deleted is deleted here: a later open makes a new one.
    QWidget* porta(const QString& chiave);
    // The window for `chiave`: the open one brought forward, or a new one made by `crea` (which shows
    // it). A null result of `crea` is not remembered.
    QWidget* apri(const QString& chiave, const std::function<QWidget*()>& crea);
    // Whether `finestra` may hold `chiave`: no other open window holds it.
    bool libera(const QString& chiave, const QWidget* finestra);
    // The window now holds another record (an invoice whose number was changed in it): it is found
    // by `chiave` from now on, and its old key opens a new window. A key another open window holds is
    // never taken over: false, and nothing changes.
    bool cambiaChiave(QWidget* finestra, const QString& chiave);

private:
    // The window open for `chiave`, or nullptr; a window closed and waiting to be deleted is deleted.
    QWidget* aperta(const QString& chiave);

    QHash<QString, QPointer<QWidget>> aperte_;
};

// The kinds of record whose windows the one registry keeps apart.
enum class GenereRecord { offerta, cliente, fattura };

// The one registry of the windows of offers, customers and invoices, each record by its kind and key.
FinestrePerChiave& finestreDeiRecord();
QString chiaveRecord(GenereRecord genere, const QString& chiave);
