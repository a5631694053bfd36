#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

// Deletes every window a test left open. A window may own another, so each is deleted only while it
// still exists.
inline void chiudiTutteLeFinestre()
{
    QList<QPointer<QWidget>> finestre;
    for (QWidget* finestra : QApplication::topLevelWidgets()) finestre.append(finestra);
    for (const QPointer<QWidget>& finestra : finestre) delete finestra.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
