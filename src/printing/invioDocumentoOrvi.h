#pragma once

#include "printing/controlloOrvi.h"
#include "printing/esitoStampa.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

struct ConfigurazioneCassa;

// A document that nothing on the device can void (a non-fiscal text, a money document), sent through
// the control, `iniziato` when the device already holds its beginning: the link is opened from the
// till's configuration, the commands go one by one and the first the device does not take ends the
// document there, so that a retry of the rest sends nothing twice. The link is closed at the end. The
// document passes the till's door: nothing is sent while the device holds another.
EsitoStampa inviaDocumentoOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                               const QStringList& comandi, bool iniziato = false);

// What the device made of a service document (`inviaServizioOrvi`).
struct InvioServizioOrvi {
    bool passato = false;         // the door let it through: the device held no other document
    bool collegato = false;       // the link opened
    bool silenzioso = false;      // the device stopped answering; nothing more was sent
    QList<EsitoOrvi> risposte;    // one per command sent, in order (questions apart)
    qsizetype comandi = 0;        // how many it was known to have when it began

    // Every command sent and taken.
    bool stampato() const;
    // The reply to the first command refused, if any was.
    std::optional<QString> primoRifiuto() const;
};

// Whether the sending goes on after command `indice` got `esito`; by default it goes on past a refusal
// (the document's last command ends it on the device) and stops once the device falls silent.
using ProseguiServizio = std::function<bool(qsizetype indice, const EsitoOrvi& esito)>;

// One service document on the Orvi link, inside the till's door, for a writer that composes it as it
// goes (the replies of the device decide what follows): journaled when it begins with the commands
// known then (at least its end), so that a stop voids and ends it; the link is opened for it (from
// `parametri` when given, else from the till's configuration) and closed, and the document ended in the
// journal as the device left it, when the object goes. Nothing is sent when the door refuses it.
class DocumentoServizioOrvi {
public:
    // Whether the commands open a document on the device: settings (the departments' programming) open
    // none, so that a refused one leaves nothing for the forced close.
    enum class Apre { documento, nulla };

    DocumentoServizioOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione, const QStringList& previsti,
                          const std::optional<ControlloOrvi::Parametri>& parametri = std::nullopt,
                          Apre apre = Apre::documento);
    ~DocumentoServizioOrvi();
    DocumentoServizioOrvi(const DocumentoServizioOrvi&) = delete;
    DocumentoServizioOrvi& operator=(const DocumentoServizioOrvi&) = delete;

    // The door let the document through (the device held no other) and the link opened.
    bool pronto() const { return invio_.passato && invio_.collegato; }
    const InvioServizioOrvi& invio() const { return invio_; }
    // One command of the document; refused at once when the document is not ready or the device fell
    // silent.
    EsitoOrvi invia(const QString& comando);
    // A question to the device within the document (a department's figures): its refusal is an answer,
    // not a line the document missed.
    EsitoOrvi chiedi(const QString& domanda);
    // Whatever the operator is shown or asked within the document (a message, a question, a wait): the
    // journal first holds where the device stopped, so that a till stopped there knows what the device
    // holds; once it is over, the commands still to come are journaled as on their way again.
    void avvisa(const std::function<void()>& avviso);

private:
    // How the device holds the document short of its end: in part when it opens one and took any of
    // it, or its stop unknown from a line whose reply was lost; else nothing.
    EsitoStampa fermo() const;

    ControlloOrvi& orvi_;
    QStringList previsti_;
    InvioServizioOrvi invio_;
    Apre apre_;
    bool rispostaPersa_ = false;  // the device fell silent with a line on its way: it may have taken it
};

// A service document (a report, a list, a copy, a reprint, a test print, the drawer, the departments'
// programming) whose commands are all known before it begins, sent whole through the door. A refusal
// past which the sending went leaves what the device holds unknown: the journal then keeps the
// document for the forced close.
InvioServizioOrvi inviaServizioOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                    const QStringList& comandi,
                                    const std::optional<ControlloOrvi::Parametri>& parametri = std::nullopt,
                                    const ProseguiServizio& prosegui = {},
                                    DocumentoServizioOrvi::Apre apre = DocumentoServizioOrvi::Apre::documento);
