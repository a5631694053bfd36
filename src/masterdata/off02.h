#pragma once

#include "masterdata/archivioOfferte.h"
#include "masterdata/regoleOfferta.h"
#include "till/modelloElenco.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class PulsanteTouch;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTableView;

// "Gestione offerta": one offer of the till and the articles that carry its number. The list hands
// the number (a new offer's too) and how it is refreshed after a save.
class off02 : public QWidget {
    Q_OBJECT

public:
    off02(int offerta, std::function<void()> aggiornaElenco, QWidget* parent = nullptr);

    void caricaOfferta();
    void abilitaPulsanti();
    // Lists the articles of the offer again from the first row.
    void vedo();
    // A touch on an option: every amount box emptied, those of the kind opened.
    void scegliTipo(TipoOfferta tipo);
    // CONFERMA.
    void conferma();
    // A touch on data row `riga` of the article grid.
    void scegliRiga(int riga);
    // TOGLI ARTICOLO.
    void togli();
    // AGGIUNGI ARTICOLO.
    void aggiungiArticolo();

    int offerta() const { return offerta_; }
    TipoOfferta tipo() const { return tipo_; }
    QLineEdit* importo(CasellaImporto casella) const { return importi_.at(size_t(casella)); }
    QRadioButton* opzione(TipoOfferta tipo) const { return opzioni_.at(size_t(tipo)); }
    ModelloElenco& modello() const { return *modello_; }
    QLineEdit* codw() const { return codw_; }
    QLineEdit* descw() const { return descw_; }
    QLineEdit* dat1w() const { return dat1w_; }
    QLineEdit* h1w() const { return h1w_; }
    QLineEdit* dat2w() const { return dat2w_; }
    QLineEdit* h2w() const { return h2w_; }
    QLineEdit* sogliavw() const { return sogliavw_; }
    QCheckBox* chkfid() const { return chkfid_; }
    QTableView* flex1() const { return flex1_; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command2() const { return command2_; }
    PulsanteTouch* Command3() const { return command3_; }
    PulsanteTouch* Command4() const { return command4_; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void ripristinaColoriCampi();
    QLineEdit* casella(CasellaOfferta casella) const;
    // What the boxes hold, for the save's check.
    CaselleOffertaTesto testiCaselle() const;
    void ricaricaArticoli();

    int offerta_;
    std::function<void()> aggiornaElenco_;
    TipoOfferta tipo_ = TipoOfferta::taglioPrezzo;
    // No row held the number when the offer was loaded: the save adds one, under a number still free.
    bool nuova_ = false;
    // The row loaded, with the offer as its boxes showed it: the save writes only what differs from it,
    // and only into that row.
    std::optional<OffertaCaricata> caricata_;
    std::optional<QString> articoloSelezionato_;
    ModelloElenco* modello_;
    QLineEdit* codw_;
    QLineEdit* descw_;
    QCheckBox* chkfid_;
    QLineEdit* dat1w_;
    QLineEdit* h1w_;
    QLineEdit* dat2w_;
    QLineEdit* h2w_;
    std::array<QLineEdit*, numeroCaselleImporto> importi_{};
    QLineEdit* sogliavw_;
    std::array<QRadioButton*, 6> opzioni_{};
    QTableView* flex1_;
    PulsanteTouch* suw_;
    PulsanteTouch* giuw_;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
    PulsanteTouch* command3_;
    PulsanteTouch* command4_;
};
