#pragma once

#include "documents/creditiClienti.h"
#include "documents/pannelloIntestatario.h"
#include "platform/driverDitron.h"

#include <QWidget>

#include <functional>
#include <memory>

class ModelloElenco;
class PulsanteTouch;
class QLineEdit;
class QTableView;

// "Seleziona Intestatario Credito": the open lines of the receipt in progress become a credit of the
// chosen customer (CONFERMA); the open credits are listed on "Situazione", settled one at a time by a
// touch or all of a customer's with their statement (SALDA E STAMPA); STAMPA TOTALI prints the
// open-credit report. Customers and credits are always the till's own. The prints go through the
// form's own Ditron driver, which holds the port only while it prints.
class cli05 : public QWidget {
    Q_OBJECT

public:
    // What the sale screen lends the form: the end of the sale once the credit is booked
    // (`chiudi_scontrino`, `mostraHome`, the screen to the front) and, at unload on a Ditron till, the
    // reopening of the port it released for the form.
    struct Vendita {
        std::function<void()> chiudiVendita;
        std::function<void()> riapriPorta;
    };

    // `driver`: the form's own Ditron driver (none: the serial one).
    static cli05* apri(QWidget* apertoDa, Vendita vendita, std::unique_ptr<DriverDitron> driver = {});
    ~cli05() override;

    void conferma();
    void annulla();
    // A touch on row `riga` of the open-credit grid: that credit settled after the question.
    void saldaCredito(int riga);
    void saldaStampaCrediti();
    void stampaTotaliCrediti();
    void mostraCreditiAperti();

    PannelloIntestatario& pannello() const { return *pannello_; }
    QLineEdit* casellaDocumento(const QString& nome) const;  // coddocw, tipdocw, annow, numw, importow,
                                                             // pagaw, dapaw, totaw
    QTableView* flex2() const { return flex2_; }
    ModelloElenco& modelloCrediti() const { return *modelloCrediti_; }
    PulsanteTouch* Command2() const { return command2_; }  // NUOVO
    PulsanteTouch* Command4() const { return command4_; }  // CONFERMA
    PulsanteTouch* Command6() const { return command6_; }  // ANNULLA
    PulsanteTouch* stampaTotali() const { return stampaTotali_; }
    PulsanteTouch* saldaStampa() const { return saldaStampa_; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    bool stampanteDitron();
    cli05(QWidget* parent, std::unique_ptr<DriverDitron> driver);

    void creaSituazione();
    void carica();
    CreditiClienti crediti() const;
    // Writes the command lines and runs them on the form's driver; whether they printed.
    bool stampa(const QStringList& righe);

    PannelloIntestatario* pannello_;
    PulsanteTouch* command2_;
    PulsanteTouch* command4_;
    PulsanteTouch* command6_;
    PulsanteTouch* stampaTotali_;
    PulsanteTouch* saldaStampa_ = nullptr;
    QTableView* flex2_ = nullptr;
    ModelloElenco* modelloCrediti_ = nullptr;
    std::unique_ptr<DriverDitron> CoEcrCom1_;
    Vendita vendita_;
};
