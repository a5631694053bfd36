// The editor's rows: the grid and its pages, the entry line, the article look-up and the row store.
#include "documents/fat02.h"

#include "db/numeriItaliani.h"
#include "documents/fat02Caselle.h"
#include "till/importi.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>

using namespace fat02Caselle;

namespace {

// Widths in twips, indexed by grid column from 0.
constexpr int larghezzeGriglia[] = {250, 500, 800, 1400, 3500, 800, 1000, 800, 650, 350, 350};
// Positions counted from 1, which are also grid columns because vedo shifts the values by one: 6
// stands for valori[5].
constexpr int colonneImporto[] = {6, 7, 11};

}  // namespace

// Copies riga_ into the boxes. The flag is up for the whole fill, so that setting the texts does
// not count as typing by the operator.
void fat02::mostraRiga()
{
    riempimento_ = true;
    const std::pair<const char*, const QString*> valori[] = {
        {"codarw", &riga_.codarw}, {"eanw", &riga_.eanw},       {"descrw", &riga_.descrw},
        {"quanw", &riga_.quanw},   {"prezzow", &riga_.prezzow}, {"scow", &riga_.scow},
        {"Ivaw", &riga_.ivaw},     {"umw", &riga_.umw},         {"Statow", &riga_.statow}};
    for (const auto& [nome, valore] : valori) casella(QString::fromLatin1(nome))->setText(*valore);
    box1_->setPlainText(riga_.nota);
    riempimento_ = false;
}

// The reverse of mostraRiga, over the same nine boxes and the note: a box added to one table is
// needed in the other too. The remaining fields of riga_, such as rigaNota and
// codiceArticoloScelto, keep their values.
void fat02::leggiRiga()
{
    const std::pair<const char*, QString*> valori[] = {
        {"codarw", &riga_.codarw}, {"eanw", &riga_.eanw},       {"descrw", &riga_.descrw},
        {"quanw", &riga_.quanw},   {"prezzow", &riga_.prezzow}, {"scow", &riga_.scow},
        {"Ivaw", &riga_.ivaw},     {"umw", &riga_.umw},         {"Statow", &riga_.statow}};
    for (const auto& [nome, valore] : valori) *valore = casella(QString::fromLatin1(nome))->text();
    riga_.nota = box1_->toPlainText();
}

// Looks up the article from the typed line: boxes into riga_, look-up, riga_ back into the boxes.
// A database failure leaves the boxes as typed; a text returned by the look-up is shown after the
// refill.
void fat02::dear()
{
    leggiRiga();
    std::optional<QString> esito;
    if (!conDatabase([&] { esito = righe().dear(riga_, documento_.cliente, documento_.chiave.codutente); })) return;
    mostraRiga();
    if (esito) messaggio(*esito);
}

// Stores the entry line together with the typed header. There are three outcomes: a database
// failure, already told by conDatabase; a refusal, which shows its message and names the box for
// the focus; and a stored row, which resets the line for the next one.
void fat02::carica()
{
    if (!numeroLibero()) return;
    leggiRiga();
    RigheFattura::Esito esito;
    // Taken before the store, because documento_ is handed to it and its key may hold another
    // number afterwards. seguiNumero needs the old one.
    const int numeroPrima = documento_.chiave.numero;
    const bool ok = conDatabase([&] {
        esito = righe().carica(documento_, riga_, testataDigitata(), casella(QStringLiteral("codcliw"))->text(),
                               statoCondiviso().codOperatore);
    });
    if (ok && esito.rifiuto) {
        // A refused store keeps the line, with the "0" put into an empty price or quantity.
        mostraRiga();
        messaggio(esito.rifiuto->messaggio, esito.rifiuto->casella, esito.rifiuto->informazione);
    } else if (ok) {
        // Set before caltot at the end, which shows the page of this row.
        numeroRiga_ = esito.numeroRiga;
        mostraRiga();
        casella(QStringLiteral("bnsw"))->clear();
        casella(QStringLiteral("numerw"))->setText(QString::number(documento_.chiave.numero));
        seguiNumero(numeroPrima);
        // The stored row is no longer a picked one, and the next lines undo what note() did to the
        // description box and to Command8.
        abilitaRigaScelta(false);
        casella(QStringLiteral("descrw"))->setReadOnly(true);
        coloraCasella(casella(QStringLiteral("descrw")), coloreGrigio);
        pulsante(QStringLiteral("Command8"))->setCaption(QStringLiteral("Note"));
        pulsante(QStringLiteral("Command8"))->setColoreSfondo(coloreVb(coloreGialloChiaro));
        casella(QStringLiteral("codarw"))->setFocus();
    }
    // Runs after a refusal or a database failure too; only a number held by another editor skips
    // it.
    caltot();
}

