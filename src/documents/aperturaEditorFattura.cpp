#include "documents/aperturaEditorFattura.h"

#include "shell/formNonDisponibili.h"
#include "widgets/finestrePerChiave.h"

namespace {

AperturaEditorFattura& aperturaRegistrata()
{
    static AperturaEditorFattura apertura;
    return apertura;
}

FinestrePerChiave& editoriAperti()
{
    static FinestrePerChiave editori;
    return editori;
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
    const QString chiave = QStringLiteral("%1/%2/%3").arg(codtipdoc).arg(anno).arg(numero);
    return editoriAperti().apri(chiave,
                                [&] { return apertura(proprietario, numero, anno, codtipdoc, tipoPrecedente); });
}
