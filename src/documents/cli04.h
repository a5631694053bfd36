#pragma once

#include "documents/pannelloIntestatario.h"
#include "printing/esitoStampa.h"
#include "till/stampaInSospeso.h"
#include "till/tabellaMovimenti.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class DriverDitron;
struct StampaInSospeso;
class PulsanteTouch;
class QLineEdit;

// "Seleziona Intestatario Fattura": the holder of an immediate invoice of the receipt
// `numeroScontrinoFattura`/`annoScontrinoFattura`. CONFERMA checks the device, the holder and the
// number, asks, stores the invoice, prints it and closes the sale; ANNULLA leaves with no holder.
// Opened as a picker (the invoice editor) it only names the holder and hands the code back.
class cli04 : public QWidget {
    Q_OBJECT

public:
    // What the sale screen lends the form: the end of the sale once the invoice is stored
    // (`chiudi_scontrino`, `mostraHome`, the screen to the front) and its Ditron driver, asked when
    // the invoice prints (none: the form's own).
    struct Vendita {
        std::function<void()> chiudiVendita;
        std::function<DriverDitron*()> driverDitron;
    };

    // The invoice of the handed-over receipt, printed through the till's door and its Orvi link.
    static cli04* apriPerFattura(QWidget* apertoDa, Vendita vendita);
    // The picker: CONFERMA stores the holder and hands its code to `scelto`.
    static cli04* apriSelettore(QWidget* apertoDa, std::function<void(int codice)> scelto);

    // The invoice leaves the Orvi link open: the form gives the device's port back when it goes.
    ~cli04() override;

    // CONFERMA and ANNULLA. ANNULLA after an invoice was stored ends the sale all the same.
    void conferma();
    void annulla();

    PannelloIntestatario& pannello() const { return *pannello_; }
    QLineEdit* casellaDocumento(const QString& nome) const;  // coddocw, tipdocw, annow, numw, importow
    PulsanteTouch* Command2() const { return command2_; }    // NUOVO
    PulsanteTouch* Command4() const { return command4_; }    // CONFERMA
    PulsanteTouch* Command6() const { return command6_; }    // ANNULLA

protected:
    // This form stored its invoice (or not): the sale screen then leaves the sale to it.
    void segnaRegistrata(bool registrata);
    void closeEvent(QCloseEvent* evento) override;

private:
    explicit cli04(QWidget* parent);

    void carica(bool fattura);
    void caricaContatore();
    bool sondaDispositivo();
    // The journal's row of the invoice the probe opened on the device, when it holds one.
    std::optional<StampaInSospeso> aperturaSonda();
    // Voids the invoice the probe opened, through the door.
    void annullaAperturaSonda();
    bool numeroImpostato();
    // Stores the invoice; its number, none when nothing was stored (the operator has been told).
    // Whether the printer holds the invoiced sale's receipt open from its lines (told; so too a table
    // that cannot be read): no invoice of it may be stored.
    bool scontrinoInDiretta();
    std::optional<int> registraFattura(int codice);
    // Prints the stored invoice, or the rest of it the device holds, and, while the device has not
    // taken all of it, offers the retry, which sends exactly the commands the device did not take: they
    // are kept with the invoice before anything is asked.
    EsitoStampa stampaFattura(int numero);
    EsitoStampa stampa(int numero);
    void chiudiFattura(const StampaInSospeso& fattura);
    // The invoice the device holds in part, begun by this form or an earlier one, with its sale.
    std::optional<int> fatturaTenuta();
    // Whether the invoice on its way invoices the sale this form was opened for.
    bool fatturaDellaVendita() const;
    // An invoice the device still holds in part after the retries: the operator may end it with the
    // forced close (true: ended), or leave the form open for CONFERMA to go on with it.
    bool chiudiFatturaInSospeso(int numero);
    // The sale screen's Ditron driver, or else one of the form's own, kept in `proprio`.
    DriverDitron* driverDitron(std::unique_ptr<DriverDitron>& proprio) const;

    PannelloIntestatario* pannello_;
    PulsanteTouch* command2_;
    PulsanteTouch* command4_;
    PulsanteTouch* command6_;
    Vendita vendita_;
    std::function<void(int)> scelto_;
    QList<RigaMovimento> righe_;  // the rows of the invoice stored
    QList<QString> codici_;       // their VAT codes as stored
    int annoFattura_ = 0;         // the year of the invoice stored
    int numeroFattura_ = 0;       // its number
    // The sale the invoice on its way invoices (year, number): the held invoice of an earlier form
    // may belong to another sale than this form's.
    std::pair<int, int> venditaFattura_;
    // This form stored the sale's invoice, which has yet to print whole (the door keeps it): ANNULLA ends
    // the sale all the same.
    bool registrata_ = false;
};
