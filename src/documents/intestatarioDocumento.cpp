/*
 * Turns the holder boxes of a document into a customer row, in steps the caller runs in order:
 * trim the boxes, get the code, check the fields, save. The checks test the texts for emptiness
 * and exact length as they stand, so the trim must come first. The checks show their own message
 * and name the refused box, while the save shows nothing and tells its outcome through what it
 * returns. The invoice and credit variants differ in how they read the code and in how many boxes
 * they check.
 */
#include "documents/intestatarioDocumento.h"

#include "db/collazioneTesti.h"
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "documents/salvataggioCliente.h"
#include "till/date.h"
#include "till/msgBox.h"
#include "till/valoriCampo.h"

namespace {

// The message is kept as UTF-8 bytes, since some contain accented letters, and becomes a QString
// only when it is shown.
struct Controllo {
    CasellaIntestatario casella;
    const char* messaggio;
};

}  // namespace

QueryElenco queryIntestatari(const TabellaClienti& tabella, const QString& ricerca, bool soloCodiceFiscaleNumerico)
{
    const bool locale = tabella.copia() == CopiaClienti::locale;
    const QString cognome = tabella.colonna(QStringLiteral("cognome"));
    const QString collazione = QStringLiteral(" COLLATE ") + QLatin1String(db::collazioneTesti);
    QueryElenco query;
    query.origine = QStringLiteral("clienti");
    query.chiaveRiga = QStringLiteral("clienti.rowid");
    query.colonne = {
        {QStringLiteral("codcliente"), QStringLiteral("codcliente"), {}},
        {locale ? QStringLiteral("COALESCE(cognome, '') || ' ' || COALESCE(nome, '')") : cognome,
         QStringLiteral("Ragione_Sociale"),
         {}},
        {QStringLiteral("codfis"), QStringLiteral("CodFis"), {}},
    };
    // Surname, first name and tax code in one key, so that paging resumes where it stopped.
    query.ordine =
        QStringLiteral("COALESCE(%1, '') || char(1) || COALESCE(nome, '') || char(1) || COALESCE(codfis, '')")
            .arg(cognome)
        + collazione;
    // A search made only of blanks counts as no search.
    const QString testo = ricerca.trimmed();
    if (!testo.isEmpty()) {
        // The same pattern is bound twice, once for each placeholder. A null first name makes its
        // LIKE null, which still leaves the OR true when the surname matches.
        query.condizione = QStringLiteral("%1 LIKE ? ESCAPE '\\' OR nome LIKE ? ESCAPE '\\'").arg(cognome);
        query.valori = {db::motivoContiene(testo), db::motivoContiene(testo)};
    } else if (soloCodiceFiscaleNumerico) {
        query.condizione = QStringLiteral("isnumeric(codfis)");
    }
    return query;
}

void rifilaIntestatario(CaselleIntestatario& c)
{
    // The loop works on pointers, so each text is trimmed in place. The other boxes, the tax code
    // and the discount among them, keep their blanks.
    for (QString* testo : {&c.cognome, &c.nome, &c.tessera, &c.dataNascita, &c.piva, &c.indirizzo, &c.citta})
        *testo = testo->trimmed();
}

namespace {

int codiceScelto(int codice, QWidget* proprietario)
{
    if (codice == 0)
        ShowMsg(QStringLiteral("ATTENZIONE!!! Devi selezionare un cliente ..."), stileMsg::errore, proprietario);
    return codice;
}

}  // namespace

int codiceIntestatario(const CaselleIntestatario& caselle, QWidget* proprietario)
{
    // toInt wants the whole text to be a number: "12 x" gives 0 here, where the credit form reads
    // 12.
    return codiceScelto(caselle.codice.trimmed().toInt(), proprietario);
}

int codiceIntestatarioCredito(const CaselleIntestatario& caselle, QWidget* proprietario)
{
    // A code beyond the customer codes' range is no customer either.
    const double numero = numeroIniziale(caselle.codice);
    // The range is tested before the cast, because converting a double that int cannot hold is
    // undefined in C++. 12.7 becomes 12, while 0.5 and 3000000000 become 0.
    const int codice = numero >= 1 && numero <= 2147483647.0 ? int(numero) : 0;
    return codiceScelto(codice, proprietario);
}

CasellaIntestatario controllaIntestatarioCredito(const CaselleIntestatario& c, QWidget* proprietario)
{
    if (c.cognome.isEmpty()) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Il campo Descrizione 1 deve essere inserito..."), stileMsg::errore,
                proprietario);
        return CasellaIntestatario::cognome;
    }
    if (!c.caricati.leggi(QStringLiteral("scontow"), regolaScontoCliente, c.sconto)) {
        ShowMsg(regolaScontoCliente.messaggio, stileMsg::errore, proprietario);
        return CasellaIntestatario::sconto;
    }
    return CasellaIntestatario::nessuna;
}

