#pragma once

#include "masterdata/elencoPlu.h"

#include <QDialog>

#include <array>
#include <optional>

class PulsanteTouch;
class QLabel;
class QPushButton;

// "Ricerca PLU da inserire nello scontrino": the PLUs of one department as up to 24 pictures. It only
// hands back the code touched; the sale screen rings it up.
class art06d : public QDialog {
    Q_OBJECT

public:
    explicit art06d(int reparto, QWidget* parent = nullptr);

    static std::optional<QString> scegli(QWidget* proprietario, const QString& reparto);

    // Fills the positions and their pictures.
    void vedo();
    // A touch on position `posizione` (1 to 24).
    void tocca(int posizione);

    const std::optional<PosizionePlu>& posizione(int posizione) const { return posizioni_.at(size_t(posizione) - 1); }
    const std::optional<QString>& codiceScelto() const { return codiceScelto_; }
    QPushButton* Image1(int posizione) const { return image1_.at(size_t(posizione) - 1); }
    PulsanteTouch* Command1() const { return command1_; }

protected:
    void done(int risultato) override;

private:
    int reparto_;
    std::array<std::optional<PosizionePlu>, numeroPosizioniPlu> posizioni_;
    std::array<QPushButton*, numeroPosizioniPlu> image1_{};
    std::optional<QString> codiceScelto_;
    PulsanteTouch* command1_;
};
