/*
 * Works out which stored lines reached the paper when a forced close ended a receipt early. The
 * fiscal reading puts the lines in print order, and counting the commands that make an amount
 * tells how far along that order the printer got. Lines before that point add up to the printed
 * total, and those after it are handed back to be rung up again. Whenever the counts and the lines
 * disagree the result is nullopt, so no split is guessed.
 */
#include "printing/scontrinoTagliato.h"

#include "db/numeriItaliani.h"
#include "platform/registro.h"
#include "printing/chiusuraForzata.h"
#include "printing/linguaggioStampante.h"
#include "printing/righeFiscali.h"

#include <algorithm>

std::optional<ScontrinoTagliato> scontrinoTagliato(TipoStampante tipo, const QStringList& intero,
                                                   const QStringList& tagliati, const QList<RigaMovimento>& righe,
                                                   bool soloInDiretta)
{
    const LinguaggioDocumento l = linguaggioDocumento(tipo, DocumentoBloccato::fiscale);
    if (!l.importo || std::none_of(tagliati.cbegin(), tagliati.cend(), l.importo)) return std::nullopt;
    const bool inCoda = tagliati.size() <= intero.size()
        && std::equal(tagliati.cbegin(), tagliati.cend(), intero.cend() - tagliati.size());
    const DocumentoFiscale documento = leggiDocumentoFiscale(righe);
    QList<RigaFiscale> stampate;
    QList<int> tolte;
    for (const RigaFiscale& f : documento.merci) {
        if (soloInDiretta && f.sulTotale)
            tolte << f.riga->bns;
        else
            stampate << f;
    }
    for (const RigaFiscale& f : documento.scontiTotale) {
        if (soloInDiretta)
            tolte << f.riga->bns;
        else
            stampate << f;
    }
    const auto importi = [&l](auto da, auto a) { return std::count_if(da, a, l.importo); };
    // Amount commands beyond the lines that should have made one. With 7 such commands in
    // `intero`, 2 of them in `tagliati`, and 5 lines, rimossi is 2 and presiTutti 5, so the first
    // 3 lines were printed and the last 2 go to `tolte`.
    const qsizetype rimossi = importi(intero.cbegin(), intero.cend()) - stampate.size();
    const qsizetype presiTutti = importi(intero.cbegin(), intero.cend() - tagliati.size());
    // A removal leaves two commands, so an odd surplus is no set of removals; one above presiTutti
    // would make `prese` negative.
    const bool conRimozioni = tipo == TipoStampante::xonXoffDravenol && rimossi % 2 == 0 && rimossi <= presiTutti;
    if (!inCoda || rimossi < 0 || (rimossi > 0 && !conRimozioni)) {
        qCWarning(logPrinting).noquote() << "The receipt's commands do not match its lines: booked whole";
        return std::nullopt;
    }
    const qsizetype prese = presiTutti - rimossi;
    ScontrinoTagliato tagliato;
    for (qsizetype i = 0; i < stampate.size(); ++i) {
        if (i < prese)
            tagliato.stampato += stampate[i].importo;
        else
            tolte << stampate[i].riga->bns;
    }
    for (qsizetype i = 0; i < prese; ++i) {
        // A line printed in part (a void that is partly a return) cannot be booked as the printer ended it.
        if (tolte.contains(stampate[i].riga->bns)) {
            qCWarning(logPrinting).noquote() << "A line of the receipt was printed in part: booked whole";
            return std::nullopt;
        }
    }
    // Walking `righe` keeps line order and returns a line once even if its number was collected
    // twice.
    for (const RigaMovimento& riga : righe)
        if (tolte.contains(riga.bns)) tagliato.tolte << riga;
    return tagliato;
}

QString messaggioRigheTolte(const QList<RigaMovimento>& tolte)
{
    QStringList righe;
    for (const RigaMovimento& riga : tolte)
        righe << riga.descrizione.trimmed() + QLatin1Char(' ') + formattaImporto(riga.totrig);
    return QStringLiteral("ATTENZIONE!!! La stampante ha chiuso lo scontrino senza le righe:\n%1\nLe righe sono state "
                          "tolte dallo scontrino: batterle di nuovo sul prossimo scontrino...")
        .arg(righe.join(QLatin1Char('\n')));
}
