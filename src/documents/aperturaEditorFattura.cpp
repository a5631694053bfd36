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

QString chiaveEditore(int numero, int anno, const QString& codtipdoc)
{
    return QStringLiteral("%1/%2/%3").arg(codtipdoc).arg(anno).arg(numero);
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
    return editoriAperti().apri(chiaveEditore(numero, anno, codtipdoc),
                                [&] { return apertura(proprietario, numero, anno, codtipdoc, tipoPrecedente); });
}

void editorFatturaSpostato(QWidget* editor, int numero, int anno, const QString& codtipdoc)
{
    editoriAperti().cambiaChiave(editor, chiaveEditore(numero, anno, codtipdoc));
}
