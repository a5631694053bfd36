// The editor's commands: exit, new invoice, deletion of the invoice and the copy print.
#include "documents/fat02.h"

#include "documents/aperturaEditorFattura.h"
#include "documents/cancellazioneFattura.h"
#include "printing/dispositivoFiscale.h"
#include "printing/stampaCopiaFattura.h"
#include "shell/formNonDisponibili.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QLineEdit>

// Closes the editor. The question about keeping the invoice comes only for a new one that has at
// least one stored row and a number above 1 in bnsw: an empty bnsw counts as 0 and closes without
// asking, 2 asks.
void fat02::esci()
{
    // A new invoice is kept or discarded whole: answered No, it goes as a deletion would take it.
    const std::optional<int> bns = leggiInteroCasella(regolaCodiceFattura, casella(QStringLiteral("bnsw"))->text());
    bool haRighe = false;
    conDatabase([&] { haRighe = !righe().leggiPagina(documento_.chiave, 1).isEmpty(); });
    if (documento_.nuovo && haRighe && bns.value_or(0) > 1) {
        const int risposta = mostraMsgBoxDiSistema(QStringLiteral("Vuoi conferma questa fattura?"),
                                                   stileMsg::siNo | stileMsg::domanda, QString(), this);
        // Yes goes through creot, No through the deletion. If the database fails during the
        // deletion, the editor stays open on the invoice.
        if (risposta == rispostaMsg::si) {
            creot();
        } else if (!conDatabase([&] { CancellazioneFattura(dati_).cancella(documento_); })) {
            return;
        }
    }
    close();
}

// Replaces this editor with one on the next number of the working year: a last number of 41 opens
// 42. When no last number is found, the current number and year are used again.
void fat02::nuovaFattura()
{
    // Comes before the search for the last number, so what it stores is already there to be
    // counted.
    creot();
    const StatoCondiviso& stato = statoCondiviso();
    std::optional<int> ultimo;
    if (!conDatabase([&] {
            ultimo =
                righe().archivio().ultimoNumero(stato.codiceAzienda, documento_.chiave.codtipdoc, stato.annoLavoro);
        }))
        return;
    const int numero = ultimo ? *ultimo + 1 : documento_.chiave.numero;
    // The key, the type and the list are copied before close(), so no member is read once the
    // window has closed.
    const int anno = ultimo ? stato.annoLavoro : documento_.chiave.anno;
    const QString codtipdoc = documento_.chiave.codtipdoc;
    const QString tipo = documento_.tipoDocumento;
    QWidget* elenco = elenco_;
    close();
    apriEditorFattura(elenco, numero, anno, codtipdoc, tipo);
}

void fat02::cancellaFattura()
{
    const int risposta = mostraMsgBoxDiSistema(
        QStringLiteral("Attenzione!!! Sei sicuro di voler Cancellare questa Fattura ?"),
        stileMsg::siNo | stileMsg::errore | stileMsg::secondoPulsante, QStringLiteral("Cancellazione Fattura"), this);
    if (risposta != rispostaMsg::si) return;
    bool cancellata = false;
    if (!conDatabase([&] { cancellata = CancellazioneFattura(dati_).cancella(documento_); })) return;
    // A refusal is told here, whereas a database failure has already been told by conDatabase. In
    // both cases the editor stays open.
    if (!cancellata) {
        messaggio(messaggioFatturaTrasmessa);
        return;
    }
    // The QPointer turns null if the list is destroyed while the editor closes, which the test
    // below relies on.
    QPointer<QWidget> elenco = elenco_;
    close();
    // The list is built again without the deleted invoice.
    if (elenco && elenco->objectName() == QLatin1String("ristampa03")) {
        // Read before the list closes, so that the new list opens over the same parent.
        QWidget* sopra = elenco->parentWidget();
        elenco->close();
        apriForm(FormCassa::ristampa03, sopra);
    }
}

void fat02::stampaCopia()
{
    const StatoCondiviso& stato = statoCondiviso();
    const int risposta =
        ShowMsg(QStringLiteral("Sei sicuro di voler ristampare la fattura? La stampa sarà NON fiscale."),
                stileMsg::siNo | stileMsg::domanda, titoloVesk, this, 0, -1, -1);
    // With any other printer type, a Yes ends here without printing.
    if (risposta != rispostaMsg::si || stato.tipoStampante != TipoStampante::orviControllo) return;
    if (stampanteOccupata(stato, this)) return;
    conDatabase([&] {
        CopiaFattura(stato, DispositivoFiscale::cassa().orvi())
            .stampaCopiaFattura(documento_.chiave, stato.codOperatore, this);
    });
}
