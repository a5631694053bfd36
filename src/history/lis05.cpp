/*
 * Lets the operator pick a scale receipt file from a server folder, look at its lines and total,
 * and delete that file or all of them. The constructor builds the widgets and looks up the folder
 * once; without a folder the list stays empty. A click on a name runs mostraFile, which passes the
 * file through `movbil` into the grid and leaves the name in numfatw_, where Command4_Click finds
 * the file to delete. After a deletion the list is read again and the grid hidden.
 */
#include "history/lis05.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "history/etichetteStorico.h"
#include "history/scontriniBilancia.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

namespace {}  // namespace

lis05::lis05(QWidget* parent, Pinger& pinger)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , File1_(new QListWidget(this))
    , numfatw_(new QLineEdit(this))
    , totscow_(new QLineEdit(this))
    , modello_(new ModelloElenco(this))
    , flex1_(new QTableView(this))
    , Command4_(new PulsanteTouch(QStringLiteral("ELIMINA SCONTRINO"), this))
    , MyButton1_(new PulsanteTouch(QStringLiteral("ELIMINA TUTTI SCONTRINI"), this))
    , Command2_(new PulsanteTouch(QStringLiteral("ESCI"), this))
{
    setObjectName(QStringLiteral("lis05"));
    setWindowTitle(QStringLiteral("Controllo Scontrini Bilance"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The size has to be fixed before titoloForm, which takes the heading's width from the form.
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));

    titoloForm(this, QStringLiteral("CONTROLLO SCONTRINI BILANCE"));

    etichetta(this, QStringLiteral("Selezione file Scontrino"), 120, 600, 3000);
    File1_->setGeometry(rettangoloDaTwips(120, 1000, 3000, 5000));
    numfatw_->setGeometry(rettangoloDaTwips(120, 6100, 3000, 400));
    numfatw_->setReadOnly(true);
    Command4_->setGeometry(rettangoloDaTwips(120, 6600, 3000, 700));

    etichetta(this, QStringLiteral("Dati Scontrino"), 3400, 600, 3000);
    impostaGrigliaElenco(flex1_, modello_, 5000, 400);
    flex1_->setGeometry(rettangoloDaTwips(3400, 1000, 8300, 5000));
    etichetta(this, QStringLiteral("Totale Scontrino"), 7800, 6100, 1800);
    totscow_->setGeometry(rettangoloDaTwips(9700, 6100, 2000, 400));
    totscow_->setReadOnly(true);
    totscow_->setAlignment(Qt::AlignRight);
    totscow_->setText(QStringLiteral("0"));

    MyButton1_->setGeometry(rettangoloDaTwips(3400, 7500, 3500, 700));
    Command2_->setGeometry(rettangoloDaTwips(9500, 7500, 2200, 700));
    Command2_->setAnnulla(true);

    auto* caselle = new CaselleForm(this);
    caselle->collega(numfatw_);
    caselle->alFuoco = [](QWidget* c) { coloraCasella(c, coloreCasellaFuoco); };

    connect(File1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* voce) { mostraFile(voce->text()); });
    connect(Command4_, &QPushButton::clicked, this, &lis05::Command4_Click);
    connect(MyButton1_, &QPushButton::clicked, this, &lis05::MyButton1_Click);
    connect(Command2_, &QPushButton::clicked, this, &QWidget::close);

    // The folder is sought only when the setting is "S", and the pinger is not kept: if the server
    // cannot be reached now, the window must be opened again to try once more.
    const StatoCondiviso& s = statoCondiviso();
    if (s.esplosioneBilance == QLatin1String("S")) {
        cartella_ = cartellaBilance(s.percorsoServer, pinger);
        if (!cartella_) mostraMsgBoxDiSistema(messaggioServerNonCollegato, this);
    }
    aggiornaElenco();
    flex1_->hide();
}

// The window lives until it is closed, when WA_DeleteOnClose frees it, so it must come from `new`.
void lis05::apri(QWidget* apertoDa) { mostraSopra(new lis05, apertoDa); }

