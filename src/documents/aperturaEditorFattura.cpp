#include "documents/aperturaEditorFattura.h"

#include "shell/formNonDisponibili.h"

namespace {

AperturaEditorFattura& aperturaRegistrata()
{
    static AperturaEditorFattura apertura;
    return apertura;
}

}  // namespace

void registraEditorFattura(AperturaEditorFattura apertura) { aperturaRegistrata() = std::move(apertura); }

void apriEditorFattura(QWidget* proprietario, int numero, int anno, const QString& codtipdoc)
{
    if (const AperturaEditorFattura& apertura = aperturaRegistrata()) {
        apertura(proprietario, numero, anno, codtipdoc);
        return;
    }
    segnalaNonDisponibile(proprietario);
}
