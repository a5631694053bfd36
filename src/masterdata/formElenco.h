#pragma once

#include "till/modelloElenco.h"
#include "widgets/caselleForm.h"

#include <QPoint>
#include <QWidget>

#include <initializer_list>
#include <optional>

class PulsanteTouch;
class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QVBoxLayout;

// The up and down keys beside a list grid, `lato` twips square, each moving the page one row.
QVBoxLayout* frecceElenco(PulsanteTouch* su, PulsanteTouch* giu, ModelloElenco* modello, int lato = 900);

// Runs `query` on the till's database; false, after the message over `form`, when it failed.
bool eseguiElenco(ModelloElenco& modello, const QueryElenco& query, QWidget* form);
// Runs the current query again; false, after the message, when it failed.
bool ricaricaElenco(ModelloElenco& modello, QWidget* form);

// The list form of the back office: a title (with the count of the rows at its right where the list
// shows it), a row of search boxes, the grid on the lazy list model with the keys that move it one
// row, and a row of buttons. Every touch on the grid reaches `rigaToccata` once: a row, or -1 for the
// header and the room below the rows (an empty list too); Enter in the grid acts on the row under the
// pointer (where it last moved or touched over the grid), not on the row the arrow keys highlighted.
class FormElenco : public QWidget {
    Q_OBJECT

public:
    struct Impostazioni {
        QString nomeForm;
        QString caption;
        QString titolo;
        int larghezza = 11910;  // twips
        int altezza = 8520;
        bool conteggio = false;                      // the count of the rows beside the title
        quint32 coloreRiposo = coloreCasellaRiposo;  // of the search boxes without the focus
    };

    explicit FormElenco(const Impostazioni& impostazioni, QWidget* parent = nullptr);

    // Runs `query` and shows its first page and count; false (after the message) when the database
    // failed, the list keeping what it showed.
    bool esegui(const QueryElenco& query);
    // The current query again, from its first row.
    bool ricarica();
    // The search boxes back to their colour at rest.
    void chiaro();

    ModelloElenco& modello() const { return *modello_; }
    QTableView* flex1() const { return flex1_; }
    QLabel* nrartw() const { return nrartw_; }
    PulsanteTouch* suw() const { return suw_; }
    PulsanteTouch* giuw() const { return giuw_; }

signals:
    // The form closed (ESCI, a command that ends it, or its window).
    void chiuso();

protected:
    // A touch on data row `riga` of the page, -1 outside the rows; `doppio` for a double touch, which
    // follows the single touch on the same row.
    virtual void rigaToccata(int riga, bool doppio) = 0;
    // A search box took the focus, after it turned yellow.
    virtual void casellaAlFuoco(QLineEdit* casella);

    // An on-screen keyboard of a search box.
    struct Tastiera {
        TipoTastiera tipo;
        int slot, left, top;
    };
    // A search box under its caption, `larghezza` parts of the row wide; `nome` is its name in the
    // keyboards' slot tables.
    QLineEdit* aggiungiRicerca(const QString& nome, const QString& caption, std::optional<Tastiera> tastiera,
                               int larghezza = 1);
    // The Down arrow in `casella` moves to the grid.
    void versoGriglia(QLineEdit* casella);
    PulsanteTouch* aggiungiPulsante(const QString& caption);
    // Room between the buttons before and after it.
    void aggiungiSpazio();
    // The designed widths of the columns (see impostaColonneElenco); `elastica` fills the grid and the
    // columns of `codici` hold a whole article code.
    void impostaLarghezze(std::initializer_list<int> twips, int elastica = 1, const QList<int>& codici = {0},
                          const QList<int>& importi = {});

    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QString nomeForm_;
    quint32 coloreRiposo_;
    ModelloElenco* modello_;
    QTableView* flex1_;
    QLabel* nrartw_;
    PulsanteTouch* suw_;
    PulsanteTouch* giuw_;
    QGridLayout* ricerche_;
    QHBoxLayout* pulsanti_;
    CaselleForm* caselle_;
    QList<QLineEdit*> caselleRicerca_;
    bool premutoFuori_ = false;
    std::optional<QPoint> puntatore_;  // over the grid's rows, none before the pointer came there
};