bool tesseraDelNegozio(const QString& tessera, const QSqlDatabase& datiLocali, QWidget* proprietario, int codiceAzienda)
{
    if (tessera.isEmpty()) return true;
    const std::optional<QString> prefisso = leggiPrefissoTessera(datiLocali, codiceAzienda);
    // The prefix is compared with the card's first seven characters as a whole: prefix 1234567
    // admits 1234567000012. A card shorter than seven is compared in full.
    if (!prefisso || *prefisso == tessera.left(7)) return true;
    ShowMsg(QStringLiteral("ATTENZIONE!!! Questa tessera non è valida per questo punto vendita..."), stileMsg::errore,
            proprietario);
    return false;
}

CasellaIntestatario controllaIntestatario(const CaselleIntestatario& c, QWidget* proprietario)
{
    // Every condition is worked out while the array is built, before the loop looks at any; the
    // order of the rows decides only which refusal is told. An empty birth date passes, an empty
    // VAT number does not, since its length must be 11.
    const std::pair<bool, Controllo> controlli[] = {
        {c.cognome.isEmpty(),
         {CasellaIntestatario::cognome, "ATTENZIONE!!! Il campo Descrizione 1 deve essere inserito..."}},
        {!c.dataNascita.isEmpty() && !giornoDaTesto(c.dataNascita),
         {CasellaIntestatario::dataNascita, "ATTENZIONE!!! La data di nascita inserita non è corretta..."}},
        {c.piva.size() != 11, {CasellaIntestatario::piva, "ATTENZIONE!!! La Partita IVA non è corretta..."}},
        {c.indirizzo.isEmpty(), {CasellaIntestatario::indirizzo, "ATTENZIONE!!! Devi inserire un indirizzo ..."}},
        {c.citta.isEmpty(), {CasellaIntestatario::citta, "ATTENZIONE!!! Devi inserire una città ..."}},
        {!c.caricati.leggi(QStringLiteral("scontow"), regolaScontoCliente, c.sconto),
         {CasellaIntestatario::sconto, "ATTENZIONE!!! Lo sconto inserito non è corretto..."}},
    };
    for (const auto& [rifiutato, controllo] : controlli) {
        if (!rifiutato) continue;
        ShowMsg(QString::fromUtf8(controllo.messaggio), stileMsg::errore, proprietario);
        return controllo.casella;
    }
    return CasellaIntestatario::nessuna;
}

std::optional<ClienteInserito> salvaIntestatario(const TabellaClienti& tabella, const CaselleIntestatario& c,
                                                 int codice, bool nuovo, const QDate& oggi, bool segnaAggiornamento,
                                                 const std::optional<ClienteMostrato>& mostrato)
{
    // A holder made with NUOVO is added under a code chosen inside the insert: the customer another
    // till saved meanwhile under the proposed code is never overwritten.
    std::optional<Cliente> esistente = nuovo ? std::nullopt : tabella.leggi(codice);
    // Only a customer the panel had shown can be gone. Without `mostrato` a missing row is no
    // refusal, and the insert below adds it.
    if (!nuovo && mostrato && !esistente) return std::nullopt;
    // Null when there is nothing to compare with: a new holder, no row under the code, or a caller
    // that passed no shown boxes.
    const CaselleCliente* prima = esistente && mostrato ? &mostrato->caselle : nullptr;
    // The row written is the one the boxes were filled from, not one stored under its code since.
    if (prima) esistente->timbro = mostrato->timbro;
    if (prima && !caselleCambiate(c, *prima)) return ClienteInserito{codice, false, mostrato->timbro};
    // The row just read is the base, so what the boxes do not carry stays as stored; a holder
    // without a row starts from an empty customer.
    Cliente cliente = esistente.value_or(Cliente{});
    cliente.codcliente = codice;
    applicaCaselle(cliente, c, prima);
    if (segnaAggiornamento) {
        cliente.dataagg = oggi;
        cliente.flagagg = QStringLiteral("A");
    }
    if (!esistente) return tabella.inserisci(cliente);
    // The earlier row goes along with the stamp set above, so the update is tied to the customer
    // shown and not just to its code. A refusal becomes the empty result.
    if (!tabella.aggiorna(cliente, esistente)) return std::nullopt;
    return ClienteInserito{codice, false, esistente->timbro};
}
