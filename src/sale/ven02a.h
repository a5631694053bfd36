#pragma once

#include "printing/controlloOrvi.h"
#include "printing/displayStampante.h"
#include "printing/dispositivoFiscale.h"
#include "sale/cancellazioneRiga.h"
#include "sale/chiusuraScontrino.h"
#include "sale/completamentoRiga.h"
#include "sale/fineScontrino.h"
#include "sale/immissioneCodice.h"
#include "sale/letturaBilancia.h"
#include "sale/letturaScanner.h"
#include "sale/movimentiCassa.h"
#include "sale/puntiScontrino.h"
#include "sale/rapportiCassa.h"
#include "sale/ricercaArticolo.h"
#include "sale/scontiArticolo.h"
#include "sale/scontoTotale.h"
#include "sale/scontrinoVendita.h"
#include "sale/scritturaRiga.h"
#include "sale/sospensioneScontrino.h"
#include "sale/statoVendita.h"
#include "sale/tastiPagamento.h"
#include "sale/vistaCancellazione.h"
#include "sale/vistaPagamento.h"
#include "sale/vistaScontrino.h"
#include "sale/vistaTotali.h"
#include "sale/vistaVendita.h"
#include "shell/formNonDisponibili.h"
#include "till/saldoCassa.h"
#include "till/statoCondiviso.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class DispositiviVendita;
class CaselleNumeriche;
class DriverDitron;
class ModelloRigheScontrino;
class PulsanteTouch;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QSqlDatabase;
class QTableView;
struct TastoReparto;

