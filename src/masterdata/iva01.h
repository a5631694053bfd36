#pragma once

#include "masterdata/grigliaElenco.h"

#include <optional>

// "Gestione Aliquote IVA": the VAT rates, searched by code or description. A rate is opened in the
// editor `iva02`, which shows this list again when it closes; the two take turns.
class iva01 : public GrigliaElenco {
    Q_OBJECT

public:
    explicit iva01(QWidget* parent = nullptr);

    // Shows a fresh list over the form that opened it.
    static void apri(QWidget* apertoDa);

    void nuovo();
    void vedi();
    void cancella();
    void esci();

    // The rate selected, none before a touch on a data row and after a deletion.
    const std::optional<QString>& selezionata() const { return selezionata_; }

    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command4() const { return command4_; }
    PulsanteTouch* Command3() const { return command3_; }
    PulsanteTouch* Command2() const { return command2_; }

protected:
    QueryElenco queryDaCodice(int codice) const override;
    QueryElenco queryDaDescrizione(const QString& testo) const override;
    void rigaToccata(int riga, bool doppio) override;

private:
    void apriEditor();

    std::optional<QString> selezionata_;
    PulsanteTouch* command1_;
    PulsanteTouch* command4_;
    PulsanteTouch* command3_;
    PulsanteTouch* command2_;
};
