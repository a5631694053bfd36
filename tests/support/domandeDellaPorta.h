#pragma once

#include "support/domandeDellaPorta.h"
#include "printing/domandeSullaCarta.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

// Every kind of document a question may name.
inline constexpr std::array documentiSullaCarta{DocumentoSullaCarta::scontrino, DocumentoSullaCarta::fattura,
                                                DocumentoSullaCarta::versamento, DocumentoSullaCarta::prelievo,
                                                DocumentoSullaCarta::documento};

// The door's questions about the paper recognised whatever document they name, for the operators of tests
// that answer them on any document.
inline bool domandaSuOgniDocumento(const QString& prompt, const std::function<QString(DocumentoSullaCarta)>& domanda)
{
    return std::any_of(documentiSullaCarta.cbegin(), documentiSullaCarta.cend(),
                       [&](DocumentoSullaCarta d) { return prompt == domanda(d); });
}

// The line a question names when it asks whether a line printed, on any document; none for another question.
inline std::optional<QString> rigaNominata(const QString& prompt)
{
    for (const DocumentoSullaCarta d : documentiSullaCarta) {
        const QStringList parti = domandaRigaStampata(QStringLiteral("\x01"), d).split(QLatin1Char('\x01'));
        if (prompt.startsWith(parti.first()) && prompt.endsWith(parti.last()))
            return prompt.mid(parti.first().size(), prompt.size() - parti.first().size() - parti.last().size());
    }
    return std::nullopt;
}

// Whether the printer still holds the document open.
inline bool chiedeSeAncoraAperto(const QString& prompt)
{
    return domandaSuOgniDocumento(prompt, [](DocumentoSullaCarta d) { return domandaDocumentoAncoraAperto(d); });
}

// Whether the document came out printed whole after its own end.
inline bool chiedeSeUscitoIntero(const QString& prompt)
{
    return domandaSuOgniDocumento(prompt, [](DocumentoSullaCarta d) { return domandaFineNonConfermata(d); });
}

// Whether the printer ended the document the forced close was ending.
inline bool chiedeSeChiusoDallaForzata(const QString& prompt)
{
    return domandaSuOgniDocumento(prompt, [](DocumentoSullaCarta d) { return domandaChiusuraNonConfermata(d); });
}
