/*
 * Lays out the non-fiscal document of an Orvi device as a list of text commands. A builder used
 * for one call appends the header, sale rows, totals and closing lines to a single list, so the
 * order of its calls is the order on paper. The shop's lines are built by a free function, which
 * other Orvi documents can call without the builder.
 */
#include "printing/nonFiscaleOrvi.h"

#include "db/numeriItaliani.h"
#include "printing/centratura.h"
#include "printing/comandoOrvi.h"
#include "printing/righeFiscali.h"
#include "printing/testiStampante.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

#include <algorithm>

namespace {

// Fixed at 32 characters: it does not follow the width of the document.
const QString separatoreColonne = QStringLiteral("-- - - - - - - -- - - - - - - --");
const QString separatoreFirma = QStringLiteral("- - - - - - - - ");

QString spazi(int quanti) { return QString(std::max(0, quanti), QLatin1Char(' ')); }

// The text centred on `larghezza`; a text too long for it is written whole, from the left.
QString centrato(const QString& testo, int larghezza)
{
    return spazi(spaziCentratura(larghezza, int(testo.size()))) + testo;
}

// Blanks so that the amount ends at the width, after a label of `etichetta` characters.
QString allineato(const QString& importo, int larghezza, int etichetta)
{
    // Gives the blanks only; the caller writes the amount after them. With width 32, a label of 20
    // and "6,00", that is 8 blanks.
    return spazi(larghezza - etichetta - importo.size());
}

// Keeps a reference to the document, which must outlive it. `costruisci` appends to `comandi_`
// without clearing it, so each builder serves one call.
class Costruttore {
public:
    explicit Costruttore(const NonFiscaleOrvi& d)
        : d_(d)
        , l_(d.larghezzaScontrino)
    {}

    QStringList costruisci()
    {
        intestazione();
        righe();
        totali();
        riga(1, QStringLiteral("NUMERO PEZZI ") + d_.pezzi);
        riga(3, separatoreFirma);
        riga(1, QStringLiteral("ANNOTAZIONE RICEVUTA"));
        // The name comes padded to 30 characters; with the 11 of the label it would overrun a
        // 32-column line if it were not cut.
        riga(1, QStringLiteral("OPERATORE: ") + primiCaratteri(d_.nomeOperatore, l_ - 11));
        riga(1, QStringLiteral("CASSA NUM. ") + primiCaratteri(QString::number(d_.numeroCassa), l_ - 11));
        riga(1, QStringLiteral("RIFERIMENTO NUM. ") + primiCaratteri(QString::number(d_.numeroDocumento), l_ - 17));
        riga(3, separatoreFirma);
        comandi_ << ComandoOrvi(u"m").riga();
        return comandi_;
    }

private:
    void riga(int stile, const QString& testo) { comandi_ << ComandoOrvi::rigaTesto(stile, testo); }

    void intestazione()
    {
        const QString partitaIva = QStringLiteral("PARTITA IVA ");
        // 23 is the 12 characters of "PARTITA IVA " plus the 11 of the number. The dashes printed
        // without a shop are 11 too, so the line keeps its place.
        const QString spaziIva = spazi(spaziCentratura(l_, 23));
        comandi_ << comandiNegozioOrvi(d_.negozio, l_);
        riga(1, spaziIva + partitaIva + (d_.negozio ? d_.negozio->piva : QString(11, QLatin1Char('-'))));
        // A negative `larghezzaStelle` means the width of the document.
        const QString stelle = ripetiTesto(QStringLiteral("*"), d_.larghezzaStelle < 0 ? l_ : d_.larghezzaStelle);
        riga(1, QString());
        riga(1, stelle);
        riga(1, QStringLiteral("Scontrino non fiscale"));
        if (d_.fileComandi || d_.legendaLegge) {
            riga(1, QStringLiteral("ai sensi dell'art.1 comma 429"));
            riga(1, QStringLiteral("della legge N. 311 del 2004"));
        } else {
            riga(1, QStringLiteral("Ex art.74 "));
            // The backslash is doubled because "\72" alone would be read as an octal escape and
            // print a colon.
            riga(1, QStringLiteral("DPR N. 633\\72"));
        }
        riga(1, stelle);
        riga(1, separatoreColonne);
        riga(1, spazi(l_ - 4) + QStringLiteral("EURO"));
    }

