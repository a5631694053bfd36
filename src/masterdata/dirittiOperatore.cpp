/*
 * Holds the table of operator rights and the tick state of the boxes that edit them. The table
 * drives everything: it gives the database columns, the box names, the tab each box sits on and
 * the rights it depends on. Loading sets the ticks from an operator's grants, ticking and
 * unticking then cascade through the boxes, and the result is read back as 1 and 0 in column
 * order. Group boxes and the select-all box live in the same tick map but belong to no column, so
 * they are derived at load and not read back.
 */
#include "masterdata/dirittiOperatore.h"

namespace {

using S = SchedaDiritti;

// Each row gives the column, the box, the caption, the tab, the frame caption and the columns that
// must also be granted. Column and box names don't follow one pattern ("fondo_cassa" goes with
// "fondow", "chiusura_fiscale" with "chiusuraw"), so neither can be derived from the other. Row
// order is the order of both the column list and the value list.
const DirittoOperatore diritti[] = {
    {"archivi", "archiviw", "Archivi di base", S::principale, "", {}},
    {"articoli", "articoliw", "Visualizzazione", S::articoli, "Articoli", {"archivi"}},
    {"articoli_gestione", "articoli_gestionew", "Gestione", S::articoli, "Articoli", {"archivi", "articoli"}},
    {"iva", "ivaw", "Visualizzazione", S::articoli, "Aliquote IVA", {"archivi"}},
    {"iva_gestione", "iva_gestionew", "Gestione", S::articoli, "Aliquote IVA", {"archivi", "iva"}},
    {"clienti", "clientiw", "Visualizzazione", S::altro, "Clienti", {"archivi"}},
    {"clienti_gestione", "clienti_gestionew", "Gestione", S::altro, "Clienti", {"archivi", "clienti"}},
    {"dati", "datiw", "Visualizzazione", S::societa, "Dati Generali", {"archivi"}},
    {"dati_punti", "dati_puntiw", "Punti Fedeltà", S::societa, "Dati Generali", {"archivi", "dati"}},
    {"dati_totale", "dati_totalew", "Sconto Totale", S::societa, "Dati Generali", {"archivi", "dati"}},
    {"dati_articolo", "dati_articolow", "Sconto Articolo", S::societa, "Dati Generali", {"archivi", "dati"}},
    {"dati_impost", "dati_impostw", "Impostazioni", S::societa, "Dati Generali", {"archivi", "dati"}},
    {"offerte", "offertew", "Visualizzazione", S::articoli, "Offerte", {"archivi"}},
    {"offerte_gestione", "offerte_gestionew", "Gestione", S::articoli, "Offerte", {"archivi", "offerte"}},
    {"operatori", "operatoriw", "Visualizzazione", S::altro, "Operatori", {"archivi"}},
    {"operatori_gestione", "operatori_gestionew", "Gestione", S::altro, "Operatori", {"archivi", "operatori"}},
    {"operatori_stampa", "operatori_stampaw", "Stampa", S::altro, "Operatori", {"archivi", "operatori"}},
    {"reparti", "repartiw", "Visualizzazione", S::articoli, "Reparti", {"archivi"}},
    {"reparti_gestione", "reparti_gestionew", "Gestione", S::articoli, "Reparti", {"archivi", "reparti"}},
    {"reparti_stampa", "reparti_stampaw", "Stampa", S::articoli, "Reparti", {"archivi", "reparti"}},
    {"società", "societàw", "Visualizzazione", S::societa, "Società", {"archivi"}},
    {"società_gestione", "società_gestionew", "Gestione", S::societa, "Società", {"archivi", "società"}},
    {"vendita", "venditaw", "Vendita", S::principale, "", {}},
    {"storno", "stornow", "Storno", S::vendita, "Non-Vendita", {"vendita"}},
    {"sconto_articoli", "sconto_articolow", "Sconto Articolo", S::vendita, "Sconti", {"vendita"}},
    {"sconto_totale", "sconto_totalew", "Sconto Totale", S::vendita, "Sconti", {"vendita"}},
    {"prelievo", "prelievow", "Prelievo", S::funzioniVendita, "Scontrini Gestionali", {"vendita"}},
    {"versamento", "versamentow", "Versamento", S::funzioniVendita, "Scontrini Gestionali", {"vendita"}},
    {"fondo_cassa", "fondow", "Fondo cassa", S::funzioniVendita, "Scontrini Gestionali", {"vendita"}},
    {"annulla_scontrino", "annullaw", "Annulla scontrino", S::funzioniVendita, "Funzioni", {"vendita"}},
    {"sospendi_scontrino", "sospendiw", "Sospendi scontrino", S::funzioniVendita, "Funzioni", {"vendita"}},
    {"acconti", "accontow", "Acconto", S::vendita, "Altro", {"vendita"}},
    {"reso_merce", "reso_mercew", "Reso merce", S::vendita, "Non-Vendita", {"vendita"}},
    {"test_cassa", "testw", "Test Cassa", S::principale, "", {}},
    {"apri_cassetto", "cassettow", "Apri cassetto", S::funzioniVendita, "Funzioni", {"vendita"}},
    {"chiusura_fiscale", "chiusuraw", "Chiusura fiscale", S::principale, "", {}},
    {"cancella_riga", "canc_rigaw", "Cancella Riga", S::vendita, "Non-Vendita", {"vendita"}},
    {"ristampa_scontrino", "ristampaw", "Ristampa", S::vendita, "Altro", {"vendita"}},
    {"visualizza_totali", "vedi_totaliw", "Visualizza Totali", S::funzioniVendita, "Funzioni", {"vendita"}},
    {"preco", "precow", "Preconti", S::funzioniVendita, "Scontrini Gestionali", {"vendita"}},
    {"nofisca", "nofiscaw", "Non Fiscali", S::funzioniVendita, "Scontrini Gestionali", {"vendita"}},
};

const QString archiviw = QStringLiteral("archiviw");
const QString venditaw = QStringLiteral("venditaw");

// The view rights whose box ticks each group box at load.
const char* const vistaArticoli[] = {"articoliw", "ivaw", "repartiw", "offertew"};
// These names must equal the box names in the table, accent included; a name that isn't in the map
// counts as unticked and raises no error.
const char* const vistaSocieta[] = {"datiw", "societàw"};
const char* const vistaAltro[] = {"operatoriw", "clientiw"};

}  // namespace

