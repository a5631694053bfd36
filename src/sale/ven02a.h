#pragma once

#include "printing/displayStampante.h"
#include "sale/completamentoRiga.h"
#include "sale/immissioneCodice.h"
#include "sale/letturaBilancia.h"
#include "sale/letturaScanner.h"
#include "sale/ricercaArticolo.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "sale/vistaVendita.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class DispositiviVendita;
class DriverDitron;
class ModelloRigheScontrino;
class PulsanteTouch;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSqlDatabase;
class QTableView;
struct TastoReparto;

// The sale screen "Gestione Vendita ": the receipt grid, the keypad, the department keys and the
// entry, payment and function panels of a touch screen of 800 x 600. Its controls carry the names of
// the system (`Frame1`, `eanw`, `pagam`...) as object names. The work sits in the procedures of
// src/sale; the form wires its keys to them and keeps the receipt in progress on screen.
class ven02a : public QWidget,
               public VistaVendita,
               public AppoggiRicerca,
               public SchermoImmissione,
               public SchermoScanner {
    Q_OBJECT

public:
    // The frames that the layouts show, hide, move, enable and disable.
    enum class Cornice {
        Frame1,
        numeri,
        Frame2,
        home,
        rep1,
        pagamento,
        Frame4,
        funzioni2,
        totax,
        Frame3,
        visualizza,
        infoFr
    };

    // VENDITA of the main menu: creates the screen, runs its set-up and shows it over the menu, which
    // stays loaded and is shown again when the screen is left. Returns the screen, null when its
    // database could not be read (the operator has been told).
    static ven02a* apri(QWidget* menu);

    explicit ven02a(QWidget* menu = nullptr);
    ~ven02a() override;

    // Set-up of the screen (load) and its size and description width (activation).
    void preparaVendita();
    void attivaSchermo();

    StatoVendita& stato() { return stato_; }
    QWidget* cornice(Cornice nome) const;

    // --- numbering and reload of the receipt in progress ---
    void calcolo_numero();
    void leggo_scontrino();
    void salvaStatoScontrino();
    void aggiornaTotaliRiga(int quantita, Valuta importo, const QString& segnoOfferta) override;
    void formattaGrigliaRighe();
    void azzeraVendita();
    void abilitaScontiArticolo() override;
    void setto_reparti();

    // --- receipt lines: `movim` writes the line being written, `carica` completes an entry and
    // writes it (the PLU pickers call it too); `controllaImporto` checks the amount in `eanw` ---
    void movim();
    void carica();
    void controllaImporto(bool dividi);
    ScritturaRighe& scrittura() { return scrittura_; }

    // --- what the line procedures ask of the screen (VistaVendita) ---
    QWidget* finestraVendita() override { return this; }
    QString testoImmissione() const override;
    void impostaTestoImmissione(const QString& testo) override;
    void abilitaImmissione(bool abilita) override;
    void riprendiImmissione() override;
    void attivaImmissione() override;
    void M_X() override;
    void inizioScritturaRiga() override;
    void svuotaTotaleScontrino() override;
    void mostraRigheScontrino() override;
    void mostraSuSecondoVideo(const QString& descrizione, Valuta importo) override;
    void aggiornaScontoTotale() override;
    void fineScritturaRiga() override;
    void inizioCarica() override;
    void fineModoStorno() override;
    void aggiornaPuntiUsati() override;
    void abilitaTastoReparto(int tasto, bool abilita) override;
    void apriSelettorePlu(bool immagini) override;

    // --- code entry: the article lookup (the PLU key's too), and what the entry, the lookup and the
    // scanner links ask of the screen ---
    void cercaArticolo(const QString& testoImmesso);
    std::optional<double> leggiPesoBilancia() override;
    void sospendiScanner() override;
    void riprendiScanner() override;
    void riportaPuntatore() override;
    QString testoTotaleConto() const override;
    void impostaTotaleConto(const QString& testo) override;
    void impostaResto(const QString& testo) override;
    void abilitaInvio(bool abilita) override;
    DestinazioneCodice destinazioneCodice() const override;
    void consegnaCodice(DestinazioneCodice destinazione, const QString& testo) override;

    // --- layouts ---
    void mostraHome();
    void mostraPagamento();
    void mostraFunzioni();
    void toggleFunzioni(bool abilita);
    void mostraTotali();
    void mostraTessera();
    void mostraPrezzo();
    void mostraInfo();
    void abilitaTastiFunzione(bool abilita, PulsanteTouch* tasto);
    QString calcolaResiduo();

    // --- server check for the scale files: leaves `hostServer` and `statoPing` in the shared state ---
    void controllo_eth(const QString& percorso) override;

    // --- keys handled here ---
    void uscita_Click();
    void funz_Click();
    void indietro_Click();
    void suw_Click();
    void giuw_Click();
    void totale_Click();
    void Command1_Click();

    // --- serial links and timers ---
    bool apriScannerSeriale();
    void chiudiScannerSeriale();
    void Timer1_Timer();

    // --- events and keys whose work belongs to the entry, payment, printing and money procedures ---
    void tmrreceive_Timer();
    void MSComm2_OnComm();
    void MSComm3_OnComm();
    void eanw_Invio();
    void cx_Click(int indice);
    void ci_Click();
    void flex1_Click(int riga);
    void rep_Click(int tasto);
    void inw_Click();
    void avw_Click();
    void pagam_Click();
    void contanti_Click();
    void ripUlt_Click();
    void storno_Click();
    void plu_Click();
    void acconto_Click();
    void ristampa_Click();
    void resoMerce_Click();
    void scontoVal1_Click();
    void scontoPerc1_Click();
    void buonosco_Click();
    void pagBan_Click();
    void pagCar_Click();
    void pagTic_Click();
    void pagCon_Click();
    void stampa_Click();
    void annPag_Click();
    void Command2_Click();
    void scontoPerc2_Click();
    void scontoVal2_Click();
    void MyButton3_Click();
    void stampaFattura_Click();
    void ultSco_Click();
    void annSco_Click();
    void sosSco_Click();
    void prelievo_Click();
    void versamento_Click();
    void fondo_Click();
    void cliente_Click();
    void articolo_Click();
    void info_Click();
    void forza_Click();
    void apri_Click();
    void MyButton4_Click();
    void MyButton5_Click();
    void Command8_Click();
    void Command3_Click();
    void Command5_Click();
    void MyButton1_Click();
    void MyButton2_Click();
    void MyButton6_Click();
    void MyButton8_Click();
    void cal_saldo() override;
    void associaTessera(const QString& tessera) override;
    void pulisciDisplayStampante();

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void costruisciControlli();
    void preparaCodici();
    void costruisciGriglia();
    void costruisciTastierino();
    void costruisciBarraTasti();
    void costruisciHome();
    void costruisciReparti();
    void costruisciPagamento();
    void costruisciFrame4();
    void costruisciFunzioni();
    void costruisciTotali();
    void costruisciPannelliFunzioni();
    void costruisciInfo();
    PulsanteTouch* creaTasto(QWidget* cornice, const char* nome, const QString& caption, int left, int top,
                             int larghezza, int altezza);
    QLabel* creaCasella(QWidget* cornice, const char* nome, int left, int top, int larghezza, int altezza);

    void mostraRigheGriglia();
    void scorriGriglia();
    void mostraTotaliScontrino();
    bool impostaPorte();
    void riavviaQuilbet();
    void chiudiSchermo();
    void mostraErrore(const QString& testo);
    QSqlDatabase dati() const;
    // A key gated by a right: true with the right or after the supervisor's authorisation; a refused
    // key is shown released and the focus goes back to the entry box.
    bool autorizzaTasto(bool diritto, PulsanteTouch* tasto = nullptr);
    void dipingiTastiReparto(const QList<TastoReparto>& tasti);
    void mostraPaginaReparti(int pagina);

    StatoVendita stato_;
    DisplayStampante display_;
    ScritturaRighe scrittura_{stato_, *this, display_};
    CompletamentoRiga completamento_{stato_, *this, scrittura_};
    RicercaArticolo ricerca_{stato_, *this, scrittura_, completamento_, *this};
    ImmissioneCodice immissione_{stato_, *this, scrittura_, completamento_, ricerca_, *this};
    QPointer<QWidget> menu_;
    bool chiuso_ = false;
    bool uscitaConfermata_ = false;

    std::unique_ptr<DispositiviVendita> dispositivi_;
    std::unique_ptr<LetturaScanner> letturaScanner_;
    std::unique_ptr<LetturaBilancia> letturaBilancia_;
    bool scannerGrezzoSospeso_ = false;  // the poll of link "1" stopped for a weighing
    std::unique_ptr<DriverDitron> CoEcrCom1_;
    QTimer Timer1_;

    std::array<QWidget*, 12> cornici_{};
    ModelloRigheScontrino* righe_ = nullptr;
    QTableView* flex1_ = nullptr;
    QLineEdit* eanw_ = nullptr;
    QFrame* statov_ = nullptr;
    QLabel* quantiw_ = nullptr;
    QLabel* totcow_ = nullptr;
    QLabel* tpromow_ = nullptr;
    PulsanteTouch* tot2w_ = nullptr;
    std::array<PulsanteTouch*, 4> pagamentiCaselle_{};  // bancow, cartew, ticketw, contaw
    std::array<PulsanteTouch*, 10> rep_{};              // rep(1) to rep(9); index 0 unused
    QWidget* Frame8_ = nullptr;
    QLineEdit* tessw_ = nullptr;
};
