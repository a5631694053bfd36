#pragma once

#include "masterdata/salvataggioArticolo.h"

#include <QWidget>

class PulsanteTouch;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

// The article editor: creates an article or changes one row of `codean`. Its department and VAT
// code are working values of its own, so opened from the sale screen it leaves the line being
// written alone. Opened from the shared hand-over values `codiceCorrente`, `modoEditorArticolo` and
// `articoloDaVendita`.
class art15 : public QWidget {
    Q_OBJECT

public:
    explicit art15(QWidget* parent = nullptr);

    // Validates and stores the article; false when refused (the message shown, the box focused).
    bool agg_art();
    // "CONFERMA", "ANNULLA", "IN ORDINE", the check-digit key.
    void conferma();
    void annulla();
    void inOrdine();
    void calcolaCheck();
    void chiaro();
    // "IMMAGINE" and the panel's two keys.
    void apriPannelloImmagine();
    void chiudiPannelloImmagine();
    // A file chosen in the picture chooser.
    void scegliImmagine(const QString& percorso);

    bool nuovo() const { return nuovo_; }
    QLineEdit* eanw() const { return eanw_; }
    QLineEdit* desarw() const { return desarw_; }
    QLineEdit* przpuw() const { return przpuw_; }
    QLineEdit* valore_appw() const { return valoreAppw_; }
    QLineEdit* qlimitew() const { return qlimitew_; }
    QLineEdit* qtaEntrataw() const { return qtaEntrataw_; }
    QLineEdit* qtaUscitaw() const { return qtaUscitaw_; }
    QLineEdit* qtaSaldow() const { return qtaSaldow_; }
    QLineEdit* immaginew() const { return immaginew_; }
    QLabel* Image1() const { return image1_; }
    QComboBox* DBCombo6() const { return dbCombo6_; }
    QComboBox* DBCombo4() const { return dbCombo4_; }
    QComboBox* DBCombo1() const { return dbCombo1_; }
    QComboBox* posizionew() const { return posizionew_; }
    QCheckBox* escludo() const { return escludo_; }
    QCheckBox* unicow() const { return unicow_; }
    QFrame* pannelloImmagine() const { return pannello_; }
    // The type option 1 "NORMALE" to 6 "Esente".
    void scegliTipo(int tipo);
    int tipo() const;
    PulsanteTouch* conferma_() const { return confermaw_; }
    PulsanteTouch* annulla_() const { return annullaw_; }
    PulsanteTouch* immagine_() const { return immaginePulsante_; }
    PulsanteTouch* inOrdine_() const { return inOrdinew_; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void disponiCampi();
    void disponiPannelloImmagine();
    void collegaComandi();
    void collegaTastiere();
    void carica();
    void caricaOfferta(int numero);
    void mostraImmagine();
    void evidenzia(CasellaArticolo casella);
    CampiArticolo campi() const;

    bool nuovo_ = true;
    std::optional<SchedaArticolo> caricata_;  // the row as loaded: a save writes what differs from it
    QString codiceAperto_;
    int repartoCorrente_ = 0;
    QString codiceIvaCorrente_;
    int repartoPunti_ = 0;
    bool dirittoSalva_ = false;

    QLineEdit* eanw_;
    QLineEdit* desarw_;
    QLineEdit* przpuw_;
    QLineEdit* valoreAppw_;
    QComboBox* dbCombo6_;
    QLineEdit* codrepw_;
    QComboBox* dbCombo4_;
    QLineEdit* codivaw_;
    QButtonGroup* tipi_;
    QCheckBox* escludo_;
    QLineEdit* qlimitew_;
    QLineEdit* qtaEntrataw_;
    QLineEdit* qtaUscitaw_;
    QLineEdit* qtaSaldow_;
    QLineEdit* dataaggw_;
    QLineEdit* codbilw_;
    QLineEdit* numpw_;
    QComboBox* dbCombo1_;
    QCheckBox* unicow_;
    QLineEdit* desoffw_;
    QLineEdit* scosalw_;
    QLineEdit* przsalw_;
    QLineEdit* data1w_;
    QLineEdit* data2w_;
    QFrame* pannello_;
    QLineEdit* immaginew_;
    QLabel* image1_;
    QComboBox* posizionew_;
    PulsanteTouch* confermaw_;
    PulsanteTouch* annullaw_;
    PulsanteTouch* immaginePulsante_;
    PulsanteTouch* inOrdinew_;
};
