/*
 * Finds, shows and closes the three keyboard windows, with one pair of templates serving all
 * kinds. A keyboard is looked up among the application's top-level windows, reused if loaded and
 * created otherwise. The selection made through the imposta functions comes first, because showing
 * a keyboard reads its owner back from there.
 */
#include "widgets/tastiere.h"

#include "widgets/tastiera.h"
#include "widgets/tastieraDate.h"
#include "widgets/tastieraNum.h"

#include <QApplication>

namespace {

template <class Finestra>
Finestra* caricata()
{
    // Searching the live windows avoids keeping a pointer that could outlast its window.
    for (QWidget* finestra : QApplication::topLevelWidgets()) {
        auto* trovata = qobject_cast<Finestra*>(finestra);
        if (trovata && trovata->caricata()) return trovata;
    }
    return nullptr;
}

// The keyboard is a window of its owner form: it stays above it, and a modal owner does not block it.
// It is never activated: the owner's box keeps the focus.
template <class Finestra>
Finestra* mostra()
{
    QWidget* proprietario = proprietarioTastiera(Finestra::tipoTastiera);
    QWidget* padre = proprietario ? proprietario->window() : nullptr;
    Finestra* finestra = caricata<Finestra>();
    // A reused keyboard may belong to another form, so it moves to the new owner. Passing its
    // current flags keeps it a window, since setParent with the parent alone would embed it in the
    // form. Changing parent also hides it, which the show() below undoes.
    if (!finestra)
        finestra = new Finestra(padre);
    else if (finestra->parentWidget() != padre)
        finestra->setParent(padre, finestra->windowFlags());
    finestra->spostaAllaPosizione();
    finestra->show();
    finestra->raise();
    return finestra;
}

}  // namespace

tastiera* mostraTastiera() { return mostra<tastiera>(); }

tastieraNum* mostraTastieraNum() { return mostra<tastieraNum>(); }

tastieraDate* mostraTastieraDate() { return mostra<tastieraDate>(); }

tastiera* tastieraCaricata() { return caricata<tastiera>(); }

tastieraNum* tastieraNumCaricata() { return caricata<tastieraNum>(); }

tastieraDate* tastieraDateCaricata() { return caricata<tastieraDate>(); }

void chiudiTastiereCaricate()
{
    // Each kind is looked up separately, as several can be loaded together.
    if (auto* finestra = tastieraCaricata()) finestra->close();
    if (auto* finestra = tastieraNumCaricata()) finestra->close();
    if (auto* finestra = tastieraDateCaricata()) finestra->close();
}

void apriTastiera(TipoTastiera tipo, int slot, int left, int top, QWidget* proprietario)
{
    switch (tipo) {
    case TipoTastiera::alfanumerica:
        impostaTastiera(slot, left, top, proprietario);
        mostraTastiera();
        break;
    case TipoTastiera::numerica:
        impostaTastieraNum(slot, left, top, proprietario);
        mostraTastieraNum();
        break;
    case TipoTastiera::date:
        impostaTastieraDate(slot, left, top, proprietario);
        mostraTastieraDate();
        break;
    }
}