// If the read fails, pagina_ and the grid both keep the page they had, so they stay in step.
void fat02::leggiPagina(int inizio)
{
    if (!conDatabase([&] { pagina_ = righe().leggiPagina(documento_.chiave, inizio); })) return;
    vedo();
}

std::optional<int> fat02::primaRigaMostrata() const
{
    if (pagina_.isEmpty()) return std::nullopt;
    return pagina_.first().valori.value(colonnaRiga::ns).toInt();
}

// Fills the grid from pagina_. Value c goes into column c + 1, leaving column 0 without text, so
// valori[5] lands in column 6 and is formatted as an amount. Other doubles go through testoNumero,
// and a null gives an empty cell.
void fat02::vedo()
{
    flex1_->setRowCount(static_cast<int>(pagina_.size()));
    for (int r = 0; r < pagina_.size(); ++r) {
        const QVariantList& valori = pagina_[r].valori;
        for (int c = 0; c < valori.size(); ++c) {
            const QVariant& v = valori[c];
            const bool importo =
                std::find(std::begin(colonneImporto), std::end(colonneImporto), c + 1) != std::end(colonneImporto);
            QString testo;
            if (!v.isNull())
                testo = importo ? formattaImporto(v.toDouble())
                                : (v.typeId() == QMetaType::Double ? testoNumero(v.toDouble()) : v.toString());
            flex1_->setItem(r, c + 1, new QTableWidgetItem(testo));
        }
    }
    // Column 6 is skipped and keeps the width it already has.
    for (int c = 0; c < static_cast<int>(std::size(larghezzeGriglia)); ++c)
        if (c != 6) flex1_->setColumnWidth(c, pixelDaTwips(larghezzeGriglia[c]));
}

// Paging starts from the row number at the top of the page shown, with no separate position to
// keep up to date. An empty page passes no number.
void fat02::indietro() { leggiPagina(paginaPrecedente(primaRigaMostrata())); }

void fat02::avanti() { leggiPagina(paginaSuccessiva(primaRigaMostrata())); }

void fat02::abilitaRigaScelta(bool abilitata)
{
    pulsante(QStringLiteral("Command7"))->setEnabled(abilitata);
    pulsante(QStringLiteral("Command3"))->setEnabled(abilitata);
}

// Takes a grid row into the entry line. The index is checked against pagina_, the source of the
// data, so a touch outside the loaded rows does nothing.
void fat02::scegliRiga(int r)
{
    if (r < 0 || r >= pagina_.size()) return;
    RigheFattura::prendiRiga(riga_, pagina_[r]);
    mostraRiga();
    casella(QStringLiteral("bnsw"))->setText(QString::number(riga_.rigaSelezionata));
    chiaro();
    abilitaRigaScelta(true);
    // An article row puts the focus on its code. A note row goes on below: its description becomes
    // editable and the note panel opens.
    if (!riga_.rigaNota) {
        evidenzia(casella(QStringLiteral("codarw")));
        casella(QStringLiteral("codarw"))->setFocus();
        return;
    }
    casella(QStringLiteral("descrw"))->setReadOnly(false);
    evidenzia(casella(QStringLiteral("descrw")));
    casella(QStringLiteral("descrw"))->setFocus();
    frame1_->show();
    frame1_->raise();
}

// Empties the entry line but keeps the discount and state boxes, the note flag and the note text.
// These are saved first because svuota clears riga_, and mostraRiga would then blank their boxes.
void fat02::annulla()
{
    const QString scow = casella(QStringLiteral("scow"))->text();
    const QString statow = casella(QStringLiteral("Statow"))->text();
    const bool nota = riga_.rigaNota;
    const QString testoNota = box1_->toPlainText();
    riga_.svuota();
    riga_.scow = scow;
    riga_.statow = statow;
    riga_.rigaNota = nota;
    riga_.nota = testoNota;
    mostraRiga();
    casella(QStringLiteral("bnsw"))->clear();
    abilitaRigaScelta(false);
    coloraCasella(casella(QStringLiteral("descrw")), coloreGrigio);
}

