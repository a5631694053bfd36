/*
 * Keeps one invoice editor per invoice by sending every open, check and renumbering through the
 * shared register of record windows under the same key. The function that builds an editor is
 * handed in from outside and must be registered first: until then, opening only reports that the
 * form is not available and returns null.
 */
#include "documents/aperturaEditorFattura.h"

#include "shell/formNonDisponibili.h"
#include "widgets/finestrePerChiave.h"

namespace {

AperturaEditorFattura& aperturaRegistrata()
{
    // Built on first use, so registering works even from another file's static initialisation.
    static AperturaEditorFattura apertura;
    return apertura;
}

QString chiaveEditore(int numero, int anno, const QString& codtipdoc)
{
    // Type, year and number together identify the invoice: number 12 of 2024 with type FT gives
    // "FT/2024/12".
    return chiaveRecord(GenereRecord::fattura, QStringLiteral("%1/%2/%3").arg(codtipdoc).arg(anno).arg(numero));
}

}  // namespace

void registraEditorFattura(AperturaEditorFattura apertura) { aperturaRegistrata() = std::move(apertura); }

QWidget* apriEditorFattura(QWidget* proprietario, int numero, int anno, const QString& codtipdoc,
                           const QString& tipoPrecedente)
{
    const AperturaEditorFattura& apertura = aperturaRegistrata();
    if (!apertura) {
        segnalaNonDisponibile(proprietario);
        return nullptr;
    }
    return finestreDeiRecord().apri(chiaveEditore(numero, anno, codtipdoc),
                                [&] { return apertura(proprietario, numero, anno, codtipdoc, tipoPrecedente); });
}

bool editorFatturaLibero(const QWidget* editor, int numero, int anno, const QString& codtipdoc)
{
    return finestreDeiRecord().libera(chiaveEditore(numero, anno, codtipdoc), editor);
}

bool editorFatturaSpostato(QWidget* editor, int numero, int anno, const QString& codtipdoc)
{
    return finestreDeiRecord().cambiaChiave(editor, chiaveEditore(numero, anno, codtipdoc));
}

QString messaggioFatturaInAltroEditor(int numero)
{
    return QStringLiteral("ATTENZIONE!!! La fattura n. %1 è già aperta in un'altra finestra. Chiudere prima "
                          "quella finestra...")
        .arg(numero);
}
