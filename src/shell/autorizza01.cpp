/*
 * Asks for the supervisor's password in a modal dialog with its own keypad and reports the answer
 * through the shared flag `autorizzazioneConcessa`. richiediAutorizzazione clears the flag, runs
 * the dialog and returns the flag, so the dialog's result code plays no part. confermaPassword
 * sets it only when verificaResponsabile accepts the typed text; a wrong password leaves the
 * dialog open for another try. Database errors are shown to the user and leave the flag false.
 */
#include "shell/autorizza01.h"

#include "db/database.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

constexpr int codiceResponsabile = 1;
// Position of "canc" in `tasti_`, right after the ten digits, whose positions equal their values.
constexpr int tastoCanc = 10;
constexpr int lunghezzaMassima = 20;

void segnalaErroreLettura(QWidget* proprietario, const db::ErroreDatabase& errore)
{
    ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("Impossibile leggere la password del responsabile.\r")),
            stileMsg::errore, proprietario);
}

QFont fontGrassetto(const QString& nome, double punti)
{
    QFont font(nome);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(punti);
    font.setBold(true);
    return font;
}

}  // namespace

EsitoAutorizzazione verificaResponsabile(const PasswordOperatori& password, const QString& digitata)
{
    const std::optional<QString> memorizzata = password.passwordMemorizzata(codiceResponsabile);
    if (!memorizzata) return EsitoAutorizzazione::responsabileMancante;
    return verificaPassword(digitata, *memorizzata) ? EsitoAutorizzazione::concessa
                                                    : EsitoAutorizzazione::passwordErrata;
}

