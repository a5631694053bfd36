/*
 * Reads the PLU articles of a department in two shapes: a query for a list model to run, and a
 * fixed array of pictures, prices and codes for a grid. Both select on department and article type
 * and sort by description. The list leaves the reading to its caller, while the array is filled
 * here, one table row at a time.
 */
#include "masterdata/elencoPlu.h"

#include "db/collazioneTesti.h"
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/formatiColonna.h"
#include "till/immaginiArticoli.h"

#include <QFileInfo>

namespace {

constexpr int tipoPlu = 4;

}  // namespace

QueryElenco queryElencoPlu(int reparto, const QString& testo)
{
    QueryElenco q;
    // The "*** " exists only in the displayed column: search and order use the bare
    // `codean.desart`, so an article on offer keeps its alphabetical place and typing asterisks
    // does not find it by the mark.
    q.colonne = {
        {colonnaCodicePlu, QStringLiteral("CodicePLU"), {}, false},
        {QStringLiteral("CASE WHEN codean.numpro > 0 THEN '*** ' || codean.desart ELSE codean.desart END"),
         QStringLiteral("Descrizione"),
         {},
         false},
        {QStringLiteral("codean.ivart"), QStringLiteral("Iva"), {}, false},
        {QStringLiteral("codean.przpub"), QStringLiteral("PrzPub"), colonnaImporto, false},
        {QStringLiteral("codean.numpro"), QStringLiteral("numpro"), {}, false},
    };
    q.origine = QStringLiteral("codean");
    q.condizione = QStringLiteral("codean.codrep = ? AND codean.tipart = ?");
    q.valori = {reparto, tipoPlu};
    // A text of spaces alone counts as no search. Condition and value are added together, after
    // the first two, to keep placeholders and values in step.
    if (const QString cercato = testo.trimmed(); !cercato.isEmpty()) {
        q.condizione += QStringLiteral(" AND ") + db::condizioneContieneTesti(QStringLiteral("codean.desart"));
        q.valori << cercato;
    }
    q.ordine = QStringLiteral("codean.desart COLLATE TESTI");
    q.chiaveRiga = QStringLiteral("codean.rowid");
    return q;
}

std::array<std::optional<PosizionePlu>, numeroPosizioniPlu> leggiPosizioniPlu(const QSqlDatabase& dati, int reparto,
                                                                              const QString& cartellaBase)
{
    std::array<std::optional<PosizionePlu>, numeroPosizioniPlu> posizioni;
    // The rowid settles equal descriptions, so the same row wins a contested position at each
    // reading.
    QSqlQuery q = db::esegui(dati,
                             QStringLiteral("SELECT eanare, przpub, immagine, posimage FROM codean "
                                            "WHERE codrep = ? AND tipart = ? ORDER BY desart COLLATE TESTI, rowid"),
                             {reparto, tipoPlu});
    while (q.next()) {
        const QString immagine = q.value(2).toString();
        if (immagine.trimmed().isEmpty() || q.value(1).isNull()) continue;
        const std::optional<double> posizione = leggiNumero(q.value(3).toString());
        // The range is tested before the cast, so a huge number never reaches int. A 3 passes and
        // lands at index 2; 3.5 differs from its int 3 and is skipped, as are 0 and 25.
        if (!posizione || *posizione < 1 || *posizione > numeroPosizioniPlu || *posizione != int(*posizione)) continue;
        // The stored path only names the file: it is read from "icone", never from where it points.
        const QString file = fileImmagineArticolo(cartellaBase, immagine);
        if (file.isEmpty() || !QFileInfo(file).isFile()) continue;
        QImage figura(file);
        if (figura.isNull()) continue;
        // Assigning over an earlier entry is what lets the later row win. A row skipped above
        // leaves the earlier one in place.
        posizioni[size_t(*posizione) - 1] =
            PosizionePlu{q.value(0).toString(), Valuta::daDouble(q.value(1).toDouble()), std::move(figura)};
    }
    return posizioni;
}
