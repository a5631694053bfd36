#include "masterdata/art06b.h"

#include "masterdata/aperturaArticoli.h"
#include "till/basiDati.h"
#include "till/formAperti.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTableView>

art06b::art06b(int offerta, std::function<void()> aggiornaOfferta, QWidget* parent)
    : GrigliaArticoli(ElencoArticoli::perOfferta, {}, QStringLiteral("art06b"), {33, 34, 31, 70, 2000, 5200}, parent)
    , offerta_(offerta)
    , aggiornaOfferta_(std::move(aggiornaOfferta))
    , command1_(new PulsanteTouch(QStringLiteral("INSERISCI IN OFFERTA"), this))
    , cmdesc_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
{
    setWindowTitle(QStringLiteral("Ricerca Articolo da inserire in Offerta"));
    auto* titolo = new QLabel(QStringLiteral("             RICERCA ARTICOLO"), this);
    QFont grande = titolo->font();
    grande.setPointSize(16);
    grande.setBold(true);
    titolo->setFont(grande);
    griglia()->addWidget(titolo, 0, 0, 1, 5);
    for (PulsanteTouch* pulsante : {command1_, cmdesc_}) pulsante->setMinimumHeight(pixelDaTwips(900));
    griglia()->addWidget(command1_, 4, 0);
    griglia()->addWidget(cmdesc_, 4, 3);
    cmdesc_->setAnnulla(true);
    connect(command1_, &QPushButton::clicked, this, &art06b::inserisci);
    connect(cmdesc_, &QPushButton::clicked, this, &QWidget::close);
    connect(flex1(), &QTableView::clicked, this, [this](const QModelIndex& indice) { scegliRiga(indice.row()); });
    connect(flex1(), &QTableView::activated, this, [this](const QModelIndex& indice) { scegliRiga(indice.row()); });
    connect(flex1(), &QTableView::doubleClicked, this, [this](const QModelIndex& indice) {
        scegliRiga(indice.row());
        inserisci();
    });

    segnaFormAperto(formApertoArt06b);
    registraElencoAperto(this);
    vedo();
    impostaLarghezze({1500, 5000, 800, 1000, 2000});
}

void art06b::scegliRiga(int riga)
{
    if (const std::optional<QString> codice = codiceRiga(riga)) codiceScelto_ = *codice;
}

void art06b::inserisci()
{
    if (codiceScelto_.trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("Devi prima selezionare un articolo..."), stileMsg::informazione, this);
        return;
    }
    // Only an article the list still holds is attached.
    try {
        const QSqlDatabase dati = datiCassa(statoCondiviso());
        if (articoloElencato(dati, modello().query(), codiceScelto_)) {
            inserisciInOfferta(dati, codiceScelto_, offerta_);
            if (aggiornaOfferta_) aggiornaOfferta_();
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    codiceScelto_.clear();
    close();
}

void art06b::closeEvent(QCloseEvent* evento)
{
    codiceScelto_.clear();
    if (aggiornaOfferta_) aggiornaOfferta_();
    GrigliaArticoli::closeEvent(evento);
}
