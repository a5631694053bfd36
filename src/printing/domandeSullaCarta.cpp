/*
 * Works out what kind of document a held print is, then words the Italian questions about it and
 * puts them to the operator. Each question comes as a pair: a `domanda...` function that only
 * builds the text, and a function that shows that text through `si` and returns the answer. The
 * kind from documentoSullaCarta is what the callers pass in, and it decides the article, the
 * preposition and the adjective endings.
 */
#include "printing/domandeSullaCarta.h"

#include "printing/linguaggioStampante.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"

namespace {

const QString statoRigaFiscale = QStringLiteral("F");

// "lo scontrino", "la fattura": the document as a question names it.
QString conArticolo(DocumentoSullaCarta d)
{
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // later; until it has a case here it reads as "il documento".
    switch (d) {
    case DocumentoSullaCarta::scontrino: return QStringLiteral("lo scontrino");
    case DocumentoSullaCarta::fattura: return QStringLiteral("la fattura");
    case DocumentoSullaCarta::versamento: return QStringLiteral("il versamento");
    case DocumentoSullaCarta::prelievo: return QStringLiteral("il prelievo");
    case DocumentoSullaCarta::documento: break;
    }
    return QStringLiteral("il documento");
}

// "sullo scontrino", "sulla fattura": where a line stands.
QString sul(DocumentoSullaCarta d)
{
    switch (d) {
    case DocumentoSullaCarta::scontrino: return QStringLiteral("sullo scontrino");
    case DocumentoSullaCarta::fattura: return QStringLiteral("sulla fattura");
    case DocumentoSullaCarta::versamento: return QStringLiteral("sul versamento");
    case DocumentoSullaCarta::prelievo: return QStringLiteral("sul prelievo");
    case DocumentoSullaCarta::documento: break;
    }
    return QStringLiteral("sul documento");
}

// The ending of an adjective that agrees with the document: "aperta" for an invoice, "aperto" otherwise.
QChar genere(DocumentoSullaCarta d) { return d == DocumentoSullaCarta::fattura ? u'a' : u'o'; }

bool si(const QString& domanda, QWidget* proprietario)
{
    // Anything but an explicit yes comes back as false, so every question must be worded so that
    // false is the right result for a missing yes.
    return ShowMsg(domanda, stileMsg::siNo + stileMsg::domanda, proprietario) == rispostaMsg::si;
}

}  // namespace

DocumentoSullaCarta documentoSullaCarta(TipoStampante tipo, const StampaInSospeso& s)
{
    if (s.documento == documentoInSospeso::fattura) return DocumentoSullaCarta::fattura;
    // A movement is named by its direction, which depends on the printer type as well as on the
    // held `intero`.
    if (s.documento == documentoInSospeso::movimento)
        return movimentoInUscita(tipo, s.intero) ? DocumentoSullaCarta::prelievo : DocumentoSullaCarta::versamento;
    // Both conditions are needed: a held receipt whose row state is not "F" is called simply "il
    // documento".
    if (s.documento == documentoInSospeso::scontrino && s.statoRiga == statoRigaFiscale)
        return DocumentoSullaCarta::scontrino;
    return DocumentoSullaCarta::documento;
}

QString domandaFineNonConfermata(DocumentoSullaCarta documento)
{
    // Each arg call fills the lowest marker left, at every place it occurs, so the name must go in
    // before the ending. An invoice reads "la fattura è uscita stampata", a receipt "lo scontrino
    // è uscito stampato".
    return QStringLiteral("ATTENZIONE!!! La stampante non ha confermato la fine del documento e ora non ha nulla "
                          "aperto: %1 è uscit%2 stampat%2 per intero, con tutte le sue righe?")
        .arg(conArticolo(documento))
        .arg(genere(documento));
}

bool fineConfermata(DocumentoSullaCarta documento, QWidget* proprietario)
{
    return si(domandaFineNonConfermata(documento), proprietario);
}

QString domandaChiusuraNonConfermata(DocumentoSullaCarta documento)
{
    // A yes here accepts a document cut short, whereas domandaFineNonConfermata asks for all its
    // lines; the two answers are not interchangeable.
    return QStringLiteral("ATTENZIONE!!! La stampante non ha confermato la chiusura forzata e ora non ha nulla "
                          "aperto: la stampante ha chiuso %1 (anche senza tutte le sue righe)?")
        .arg(conArticolo(documento));
}

bool chiusuraConfermata(DocumentoSullaCarta documento, QWidget* proprietario)
{
    return si(domandaChiusuraNonConfermata(documento), proprietario);
}

QString domandaRigaStampata(const QString& riga, DocumentoSullaCarta documento)
{
    // Both texts go in with a single arg call, so a description holding something like "%2" prints
    // as it is. Chained calls would take it for a marker and put the document's name inside it.
    return QStringLiteral("La riga %1 è stampata %2?").arg(riga, sul(documento));
}

bool rigaStampata(const QString& riga, DocumentoSullaCarta documento, QWidget* proprietario)
{
    return si(domandaRigaStampata(riga, documento), proprietario);
}

QString domandaDocumentoAncoraAperto(DocumentoSullaCarta documento)
{
    // Name first, ending second, as the numbered markers require: "la fattura è ancora aperta",
    // "il prelievo è ancora aperto".
    return QStringLiteral("ATTENZIONE!!! La stampante non può dire dove è arrivato il documento: %1 è ancora apert%2 "
                          "sulla stampante?")
        .arg(conArticolo(documento))
        .arg(genere(documento));
}

bool documentoAncoraAperto(DocumentoSullaCarta documento, QWidget* proprietario)
{
    return si(domandaDocumentoAncoraAperto(documento), proprietario);
}
