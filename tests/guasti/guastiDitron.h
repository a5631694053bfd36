#pragma once

#include "guasti.h"

#include <QList>
#include <QStringList>

class StampanteDitronSimulata;

namespace giroGuasti {

// The faults of the run on a Ditron printer, as its driver reaches it line by line: a refusal or a busy
// printer (the line not taken, the run failed there), the line taken and the driver's log line and result
// lost, a printer that answers nothing until the operator's first box, one switched off and on, the till
// killed. A fault strikes at the first line after `arma` that is the command named.
class GuastiDitron : public Guasti {
public:
    explicit GuastiDitron(StampanteDitronSimulata& stampante);
    ~GuastiDitron() override;

    void arma(Guasto guasto, int punto, const QString& comando, int volte, bool eseguito) override;
    // At the line numbered `passo` from now on, whatever it is.
    void armaSecondo(Guasto guasto, const QString& inizio, int passo, bool eseguito) override;
    std::optional<int> segnoPrimoColpo() const override { return primoColpo_; }
    bool colpito() const override { return colpito_; }
    void alPrimoMessaggio() override;
    void sana() override;
    void rifiutaTutto() override;
    // The lines the printer took.
    int segno() const override;
    QList<DocumentoDelDispositivo> documentiDa(int segno) const override;
    bool aperto() const override;
    std::optional<int> fermoIgnoto() const override;
    std::optional<bool> colpitoPreso() const override;
    // The lines the driver tried, taken or not.
    int segnoComandi() const override { return int(tentate_.size()); }
    ComandiInviati comandiDa(int segno) const override;
    QString presiDa(int segno) const override;

private:
    enum class Fase { nessuna, armato, colpito, finito };
    // What the printer does with the line about to come, when a fault says.
    std::optional<int> primaDellaRiga(const QString& riga);
    void dopoLaRiga();

    StampanteDitronSimulata& stampante_;
    Guasto guasto_ = Guasto::rifiuto;
    QString comando_;
    Fase fase_ = Fase::nessuna;
    bool colpito_ = false;
    bool eseguito_ = false;
    bool sorda_ = false;
    bool muta_ = false;
    bool spenta_ = false;
    int volte_ = 1;
    int segnoAlColpo_ = 0;  // the lines taken when the fault struck
    std::optional<int> primoColpo_;
    // Whether the device took the command the first fault struck, kept when a second fault is armed: the line
    // the door asks about is that one.
    std::optional<bool> primoPreso_;
    int daSaltare_ = -1;  // lines to let by before the fault strikes whatever line comes; -1: the line `comando_`
    QStringList tentate_;
    // The lines taken when each document ended, and the documents so far.
    QList<int> fini_;
    int finitiVisti_ = 0;
};

}  // namespace giroGuasti
