// The editor's totals: `caltot` and its boxes.
#include "documents/fat02.h"

#include "db/numeriItaliani.h"
#include "documents/fat02Caselle.h"
#include "documents/totaliFattura.h"
#include "till/aliquotaNelTipo.h"

#include <QLineEdit>

using namespace fat02Caselle;

// Recomputes the totals from the document's key, the stamp box and the loaded rows, then refreshes
// the boxes, the next row number and the page. Each failure returns before a box is written, so
// the earlier totals stay on screen.
void fat02::caltot()
{
    std::optional<TotaliFattura> totali;
    if (!conDatabase([&] {
            totali = CalcoloTotaliFattura(dati_).caltot(documento_.chiave, casella(casellaBolliFattura)->text(),
                                                                 documento_.caricati);
        }))
        return;
    // No result is reported on the stamp box, whose text went into the calculation.
    if (!totali) {
        messaggio(messaggioDatiNonValidi, QStringLiteral("bolliw"));
        return;
    }
    const TotaliFattura& t = *totali;
    if (t.aliquotaRifiutata) {
        messaggio(messaggioAliquotaNonValida(*t.aliquotaRifiutata));
        return;
    }
    if (t.testataTrovata) {
        casella(QStringLiteral("quantiw"))->setText(formattaImporto(t.quantita));
        casella(QStringLiteral("timplw"))->setText(formattaImporto(t.imponibileCalcolato));
        casella(QStringLiteral("totscw"))->setText(formattaImporto(t.omaggi));
        casella(QStringLiteral("tsconw"))->setText(formattaImporto(t.sconti));
        casella(QStringLiteral("timpw"))->setText(formattaImporto(t.imponibile));
        casella(QStringLiteral("tivaw"))->setText(formattaImporto(t.iva));
        casella(QStringLiteral("totalew"))->setText(formattaImporto(t.totale));
        casella(QStringLiteral("bolliw"))->setText(t.bolli);
        // Slots count from 0 and their box names from 1. An empty slot blanks its four boxes, so
        // no code of an earlier calculation stays.
        for (int n = 0; n < TotaliFattura::righeRiepilogo; ++n) {
            const std::array<QString, 4> nomi = nomiRiepilogo(n + 1);
            const std::optional<RigaRiepilogoFattura>& r = t.righeSchermo[n];
            casella(nomi[0])->setText(r ? r->codice : QString());
            casella(nomi[1])->setText(r ? formattaImporto(r->imponibile) : QString());
            casella(nomi[2])->setText(r ? formattaImporto(r->iva) : QString());
            casella(nomi[3])->setText(r ? r->descrizione : QString());
        }
    } else {
        // Without a header nothing is written: the rows' quantity, zero in the other totals.
        const QString zero = t.righePresenti ? formattaImporto(Valuta()) : QString();
        // With rows of quantity 3 but no header, quantiw shows 3 and the other totals zero;
        // without rows they are blank.
        casella(QStringLiteral("quantiw"))->setText(t.righePresenti ? formattaImporto(t.quantita) : QString());
        for (const char* nome : {"timplw", "totscw", "tsconw", "timpw", "tivaw", "totalew"})
            casella(QString::fromLatin1(nome))->setText(zero);
        for (int n = 1; n <= 6; ++n)
            for (const QString& nome : nomiRiepilogo(n)) casella(nome)->clear();
    }
    const std::optional<int> bns = leggiInteroCasella(regolaCodiceFattura, casella(QStringLiteral("bnsw"))->text());
    // The calculated next row wins; otherwise the box moves on by one, an unreadable text counting
    // as 0. So 4 becomes 5, and an empty box is expected to give 1.
    casella(QStringLiteral("bnsw"))->setText(QString::number(t.prossimaRiga.value_or(bns.value_or(0) + 1)));
    // Reads again the page holding the current row, then puts the row and its box back to state
    // "V".
    leggiPagina(paginaDellaRiga(numeroRiga_));
    riga_.statow = QStringLiteral("V");
    casella(QStringLiteral("Statow"))->setText(riga_.statow);
}
