#include "widgets/finestrePerChiave.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FinestrePerChiave, UnaFinestraPerChiaveFinoAllaChiusura)
{
    FinestrePerChiave finestre;
    int create = 0;
    std::unique_ptr<QWidget> prima;
    const auto crea = [&] {
        ++create;
        prima = std::make_unique<QWidget>();
        prima->show();
        return prima.get();
    };
    QWidget* aperta = finestre.apri(QStringLiteral("42"), crea);
    EXPECT_EQ(finestre.apri(QStringLiteral("42"), crea), aperta);
    EXPECT_EQ(create, 1);
    EXPECT_EQ(finestre.porta(QStringLiteral("42")), aperta);

    std::unique_ptr<QWidget> altra(finestre.apri(QStringLiteral("43"), [] {
        auto* finestra = new QWidget;
        finestra->show();
        return finestra;
    }));
    EXPECT_NE(altra.get(), aperta);

    QPointer<QWidget> chiusa = altra.release();
    chiusa->close();  // hidden, not deleted: the next open of its key makes a new window
    EXPECT_EQ(finestre.porta(QStringLiteral("43")), nullptr);
    EXPECT_TRUE(chiusa.isNull());

    prima.reset();  // closed with delete-on-close: the next open makes a new window
    EXPECT_EQ(finestre.porta(QStringLiteral("42")), nullptr);
    finestre.apri(QStringLiteral("42"), crea);
    EXPECT_EQ(create, 2);
    EXPECT_EQ(finestre.apri(QStringLiteral("44"), [] { return nullptr; }), nullptr);

    // Closed and waiting for its deletion, a window is no longer the open one.
    QPointer<QWidget> inChiusura = new QWidget;
    inChiusura->setAttribute(Qt::WA_DeleteOnClose);
    finestre.apri(QStringLiteral("45"), [&inChiusura] {
        inChiusura->show();
        return inChiusura.data();
    });
    inChiusura->close();
    std::unique_ptr<QWidget> riaperta(finestre.apri(QStringLiteral("45"), [] { return new QWidget; }));
    EXPECT_TRUE(inChiusura.isNull());
    EXPECT_NE(riaperta.get(), nullptr);
}

// A window whose record changed never takes a key another open window holds (two editors on one
// invoice): refused, and both keep their own; once the other closes, the key is free again.
TEST(FinestrePerChiave, UnaChiaveTenutaNonPassaAUnAltraFinestra)
{
    FinestrePerChiave finestre;
    std::unique_ptr<QWidget> prima(finestre.apri(QStringLiteral("7"), [] {
        auto* finestra = new QWidget;
        finestra->show();
        return finestra;
    }));
    EXPECT_TRUE(finestre.cambiaChiave(prima.get(), QStringLiteral("9")));
    QPointer<QWidget> seconda = finestre.apri(QStringLiteral("7"), [] {
        auto* finestra = new QWidget;
        finestra->show();
        return finestra;
    });
    ASSERT_NE(seconda.data(), prima.get());
    EXPECT_FALSE(finestre.libera(QStringLiteral("7"), prima.get()));
    EXPECT_FALSE(finestre.cambiaChiave(prima.get(), QStringLiteral("7")));
    EXPECT_EQ(finestre.porta(QStringLiteral("7")), seconda.data());
    EXPECT_EQ(finestre.porta(QStringLiteral("9")), prima.get());

    seconda->close();
    EXPECT_TRUE(finestre.libera(QStringLiteral("7"), prima.get()));
    EXPECT_TRUE(seconda.isNull());
    EXPECT_TRUE(finestre.cambiaChiave(prima.get(), QStringLiteral("7")));
    EXPECT_EQ(finestre.porta(QStringLiteral("7")), prima.get());
    EXPECT_EQ(finestre.porta(QStringLiteral("9")), nullptr);
}

}  // namespace
