#pragma once

#include "db/valuta.h"
#include "till/tabellaMovimenti.h"

#include <QList>
#include <QString>

// The four money movements of the till; each prints as a non-fiscal note of its own.
enum class TipoMovimento { versamento, prelievo, fondo, acconto };

// What every money-movement document prints: the document's stored lines (of each only `prezzo`,
// `tiporecord` and `eanrig` are read) and the till's values around them.
struct DocumentoMovimento {
    TipoMovimento tipo = TipoMovimento::versamento;
    QList<RigaMovimento> righe;  // in line order
    int larghezzaScontrino = 0;
    QString nomeOperatore;  // padded to 30 characters by the documents that print it whole
    int numeroCassa = 0;
    int numeroDocumento = 0;
};

namespace testiMovimento {

// The operator's name as the till keeps it: 30 characters, blanks on the right.
inline QString nomeOperatore30(const QString& nome) { return nome.leftJustified(30, QLatin1Char(' '), true); }

// The money withdrawn goes out of the drawer; the other three come in.
inline bool uscita(TipoMovimento tipo) { return tipo == TipoMovimento::prelievo; }

// The sum of the lines.
inline Valuta totale(const QList<RigaMovimento>& righe)
{
    Valuta somma;
    for (const RigaMovimento& riga : righe) somma += riga.prezzo;
    return somma;
}

// The text, then blanks up to `larghezza` less the amount, then the amount; no blanks when the two do
// not fit, so a narrow printer gets the whole line rather than none.
inline QString allinea(const QString& testo, const QString& importo, int larghezza)
{
    const qsizetype spazi = qMax<qsizetype>(0, larghezza - testo.size() - importo.size());
    return testo + QString(spazi, QLatin1Char(' ')) + importo;
}

}  // namespace testiMovimento
