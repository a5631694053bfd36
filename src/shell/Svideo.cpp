/*
 * Builds the customer display window and manages its lifetime. The constructor lays out the
 * elements at their designed size in twips, and carica then applies the position and size from the
 * shared settings. The free functions create, replace and hand out the one window kept in
 * formShell().formSvideo, and do nothing unless secondoVideoAttivo is 1. Callers get the window
 * from secondoVideo and write into it through the setters.
 */
#include "shell/Svideo.h"

#include "shell/formShell.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>

namespace {

constexpr int larghezzaProgettata = 18975;
constexpr int altezzaProgettata = 8895;
// These colours hold red in the lowest byte and blue in the third: 16711680 is 255 x 65536, pure
// blue, while 255 alone is pure red.
constexpr quint32 blu = 16711680;
constexpr quint32 rossoTotale = 255;

QFont carattere(const char* nome, int punti, bool grassetto = false)
{
    QFont font(QString::fromLatin1(nome), punti);
    font.setBold(grassetto);
    return font;
}

void coloraTesto(QWidget* elemento, quint32 coloreVbTesto)
{
    QPalette tavolozza = elemento->palette();
    // Labels draw with WindowText and line edits with Text; setting both lets one helper serve
    // either kind.
    tavolozza.setColor(QPalette::WindowText, coloreVb(coloreVbTesto));
    tavolozza.setColor(QPalette::Text, coloreVb(coloreVbTesto));
    elemento->setPalette(tavolozza);
}

// The settings place the window in the desktop's coordinates; a position that lies on no screen
// while a second screen exists is moved onto that screen.
QRect geometriaFinestra(const StatoCondiviso& stato)
{
    // A width or height of zero or less falls back to the designed one, each on its own.
    const int larghezza = stato.secondoVideoLarghezza > 0 ? stato.secondoVideoLarghezza : larghezzaProgettata;
    const int altezza = stato.secondoVideoAltezza > 0 ? stato.secondoVideoAltezza : altezzaProgettata;
    QRect geometria = rettangoloDaTwips(stato.secondoVideoLeft, stato.secondoVideoTop, larghezza, altezza);
    const QList<QScreen*> schermi = QGuiApplication::screens();
    if (schermi.size() < 2) return geometria;
    // Only the top-left corner is tested. With two 1920-pixel screens side by side, a corner at x
    // 3000 stays, while one at 5000 moves to the second screen's origin with the size unchanged.
    for (const QScreen* schermo : schermi)
        if (schermo->geometry().contains(geometria.topLeft())) return geometria;
    geometria.moveTopLeft(schermi.at(1)->geometry().topLeft());
    return geometria;
}

}  // namespace

// Qt::Window makes this a separate window even with a parent, which still owns and deletes it.
Svideo::Svideo(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , articolow_(new QLabel(this))
    , prezzow_(new QLabel(this))
    , label1_(new QLabel(QStringLiteral("T O T A L E  C O N T O"), this))
    , totalew_(new QLineEdit(QStringLiteral("0"), this))
    , daticlientew_(new QLabel(this))
    , flex1_(new QTableView(this))
{
    setObjectName(QStringLiteral("Svideo"));
    setWindowTitle(QStringLiteral("Secondovideo"));
    resize(pixelDaTwips(larghezzaProgettata), pixelDaTwips(altezzaProgettata));
    setAutoFillBackground(true);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, Qt::white);
    setPalette(tavolozza);

    articolow_->setObjectName(QStringLiteral("articolow"));
    articolow_->setFont(carattere("Arial Rounded MT Bold", 48));
    articolow_->setGeometry(rettangoloDaTwips(240, 240, 18360, 1500));
    prezzow_->setObjectName(QStringLiteral("prezzow"));
    prezzow_->setFont(carattere("Elephant", 72, true));
    prezzow_->setAlignment(Qt::AlignCenter);
    prezzow_->setGeometry(rettangoloDaTwips(240, 2200, 18360, 2300));
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(carattere("Arial Rounded MT Bold", 24));
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1_->setGeometry(rettangoloDaTwips(9000, 5200, 9600, 700));
    totalew_->setObjectName(QStringLiteral("totalew"));
    totalew_->setFont(carattere("Impact", 48));
    totalew_->setAlignment(Qt::AlignCenter);
    totalew_->setReadOnly(true);
    // Neither a click nor Tab can bring the keyboard focus into this box.
    totalew_->setFocusPolicy(Qt::NoFocus);
    totalew_->setGeometry(rettangoloDaTwips(9000, 6000, 9600, 1600));
    daticlientew_->setObjectName(QStringLiteral("daticlientew"));
    daticlientew_->setFont(carattere("Arial Rounded MT Bold", 24));
    daticlientew_->setGeometry(rettangoloDaTwips(240, 5200, 8500, 700));
    daticlientew_->hide();
    flex1_->setObjectName(QStringLiteral("flex1"));
    flex1_->hide();
    for (QWidget* elemento : {static_cast<QWidget*>(articolow_), static_cast<QWidget*>(prezzow_),
                              static_cast<QWidget*>(label1_), static_cast<QWidget*>(daticlientew_)})
        coloraTesto(elemento, blu);
    coloraTesto(totalew_, rossoTotale);
}