QString captionScheda(SchedaDiritti scheda)
{
    switch (scheda) {
    case S::principale: return QStringLiteral("Principale");
    case S::articoli: return QStringLiteral("Articoli");
    case S::societa: return QStringLiteral("Società");
    case S::vendita: return QStringLiteral("Vendita");
    case S::funzioniVendita: return QStringLiteral("Funzioni Vendita");
    case S::altro: return QStringLiteral("Altro");
    }
    // Reached for a value outside the enumerators. The switch has no default, so a compiler can
    // warn when a new tab lacks its caption.
    return {};
}

// The span points into the static table, so it stays valid for the whole run and callers need no
// copy.
std::span<const DirittoOperatore> dirittiOperatore() { return diritti; }

// Must keep the same order as valori(), since a caller pairs the two by position. The names are
// decoded as UTF-8 because "società" is not ASCII.
QStringList colonneDiritti()
{
    QStringList colonne;
    for (const DirittoOperatore& d : diritti) colonne << QString::fromUtf8(d.colonna);
    return colonne;
}

SceltaDiritti::SceltaDiritti()
{
    // Entering each box name up front matters: imposta() ignores names that aren't in the map.
    for (const QString& casella : caselle()) spunte_.insert(casella, false);
}

QStringList SceltaDiritti::caselle() const
{
    QStringList nomi;
    for (const DirittoOperatore& d : diritti) nomi << QString::fromUtf8(d.casella);
    // The group boxes come after the rights and have no row in the table.
    nomi << casellaGruppo::articoli << casellaGruppo::societa << casellaGruppo::altro << casellaGruppo::tutto;
    return nomi;
}

