/*
 * Builds a Reparto from the department boxes. Code, VAT, price, maximum price and margin are
 * checked in that order, and the first failure returns at once with its box, so the record is
 * filled after the checks have passed.
 */
#include "masterdata/controlloReparto.h"

#include "db/numeriDigitati.h"


std::optional<std::optional<Valuta>> leggiPrezzoReparto(const QString& testo)
{
    return leggiCasella(regolaPrezzoReparto, testo);
}

std::variant<Reparto, RifiutoReparto> leggiCaselleReparto(const CaselleReparto& c)
{
    using Casella = RifiutoReparto::Casella;
    const LetturaCasella codice = leggiCasella(regolaCodiceReparto, c.codice);
    if (!codice) return RifiutoReparto{Casella::codice, regolaCodiceReparto.messaggio};
    if (c.iva.trimmed().isEmpty())
        return RifiutoReparto{Casella::iva, QStringLiteral("ATTENZIONE!!! Scegliere l'aliquota IVA del reparto...")};
    // The name passed here is the key into the loaded values, so it must match the one the editor
    // recorded for this box.
    const auto prezzo = c.caricati.leggi(QStringLiteral("przw"), regolaPrezzoReparto, c.prezzo);
    if (!prezzo)
        return RifiutoReparto{Casella::prezzo, regolaPrezzoReparto.messaggio};
    const auto prezzomax = c.caricati.leggi(QStringLiteral("przmaxw"), regolaPrezzoReparto, c.prezzomax);
    if (!prezzomax)
        return RifiutoReparto{Casella::prezzomax, regolaPrezzoReparto.messaggio};
    // An empty margin is stored as 0, as the department list shows it.
    const LetturaCasella marg = c.caricati.leggi(QStringLiteral("margw"), regolaMargineReparto, c.marg);
    if (!marg) return RifiutoReparto{Casella::marg, regolaMargineReparto.messaggio};
    Reparto r;
    // Brings the scaled amount back to whole units: code 12 is held as 12 * decimillesimiPerUnita
    // and divides to 12.
    r.reparto = int((*codice)->decimillesimi() / Valuta::decimillesimiPerUnita);
    r.descrizione = c.descrizione;
    r.iva = c.iva;
    // The dereference removes just the "was readable" layer; an empty box still arrives as no
    // price, not as zero.
    r.prezzo = *prezzo;
    r.prezzomax = *prezzomax;
    r.fmarg = c.margineFisso ? QStringLiteral("S") : QStringLiteral("N");
    r.marg = marg->value_or(Valuta()).toDouble();
    r.note = c.note;
    r.colore = c.colore;
    r.flagAttiv = c.attivo ? QStringLiteral("S") : QStringLiteral("N");
    r.posizione = c.posizione;
    r.icone = c.icone ? 1 : 0;
    r.escludopunti = c.escludopunti ? 1 : 0;
    return r;
}
