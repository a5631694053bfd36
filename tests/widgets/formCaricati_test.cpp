#include "widgets/formCaricati.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FormCaricati, FormCaricatoFinoAllaChiusura)
{
    auto form = std::make_unique<QWidget>();
    const QWidget* indirizzo = form.get();
    EXPECT_TRUE(verificaFormCaricato(indirizzo));
    auto figlio = new QWidget(form.get());  // owned by the form; not a form of its own
    EXPECT_FALSE(verificaFormCaricato(figlio));
    form.reset();
    EXPECT_FALSE(verificaFormCaricato(indirizzo));
    EXPECT_FALSE(verificaFormCaricato(nullptr));
}

}  // namespace