// Writes the ticks straight into the map instead of through imposta(), so no cascade runs while
// loading. The rights come first, then the group boxes, then the select-all box, because each
// stage reads the one before.
void SceltaDiritti::carica(const AbilitazioniOperatore& abilitazioni)
{
    for (auto it = spunte_.begin(); it != spunte_.end(); ++it) it.value() = false;
    for (const DirittoOperatore& d : diritti) {
        bool concesso = abilitazioni.concessa(QString::fromUtf8(d.colonna));
        // A right shows as ticked when it and the rights it requires are all granted. With
        // "articoli_gestione" granted but "articoli" not, "articoli_gestionew" loads unticked.
        // Null places in the list are skipped.
        for (const char* sopra : d.richiesti)
            if (sopra) concesso = concesso && abilitazioni.concessa(QString::fromUtf8(sopra));
        spunte_[QString::fromUtf8(d.casella)] = concesso;
    }
    // True as soon as one of the listed view boxes is ticked: "ivaw" alone is enough to tick the
    // articles group.
    const auto qualcuna = [this](const auto& caselle) {
        for (const char* c : caselle)
            if (spunte_.value(QString::fromUtf8(c))) return true;
        return false;
    };
    spunte_[casellaGruppo::articoli] = qualcuna(vistaArticoli);
    spunte_[casellaGruppo::societa] = qualcuna(vistaSocieta);
    spunte_[casellaGruppo::altro] = qualcuna(vistaAltro);
    bool tutte = true;
    // The select-all box leaves itself out of the test, as its own value is still false here and
    // would keep the result false. The group boxes do count.
    for (auto it = spunte_.cbegin(); it != spunte_.cend(); ++it)
        if (it.key() != casellaGruppo::tutto) tutte = tutte && it.value();
    spunte_[casellaGruppo::tutto] = tutte;
}

// Sets one box and carries the change to those that hang on it. Unticking spreads downwards:
// "archiviw" clears the three group boxes, and each of them clears the rights on its tab. Ticking
// spreads from the select-all box alone; ticking any other box changes just that box.
void SceltaDiritti::imposta(const QString& casella, bool spuntata)
{
    if (!spunte_.contains(casella)) return;
    spunte_[casella] = spuntata;
    if (casella == casellaGruppo::tutto) {
        // Skipping the select-all box itself prevents endless recursion.
        for (const QString& altra : caselle())
            if (altra != casellaGruppo::tutto) imposta(altra, spuntata);
        return;
    }
    // The branches below only clear boxes, so a tick stops here.
    if (spuntata) return;
    if (casella == archiviw) {
        // Going through imposta() rather than writing the map makes each group clear its own tab
        // as well.
        for (const QString& gruppo : {casellaGruppo::articoli, casellaGruppo::societa, casellaGruppo::altro})
            imposta(gruppo, false);
    } else if (casella == casellaGruppo::articoli) {
        azzeraScheda(S::articoli);
    } else if (casella == casellaGruppo::societa) {
        azzeraScheda(S::societa);
    } else if (casella == casellaGruppo::altro) {
        azzeraScheda(S::altro);
    } else if (casella == venditaw) {
        // Sale rights are spread over two tabs, and both depend on this box. The box itself is on
        // the main tab, so it isn't touched here.
        azzeraScheda(S::vendita);
        azzeraScheda(S::funzioniVendita);
    }
}

// Clears rights by their tab in the table, so a new row is covered without a change here. Group
// boxes have no row and are left to the caller.
void SceltaDiritti::azzeraScheda(SchedaDiritti scheda)
{
    for (const DirittoOperatore& d : diritti)
        if (d.scheda == scheda) spunte_[QString::fromUtf8(d.casella)] = false;
}

// Visibility follows the current ticks. The article, company and other tabs look at their group
// box alone, which is enough because unticking "archiviw" clears those boxes too.
bool SceltaDiritti::schedaVisibile(SchedaDiritti scheda) const
{
    switch (scheda) {
    case S::principale: return true;
    case S::articoli: return spuntata(casellaGruppo::articoli);
    case S::societa: return spuntata(casellaGruppo::societa);
    case S::vendita:
    case S::funzioniVendita: return spuntata(venditaw);
    case S::altro: return spuntata(casellaGruppo::altro);
    }
    return false;
}

bool SceltaDiritti::riquadroArchiviVisibile() const { return spuntata(archiviw); }

// One value per table row, matching colonneDiritti() by position: the first belongs to "archivi",
// the second to "articoli".
QVariantList SceltaDiritti::valori() const
{
    QVariantList valori;
    for (const DirittoOperatore& d : diritti) valori << (spuntata(QString::fromUtf8(d.casella)) ? 1 : 0);
    return valori;
}
