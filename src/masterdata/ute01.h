#pragma once

#include "till/configurazioneCassa.h"
#include "till/impostazioniCassa.h"

#include <QWidget>

class PulsanteTouch;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

// "Gestione Aziende": the till's own settings, opened by "SOCIETA'" of the administration menu. Its
// options change a working copy of the configuration, which the save writes to `utenti` and the
// device rows of `comunicazioni`; leaving it, saved or not, shows the main menu, whose load reads the
// configuration again. Only the working year is taken at once.
class ute01 : public QWidget {
    Q_OBJECT

public:
    explicit ute01(QWidget* parent = nullptr);

    // The form's load: lists, the till's rows (`leggo`), the year, the save right.
    void carica();

    void leggo();
    void chiaro();
    void azzera();
    void abilitaSalva();

    // `Command2`: checks, stores and leaves through the main menu.
    void salva();
    // `Command6`: leaves without storing.
    void esci();

    // The working copy the options change.
    const ConfigurazioneCassa& configurazione() const { return copia_; }
    QTabWidget* schede() const { return schede_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void costruisci();
    QWidget* costruisciGenerale();
    QWidget* costruisciAltriDati();
    QWidget* costruisciStampante();
    QWidget* costruisciScanner();
    QWidget* costruisciCheckOut();
    QWidget* costruisciDisplay();

    template <typename Visita>
    void perOgniCasella(Visita&& visita) const;
    void mostra(const ImpostazioniCassa& v);
    ImpostazioniCassa leggiControlli() const;
    // An option or box clicked: the working copy and the frames follow at once.
    void sceltaCambiata();
    void sceltaStampante(int tipo);
    void annoScelto(const QString& anno);
    void apriTastiera(QWidget* casella);
    QWidget* casellaDelCampo(int campo) const;

    ConfigurazioneCassa copia_;
    QString tipoPortaLetto_;
    QTabWidget* schede_ = nullptr;
    QLineEdit *ragsocw_, *ragsoc2w_, *codfiw_, *pivaw_, *indirw_, *capw_, *cittaw_, *provw_;
    QLineEdit *tel1w_, *tel2w_, *faxw_, *codliw_, *fondocassaw_, *indirizzoserverw_, *serverw_, *precartew_;
    QLineEdit *prepvw_, *codpvw_, *ipportaw_, *topw_, *leftw_, *altezzaw_, *larghezzaw_;
    QPlainTextEdit *attivw_, *notew_;
    QComboBox *DBCombo3_, *nrcassaw_, *porta1w_, *porta2w_, *porta3w_;
    QComboBox *p2Velw_, *p2Parw_, *p2Bitw_, *p2Stopw_, *p3velw_, *p3parw_, *p3bitw_, *p3stopw_;
    QCheckBox *abi_psw_, *esenzw_, *fscontr_, *aaa_, *abiconsco_, *ditronivaf_, *escludid_, *secondovideo_;
    QCheckBox *Check1_, *Check2_;
    QButtonGroup *allarme_, *gescli_, *prefoff_, *tipoPorta_, *modelloOrvi_, *interfaccia_, *esplosione_;
    QButtonGroup *cassetto_, *chiusura_, *scanner_, *doveIva_, *bilancia_, *modelloBilancia_;
    QGroupBox *tipoorvif_, *frameP2_, *Framep3_;
    PulsanteTouch *Command2_, *Command6_, *Command1_;
    bool inCaricamento_ = false;
};