autorizza01::autorizza01(QSqlDatabase dati, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , password_(std::move(dati))
{
    setWindowTitle(QStringLiteral("Autorizza Operazione"));
    setModal(true);
    setFixedSize(pixelDaTwips(7260), pixelDaTwips(4320));

    auto* label1 = new QLabel(
        QStringLiteral("Non sei autorizzato ad effettuare questa operazione. Prego richiedere l'autorizzazione "
                       "al responsabile."),
        this);
    label1->setGeometry(rettangoloDaTwips(240, 120, 6780, 1080));
    label1->setFrameShape(QFrame::Box);
    label1->setAlignment(Qt::AlignCenter);
    label1->setWordWrap(true);
    label1->setFont(fontGrassetto(QStringLiteral("MS Sans Serif"), 14.25));

    auto* label2 = new QLabel(QStringLiteral("Password del responsabile"), this);
    label2->setGeometry(rettangoloDaTwips(240, 1380, 3000, 480));

    text1_ = new QLineEdit(this);
    text1_->setGeometry(rettangoloDaTwips(3300, 1320, 3720, 560));
    text1_->setFont(fontGrassetto(QStringLiteral("MS Sans Serif"), 18));
    text1_->setEchoMode(QLineEdit::Password);
    text1_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    text1_->setMaxLength(lunghezzaMassima);
    connect(text1_, &QLineEdit::returnPressed, this, &autorizza01::confermaPassword);

    // Upper row "6" to "0" then "canc" two rows tall, lower row "1" to "5".
    const int sinistra = 1040;
    const int alto = 2040;
    const QFont fontTasti = fontGrassetto(QStringLiteral("MS Sans Serif"), 15.75);
    for (int cifra = 0; cifra <= 9; ++cifra) {
        // Column and row of each digit: 7 gets column 1 of the upper row, so x is 1040 + 840 =
        // 1880 and y 2040; 3 gets column 2 of the lower row, so x is 2720 and y 2745; 0 closes the
        // upper row in column 4.
        const int posto = cifra == 0 ? 4 : (cifra >= 6 ? cifra - 6 : cifra - 1);
        const int riga = (cifra == 0 || cifra >= 6) ? 0 : 1;
        auto* pulsante = new PulsanteTouch(QString::number(cifra), this);
        pulsante->setGeometry(rettangoloDaTwips(sinistra + posto * 840, alto + riga * 705, 840, 705));
        tasti_.append(pulsante);
    }
    auto* canc = new PulsanteTouch(QStringLiteral("canc"), this);
    canc->setGeometry(rettangoloDaTwips(sinistra + 5 * 840, alto, 1095, 1410));
    // Must be appended after the digits: premiTasto tells the keys apart by their position in this
    // list.
    tasti_.append(canc);
    for (int i = 0; i < tasti_.size(); ++i) {
        PulsanteTouch* pulsante = tasti_.at(i);
        pulsante->setFont(fontTasti);
        // Keeps the focus in the password box, so a real keyboard still works after a key is
        // touched.
        pulsante->setFocusPolicy(Qt::NoFocus);
        // Buttons in a QDialog are auto-default; without this, Enter in the password box would
        // also click one of them, on top of confirming through returnPressed.
        pulsante->setAutoDefault(false);
        connect(pulsante, &QPushButton::clicked, this, [this, i] { premiTasto(i); });
    }

    conferma_ = new PulsanteTouch(QStringLiteral("CONFERMA"), this);
    conferma_->setGeometry(rettangoloDaTwips(sinistra, 3570, 2560, 720));
    annulla_ = new PulsanteTouch(QStringLiteral("ANNULLA"), this);
    annulla_->setGeometry(rettangoloDaTwips(sinistra + 2735, 3570, 2560, 720));
    for (PulsanteTouch* pulsante : {conferma_, annulla_}) {
        pulsante->setFont(fontTasti);
        pulsante->setFocusPolicy(Qt::NoFocus);
        pulsante->setAutoDefault(false);
    }
    connect(conferma_, &QPushButton::clicked, this, &autorizza01::confermaPassword);
    connect(annulla_, &QPushButton::clicked, this, [this] {
        // Ends through done() and not reject(), which does nothing in this class.
        statoCondiviso().autorizzazioneConcessa = false;
        done(QDialog::Rejected);
    });

    text1_->setFocus();
}

void autorizza01::premiTasto(int indice)
{
    if (indice == tastoCanc) {
        // Removes the last character; the box is left alone when it is already empty.
        if (!text1_->text().isEmpty()) text1_->setText(text1_->text().chopped(1));
    } else
        text1_->setText(text1_->text() + QString::number(indice));  // the box cuts what goes past 20
}

void autorizza01::confermaPassword()
{
    EsitoAutorizzazione esito;
    // A failed read keeps the dialog open with the typed text in place, so CONFERMA can be tried
    // again.
    try {
        esito = verificaResponsabile(password_, text1_->text());
    } catch (const db::ErroreDatabase& errore) {
        segnalaErroreLettura(this, errore);
        return;
    }
    switch (esito) {
    case EsitoAutorizzazione::concessa:
        statoCondiviso().autorizzazioneConcessa = true;
        done(QDialog::Accepted);
        break;
    case EsitoAutorizzazione::passwordErrata:
        ShowMsg(QStringLiteral("Password errata..."), stileMsg::errore, this);
        break;
    case EsitoAutorizzazione::responsabileMancante: break;
    }
}

// QDialog sends Escape and a close request through here; with an empty body neither ends the
// dialog.
void autorizza01::reject() {}

void autorizza01::done(int risultato)
{
    // CONFERMA and ANNULLA both end here, so an on-screen keyboard still loaded is closed
    // whichever way the dialog ends.
    chiudiTastiereCaricate();
    QDialog::done(risultato);
}

bool richiediAutorizzazione(QWidget* chiamante)
{
    StatoCondiviso& stato = statoCondiviso();
    // Cleared first, so that a grant from an earlier request cannot count for this one and an
    // error below returns false.
    stato.autorizzazioneConcessa = false;
    try {
        // The caller may go while the prompt waits: then the prompt goes with it.
        QPointer<autorizza01> finestra = new autorizza01(datiCassa(stato), chiamante);
        finestra->exec();
        // If the caller was destroyed during exec() it took the dialog along; the QPointer is then
        // null and deleting it does nothing.
        delete finestra;
    } catch (const db::ErroreDatabase& errore) {
        segnalaErroreLettura(chiamante, errore);
    }
    return stato.autorizzazioneConcessa;
}
