/*
 * Builds a small drive in a temporary folder and drives the file picker over it by emitting the
 * lists' itemClicked signals, as a touch would. Each path the picker hands back through fileScelto
 * is gathered in a list and compared. The drive goes into the shared state before the picker is
 * built, since the picker opens at once on vesk/icone below it. The joining of folder and name is
 * also checked without a window.
 */
#include "shell/arc01b.h"
#include "till/percorsi.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void creaFile(const QString& percorso)
{
    // Opening a file for writing does not create missing folders, so they come first.
    QDir().mkpath(QFileInfo(percorso).path());
    QFile(percorso).open(QIODevice::WriteOnly);
}

QStringList testi(const QListWidget* lista)
{
    QStringList elenco;
    for (int i = 0; i < lista->count(); ++i) elenco << lista->item(i)->text();
    return elenco;
}

TEST(arc01b, ApreIconeEConsegnaIlPercorsoDelFileToccato)
{
    QTemporaryDir unita;
    impostaPercorsi(statoCondiviso(), unita.path(), unita.path());
    const QString icone = unita.path() + QStringLiteral("/vesk/icone");
    for (const char* nome : {"pane.png", "latte.jpg", ".nascosto", "note.txt"})
        creaFile(icone + QLatin1Char('/') + nome);
    creaFile(unita.path() + QStringLiteral("/altre/olio.png"));

    QPointer<arc01b> picker = new arc01b;
    QStringList scelti;
    QObject::connect(picker, &arc01b::fileScelto, [&](const QString& percorso) { scelti << percorso; });

    EXPECT_EQ(picker->cartella(), icone);
    // Rows are sorted by name, with hidden and non-image files kept, so row 3 is pane.png and row
    // 1 latte.jpg.
    EXPECT_EQ(testi(picker->File1()), (QStringList{".nascosto", "latte.jpg", "note.txt", "pane.png"}));

    emit picker->File1()->itemClicked(picker->File1()->item(3));
    emit picker->File1()->itemClicked(picker->File1()->item(1));
    EXPECT_EQ(scelti, (QStringList{icone + QStringLiteral("/pane.png"), icone + QStringLiteral("/latte.jpg")}));

    // Up to the drive folder through the folder list, then down into another folder.
    const QListWidget* cartelle = picker->Dir1();
    QListWidgetItem* voceUnita = nullptr;
    for (int i = 0; i < cartelle->count(); ++i)
        if (cartelle->item(i)->data(Qt::UserRole).toString() == unita.path()) voceUnita = cartelle->item(i);
    ASSERT_NE(voceUnita, nullptr);
    emit picker->Dir1()->itemClicked(voceUnita);
    // value(0) gives null on an empty result, so a missing folder stops at the assertion.
    QListWidgetItem* voceAltre = picker->Dir1()->findItems(QStringLiteral("altre"), Qt::MatchEndsWith).value(0);
    ASSERT_NE(voceAltre, nullptr);
    emit picker->Dir1()->itemClicked(voceAltre);
    EXPECT_EQ(testi(picker->File1()), QStringList{QStringLiteral("olio.png")});
    emit picker->File1()->itemClicked(picker->File1()->item(0));
    EXPECT_EQ(scelti.last(), unita.path() + QStringLiteral("/altre/olio.png"));

    picker->Command2()->click();
    // No event loop runs here, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker.isNull());
}

TEST(arc01b, UnSoloSeparatoreTraCartellaENome)
{
    EXPECT_EQ(percorsoFileScelto(QStringLiteral("/"), QStringLiteral("a.png")), QStringLiteral("/a.png"));
    EXPECT_EQ(percorsoFileScelto(QStringLiteral("/mnt/usb"), QStringLiteral("a.png")),
              QStringLiteral("/mnt/usb/a.png"));
}

}  // namespace
