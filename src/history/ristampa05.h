#pragma once

#include "db/valuta.h"
#include "history/registroPrelievi.h"
#include "printing/cambioTurno.h"
#include "printing/stampaPrelievo.h"
#include "till/saldoCassa.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class CaselleForm;
class CaselleNumeriche;
class DriverDitron;
class ModelloElenco;
class PulsanteTouch;
class QComboBox;
class QFrame;
class QLineEdit;
class QTableView;

// "Gestione Prelievi": the withdrawals of notes and coins counted by denomination against the notes-
// and-coins balance, the list of one day's withdrawal lines with the deletion of a line, and the
// shift totals panel with the shift-change report.
class ristampa05 : public QWidget {
    Q_OBJECT

public:
    explicit ristampa05(QWidget* parent = nullptr);
    ~ristampa05() override;

    // Shows the form over `apertoDa`; `allaChiusura` runs when it unloads on printer type "6": the sale
    // screen takes its Ditron port back.
    static void apri(QWidget* apertoDa, std::function<void()> allaChiusura = {});

    // The notes-and-coins balance into "SALDO CONTANTI".
    void cal_saldo();
    // The shift totals: the till's `totali` row written, the panel "Totali" filled.
    void cal_saldo2();
    // Rebuilds the list from the day and operator boxes.
    void caricaPrelievi();

    void vedi_Click();
    void stampa_Click();
    void MyButton1_Click();
    void MyButton2_Click();
    void MyButton3_Click();
    void Command8_Click();
    // A touch on data row `riga` of the list: the deletion of its line.
    void flex1_Click(int riga);

    QLineEdit* dataw() const { return dataw_; }
    QComboBox* oper() const { return oper_; }
    QTableView* flex1() const { return flex1_; }
    ModelloElenco& modello() const { return *modello_; }
    QLineEdit* nrtotw() const { return nrtotw_; }
    QLineEdit* imptotw() const { return imptotw_; }
    QLineEdit* impmedw() const { return impmedw_; }
    QLineEdit* pezziw(int i) const { return pezziw_[std::size_t(i)]; }
    QLineEdit* importow(int i) const { return importow_[std::size_t(i)]; }
    QFrame* Frame10() const { return Frame10_; }
    QFrame* totax() const { return totax_; }
    // A box of the panel "Totali" by its name ("cow", "saw", "dichiaratow", ...).
    QLineEdit* casellaTotali(const QString& nome) const;
    PulsanteTouch* vedi() const { return vedi_; }
    PulsanteTouch* stampa() const { return stampa_; }
    PulsanteTouch* MyButton3() const { return MyButton3_; }
    PulsanteTouch* Command8() const { return Command8_; }

    // The last withdrawal stored in this opening.
    const PrelievoRegistrato& ultimoPrelievo() const { return prelievo_; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void creaFiltro();
    void creaElenco();
    void creaConteggio();
    void creaTotali();
    void pezziCambiati(int riga);
    void altroCambiato();
    // The count the boxes hold; none while a box holds a text that is no count.
    std::optional<ConteggioPrelievo> conteggio() const;
    void aggiornaImporti();
    bool superaSaldo() const;
    void segnalaSuperiore();
    bool autorizzato();
    FiltroPrelievi filtro() const;
    DocumentoPrelievo documento(const QList<RigaMovimento>& righe) const;
    void stampaPrelievo();
    CambioTurno cambioTurno() const;
    bool stampaCambioTurno(const CambioTurno& turno);

    QLineEdit* dataw_;
    QComboBox* oper_;
    ModelloElenco* modello_;
    QTableView* flex1_;
    PulsanteTouch* suw_;
    PulsanteTouch* giuw_;
    QLineEdit* nrtotw_;
    QLineEdit* imptotw_;
    QLineEdit* impmedw_;
    PulsanteTouch* vedi_;
    PulsanteTouch* MyButton2_;
    PulsanteTouch* MyButton3_;
    PulsanteTouch* esci_;
    QFrame* Frame10_;
    std::array<QLineEdit*, numeroTagli> pezziw_{};
    std::array<QLineEdit*, 12> importow_{};
    PulsanteTouch* stampa_ = nullptr;
    PulsanteTouch* MyButton1_ = nullptr;
    QFrame* totax_;
    PulsanteTouch* Command8_ = nullptr;
    PulsanteTouch* Command1_ = nullptr;
    CaselleForm* caselle_;
    CaselleNumeriche* numeri_;

    std::unique_ptr<DriverDitron> ditron_;
    SaldoCassa saldo_;
    RegistroPrelievi registro_;
    Valuta saldoContanti_;
    FigureTotali figure_;
    PrelievoRegistrato prelievo_;
    bool periodoCorrente_ = true;
    std::function<void()> allaChiusura_;
};
