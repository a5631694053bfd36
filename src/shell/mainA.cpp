/*
 * Lays out the administration menu on a grid of four columns by four rows and sends most buttons
 * straight to `apriForm`. `mostraMenuAmministrazione` creates it as a child of the main menu, and
 * its load borrows the panel contents and title from there instead of reading the configuration
 * again. Two buttons do more: one returns to the main menu, the other opens the settings and
 * unloads both menus. Closing clears the shared pointer, so the next opening reads the operator's
 * rights afresh.
 */
#include "shell/mainA.h"

#include "db/database.h"
#include "shell/formShell.h"
#include "shell/main.h"
#include "shell/menuComuni.h"
#include "shell/pannelloStato.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QCursor>
#include <QTimer>

namespace {

constexpr int larghezzaProgettata = 11910;
constexpr int altezzaProgettata = 8505;
constexpr int larghezzaPannello = 2895;
constexpr int latoPulsante = 1995;
// The step is the button's side plus a gap: 2200 - 1995 = 205 twips between columns and 2095 -
// 1995 = 100 between rows.
constexpr int passoOrizzontale = 2200;
constexpr int passoVerticale = 2095;
constexpr int margineSinistro = 200;
constexpr int margineSuperiore = 100;

struct PulsanteAmministrazione {
    const char* nome;
    const char* caption;
    int colonna;  // 1 to 4
    int riga;     // 1 to 4
    FormCassa form;
};

// Each row needs a grid cell of its own. Column 1 and column 4 of row 4 are taken by the two
// buttons the constructor adds separately, because they do more than open a form.
const PulsanteAmministrazione pulsantiForm[] = {
    {"articoli", "ARTICOLI", 1, 1, FormCassa::lis01},
    {"offerte", "OFFERTE", 2, 1, FormCassa::off01},
    {"reparti", "REPARTI", 3, 1, FormCassa::ali04},
    {"iva", "ALIQUOTE IVA", 4, 1, FormCassa::iva01},
    {"clienti", "CLIENTI", 1, 2, FormCassa::cli02},
    {"MyButton1", "AGGIORNA ARTICOLI", 2, 2, FormCassa::art21},
    {"MyButton2", "AGGIORNA OFFERTE", 3, 2, FormCassa::art16t},
    {"operatori", "OPERATORI", 4, 2, FormCassa::ope01},
    {"ristampa", "DATI GENERALI", 1, 3, FormCassa::info01},
    {"MyButton3", "ARCHIVIAZIONE DATI", 2, 4, FormCassa::arc02},
    {"aggiorna", "AGGIORNA SOFTWARE", 3, 4, FormCassa::aggSW},
};

// In twips, inside the button area.
QRect postoPulsante(int colonna, int riga)
{
    // Column 4, row 2 gives left 200 + 3 * 2200 = 6800 and top 100 + 1 * 2095 = 2195. The right
    // edge, 6800 + 1995 = 8795, stays within the 11910 - 2895 = 9015 twips of the area.
    return QRect(margineSinistro + (colonna - 1) * passoOrizzontale, margineSuperiore + (riga - 1) * passoVerticale,
                 latoPulsante, latoPulsante);
}

}  // namespace

mainA::mainA(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , pannello_(new PannelloStato(false, this))
    , timer1_(new QTimer(this))
{
    setObjectName(QStringLiteral("mainA"));
    setFixedSize(pixelDaTwips(larghezzaProgettata), pixelDaTwips(altezzaProgettata));
    pannello_->setGeometry(0, 0, pixelDaTwips(larghezzaPannello), height());

    QWidget* area = creaAreaPulsanti(
        this, QRect(pixelDaTwips(larghezzaPannello), 0, width() - pixelDaTwips(larghezzaPannello), height()));
    auto creaPulsante = [area](const char* nome, const char* caption, int colonna, int riga) {
        return creaPulsanteMenu(area, nome, caption, 11, postoPulsante(colonna, riga));
    };
    for (const PulsanteAmministrazione& p : pulsantiForm) {
        PulsanteTouch* pulsante = creaPulsante(p.nome, p.caption, p.colonna, p.riga);
        const FormCassa form = p.form;
        connect(pulsante, &QPushButton::clicked, this, [this, form] { apriForm(form, this); });
    }
    connect(creaPulsante("societa", "SOCIETA'", 1, 4), &QPushButton::clicked, this, &mainA::apriSocieta);
    connect(creaPulsante("uscita", "USCITA", 4, 4), &QPushButton::clicked, this, &mainA::esci);

    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, pannello_, &PannelloStato::aggiornaOra);
}

PulsanteTouch* mainA::pulsante(const QString& nome) const { return findChild<PulsanteTouch*>(nome); }

void mainA::carica()
{
    // With no main menu loaded, the panel and the title keep what the constructor gave them.
    if (auto* menu = qobject_cast<frmMain*>(formShell().formMain.data())) {
        pannello_->copiaDa(*menu->pannello());
        setWindowTitle(menu->windowTitle());
    }
    try {
        // A failed read of the rights is reported, and the menu opens all the same.
        abilitaPulsanti();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    QCursor::setPos(0, 0);
    timer1_->start();
}

void mainA::abilitaPulsanti()
{
    const StatoCondiviso& stato = statoCondiviso();
    const AbilitazioniOperatore abilitazioni = leggiAbilitazioniOperatore(datiCassa(stato), stato.codOperatore);
    for (const StatoPulsante& s : pulsantiMenuAmministrazione(abilitazioni))
        pulsante(s.pulsante)->setEnabled(s.abilitato);
}

void mainA::esci()
{
    // The main menu is normally still loaded behind this one and only comes forward; if it is not,
    // it is loaded anew.
    close();
    mostraMenuPrincipale();
}

void mainA::apriSocieta()
{
    apriForm(FormCassa::ute01, this);
    // When no opener is registered, `apriForm` has already told the operator, and both menus must
    // stay open, or no window would be left to work from.
    if (!formDisponibile(FormCassa::ute01)) return;
    // Unloading the main menu makes its next showing run `carica` again, which reads the
    // configuration the settings form may have changed.
    if (QWidget* menu = formShell().formMain) menu->close();
    close();
}

void mainA::closeEvent(QCloseEvent* evento)
{
    // The menu has no close box: only its own commands unload it.
    if (evento->spontaneous()) {
        evento->ignore();
        return;
    }
    timer1_->stop();
    chiudiTastiereCaricate();
    FormShell& form = formShell();
    // The comparison keeps a closing menu from clearing the pointer to another instance.
    if (form.formMainA == this) form.formMainA = nullptr;
    QWidget::closeEvent(evento);
}

void mostraMenuAmministrazione(QWidget* menuPrincipale)
{
    FormShell& form = formShell();
    if (!form.formMainA) {
        // The main menu owns this one, so it is destroyed along with its owner if still open.
        auto* menu = new mainA(menuPrincipale);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        form.formMainA = menu;
        menu->carica();
        centraSulloSchermo(menu);
    }
    mostraDavanti(form.formMainA);
}
