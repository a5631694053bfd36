/*
 * Shows a list of codes with their descriptions and hands the touched one to a callback. The query
 * functions describe what can be listed, apri runs one of them on the till's database and shows
 * the window, and scegli closes it and reports the choice. The parts agree on one rule: column 0
 * is the code and column 1 the description. Leaving with ESCI closes the window without calling
 * back.
 */
#include "documents/selettoreCodiceFattura.h"

#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/tabellaAliquote.h"
#include "till/tabellaArticoli.h"
#include "widgets/caselleForm.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"

#include <QHeaderView>
#include <QTableView>

namespace {

constexpr int altezzaGriglia = 5200;
constexpr int altezzaRiga = 400;

// Code first and description second, as scegli reads them by position; the rows are ordered by
// code.
QueryElenco queryDueColonne(const QString& codice, const QString& descrizione, const QString& origine,
                            const QString& chiave)
{
    QueryElenco q;
    q.colonne = {{codice, QStringLiteral("Codice"), {}}, {descrizione, QStringLiteral("Descrizione"), {}}};
    q.origine = origine;
    q.ordine = codice;
    q.chiaveRiga = chiave;
    return q;
}

}  // namespace

// Its columns come from the shared article list, as those of queryAliquoteFattura come from the
// rate list. Both must keep code and description in the first two places; apri hides the rest.
QueryElenco queryArticoliFattura() { return queryElencoArticoli(ElencoArticoli::gestione, {}, {}); }

QueryElenco queryAliquoteFattura() { return queryElencoAliquote(); }

QueryElenco querySediFattura(int cliente)
{
    QueryElenco q = queryDueColonne(QStringLiteral("codsed"), QStringLiteral("desede"), QStringLiteral("sedi"),
                                    QStringLiteral("rowid"));
    // The customer is bound as a value: the single placeholder here takes the single entry of
    // `valori`.
    q.condizione = QStringLiteral("codcliente = ?");
    q.valori = {cliente};
    return q;
}

QueryElenco queryTrasportatoriFattura()
{
    return queryDueColonne(QStringLiteral("codtra"), QStringLiteral("destra"), QStringLiteral("trasportatori"),
                           QStringLiteral("rowid"));
}

// Builds an empty window without a callback; apri supplies both the rows and the function to call,
// so a selector should be made through it.
SelettoreCodiceFattura::SelettoreCodiceFattura(QWidget* parent, const QString& titolo)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , modello_(new ModelloElenco(this))
    , griglia_(new QTableView(this))
{
    setObjectName(QStringLiteral("selettoreCodiceFattura"));
    setWindowTitle(titolo);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(8000), pixelDaTwips(6400));
    impostaGrigliaElenco(griglia_, modello_, altezzaGriglia, altezzaRiga);
    griglia_->setGeometry(rettangoloDaTwips(100, 100, 7000, altezzaGriglia));
    auto* su = new PulsanteTouch(this);
    auto* giu = new PulsanteTouch(this);
    auto* esci = new PulsanteTouch(QStringLiteral("ESCI"), this);
    impostaFrecceSuGiu(su, giu);
    su->setGeometry(rettangoloDaTwips(7150, 100, 750, 1500));
    // 100 + 5200 - 1500 = 3800, so the lower arrow ends at 5300 together with the grid.
    giu->setGeometry(rettangoloDaTwips(7150, 100 + altezzaGriglia - 1500, 750, 1500));
    esci->setGeometry(rettangoloDaTwips(5900, 5450, 1800, 750));
    esci->setAnnulla(true);
    connect(su, &QPushButton::clicked, this, [this] { modello_->scorriSu(); });
    connect(giu, &QPushButton::clicked, this, [this] { modello_->scorriGiu(); });
    connect(esci, &QPushButton::clicked, this, &QWidget::close);
    connect(griglia_, &QTableView::clicked, this, [this](const QModelIndex& indice) { scegli(indice.row()); });
}

SelettoreCodiceFattura* SelettoreCodiceFattura::apri(QWidget* apertoDa, const QString& titolo, QueryElenco query,
                                                     Scelta scelto)
{
    auto* selettore = new SelettoreCodiceFattura(apertoDa, titolo);
    selettore->scelto_ = std::move(scelto);
    try {
        selettore->modello_->esegui(datiCassa(statoCondiviso()), std::move(query));
    } catch (const db::ErroreDatabase& errore) {
        // The selector has not been shown yet, so the message goes over the opener and the object
        // is deleted directly. Callers must expect a null pointer in this case.
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, apertoDa);
        delete selettore;
        return nullptr;
    }
    for (int colonna = 2; colonna < selettore->modello_->columnCount(); ++colonna)
        selettore->griglia_->setColumnHidden(colonna, true);
    selettore->griglia_->setColumnWidth(0, pixelDaTwips(2000));
    // The description is the last visible column and takes the width that the code column leaves.
    selettore->griglia_->horizontalHeader()->setStretchLastSection(true);
    mostraSopra(selettore, apertoDa);
    return selettore;
}

void SelettoreCodiceFattura::scegli(int riga)
{
    if (riga < 0 || riga >= modello_->rowCount()) return;
    const QString codice = modello_->valore(riga, 0).toString().trimmed();
    const QString descrizione = modello_->valore(riga, 1).toString();
    // close() leads to the deletion of this object, so the callback and both texts are copied to
    // locals first and no member is used afterwards. The callback runs last, when the selector is
    // already closed, and may be empty.
    const Scelta scelto = scelto_;
    close();
    if (scelto) scelto(codice, descrizione);
}