void Svideo::carica()
{
    setGeometry(geometriaFinestra(statoCondiviso()));
    impostaColonne();
}

void Svideo::impostaColonne()
{
    const int larghezze[] = {0, 0, 4400, 1000, 1300, 0};
    if (!flex1_->model()) return;
    // Stops at the shorter of the width list and the model's columns: a four-column model takes
    // only the first four widths.
    for (int colonna = 0; colonna < 6 && colonna < flex1_->model()->columnCount(); ++colonna)
        flex1_->setColumnWidth(colonna, pixelDaTwips(larghezze[colonna]));
}

void Svideo::impostaArticolo(const QString& descrizione)
{
    articolow_->setText(descrizione);
    // setText alone only schedules a paint for the event loop, which has to wait while the caller
    // is still busy; repaint draws now.
    articolow_->repaint();
}

void Svideo::impostaPrezzo(const QString& prezzo)
{
    prezzow_->setText(prezzo);
    prezzow_->repaint();
}

void Svideo::impostaTotale(const QString& totale)
{
    totalew_->setText(totale);
    totalew_->repaint();
}

void Svideo::impostaDatiCliente(const QString& cliente)
{
    daticlientew_->setText(cliente);
    daticlientew_->repaint();
}

void Svideo::impostaRighe(QAbstractItemModel* righe)
{
    // The view does not take ownership of the model. Widths are applied afterwards because they
    // need the model's columns.
    flex1_->setModel(righe);
    impostaColonne();
}

QString Svideo::articolow() const { return articolow_->text(); }

QString Svideo::prezzow() const { return prezzow_->text(); }

QString Svideo::totalew() const { return totalew_->text(); }

void mostraSecondoVideo()
{
    if (statoCondiviso().secondoVideoAttivo != 1) return;
    FormShell& form = formShell();
    if (!form.formSvideo) {
        auto* finestra = new Svideo(form.formCom02);
        finestra->setAttribute(Qt::WA_DeleteOnClose);
        // Placed before it is stored and shown, so it first appears in its final position.
        finestra->carica();
        form.formSvideo = finestra;
    }
    form.formSvideo->show();
}

void ricaricaSecondoVideo()
{
    if (statoCondiviso().secondoVideoAttivo != 1) return;
    // Deleted directly because close() would only queue the deletion, and mostraSecondoVideo would
    // find the old window still there. The new window has no model until impostaRighe is called
    // again, and pointers taken earlier from secondoVideo are no longer valid.
    delete formShell().formSvideo.data();
    mostraSecondoVideo();
}

Svideo* secondoVideo()
{
    if (statoCondiviso().secondoVideoAttivo != 1) return nullptr;
    // Null before the first mostraSecondoVideo and after the window is closed, so callers test the
    // result at each use.
    return static_cast<Svideo*>(formShell().formSvideo.data());
}
