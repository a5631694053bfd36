#pragma once

#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QTableView;

// The customer display window on the second monitor: the last article rung up, its price and the
// running total of the receipt, in very large type. It has no logic of its own: it places itself and
// the sale screen writes into its elements; each write repaints at once.
class Svideo : public QWidget {
public:
    explicit Svideo(QWidget* parent = nullptr);

    // The load: position and size from the till's settings (on the second screen when there is one).
    void carica();

    void impostaArticolo(const QString& descrizione);  // articolow
    void impostaPrezzo(const QString& prezzo);         // prezzow
    void impostaTotale(const QString& totale);         // totalew
    void impostaDatiCliente(const QString& cliente);   // daticlientew
    // The lines of the receipt in progress (`inflex`), kept by the sale screen.
    void impostaRighe(QAbstractItemModel* righe);

    QString articolow() const;
    QString prezzow() const;
    QString totalew() const;

private:
    void impostaColonne();

    QLabel* articolow_;
    QLabel* prezzow_;
    QLabel* label1_;
    QLineEdit* totalew_;
    QLabel* daticlientew_;
    QTableView* flex1_;
};

// With the customer display in use (`secondoVideoAttivo` 1), shows the window, loading it when it is
// not loaded; it then stays open until the program ends.
void mostraSecondoVideo();

// Unloads the window and shows it again, empty for the next receipt (only when it is in use).
void ricaricaSecondoVideo();

// The second display while it is in use and loaded, else null.
Svideo* secondoVideo();
