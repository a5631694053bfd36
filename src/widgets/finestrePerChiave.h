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
    // The window now holds another record (an invoice whose number was changed in it): it is found
    // by `chiave` from now on, and its old key opens a new window.
    void cambiaChiave(QWidget* finestra, const QString& chiave);

private:
    QHash<QString, QPointer<QWidget>> aperte_;
};
