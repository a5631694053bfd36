/*
 * Edits one VAT rate, or inserts a new one, in four boxes with on-screen keyboards. The shared
 * codiceIvaCorrente, read once during construction, decides which: empty starts an insertion, a
 * code loads that rate and locks its box. Confirming first validates the texts, then hands
 * salvaETorna a function that either updates or inserts. The way back to the list goes through
 * tornaAllElenco, which clears the shared code and opens a new iva01 before closing this form.
 */
#include "masterdata/iva02.h"

#include "masterdata/controlloAliquota.h"
#include "masterdata/editoriArchivio.h"
#include "masterdata/formArticoli.h"
#include "masterdata/iva01.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

iva02::iva02(QWidget* parent)
    : EditoreArchivio(parent)
    , codw_(new QLineEdit(this))
    , descw_(new QLineEdit(this))
    , dscbrevew_(new QLineEdit(this))
    , percw_(new QLineEdit(this))
    , command1_(new PulsanteTouch(QStringLiteral("CONFERMA"), this))
    , command2_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
{
    setObjectName(QStringLiteral("iva02"));
    setWindowTitle(QStringLiteral("Modifica aliquota"));
    // apri creates the form with new and keeps no pointer to it, so closing has to delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));
    codw_->setMaxLength(2);
    for (QLineEdit* casella : {descw_, dscbrevew_, percw_}) casella->setMaxLength(35);

    auto* griglia = new QGridLayout(this);
    auto* cornice = new QGroupBox(QStringLiteral("Dati aliquota IVA"), this);
    auto* campi = new QGridLayout(cornice);
    int riga = 0;
    // The order of the pairs is the order of the rows, since riga advances once for each box.
    for (auto [etichetta, casella] : {std::pair<const char*, QLineEdit*>{"Codice", codw_},
                                      {"Descrizione", descw_},
                                      {"Descrizione breve", dscbrevew_},
                                      {"Percentuale", percw_}}) {
        campi->addWidget(new QLabel(QString::fromUtf8(etichetta), cornice), riga, 0);
        campi->addWidget(casella, riga++, 1);
    }
    griglia->addWidget(cornice, 0, 0, 1, 2);
    for (PulsanteTouch* p : {command1_, command2_}) p->setMinimumHeight(pixelDaTwips(900));
    griglia->addWidget(command1_, 1, 0, Qt::AlignLeft);
    griglia->addWidget(command2_, 1, 1, Qt::AlignRight);
    command2_->setAnnulla(true);
    connect(command1_, &QPushButton::clicked, this, &iva02::conferma);
    connect(command2_, &QPushButton::clicked, this, &iva02::annulla);

    const QString nome = objectName();
    registraCasella(nome, QStringLiteral("codw"), codw_);
    registraCasella(nome, QStringLiteral("descw"), descw_);
    registraCasella(nome, QStringLiteral("dscbrevew"), dscbrevew_);
    registraCasella(nome, QStringLiteral("percw"), percw_);
    (new CaselleNumeriche(this))->dichiara(percw_, regolaPercentualeAliquota);
    auto* caselle = new CaselleForm(this);
    caselle->collega(codw_, TipoTastiera::numerica, 38, 4500, 3100);
    caselle->collega(descw_, TipoTastiera::alfanumerica, 46, 70, 4350);
    caselle->collega(dscbrevew_, TipoTastiera::alfanumerica, 47, 70, 5400);
    caselle->collega(percw_, TipoTastiera::numerica, 39, 7500, 4500);
    // Each change of focus first resets all four boxes and then highlights the one entered. A
    // locked code box keeps its blocked colour in both steps, so it never looks editable.
    caselle->alFuoco = [this](QWidget* casella) {
        for (QLineEdit* c : {codw_, descw_, dscbrevew_, percw_})
            coloraCasella(c, c == codw_ && codw_->isReadOnly() ? coloreCasellaBloccata : 0xFFFFFF);
        if (casella != codw_ || !codw_->isReadOnly()) coloraCasella(casella, coloreCasellaFuoco);
    };
    for (QLineEdit* c : {codw_, descw_, dscbrevew_, percw_}) coloraCasella(c, 0xFFFFFF);
    // Comes after the boxes are painted white, otherwise the blocked colour that loading gives to
    // the code box would be lost.
    carica();
}