// The sale screen "Gestione Vendita ": the receipt grid, the keypad, the department keys and the
// entry, payment and function panels of a touch screen of 800 x 600. Its controls carry the names of
// the system (`Frame1`, `eanw`, `pagam`...) as object names. The work sits in the procedures of
// src/sale; the form wires its keys to them and keeps the receipt in progress on screen.
class ven02a : public QWidget,
               public VistaVendita,
               public VistaScontrino,
               public AppoggiRicerca,
               public SchermoImmissione,
               public SchermoScanner,
               public VistaCancellazione,
               public VistaFineScontrino,
               public VistaPagamento,
               public VistaTotali {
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

    // Set-up of the screen (load): rights, rules, numbering, reload of the receipt in progress, ports.
    void preparaVendita();

    StatoVendita& stato() { return stato_; }
    QWidget* cornice(Cornice nome) const;

    // --- receipt lines: `movim` writes the line being written, `carica` completes an entry and
    // writes it (the PLU pickers call it too) ---
    void movim();
    void carica();

    // --- layouts ---
    void mostraHome();
    void mostraPagamento();
    void mostraFunzioni();
    void toggleFunzioni(bool abilita);
    void mostraTotali();
    void mostraTessera();
    void mostraPrezzo();
    void mostraInfo();
    // While a money movement is entered only its own key, the exit and the functions not tied to a
    // receipt stay usable.
    void abilitaTastiFunzione(bool abilita, PulsanteTouch* tasto);
    QString calcolaResiduo();

    // `chiudi_scontrino`: ends the receipt once a document made of it (an invoice) marked its lines: its
    // end stored, the next receipt on screen. A failure is reported and leaves the receipt on screen.
    void chiudi_scontrino();
    // What the payment key runs at every entry into the payment panel: rule 7's automatic percent
    // discount on the total; true in automatic mode, where the percent key is out of use for the
    // receipt.
    bool scontoAutomatico();
    // The points of the receipt in progress; the close writes their lines with the payments and books
    // them on the customer once the receipt printed.
    PuntiScontrino& puntiScontrino() { return punti_; }
    // `cal_saldo`: the till totals of the logged operator computed, stored and shown in the Totali panel.
    void cal_saldo() override;
    void mostraSaldo(const TotaliCassa& totali) override;
    // The printer's display the line removal prints and shows on; null: the screen's own.
    void impostaDisplay(DisplayStampante* display) { displayInUso_ = display ? display : &display_; }

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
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
    void mostraRigaAggiunta(const RigaMovimento& riga) override;
    void mostraSuSecondoVideo(const QString& descrizione, Valuta importo) override;
    void aggiornaTotaliRiga(int quantita, Valuta importo, const QString& segnoOfferta) override;
    void aggiornaScontoTotale() override;
    void abilitaScontiArticolo() override;
    void fineScritturaRiga() override;
    void inizioCarica() override;
    void fineModoStorno() override;
    void aggiornaPuntiUsati() override;
    void abilitaTastoReparto(int tasto, bool abilita) override;
    void apriSelettorePlu(bool immagini) override;

    // --- what the entry, the lookup and the scanner links ask of the screen ---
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
    void associaTessera(const QString& tessera) override;
    // The card's customer in the title and on the second display.
    void mostraCliente(const QString& tessera);
    void mostraTestoCliente(const QString& testo);
    // --- what the receipt in progress asks of the screen ---
    void segnalaScontrinoSospeso() override;
    void avvisaScontrinoRiportato(const QString& testo) override;
    void mostraScontiTotale() override;
    // Each key of a discount on the total shows pressed while its line is in force, and is usable
    // while its rule is valid or its line is there to take away.
    void mostraScontoTotalePerc();
    void mostraScontoTotaleVal();
    // --- what the line removal and the end of a receipt ask of the screen ---
    void svuotaSecondoVideo() override;
    void abilitaCorniciScontrino() override;
    void mostraHomeVendita() override;
    // --- what the payment keys and the close ask of the screen ---
    QString casellaPagamento(CasellaPagamento casella) const override;
    void impostaCasellaPagamento(CasellaPagamento casella, const QString& testo) override;
    QString totaleConto() const override;
    QString totalePromozioni() const override;
    void impostaDifferenzaTicket(const QString& testo) override;
    void impostaRestoUltimo(const QString& testo) override;
    void impostaTitoloTotali(const QString& testo) override;
    void premiSospensione() override;
    void disabilitaScontoTotale() override;
    void abilitaChiusura(bool abilita) override;
    void ricaricaVideoCliente() override;
    DriverDitron* driverDitron() override { return CoEcrCom1_.get(); }
    void lasciaEventi() override;

    // --- what the reports of the Totali panel ask of the screen ---
    QString casellaTotali(const QString& nome) const override;
    void impostaCasellaTotali(const QString& nome, const QString& testo) override;
    std::optional<Valuta> dichiaratoControllato() override;
    void esciDaVendita() override;

    // Server check for the scale files: leaves `hostServer` and `statoPing` in the shared state.
    void controllo_eth(const QString& percorso) override;

    // --- building the controls; each key is connected to its handler where it is made ---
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

    // --- set-up, numbering, reload and reset of the receipt in progress ---
    void attivaSchermo();
    // The number it reserves is shown in the window's title at once, whichever key took it (a money movement
    // ended too).
    void calcolo_numero() override;
    void azzeraVendita() override;
    // The window's title: the document's number, today's date and the operator.
    void mostraNumeroNelTitolo();
    void setto_reparti();
    void formattaGrigliaRighe();
    void mostraRigheGriglia();
    void scorriGriglia();
    void mostraTotaliScontrino();

    // --- ports, serial links, companion program and teardown ---
    bool impostaPorte();
    bool apriScannerSeriale();
    void riavviaQuilbet();
    void chiudiSchermo();
    void pulisciDisplayStampante();
    QSqlDatabase dati() const;

    // --- key handlers ---
    // A key gated by a right: true with the right or after the supervisor's authorisation; a refused
    // key is shown released and the focus goes back to the entry box.
    bool autorizzaTasto(bool diritto, PulsanteTouch* tasto = nullptr);
    // True, after telling the operator, while the printer holds the receipt in part: no key changes it.
    bool inStampa();
    // The same for the payment keys, which a receipt waiting for the closing part they compose takes.
    bool pagamentoInStampa();
    // A key whose work is not part of the screen yet: the operator is told so, nothing else happens.
    void avvisaNonDisponibile();
    void uscita_Click();
    bool confermaUscita();
    void funz_Click();
    void indietro_Click();
    void suw_Click();
    void giuw_Click();
    void totale_Click();
    void Command1_Click();
    void Timer1_Timer();
    void mostraIndicatoreModi(bool armato);
    void cercaArticolo(const QString& testoImmesso);
    void eanw_Invio();
    void flex1_Click(const QModelIndex& indice);
    void rep_Click(int tasto);
    void inw_Click();
    void avw_Click();
    void ripUlt_Click();
    void plu_Click();
    void storno_Click();
    void acconto_Click();
    void ristampa_Click();
    void resoMerce_Click();
    void scontoVal1_Click();
    void scontoPerc1_Click();
    void scontoPerc2_Click();
    void scontoVal2_Click();
    void buonosco_Click();
    void annSco_Click();
    void sosSco_Click();
    void ultSco_Click();
    void prelievo_Click();
    void versamento_Click();
    void fondo_Click();
    void apri_Click();
    void Command8_Click();
    void MyButton8_Click();
    void movimento_Click(TipoMovimento tipo, PulsanteTouch* tasto, bool diritto);
    StampantiVendita stampantiVendita();
    // --- payment keys ---
    // Whether the printer may take the payment: false, after telling the operator, when the device
    // holds a document another printer type began, or on type "7" when the device does not answer
    // "CONTROLLO STAMPANTE" on its display.
    bool sondaStampante();
    // "T O T A L E" and the running total on the printer's customer display; `orvi`: type "7" too.
    void mostraTotaleDisplay(bool orvi);
    void pagam_Click();
    void contanti_Click();
    void pagaImporto_Click(CasellaPagamento casella);
    void pagTic_Click();
    void stampa_Click();
    void annPag_Click();
    void Command2_Click();
    void cliente_Click();
    void articolo_Click();
    // --- price check, card panel and the totals panel's boxes ---
    void cercaPrezzo();
    void chiudiPrezzo();
    void cercaTessera(const QString& nonTrovato);
    void apriListaPagamenti(int tipoPagamento);
    void dichiaratow_Click();
    // --- reprint menu, printer recovery and the side commands ---
    void stampaNonFiscaleCorrente(int scelta);
    void stampaPrecedenteNonFiscale();
    void forza_Click();
    void MyButton1_Click();
    void MyButton2_Click();
    void stampaFattura_Click();
    void MyButton3_Click();
    void MyButton4_Click();
    void MyButton5_Click();
    void Command7_Click();
    // A form that drives the printer through a driver of its own or the till's Orvi link: the screen's
    // Ditron port is released first, and taken back at once when the form is not there to give it back;
    // the Orvi link (held open by the display while a receipt is rung up) is closed, for the form to open
    // it as its document needs, and the display opens it again at its next line.
    void apriFormConStampanteLibera(FormCassa form);
    void riprendiDocumentoTenuto();
    void dipingiTastiReparto(const QList<TastoReparto>& tasti);
    void mostraPaginaReparti(int pagina);

    StatoVendita stato_;
    DisplayStampante display_{statoCondiviso()};
    DisplayStampante* displayInUso_ = &display_;
    ScritturaRighe scrittura_{statoCondiviso(), stato_, *this, display_};
    ScontrinoVendita scontrino_{statoCondiviso(), stato_, *this};
    CompletamentoRiga completamento_{statoCondiviso(), stato_, *this, scrittura_};
    RicercaArticolo ricerca_{statoCondiviso(), stato_, *this, scrittura_, completamento_, *this};
    ImmissioneCodice immissione_{statoCondiviso(), stato_, *this, scrittura_, completamento_, ricerca_, *this};
    CancellazioneRiga cancellazione_{statoCondiviso(), stato_, *this};
    FineScontrino fine_{statoCondiviso(), stato_, scontrino_, *this};
    SospensioneScontrino sospensione_{statoCondiviso(), stato_, scontrino_, fine_, *this};
    MovimentiCassa movimentiCassa_{statoCondiviso(), stato_, scrittura_, scontrino_, fine_, *this, *this};
    ScontiArticolo scontiArticolo_{statoCondiviso(), stato_, scrittura_, cancellazione_, *this};
    ScontoTotale scontoTotale_{statoCondiviso(), stato_, scrittura_, cancellazione_, *this};
    PuntiScontrino punti_{statoCondiviso(), stato_, scrittura_, *this};
    TastiPagamento pagamento_{statoCondiviso(), stato_, *this, *this, [this] { return scontoAutomatico(); }};
    // A points count the card cannot hold is refused with a message and does not stop the sale.
    ChiusuraScontrino chiusura_{statoCondiviso(),
                                stato_,
                                scrittura_,
                                *this,
                                *this,
                                pagamento_,
                                fine_,
                                DispositivoFiscale::cassa().orvi(),
                                {[this] { return punti_.registraPunti(); },
                                 [this](const QList<RigaMovimento>& righe) { punti_.accreditaPunti(righe); }},
                                [this] { return cancellazione_.rimozioneSeguita(); }};
    SaldoCassa saldo_;
    RapportiCassa rapporti_{statoCondiviso(), DispositivoFiscale::cassa().orvi(), *this};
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
    QLabel* restolsw_ = nullptr;
    QLabel* tpromow_ = nullptr;
    PulsanteTouch* ci_ = nullptr;
    PulsanteTouch* pagam_ = nullptr;
    PulsanteTouch* contanti_ = nullptr;
    PulsanteTouch* indietro_ = nullptr;
    PulsanteTouch* funz_ = nullptr;
    PulsanteTouch* uscita_ = nullptr;
    PulsanteTouch* storno_ = nullptr;
    PulsanteTouch* resoMerce_ = nullptr;
    PulsanteTouch* scontoVal1_ = nullptr;
    PulsanteTouch* scontoPerc1_ = nullptr;
    PulsanteTouch* scontoVal2_ = nullptr;
    PulsanteTouch* scontoPerc2_ = nullptr;
    PulsanteTouch* sosSco_ = nullptr;
    PulsanteTouch* ultSco_ = nullptr;
    PulsanteTouch* acconto_ = nullptr;
    PulsanteTouch* prelievo_ = nullptr;
    PulsanteTouch* versamento_ = nullptr;
    PulsanteTouch* fondo_ = nullptr;
    QList<PulsanteTouch*> tastiFunzioneScontrino_;  // the function keys a money movement disables
    PulsanteTouch* tot2w_ = nullptr;
    PulsanteTouch* restow_ = nullptr;
    QLineEdit* appoggiow_ = nullptr;
    QLabel* tpagtkw_ = nullptr;
    QGroupBox* totax_ = nullptr;
    // The value boxes of the Totali panel, by name.
    QMap<QString, QLabel*> caselleTotali_;
    std::array<PulsanteTouch*, 4> pagamentiCaselle_{};  // bancow, cartew, ticketw, contaw
    std::array<PulsanteTouch*, 10> rep_{};              // rep(1) to rep(9); index 0 unused
    QList<QLabel*> dettagliTotali_;                     // the totals shown only with their right
    QWidget* Frame8_ = nullptr;
    QLineEdit* tessw_ = nullptr;
    QLineEdit* riceanw_ = nullptr;
    QLineEdit* dichiaratow_ = nullptr;
    CaselleNumeriche* numeriTotali_ = nullptr;
};