void lis05::aggiornaElenco()
{
    File1_->clear();
    if (cartella_) File1_->addItems(elencoScontriniBilancia(*cartella_));
}

void lis05::mostraFile(const QString& nome)
{
    if (!cartella_ || !eNomeScontrinoBilancia(nome)) return;
    // The name is set before the file is read, so that a file that cannot be read can still be
    // deleted with Command4_.
    numfatw_->setText(nome);
    // Reading comes before any database work: an unreadable file leaves `movbil` as it was.
    const auto file = leggiScontrinoBilancia(QDir(*cartella_).filePath(nome));
    if (!file) {
        mostraMsgBoxDiSistema(QStringLiteral("Attenzione !!! Impossibile leggere il file ") + nome, this);
        return;
    }
    const StatoCondiviso& s = statoCondiviso();
    try {
        const QSqlDatabase dati = datiCassa(s);
        // `movbil` must be refilled before the model runs its query, which would otherwise show
        // the previous receipt.
        ricostruisciMovbil(dati, s.codiceAzienda, file->righe);
        modello_->esegui(dati, queryMovbil());
    } catch (const db::ErroreDatabase& errore) {
        mostraMsgBoxDiSistema(messaggioErroreDatabase(errore), this);
        return;
    }
    // The first pair spells out its type because the bare braces after it take theirs from it.
    for (const auto& [colonna, twips] : {std::pair{0, 400}, {1, 800}, {2, 1000}, {3, 500}, {4, 1300}, {5, 1900}})
        flex1_->setColumnWidth(colonna, pixelDaTwips(twips));
    totscow_->setText(formattaImporto(file->totale));
    flex1_->show();
    // The readable lines are already on show when this warning lists the numbers of the others.
    if (!file->righeIllegibili.isEmpty()) {
        QStringList numeri;
        for (int n : file->righeIllegibili) numeri << QString::number(n);
        mostraMsgBoxDiSistema(QStringLiteral("Attenzione !!! Righe non leggibili (importo o data): ")
                                  + numeri.join(QStringLiteral(", ")),
                              this);
    }
}

bool lis05::conferma(const QString& domanda)
{
    // Anything but an explicit yes counts as a refusal.
    return ShowMsg(domanda, stileMsg::siNo + stileMsg::informazione + stileMsg::secondoPulsante,
                   QStringLiteral("Elimina scontrino"), this, 0, -1, -1)
        == rispostaMsg::si;
}

void lis05::Command4_Click()
{
    if (!conferma(QStringLiteral("Attenzione  !!  Sei sicuro di voler Eliminare questo scontrino ?"))) return;
    const QString nome = numfatw_->text();
    if (nome.isEmpty()) {
        ShowMsg(QStringLiteral("Attenzione !!! Devi prima selezionare il file ..."), stileMsg::siNo, this);
        return;
    }
    if (!cartella_ || !eliminaScontrinoBilancia(*cartella_, nome))
        mostraMsgBoxDiSistema(QStringLiteral("Attenzione !!! Impossibile eliminare il file ") + nome, this);
    // Done after a failure too: the list shows what is really in the folder, and a file that
    // stayed must be chosen again.
    numfatw_->clear();
    aggiornaElenco();
    flex1_->hide();
}

void lis05::MyButton1_Click()
{
    if (!conferma(QStringLiteral("Attenzione  !!  Sei sicuro di voler Eliminare tutti gli scontrini ?"))) return;
    if (!cartella_) {
        mostraMsgBoxDiSistema(messaggioServerNonCollegato, this);
        return;
    }
    // The names returned are the files that could not be deleted; the others are gone even when
    // this list is not empty.
    const QStringList rimasti = eliminaScontriniBilancia(*cartella_);
    if (!rimasti.isEmpty())
        mostraMsgBoxDiSistema(
            QStringLiteral("Attenzione !!! Impossibile eliminare i file ") + rimasti.join(QStringLiteral(", ")), this);
    numfatw_->clear();
    aggiornaElenco();
    flex1_->hide();
}
