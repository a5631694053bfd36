#pragma once

#include "documents/intestatarioDocumento.h"
#include "documents/tabellaClienti.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class CaselleNumeriche;
class ModelloElenco;
class PulsanteTouch;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QTableView;

// The holder panel of the documents made from a sale (the invoice holder form `cli04`, the credit
// holder form `cli05`): the holder list with its search and four scroll buttons, and the holder's
// boxes on the tabs "Dati Generali" and "Altri Dati". The form supplies the register, its frame
// captions and keyboard slots, puts its document boxes in `corniceDocumento()` and may add tabs to
// `tab1()`; the panel shares the chosen customer through `clienteSelezionato`.
class PannelloIntestatario : public QWidget {
    Q_OBJECT

public:
    struct Opzioni {
        QString nomeForm;  // the form the keyboard slots name ("cli04")
        QString corniceCliente = QStringLiteral("Dati Cliente");
        QString corniceIndirizzo;
        QString corniceDocumento = QStringLiteral("Dati Fattura");
        // Keyboard slot of each box by name ("ricw", "cognomew", ...); a box without one opens none.
        QHash<QString, int> slot;
        // The invoice form shows the four columns renamed on the server as stored; the credit form trims
        // every column.
        bool rifilaTutto = false;
        // The customer register in use, asked at every list, selection and NUOVO (it tells the operator
        // when it has none).
        std::function<std::optional<TabellaClienti>()> apriRegistro;
        // The credit form's steps: the code is the number its box begins with (an empty box stays
        // empty), only the surname is checked, then the card against this till's prefix, and the
        // holder is saved without the update marks.
        bool perCredito = false;
    };

    PannelloIntestatario(Opzioni opzioni, QWidget* form);

    // Lists the customers of `query` on the register (count, first page, `rigaIniziale` 1); false,
    // after telling the operator, when there is no register or it cannot be read.
    bool elenca(const std::function<QueryElenco(const TabellaClienti&)>& query);
    // The search box's text, at every change: the customers whose surname or name holds it.
    void cerca();
    void scorriSu();
    void scorriGiu();
    void paginaSu();
    void paginaGiu();
    // A touch on row `riga` of the page: that customer is chosen and shown; outside the rows, nothing.
    void scegliRiga(int riga);
    // The customer `clienteSelezionato` into the boxes.
    void caricaIntestatario();
    // NUOVO: an empty holder under the next free code, added under a free code when it is saved.
    void nuovo();
    void azzera();
    void chiaro();

    CaselleIntestatario caselle() const;
    // H1 to H4 on the boxes: trimmed, code, `controlloDocumento` (the form's own check, may be empty),
    // field checks, customer save. The code the holder is stored under; none when a step stopped
    // (the operator has been told, the focus is on the box to mend).
    std::optional<int> confermaIntestatario(const std::function<bool()>& controlloDocumento = {});

    // The document boxes in `corniceDocumento()`: type and its description, then year, number and
    // amount (light grey), all read-only; `tipo` and `descrizione` fill the first two.
    void creaCaselleDocumento(const QString& tipo, const QString& descrizione);

    QWidget* casella(const QString& nome) const;
    QCheckBox* selw() const { return selw_; }
    QLineEdit* ricw() const { return ricw_; }
    QTableView* flex1() const { return flex1_; }
    ModelloElenco& modello() const { return *modello_; }
    QTabWidget* tab1() const { return tab1_; }
    QGroupBox* corniceDocumento() const { return corniceDocumento_; }
    PulsanteTouch* Dsuw() const { return dsuw_; }
    PulsanteTouch* suw() const { return suw_; }
    PulsanteTouch* giuw() const { return giuw_; }
    PulsanteTouch* Dgiuw() const { return dgiuw_; }

private:
    void imposta(const char* nome, const QString& valore);
    QString testo(const char* nome) const;
    void larghezzeColonne();

    Opzioni opzioni_;
    QWidget* form_;
    ModelloElenco* modello_;
    QLineEdit* ricw_;
    QTableView* flex1_;
    PulsanteTouch* dsuw_;
    PulsanteTouch* suw_;
    PulsanteTouch* giuw_;
    PulsanteTouch* dgiuw_;
    QTabWidget* tab1_;
    QGroupBox* corniceDocumento_;
    QCheckBox* selw_;
    bool nuovo_ = false;  // the code in the box was proposed by NUOVO: no customer holds it yet
    // The boxes as they were filled from the chosen customer; none for a new or emptied holder.
    std::optional<CaselleCliente> mostrate_;
    CaselleNumeriche* numeri_ = nullptr;  // the discount box, and the numbers as loaded
    int codiceMostrato_ = 0;
    QVariant timbroMostrato_;  // the identity stamp of the customer row the boxes were filled from
};
