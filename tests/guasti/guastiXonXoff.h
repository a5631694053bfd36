#pragma once

#include "guasti.h"

#include <QList>

#include <thread>

class DocumentoXonXoffSimulato;

class StampanteXonXoffSimulata;

namespace giroGuasti {

// The faults of the run on an XON/XOFF printer, which answers nothing: the line held until the till
// gives up (silence), the printer switched off and on, the till killed. A fault strikes at a pause of
// the till's port, before the command the run without a fault sent after it; the pauses are counted from
// `arma`, and the commands are what the printer took between them.
class GuastiXonXoff : public Guasti {
public:
    explicit GuastiXonXoff(StampanteXonXoffSimulata& stampante);
    ~GuastiXonXoff() override;

    // `punto`: the pause before the command, 0 for the moment of arming.
    void arma(Guasto guasto, int punto, const QString& comando, int volte, bool eseguito) override;
    // At the pause before the till's write numbered `passo` from now on; where `inizio` names commands, at the
    // first pause from now on where what the printer took since ends with them.
    void armaSecondo(Guasto guasto, const QString& inizio, int passo, bool eseguito) override;
    std::optional<int> segnoPrimoColpo() const override { return primoColpo_; }
    bool colpito() const override { return colpito_; }
    void alPrimoMessaggio() override;
    void sana() override;
    void rifiutaTutto() override;
    int segno() const override;
    QList<DocumentoDelDispositivo> documentiDa(int segno) const override;
    bool aperto() const override;
    std::optional<bool> rigaSullaCarta(const QString& riga) const override;
    // These printers take no end of the door's own: no text is cut and printed again after a stop.
    std::optional<int> fermoIgnoto() const override { return std::nullopt; }
    // The bytes the printer took; the commands are the places between the pauses of the run that was
    // never armed.
    int segnoComandi() const override;
    bool rigaDiImporto(const QString& comando) const override;
    ComandiInviati comandiDa(int segno) const override;
    QString presiDa(int segno) const override;

private:
    void pausa();
    // What the printer holds once every byte the till wrote has come.
    DocumentoXonXoffSimulato stato() const;
    void colpisci();
    void accendi();
    // Switches the printer on a moment from now, while the till still tries.
    void accendiTraPoco();

    StampanteXonXoffSimulata& stampante_;
    Guasto guasto_ = Guasto::silenzio;
    int punto_ = -1;
    int pause_ = 0;
    bool armatoMai_ = false;
    bool colpito_ = false;
    bool eseguito_ = false;
    bool spento_ = false;
    bool accendiAllaPausa_ = false;  // switched off at arming: on again once the till's port first pauses
    // Where the printer's bytes stood at each pause, in the run never armed.
    QList<int> confini_;
    mutable int pauseAlSegno_ = 0;
    mutable int presiAlSegno_ = 0;
    std::optional<int> primoColpo_;
    // The bytes the fault strikes right after, once the printer took them; empty: a pause by its number.
    QByteArray dopoLaScrittura_;
    int presiAllArmo_ = 0;  // the bytes the printer had taken when the fault was armed
    int finitiPrima_ = 0;  // the documents ended at the pause before the one the fault strikes at
    std::thread accensione_;  // switches the printer on while the till still tries
};

}  // namespace giroGuasti
