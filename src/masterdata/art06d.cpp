/*
 * Shows the PLUs of one department as a grid of picture buttons and returns the code of the one
 * touched. vedo() fills posizioni_ and the buttons by the same index, so a button and its PLU
 * always share a slot. Positions are numbered from 1 towards the outside and from 0 in the arrays.
 * A touch on a filled position stores the code and accepts the dialog, while an empty one offers
 * to open another form instead.
 */
#include "masterdata/art06d.h"

#include "masterdata/lis01.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QGridLayout>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {

// With 24 positions this gives rows 0 to 3, leaving row 4 for ANNULLA. More positions would run
// into that button.
constexpr int colonne = 6;

}  // namespace

art06d::art06d(int reparto, QWidget* parent)
    : QDialog(parent)
    , reparto_(reparto)
    , command1_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
{
    setObjectName(QStringLiteral("art06d"));
    setWindowTitle(QStringLiteral("Ricerca PLU da inserire nello scontrino"));
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));

    auto* griglia = new QGridLayout(this);
    for (int i = 0; i < numeroPosizioniPlu; ++i) {
        // A picture stretched over the box, with a thin border.
        auto* casella = new QPushButton(this);
        casella->setFlat(true);
        casella->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid gray; background: white; }"));
        casella->setObjectName(QStringLiteral("Image1_%1").arg(i + 1));
        casella->setFixedSize(pixelDaTwips(2000), pixelDaTwips(1740));
        // Index 7, for example, lands in row 1, column 1, and is reported to tocca() as position
        // 8.
        griglia->addWidget(casella, i / colonne, i % colonne);
        connect(casella, &QPushButton::clicked, this, [this, i] { tocca(i + 1); });
        image1_[size_t(i)] = casella;
    }
    command1_->setMinimumHeight(pixelDaTwips(700));
    command1_->setAnnulla(true);
    griglia->addWidget(command1_, 4, colonne - 2, 1, 2);
    connect(command1_, &QPushButton::clicked, this, &QDialog::reject);

    vedo();
}

std::optional<QString> art06d::scegli(QWidget* proprietario, const QString& reparto)
{
    // The owner may be destroyed while exec() runs and take the dialog with it; QPointer then
    // reads as null and no code is returned.
    QPointer<art06d> picker = new art06d(reparto.toInt(), proprietario);
    picker->exec();
    std::optional<QString> scelto = picker ? picker->codiceScelto() : std::nullopt;
    delete picker;
    return scelto;
}

void art06d::vedo()
{
    try {
        posizioni_ = leggiPosizioniPlu(datiCassa(statoCondiviso()), reparto_, statoCondiviso().cartellaBase);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        // Empties the slots, so a failed read shows blank boxes rather than the earlier pictures.
        posizioni_ = {};
    }
    for (int i = 0; i < numeroPosizioniPlu; ++i) {
        QPushButton* casella = image1_[size_t(i)];
        const std::optional<PosizionePlu>& plu = posizioni_[size_t(i)];
        // Six pixels less each way leave room for the border. scaled() ignores the proportions by
        // default, so the picture is stretched to this size.
        const QSize misura = casella->size() - QSize(6, 6);
        casella->setIcon(plu ? QIcon(QPixmap::fromImage(plu->immagine.scaled(misura))) : QIcon());
        casella->setIconSize(misura);
    }
}

void art06d::tocca(int numero)
{
    // Has to come before posizione(), whose at() throws outside the array.
    if (numero < 1 || numero > numeroPosizioniPlu) return;
    const std::optional<PosizionePlu>& plu = posizione(numero);
    // A position with a picture but a blank code counts as empty, since there would be no code to
    // return.
    if (!plu || plu->codice.trimmed().isEmpty()) {
        if (ShowMsg(QStringLiteral("Devi prima impostare un PLU e la sua immagine,vuoi inserirlo ?"), stileMsg::siNo,
                    this)
            == rispostaMsg::si) {
            auto* filtro = new lis01(this);
            filtro->setWindowModality(Qt::ApplicationModal);
            filtro->show();
        }
        return;
    }
    codiceScelto_ = plu->codice.trimmed();
    accept();
}

// accept() and reject() both end here, so the on-screen keyboards are closed whether a PLU was
// chosen or not.
void art06d::done(int risultato)
{
    chiudiTastiereCaricate();
    QDialog::done(risultato);
}
