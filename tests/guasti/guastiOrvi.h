#pragma once

#include "guasti.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class SimulatoreOrvi;

namespace giroGuasti {

// The faults of the run on the Orvi simulator, made from what the simulator offers, in one place. A
// fault strikes at the first frame after `arma` that begins with the command named; what the device
// took is read back from its journal, with the moments it was switched off.
class GuastiOrvi : public QObject, public Guasti {
public:
    explicit GuastiOrvi(SimulatoreOrvi& dispositivo);

    void arma(Guasto guasto, int punto, const QString& comando, int volte, bool eseguito) override;
    bool colpito() const override { return colpito_; }
    std::optional<bool> colpitoPreso() const override;
    std::optional<bool> rigaSullaCarta(const QString& riga) const override;
    void alPrimoMessaggio() override;
    void sana() override;
    void rifiutaTutto() override;
    int segno() const override;
    QList<DocumentoDelDispositivo> documentiDa(int segno) const override;
    // A fiscal receipt, money document or invoice, or a non-fiscal text.
    bool aperto() const override;
    bool ultimoTestoFinitoDa(int segno) const override;
    // The frames received, display lines left out.
    int segnoComandi() const override;
    bool rigaDiImporto(const QString& comando) const override;
    ComandiInviati comandiDa(int segno) const override;
    QString presiDa(int segno) const override;
    QStringList rifiutiNonArmati() const override;
    std::optional<int> fermoIgnoto() const override;
    std::optional<int> segnoPrimoColpo() const override { return primoColpo_; }
    SimulatoreOrvi& dispositivo() { return dispositivo_; }
    void spegniEAccendiOra() override;
    // A deposit of 20,00 where the till holds a fiscal document, else a receipt of 2,00.
    bool apriAltroDocumento(AperturaOrvi tenuto) override;
    void togliAltroDocumento() override;
    QStringList mandatiNellAltro() const override;
    bool annullatoDa(int segno) const override;

private:
    void sorveglia();
    // The device switched off at the command struck is switched on again, once: it holds nothing.
    void spegniEAccendi();

    SimulatoreOrvi& dispositivo_;
    QTimer sorveglianza_;
    Guasto guasto_ = Guasto::rifiuto;
    QString comando_;
    qsizetype ricevutiPrima_ = 0;
    bool armato_ = false;
    bool colpito_ = false;
    bool acceso_ = false;
    bool presto_ = false;  // switched on while the control still calls it, before the till gives up
    int enqAlColpo_ = 0;
    int volte_ = 1;
    int segnoAlColpo_ = -1;  // the device's journal right after the fault struck
    qsizetype eseguitiPrima_ = 0;  // the commands like the one struck the device had run when armed
    QList<int> spegnimenti_;
    std::optional<int> primoColpo_;  // the positions in the journal where the device lost what it held
    // Whether the device took the command the first fault struck, kept when a second fault is armed: the line
    // the door asks about is that one.
    std::optional<bool> primoPreso_;
    // While another document stood open: where the frames received and the device's refusals stood when it
    // opened and when it went (none: open still).
    struct Altro {
        qsizetype comandi = 0;
        qsizetype rifiuti = 0;
        std::optional<qsizetype> comandiFine;
        std::optional<qsizetype> rifiutiFine;
    };
    std::optional<Altro> altro_;
};

}  // namespace giroGuasti
