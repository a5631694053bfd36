#pragma once

#include "till/valoriNominati.h"

#include <QString>

class QWidget;
struct StampaInSospeso;

// The questions the door asks the operator about a document the printer cannot tell it of. Each asks
// what the paper shows, in the paper's own words: the document by the kind printed on it, a line by its
// description and the amount it makes.

// What the paper calls a document.
enum class DocumentoSullaCarta { scontrino, fattura, versamento, prelievo, documento };

// The kind of the held `s`, on the printer type that took it.
DocumentoSullaCarta documentoSullaCarta(TipoStampante tipo, const StampaInSospeso& s);

// The end of a document its writer sent was on its way, unconfirmed, and the printer now holds nothing
// open: whether the document came out printed whole.
QString domandaFineNonConfermata(DocumentoSullaCarta documento);
bool fineConfermata(DocumentoSullaCarta documento, QWidget* proprietario);
// The door's own end of a document (the forced close) was on its way, unconfirmed, and the printer now
// holds nothing open: whether the printer ended the document, whole or not.
QString domandaChiusuraNonConfermata(DocumentoSullaCarta documento);
bool chiusuraConfermata(DocumentoSullaCarta documento, QWidget* proprietario);
// A line whose fate is unknown, on a printer that can neither be asked nor void the document: whether it
// is on the paper.
QString domandaRigaStampata(const QString& riga, DocumentoSullaCarta documento);
bool rigaStampata(const QString& riga, DocumentoSullaCarta documento, QWidget* proprietario);
// Before anything of a document goes again to a printer that answers nothing, after a stop whose effect
// the till cannot see: whether the printer still holds it open.
QString domandaDocumentoAncoraAperto(DocumentoSullaCarta documento);
bool documentoAncoraAperto(DocumentoSullaCarta documento, QWidget* proprietario);
