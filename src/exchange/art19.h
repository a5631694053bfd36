#pragma once

#include "exchange/elencoRevisione.h"

#include <QDate>
#include <QWidget>

// Shown when the offer list cannot reach a printer.
inline const QString messaggioStampanteNonDisponibile =
    QStringLiteral("ATTENZIONE !!! Nessuna stampante disponibile, controllare la stampante predefinita ...");

class ModelloRevisione;
class PulsanteTouch;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTableView;
namespace db {
class ErroreDatabase;
}

// "Aggiornamento Articoli in Offerta da Sede Centrale": the lines of one head-office promotion, handed
// over by the promotions form, to search, mark, confirm into offers and articles, delete or print.
class art19 : public QWidget {
    Q_OBJECT

public:
    // The promotion `numero` of `anno`; `dal` and `al` are its validity for the printout.
    art19(int numero, int anno, const QDate& dal, const QDate& al, QWidget* parent = nullptr);

    void vedo();
    void chiaro();
    // A click in the grid: the "Sel" column flips the line's mark; the row then shows its mark in bold.
    void flex1_Click(const QModelIndex& indice);
    void command1_Click();  // select or clear every line shown
    void cmdconf_Click();   // confirm the marked lines
    void Command4_Click();  // delete the promotion
    // The offer list printout of the lines shown, on the default printer.
    void stampa2();

    // The search of a box, as Enter (or a change of `ricw`'s text) runs it.
    void cerca(const RicercaRevisione& ricerca);
    const QueryRevisione& queryCorrente() const { return query_; }

    int numero() const { return numero_; }
    int anno() const { return anno_; }
    QDate dataIniziale() const { return dataIniziale_; }
    QDate dataFinale() const { return dataFinale_; }

    QTableView* flex1() const { return flex1_; }
    QLineEdit* nrartw() const { return nrartw_; }
    QLineEdit* ricw() const { return ricw_; }
    QLineEdit* Eanw() const { return Eanw_; }
    QLineEdit* gruw() const { return gruw_; }
    QLineEdit* forw() const { return forw_; }
    QLineEdit* codw() const { return codw_; }

signals:
    // The promotion was deleted or confirmed: the promotions form closes as well.
    void promozioneChiusa();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void mostra(const QueryRevisione& query);
    void segnalaErrore(const db::ErroreDatabase& errore);

    int numero_;
    int anno_;
    QDate dataIniziale_;
    QDate dataFinale_;
    QueryRevisione query_;
    ModelloRevisione* modello_;
    QLabel* Label1_;
    QLineEdit* nrartw_;
    QLineEdit* ricw_;
    QLineEdit* Eanw_;
    QLineEdit* gruw_;
    QLineEdit* forw_;
    QLineEdit* codw_;
    QTableView* flex1_;
    PulsanteTouch* command1_;
    PulsanteTouch* cmdconf_;
    PulsanteTouch* Command4_;
    PulsanteTouch* Command10_;
    PulsanteTouch* Command2_;
};