// Shows or hides the note panel and, the first time, turns the entry line into a note line. Hiding
// the panel on a note line that has text stores the row.
void fat02::note()
{
    if (frame1_->isVisible()) {
        frame1_->hide();
        if (riga_.rigaNota && !box1_->toPlainText().isEmpty()) carica();
    } else {
        frame1_->show();
        frame1_->raise();
        box1_->setFocus();
    }
    // A line that is already a note keeps its values; the zeros and the unit below are set only at
    // the change.
    if (riga_.rigaNota) return;
    riga_.rigaNota = true;
    // Only the boxes are filled here; riga_ receives these values at the next leggiRiga, for
    // instance the one in carica.
    riempimento_ = true;
    casella(QStringLiteral("Ivaw"))->setText(QStringLiteral("0"));
    casella(QStringLiteral("prezzow"))->setText(QStringLiteral("0"));
    casella(QStringLiteral("umw"))->setText(QStringLiteral("PZ"));
    casella(QStringLiteral("quanw"))->setText(QStringLiteral("0"));
    riempimento_ = false;
    chiaro();
    casella(QStringLiteral("descrw"))->setReadOnly(false);
    coloraCasella(casella(QStringLiteral("descrw")), coloreGiallo);
    pulsante(QStringLiteral("Command8"))->setColoreSfondo(coloreVb(coloreGiallo));
    pulsante(QStringLiteral("Command8"))->setCaption(QStringLiteral("Ins.Note"));
}

// The description takes the first 50 characters, so a note of 70 loses 20 there, while the full
// text stays in box1_ and is what leggiRiga reads. Nothing is stored yet.
void fat02::confermaNota()
{
    frame1_->hide();
    casella(QStringLiteral("descrw"))->setText(box1_->toPlainText().left(50));
    casella(QStringLiteral("quanw"))->setFocus();
}

void fat02::passoArticolo()
{
    // The leading :: picks the free function; without it the name would mean this method.
    const PassoArticolo passo = ::passoArticolo(casella(QStringLiteral("codarw"))->text());
    if (passo.esito == PassoArticolo::Esito::nulla) return;
    if (passo.esito == PassoArticolo::Esito::nonValido) {
        messaggio(messaggioDatiNonValidi);
        return;
    }
    // The boxes are read first, then the codes worked out from the typed text are set on riga_, so
    // that the look-up gets both.
    leggiRiga();
    riga_.codiceCorrente = passo.codiceCorrente;
    riga_.codiceArticoloCorrente = passo.codiceArticolo;
    if (passo.cerca) {
        std::optional<QString> esito;
        if (!conDatabase([&] { esito = righe().dear(riga_, documento_.cliente, documento_.chiave.codutente); })) return;
        mostraRiga();
        if (esito) messaggio(*esito);
    }
    // Reached without a look-up as well, and also after a look-up that returned a message.
    evidenzia(casella(QStringLiteral("quanw")));
    casella(QStringLiteral("quanw"))->setFocus();
}

void fat02::passoRiga(const QString& nome)
{
    // A picked row keeps its article: another article is a new row after the old one is deleted.
    const QString codarw = casella(QStringLiteral("codarw"))->text();
    // The check applies only while a picked article is held. From Ivaw an empty code is let
    // through: with A1 picked and codarw empty, Enter in Ivaw stores, but in prezzow it is
    // refused.
    const bool controllo =
        !riga_.codiceArticoloScelto.isEmpty() && (nome != QLatin1String("Ivaw") || !codarw.isEmpty());
    if (controllo && codarw != riga_.codiceArticoloScelto) {
        messaggio(nome == QLatin1String("prezzow")
                      ? QStringLiteral("ATTENZIONE!!! Codici articoli diversi. Devi prima cancellare il vecchio "
                                       "articolo e inserire il nuovo ...")
                      : QStringLiteral("ATTENZIONE !!!! Codici articoli diversi. Devi prima cancellare il vecchio "
                                       "articolo e inserire il nuovo ..."));
        return;
    }
    // The converted price must be back in the box before carica, which reads the row from the
    // boxes.
    if (nome == QLatin1String("prezzow")) {
        QString prezzo = casella(nome)->text();
        casella(nome)->setText(convertiPuntoInVirgola(prezzo));
    }
    carica();
}
