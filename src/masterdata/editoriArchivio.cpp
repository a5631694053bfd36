/*
 * Carries out the ways of leaving an archive editor: storing through a callback, giving up, and
 * closing the window. The first two end in `tornaAllElenco`, which the derived editor supplies. A
 * store that did not succeed, or a cancel that was refused, returns before that call, so the
 * editor stays open with what was typed.
 */
#include "masterdata/editoriArchivio.h"

#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/salvataggioCondiviso.h"
#include "till/statoCondiviso.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>

EditoreArchivio::EditoreArchivio(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{}

void EditoreArchivio::salvaETorna(const std::function<Salvataggio(const QSqlDatabase&)>& salva,
                                  const QString& codiceOccupato, QWidget* codice)
{
    // Opening the database is inside the try too, so its failure is reported like one of the
    // store. Only `salvato` breaks out of the switch and reaches the success message.
    try {
        switch (salva(datiCassa(statoCondiviso()))) {
        case Salvataggio::salvato: break;
        case Salvataggio::codiceOccupato:
            ShowMsg(codiceOccupato, stileMsg::errore, this);
            codice->setFocus();
            return;
        case Salvataggio::eliminato: ShowMsg(messaggioEliminatoAltrove, stileMsg::errore, this); return;
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        codice->setFocus();
        return;
    }
    ShowMsg(QStringLiteral("Operazione eseguita con successo..."), stileMsg::informazione, this);
    tornaAllElenco();
}

void EditoreArchivio::annullaETorna(bool nuovo)
{
    // The && asks the question only for a new record, and any answer other than yes keeps the
    // editor open.
    if (nuovo
        && ShowMsg(QStringLiteral("Sei sicuro di voler uscire senza salvare i dati?"), stileMsg::siNo, this)
            != rispostaMsg::si)
        return;
    tornaAllElenco();
}

void EditoreArchivio::closeEvent(QCloseEvent* evento)
{
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
