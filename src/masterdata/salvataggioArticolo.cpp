/*
 * Turns the texts of the article editor's boxes into a row ready to store, or into the first
 * refusal with the box it concerns. `componiSchedaArticolo` settles the code, runs the checks in a
 * fixed order and fills the rest of the row once they have all passed. Each number box goes
 * through `numeroArticolo`, which joins the box's rule with the value loaded under the box's name.
 * Nothing is written here: the database is asked only whether a new code exists.
 */
#include "masterdata/salvataggioArticolo.h"

#include "db/numeriItaliani.h"
#include "till/valoriCampo.h"


namespace {

constexpr qsizetype lunghezzaCodice = 13;
constexpr qsizetype lunghezzaDescrizione = 50;

QString nonNumerico(const char* casella)
{
    return QStringLiteral("ATTENZIONE!!! Il valore di %1 non è un numero valido...").arg(QString::fromUtf8(casella));
}

// The box's number; an empty box is 0. Nullopt: its rule refused the text.
std::optional<Valuta> numeroArticolo(const CampiArticolo& campi, CasellaArticolo casella, const QString& testo)
{
    const LetturaCasella letto =
        campi.caricati.leggi(nomeCasellaArticolo(casella), regolaCasellaArticolo(casella), testo);
    // The reading has two layers: the outer optional is missing when the rule refused the text,
    // the inner one when the box was empty. Only the second case becomes 0; the first must reach
    // the caller as a refusal.
    if (!letto) return std::nullopt;
    return letto->value_or(Valuta());
}

}  // namespace

RegolaNumero regolaCasellaArticolo(CasellaArticolo casella)
{
    switch (casella) {
    case CasellaArticolo::prezzo:
        return {TipoNumero::prezzo, nonNumerico("Prezzo al Pubblico"), false, true, {}, {}, {}};
    case CasellaArticolo::punti:
        return {TipoNumero::importo, QStringLiteral("ATTENZIONE!!! Punti Carta Fidelity non valido ..."), false, true,
                {}, {}, {}};
    case CasellaArticolo::limite: return {TipoNumero::intero, nonNumerico("Limite Q.tà"), false, true, {}, {}, {}};
    // The stock columns keep two decimals.
    case CasellaArticolo::entrata: return {TipoNumero::quantita, nonNumerico("Entrata"), false, true, {}, {}, 2};
    case CasellaArticolo::uscita: return {TipoNumero::quantita, nonNumerico("Uscita"), false, true, {}, {}, 2};
    default: return {};
    }
}

// These names are the keys of `caricati`, so they must match the names under which the editor
// stored its loaded numbers. A name changed on one side alone would no longer find the loaded
// value.
QString nomeCasellaArticolo(CasellaArticolo casella)
{
    switch (casella) {
    case CasellaArticolo::prezzo: return QStringLiteral("przpuw");
    case CasellaArticolo::punti: return QStringLiteral("valore_appw");
    case CasellaArticolo::limite: return QStringLiteral("qlimitew");
    case CasellaArticolo::entrata: return QStringLiteral("qtaEntrataw");
    case CasellaArticolo::uscita: return QStringLiteral("qtaUscitaw");
    default: return {};
    }
}

std::variant<SchedaArticolo, RifiutoArticolo> componiSchedaArticolo(const QSqlDatabase& dati, const CampiArticolo& c,
                                                                    bool nuovo, const QString& codiceAperto,
                                                                    const QDate& oggi)
{
    SchedaArticolo s;
    if (nuovo) {
        // A blank box would store the code "0000000000000", which no article can carry.
        if (c.ean.trimmed().isEmpty())
            return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! Il codice EAN deve essere inserito..."),
                                   CasellaArticolo::ean};
        // "123" becomes "0000000000123", and a code longer than 13 is not cut. Padding comes
        // before the lookup, so that a short code is compared in the form it would be stored in.
        s.eanare = c.ean.trimmed().rightJustified(lunghezzaCodice, u'0');
        TabellaArticoli articoli;
        if (articoli.esiste(dati, s.eanare))
            return RifiutoArticolo{messaggioCodiceEanPresente,
                                   CasellaArticolo::ean};
    } else {
        s.eanare = codiceAperto;
    }
    if (c.descrizione.trimmed().isEmpty())
        return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! La Descrizione articolo deve essere inserita..."),
                               CasellaArticolo::descrizione};
    if (c.codiceIva.trimmed() == QStringLiteral("99"))
        return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! L'aliquota iva  non può essere nulla..."),
                               CasellaArticolo::iva};
    // Shows the text held in the box's own rule, so a rule's message also serves refusals that are
    // not about its number format, such as a gift without points.
    const auto rifiutata = [](CasellaArticolo casella) {
        return RifiutoArticolo{regolaCasellaArticolo(casella).messaggio, casella};
    };
    const std::optional<Valuta> valorePrezzo = numeroArticolo(c, CasellaArticolo::prezzo, c.prezzo);
    if (!valorePrezzo) return rifiutata(CasellaArticolo::prezzo);
    const Valuta przpub = *valorePrezzo;
    if (przpub == Valuta() && c.tipo != tipoRegalo)
        return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! Il Prezzo di vendita al pubblico non può essere zero..."),
                               CasellaArticolo::prezzo};
    if (c.reparto == 0)
        return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! Devi selezionare un reparto..."),
                               CasellaArticolo::reparto};
    const std::optional<Valuta> valorePunti = numeroArticolo(c, CasellaArticolo::punti, c.punti);
    // A gift must cost points: an empty box reads as 0 and is refused for `tipoRegalo`, while
    // other types may store 0.
    if (!valorePunti || (c.tipo == tipoRegalo && *valorePunti <= Valuta())) return rifiutata(CasellaArticolo::punti);
    const std::optional<Valuta> limite = numeroArticolo(c, CasellaArticolo::limite, c.limite);
    if (!limite) return rifiutata(CasellaArticolo::limite);
    const std::optional<Valuta> valoreEntrata = numeroArticolo(c, CasellaArticolo::entrata, c.entrata);
    if (!valoreEntrata) return rifiutata(CasellaArticolo::entrata);
    const std::optional<Valuta> valoreUscita = numeroArticolo(c, CasellaArticolo::uscita, c.uscita);
    if (!valoreUscita) return rifiutata(CasellaArticolo::uscita);

    // The check above trims, but the text is stored as typed, so leading blanks count towards the
    // 50 characters.
    s.desart = c.descrizione.left(lunghezzaDescrizione);
    s.przpub = przpub;
    s.valoreApp = valorePunti->toDouble();
    s.codrep = c.reparto;
    s.ivart = c.codiceIva.trimmed().isEmpty() ? 0 : c.codiceIva.trimmed().toInt();
    s.ivaPresente = true;
    s.tipart = c.tipo;
    s.escludopunti = c.escludo ? 1 : 0;
    s.qlimite = limite->decimillesimi() / Valuta::decimillesimiPerUnita;
    s.qtaEntrata = valoreEntrata->toDouble();
    s.qtaUscita = valoreUscita->toDouble();
    // The difference is taken in `Valuta` before the conversion: 0.30 less 0.10 gives exactly
    // 0.20, where a subtraction of doubles would leave 0.19999999999999998.
    s.giacenza = (*valoreEntrata - *valoreUscita).toDouble();
    s.dataagg = oggi;
    s.codrepsolopunti = c.repartoPunti;
    s.unico = c.unico ? 1 : 0;
    s.immagine = c.immagine.left(50);
    s.posimage = c.posizione;
    return s;
}