    void righe()
    {
        for (const RigaMovimento& r : d_.righe) {
            // This relies on the numbering of the record kinds: those from `totale` up are left
            // out of the sale lines, and `totali` looks up the ones it prints.
            if (r.tiporecord >= tipoRecord::totale) continue;
            if (r.quantita > 1)
                riga(1,
                     QStringLiteral(" ") + testoNumero(r.quantita) + QStringLiteral("  X      ")
                         + formattaImporto(r.prezzo));
            // Cleaning can change the length, so it comes before the cut, and the blanks are
            // counted on the result.
            const QString descrizione = primiCaratteri(d_.fileComandi ? ComandoOrvi::pulisci(r.descrizione)
                                                                      : pulisciDescrizioneFiscale(r.descrizione),
                                                       d_.larghezzaDescrizione);
            const QString importo = formattaImporto(r.totrig);
            riga(1, descrizione + allineato(importo, l_, int(descrizione.size())) + importo);
        }
        riga(1, separatoreColonne);
    }

    void totali()
    {
        // `larghezzaEtichetta` is the label's length, except for the total: 11 characters plus 2
        // for the "€ " written before the amount. In 32 columns "12,50" gets 14 blanks, and 11 +
        // 14 + 2 + 5 fills the line. The table's order is the printing order.
        const struct {
            int tipo;
            int stile;
            const char* etichetta;
            int larghezzaEtichetta;
        } voci[] = {
            {tipoRecord::totale, 2, "T O T A L E", 13}, {tipoRecord::ticket, 1, "TICKET", 6},
            {tipoRecord::carta, 1, "CARTA", 5},         {tipoRecord::bancomat, 1, "BANCOMAT", 8},
            {tipoRecord::contanti, 1, "CONTANTI", 8},   {tipoRecord::resto, 1, "RESTO", 5},
        };
        for (const auto& voce : voci) {
            const RigaMovimento* r = primaRigaDelTipo(d_.righe, voce.tipo);
            if (!r) continue;
            const QString importo = formattaImporto(r->prezzo);
            // The euro sign is kept out of the table because its labels are read as Latin-1, which
            // has no such character.
            const QString euro = voce.tipo == tipoRecord::totale ? QStringLiteral("€ ") : QString();
            riga(voce.stile,
                 QLatin1String(voce.etichetta) + allineato(importo, l_, voce.larghezzaEtichetta) + euro + importo);
        }
    }

    const NonFiscaleOrvi& d_;
    const int l_;
    QStringList comandi_;
};

}  // namespace

QStringList comandiNonFiscaleOrvi(const NonFiscaleOrvi& documento) { return Costruttore(documento).costruisci(); }

QStringList comandiNegozioOrvi(const std::optional<IntestazioneNegozio>& negozio, int larghezza)
{
    // Three lines come out with or without a shop, so what follows starts at the same height on
    // paper.
    if (!negozio) {
        const QString trattini = spazi(spaziCentratura(larghezza, 8)) + QString(8, QLatin1Char('-'));
        return {ComandoOrvi::rigaTesto(2, trattini), ComandoOrvi::rigaTesto(1, trattini),
                ComandoOrvi::rigaTesto(1, trattini)};
    }
    const IntestazioneNegozio& n = *negozio;
    // The fields are trimmed first, since padding would count as text and shift the centring. The
    // town is centred in five columns less because " (", a two-letter province and ")" take five
    // after it.
    return {ComandoOrvi::rigaTesto(2, centrato(n.dscutente.trimmed(), larghezza)),
            ComandoOrvi::rigaTesto(1, centrato(n.indirizzo.trimmed(), larghezza)),
            ComandoOrvi::rigaTesto(1,
                                   centrato(n.localita.trimmed(), larghezza - 5) + QStringLiteral(" (") + n.pr.trimmed()
                                       + QLatin1Char(')'))};
}
