/*
 * Turns the rows of a receipt into the Ditron commands of a non-fiscal document.
 * `righeNonFiscaleDitron` fixes the order on paper: heading, sale rows, operator block, card
 * block, totals, piece count and closing command. The heading and the totals are functions of
 * their own, which it calls. When the card comes from the stored rows, `prendiTesseraDalleRighe`
 * has to fill the `vendita` first, since the card block depends on the card number held there.
 */
#include "printing/nonFiscaleDitron.h"

#include "db/numeriItaliani.h"
#include "printing/codificaDitron.h"
#include "printing/righeFiscali.h"
#include "till/statoCondiviso.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

namespace {

// A label and an amount, the amount ending at the last column; nothing between them when together
// they fill the line or more.
QString coppiaAllineata(const QString& etichetta, const QString& importo, int larghezza)
{
    // Nothing is cut here. In 32 columns "RESTO" (5) and "1,50" (4) get 23 blanks between them; a
    // label too long for the line makes the text overrun it.
    return etichetta + ripetiTesto(QStringLiteral(" "), larghezza - etichetta.size() - importo.size()) + importo;
}

// Pieces as a whole number; a weight keeps its decimals, which the whole number would lose.
QString testoQuantita(double quantita)
{
    return quantitaSenzaDecimali(quantita) ? CodificaDitron::quantita(quantita) : testoNumero(quantita);
}

}  // namespace

// The document is left open: whoever uses this heading alone has to add "NOFIS CHIUDI" after its
// own lines.
QStringList aperturaNonFiscaleDitron(int w)
{
    const QString asterischi = ripetiTesto(QStringLiteral("*"), w);
    auto riga = [](const QString& testo) { return CodificaDitron::rigaNonFiscale(testo); };
    return {QStringLiteral("NOFIS APRI"),
            riga(asterischi),
            riga(QStringLiteral("Scontrino non fiscale")),
            riga(QStringLiteral("ai sensi dell'art.1 comma 429")),
            riga(QStringLiteral("della legge N. 311 del 2004")),
            riga(asterischi),
            riga(QString()),
            riga(ripetiTesto(QStringLiteral(" "), w - 4) + QStringLiteral("EURO"))};
}

// Payments print in the order of the table below, not in that of `righe`. A kind without a row
// prints nothing, while a row of amount zero still prints. The amount is read from `prezzo`, where
// the sale lines read `totrig`.
QStringList totaliNonFiscaleDitron(const QList<RigaMovimento>& righe, int w)
{
    const std::pair<int, QString> pagamenti[] = {
        {tipoRecord::ticket, QStringLiteral("TICKET")},     {tipoRecord::carta, QStringLiteral("CARTA")},
        {tipoRecord::bancomat, QStringLiteral("BANCOMAT")}, {tipoRecord::contanti, QStringLiteral("CONTANTI")},
        {tipoRecord::resto, QStringLiteral("RESTO")},
    };
    QStringList comandi;
    if (const RigaMovimento* totale = primaRigaDelTipo(righe, tipoRecord::totale))
        comandi << CodificaDitron::rigaNonFiscaleTotale(
            coppiaAllineata(QStringLiteral("TOTALE €"), formattaImporto(totale->prezzo), w));
    for (const auto& [tipo, etichetta] : pagamenti)
        if (const RigaMovimento* pagamento = primaRigaDelTipo(righe, tipo))
            comandi << CodificaDitron::rigaNonFiscale(
                coppiaAllineata(etichetta, formattaImporto(pagamento->prezzo), w));
    return comandi;
}

const EtichetteTessera& etichetteTesseraNonFiscale()
{
    // The four numbers are the lengths of the four points labels in order, trailing blank included
    // (15 for "PUNTI AD OGGI: "). A label that changes length needs its number changed with it.
    static const EtichetteTessera etichette{QStringLiteral("TESSERA: "),
                                            QStringLiteral("PUNTI AD OGGI: "),
                                            QStringLiteral("PUNTI SCONTRINO: "),
                                            QStringLiteral("PUNTI UTILIZZATI: "),
                                            QStringLiteral("SALDO PUNTI: "),
                                            15,
                                            17,
                                            18,
                                            13};
    return etichette;
}

void prendiTesseraDalleRighe(VenditaDitron& vendita, const QList<RigaMovimento>& righe)
{
    vendita.tesseraScontrino = righe.isEmpty() ? QString() : righe.first().tessera;
    // Without a card the points already in `vendita` stay as they were.
    if (!vendita.tesseraScontrino.trimmed().isEmpty()) prendiPuntiDalleRighe(vendita, righe);
}

QStringList righeNonFiscaleDitron(const QList<RigaMovimento>& righe, const StatoCondiviso& cassa,
                                  const VenditaDitron& vendita, const std::optional<TitolareTessera>& titolare)
{
    const int w = cassa.larghezzaScontrino;
    const QString trattini = ripetiTesto(QStringLiteral("-"), w);
    auto riga = [](const QString& testo) { return CodificaDitron::rigaNonFiscale(testo); };

    QStringList comandi = aperturaNonFiscaleDitron(w);

    for (const RigaMovimento& r : righe) {
        if (!rigaDiVenditaDitron(r.tiporecord)) continue;
        // The quantity row comes before its description: 3 pieces at 2,00 give a row with "X
        // 2,00", then the description with 6,00. A single piece, or a weight up to 1, has only the
        // second row.
        if (r.quantita > 1)
            comandi << riga(testoQuantita(r.quantita) + QStringLiteral(" X  ") + formattaImporto(r.prezzo));
        // Control characters are dropped before the blanks are counted, so the amount stays aligned.
        const QString descrizione = togliCaratteriControllo(r.descrizione).left(vendita.larghezzaDescrizione);
        comandi << riga(coppiaAllineata(descrizione, formattaImporto(r.totrig), w));
    }

    // The numbers taken from `w` are the label lengths: "OPERATORE: " is 11 characters, so in 32
    // columns the name keeps 21.
    comandi << riga(trattini) << riga(QStringLiteral("OPERATORE: ") + primiCaratteri(cassa.nomeOperatore, w - 11))
            << riga(QStringLiteral("CASSA NUM. ") + primiCaratteri(QString::number(cassa.numeroCassa), w - 11))
            << riga(QStringLiteral("RIFERIMENTO NUM. ")
                    + primiCaratteri(QString::number(cassa.numeroDocumento), w - 17))
            << riga(trattini);

    // Both are needed: a holder without a card number on the receipt, or a number without a
    // holder, prints no card block.
    if (titolare && !vendita.tesseraScontrino.trimmed().isEmpty()) {
        for (const QString& testo : testiTessera(*titolare, vendita, w, etichetteTesseraNonFiscale()))
            comandi << riga(testo);
    }

    comandi << totaliNonFiscaleDitron(righe, w);

    comandi << riga(QStringLiteral("N. PEZZI ") + QString::number(vendita.pezzi)) << QStringLiteral("NOFIS CHIUDI");
    return comandi;
}
