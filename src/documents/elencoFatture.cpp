#include "documents/elencoFatture.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/formatiColonna.h"

#include <QStringList>

QueryElenco queryElencoFatture(const FiltroFatture& filtro)
{
    QueryElenco q;
    q.colonne = {
        {QStringLiteral("fatte.numero"), QStringLiteral("Nr"), {}},
        {QStringLiteral("fatte.dataor"), QStringLiteral("Data"), colonnaData},
        {QStringLiteral("fatte.ora"), QStringLiteral("Ora"), colonnaOra},
        {QStringLiteral("fatte.dsccliente"), QStringLiteral("Cliente"), {}},
        {QStringLiteral("fatte.totale"), QStringLiteral("Totale"), colonnaImporto},
        {QStringLiteral("fatte.anno"), QString(), {}},
        {QStringLiteral("fatte.codtipdoc"), QString(), {}},
    };
    q.origine = QStringLiteral("fatte");
    QStringList condizioni;
    if (filtro.operatore) {
        condizioni << QStringLiteral("fatte.commesso = ?");
        q.valori << *filtro.operatore;
    }
    if (filtro.giorno) {
        // Dates are stored at 00:00:00 or with their time: the whole day is a range of the index.
        condizioni << QStringLiteral("fatte.dataor >= ? AND fatte.dataor < ?");
        q.valori << db::testoData(*filtro.giorno) << db::testoData(filtro.giorno->addDays(1));
    }
    q.condizione = condizioni.join(QStringLiteral(" AND "));
    q.ordine = QStringLiteral("fatte.dataor");
    // Within a day the highest number comes first; the row id only tells apart equal numbers of
    // other tills or document types.
    q.chiaveRiga = QStringLiteral("(fatte.numero * 4294967296 + fatte.rowid)");
    // The same order by its columns: the date index, whose entries end with the row id, gives it.
    q.ordineChiave = {QStringLiteral("fatte.numero"), QStringLiteral("fatte.rowid")};
    q.decrescente = true;
    q.aggregati = {QStringLiteral("total(fatte.totale)")};
    return q;
}

TotaliElencoFatture totaliFatture(const ModelloElenco& modello)
{
    TotaliElencoFatture totali;
    totali.numero = modello.numeroRecord();
    totali.importo = Valuta::daDouble(modello.aggregato(0).toDouble());
    if (totali.numero > 0) totali.medio = totali.importo.proporzione(1, totali.numero);
    return totali;
}

std::optional<FatturaElencata> fatturaDellaRiga(const ModelloElenco& modello, int riga)
{
    if (riga < 0 || riga >= modello.rowCount()) return std::nullopt;
    return FatturaElencata{modello.valore(riga, colonnaFatture::numero).toInt(),
                           modello.valore(riga, colonnaFatture::anno).toInt(),
                           modello.valore(riga, colonnaFatture::codtipdoc).toString()};
}
