#pragma once

#include "masterdata/impostazioniGenerali.h"
#include "masterdata/regoleFunzioni.h"
#include "masterdata/statoInfo.h"

#include <QList>
#include <QWidget>

class PulsanteTouch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// The general-data form: seven panels in turn beside a column of buttons: the status dates, the last
// server import, the loyalty and discount rules, the general settings and the server command queue.
// Each panel is read afresh when its button is pressed.
class info01 : public QWidget {
    Q_OBJECT

public:
    explicit info01(QWidget* parent = nullptr);

    // The panel buttons, in their order; `esci` closes the form.
    enum class Pannello { gen, agg, pun, sto, sar, impost, comand };
    void mostraPannello(Pannello pannello);
    QWidget* pannello(Pannello pannello) const;

    void leggoInformazioni();
    void leggoAggiornamenti();
    void leggoPunti();
    void leggoScontiTotale();
    void leggoScontiArticolo();
    void leggoImpostazioni();
    void leggoComandi();
    void nascondiPannelli();

    // Selects the date keypad's target as `impostaTastieraDate` does.
    void impostaDD(int slot, int left, int top, QWidget* proprietario);

    // The counts of the rows waiting in the exchange tables, from "Aggiornamento da server".
    const RigheInAttesa& righeInAttesa() const { return inAttesa_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QWidget* costruisciGenerale();
    QWidget* costruisciAggiornamenti();
    QWidget* costruisciPunti();
    QWidget* costruisciScontiTotale();
    QWidget* costruisciScontiArticolo();
    QWidget* costruisciImpostazioni();
    QWidget* costruisciComandi();

    QLineEdit* box(const char* nome) const;
    QString testo(const char* nome) const;
    void imposta(const char* nome, const QString& valore);
    QCheckBox* spunta(const char* nome) const;

    PannelloPunti puntiMostrati() const;
    void mostraPunti(const PannelloPunti& pannello);
    PannelloScontiTotale scontiTotaleMostrati() const;
    void mostraScontiTotale(const PannelloScontiTotale& pannello);

    void inserisciInfo(int codice, const char* pulsante);
    void inserisciInfoServer();
    void contaAggiornamenti();
    void confermaPunti();
    void confermaScontiTotale();
    void confermaScontiArticolo();
    void confermaImpostazioni();
    void cancellaComandi();
    // A refusal: its message, then the focus on its box; success: the notice.
    void esito(const QString& casella, const QString& messaggio);
    void errore(const std::exception& errore);

    QList<QWidget*> pannelli_;
    QLabel* programma_ = nullptr;
    QTableWidget* flex1_ = nullptr;
    QList<Comando> comandi_;
    RigheInAttesa inAttesa_;
};