void iva02::apri(QWidget* apertoDa) { mostraSopra(new iva02, apertoDa); }

// Fills the boxes from the shared code. An empty code, or one that is no longer found, leaves
// nuova_ true and the code box writable; only a rate actually read switches the form to updating.
void iva02::carica()
{
    StatoCondiviso& stato = statoCondiviso();
    try {
        const QSqlDatabase dati = datiCassa(stato);
        if (stato.codiceIvaCorrente.isEmpty()) {
            setWindowTitle(QStringLiteral("Inserimento aliquota IVA"));
        } else if (const std::optional<Aliquota> aliquota = leggiAliquota(dati, stato.codiceIvaCorrente)) {
            nuova_ = false;
            codiceAperto_ = aliquota->codali;
            // Kept as read so that the update can compare the confirmed values with it.
            caricata_ = aliquota;
            codw_->setText(aliquota->codali);
            codw_->setReadOnly(true);
            coloraCasella(codw_, coloreCasellaBloccata);
            descw_->setText(aliquota->dscaliquo);
            dscbrevew_->setText(aliquota->dscbreve);
            percw_->setText(testoPercentuale(aliquota->perce));
        } else {
            ShowMsg(QStringLiteral("ATTENZIONE!!! Errore nel caricamento..."), stileMsg::errore, this);
            // With the code cleared, the shared state agrees with the form, which goes on as an
            // insertion.
            stato.codiceIvaCorrente.clear();
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    // Stands outside the try so that the right is applied whatever the loading gave.
    command1_->setEnabled(leggiDirittiCollegato(this).concessa(QStringLiteral("iva_gestione")));
}

void iva02::conferma()
{
    // Reads the boxes into either a refusal or a complete Aliquota. For an existing rate the code
    // comes from codiceAperto_, so the text of the box cannot move the save to another rate.
    const auto letta = leggiCaselleAliquota(
        {nuova_ ? codw_->text() : codiceAperto_, descw_->text(), dscbrevew_->text(), percw_->text()});
    if (const auto* rifiuto = std::get_if<RifiutoAliquota>(&letta)) {
        // After the message the focus goes to the refused box; a refusal naming neither the code
        // nor the description leads to the percentage.
        ShowMsg(rifiuto->messaggio, stileMsg::errore, this);
        using Casella = RifiutoAliquota::Casella;
        (rifiuto->casella == Casella::codice            ? codw_
             : rifiuto->casella == Casella::descrizione ? descw_
                                                        : percw_)
            ->setFocus();
        return;
    }
    const Aliquota& aliquota = std::get<Aliquota>(letta);
    salvaETorna(
        [&](const QSqlDatabase& dati) {
            // A false result means something different in each branch: for an update the rate is
            // gone, for an insertion the code is already taken. The message and the box passed
            // below belong to the second case.
            if (!nuova_) return aggiornaAliquota(dati, aliquota, caricata_) ? Salvataggio::salvato : Salvataggio::eliminato;
            return inserisciAliquota(dati, aliquota) ? Salvataggio::salvato : Salvataggio::codiceOccupato;
        },
        QStringLiteral("ATTENZIONE!!! Codice aliquota già presente in archivio..."), codw_);
}

void iva02::annulla() { annullaETorna(nuova_); }

void iva02::tornaAllElenco()
{
    // Cleared before the list opens, so the rate just edited does not remain as the current one.
    statoCondiviso().codiceIvaCorrente.clear();
    iva01::apri(this);
    close();
}
