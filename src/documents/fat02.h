#pragma once

#include "documents/editorFattura.h"
#include "documents/righeFattura.h"

#include <QHash>
#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>
#include <optional>

class PulsanteTouch;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class QTextEdit;

// "Gestione Documenti": one invoice with its header, its rows in a grid over an entry line and its
// totals by VAT rate. The work is done by ArchivioFattura, RigheFattura, CancellazioneFattura and
// CalcoloTotaliFattura; the form reads its boxes into them and shows what they give back.
class fat02 : public QWidget {
    Q_OBJECT

public:
    // Opens the editor modeless over `proprietario` (the invoice list) on one invoice; a new invoice
    // takes `tipoPrecedente`, the type of the invoice the editor held before.
    static fat02* apri(QWidget* proprietario, int numero, int anno, const QString& codtipdoc,
                       const QString& tipoPrecedente = {});

    const DocumentoEditor& documento() const { return documento_; }
    const RigaEditor& riga() const { return riga_; }

    QLineEdit* casella(const QString& nome) const;  // every box by its name
    PulsanteTouch* pulsante(const QString& nome) const;
    QTableWidget* flex1() const { return flex1_; }
    QGroupBox* Frame1() const { return frame1_; }
    QTextEdit* box1() const { return box1_; }
    // The first row number of the grid's page, none when the page is empty.
    std::optional<int> primaRigaMostrata() const;

    // The editor's operations.
    void anagr();
    void creot();
    void dear();
    void carica();
    void caltot();
    void vedo();
    void indietro();
    void avanti();
    // A touch on row `r` of the grid (0 the first data row).
    void scegliRiga(int r);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    explicit fat02(QWidget* parent);

    void costruisci();
    void caricaDocumento(int numero, int anno, const QString& codtipdoc, const QString& tipoPrecedente);
    QLineEdit* nuovaCasella(const QString& nome, int left, int top, int width, bool bloccata = false);
    PulsanteTouch* nuovoPulsante(const QString& nome, const QString& caption, const QString& tooltip, int left);
    void mostraRiga();
    void leggiRiga();
    TestataDigitata testataDigitata() const;
    void messaggio(const QString& testo, const QString& casellaFuoco = {}, bool informazione = false);
    void evidenzia(QLineEdit* casella);
    void chiaro();
    void leggiPagina(int inizio);
    void abilitaRigaScelta(bool abilitata);
    // Enter in the customer or branch box: the code looked up, then the header stored.
    void passoAnagrafica(const QString& nome);
    void passoArticolo();
    void passoRiga(const QString& nome);
    void passoData();
    void tastoFunzione(const QString& nome, int tasto);
    void annulla();
    void note();
    void confermaNota();
    void esci();
    void nuovaFattura();
    void cancellaFattura();
    void stampaCopia();
    // Before a store: false, after telling the operator and putting the editor's number back, when the
    // number typed is an invoice another editor holds.
    bool numeroLibero();
    // After a store: the editor is the window of the invoice it now holds.
    void seguiNumero(int numeroPrima);
    // Runs `lavoro`; a database failure is told to the operator and gives false.
    bool conDatabase(const std::function<void()>& lavoro);
    // The editor's statements, prepared on its first use of the database and kept while it is open.
    RigheFattura& righe();

    QSqlDatabase dati_;
    std::optional<RigheFattura> righe_;
    DocumentoEditor documento_;
    RigaEditor riga_;
    int numeroRiga_ = 0;         // the row stored last: the page `caltot` shows
    QString ultimaData_;         // the date normalised last, given back for a bad one
    bool riempimento_ = false;   // boxes filled by the program raise no change of their own
    QList<RigaGriglia> pagina_;  // the rows the grid shows
    QHash<QString, QLineEdit*> caselle_;
    QHash<QString, PulsanteTouch*> pulsanti_;
    QTableWidget* flex1_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QTextEdit* box1_ = nullptr;
    QPointer<QWidget> elenco_;  // the invoice list that opened the editor
};
