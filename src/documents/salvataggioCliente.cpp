/*
 * Carries a customer record between the stored row and the texts of the form's boxes, and checks
 * those texts before a save. caselleDaCliente makes the texts and remembers the loaded numbers,
 * campiCliente links each box name to its text for reading and filling, and controllaCliente
 * decides whether the save may go on. applicaCaselle then writes the texts into a row, either all
 * of them or just those that differ from what was shown; clienteDaCaselle uses it to build a new
 * row. The checks have to come before the writing, since applicaCaselle reports no refusal to its
 * caller.
 */
#include "documents/salvataggioCliente.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/date.h"
#include "till/msgBox.h"

#include <QSqlQuery>

namespace {

int rifiuta(const QString& testo, QWidget* proprietario)
{
    return ShowMsg(testo, stileMsg::ok | stileMsg::errore, proprietario);
}

}  // namespace

// A missing row and a null column both give no value, and controllaCliente then skips the
// comparison with the card.
std::optional<QString> leggiPrefissoTessera(const QSqlDatabase& datiLocali, int codiceAzienda)
{
    QSqlQuery query =
        db::esegui(datiLocali, QStringLiteral("SELECT tessera FROM utenti WHERE codutente = ?"), {codiceAzienda});
    if (!query.next() || query.value(0).isNull()) return std::nullopt;
    return query.value(0).toString();
}

// The array's size is part of its type: with fewer than 20 initialisers it would still compile,
// and the loops below would use null names and null member pointers. The names of the number boxes
// must match those given to `caricati` in caselleDaCliente and applicaCaselle.
const std::array<CampoCliente, 20> campiCliente{{
    {"cognomew", &CaselleCliente::cognome},     {"nomew", &CaselleCliente::nome},
    {"dtnasw", &CaselleCliente::dataNascita},   {"codfiw", &CaselleCliente::codfis},
    {"pivaw", &CaselleCliente::piva},           {"scontow", &CaselleCliente::sconto},
    {"indirw", &CaselleCliente::indirizzo},     {"capw", &CaselleCliente::cap},
    {"cittaw", &CaselleCliente::citta},         {"provw", &CaselleCliente::provincia},
    {"tel1w", &CaselleCliente::telefono1},      {"tel2w", &CaselleCliente::telefono2},
    {"faxw", &CaselleCliente::fax},             {"emailw", &CaselleCliente::email},
    {"tesseraw", &CaselleCliente::tessera},     {"accumulatiw", &CaselleCliente::accumulati},
    {"calcolatiw", &CaselleCliente::calcolati}, {"utilizzatiw", &CaselleCliente::utilizzati},
    {"saldow", &CaselleCliente::saldo},         {"notew", &CaselleCliente::note},
}};

// These are the names of campiCliente without the card and the four point boxes: 20 - 5 = 15.
const std::array<const char*, 15> caselleChiaroCliente{"cognomew", "nomew", "indirw", "scontow", "codfiw",
                                                       "pivaw",    "capw",  "cittaw", "provw",   "emailw",
                                                       "tel1w",    "tel2w", "faxw",   "notew",   "dtnasw"};

// Fills just the texts of campiCliente. `sel` keeps its default of true and `caricati` stays
// empty, so the caller has to set both when they matter.
CaselleCliente leggiCaselleCliente(const std::function<QString(const char* nome)>& testo)
{
    CaselleCliente c;
    for (const CampoCliente& campo : campiCliente) c.*campo.testo = testo(campo.nome);
    return c;
}

void scriviCaselleCliente(const CaselleCliente& caselle,
                          const std::function<void(const char* nome, const QString& testo)>& imposta)
{
    for (const CampoCliente& campo : campiCliente) imposta(campo.nome, caselle.*campo.testo);
}

CaselleCliente caselleDaCliente(const std::optional<Cliente>& cliente)
{
    // The zeros are set first so that they serve as the result without a customer; for a stored
    // one they are all overwritten below.
    CaselleCliente c;
    c.sconto = formattaImporto(0.0);
    c.accumulati = c.calcolati = c.utilizzati = c.saldo = QStringLiteral("0");
    if (!cliente) return c;
    c.cognome = cliente->cognome;
    c.nome = cliente->nome;
    c.dataNascita = cliente->datanascita ? cliente->datanascita->toString(QStringLiteral("dd/MM/yyyy")) : QString();
    c.codfis = cliente->codfis;
    c.piva = cliente->piva;
    c.sconto = formattaPercentuale(cliente->sconto);
    c.indirizzo = cliente->indirizzo;
    c.cap = cliente->cap;
    c.citta = cliente->citta;
    c.provincia = cliente->provincia;
    c.telefono1 = cliente->telefono1;
    c.telefono2 = cliente->telefono2;
    c.fax = cliente->fax;
    c.email = cliente->email;
    c.tessera = cliente->tessera;
    c.accumulati = testoNumero(cliente->puntiaccum);
    c.calcolati = testoNumero(cliente->punticalc);
    c.utilizzati = testoNumero(cliente->puntiutil);
    c.saldo = testoNumero(cliente->puntisal);
    // A discount or a count stored by another path (a discount of 150 from before the check) is given
    // back as it was while its box is left as loaded.
    for (const auto& [nome, testo, valore] :
         {std::tuple{"scontow", c.sconto, cliente->sconto}, {"accumulatiw", c.accumulati, cliente->puntiaccum},
          {"calcolatiw", c.calcolati, cliente->punticalc}, {"utilizzatiw", c.utilizzati, cliente->puntiutil},
          {"saldow", c.saldo, cliente->puntisal}})
        c.caricati.carica(QString::fromLatin1(nome), testo, Valuta::daDouble(valore));
    c.note = cliente->note;
    // Only "N", with or without blanks around it, clears the check box; an empty column or another
    // letter leaves it set.
    c.sel = cliente->sel.trimmed() != QLatin1String("N");
    return c;
}

// Both rules are initialised by position, so their values must follow the order of the members of
// RegolaNumero.
const RegolaNumero regolaScontoCliente{TipoNumero::percentuale,
                                       QStringLiteral("ATTENZIONE!!! Lo sconto inserito non è corretto..."),
                                       false,
                                       true,
                                       {},
                                       {},
                                       {}};
const RegolaNumero regolaPuntiCliente{
    TipoNumero::importo, QStringLiteral("ATTENZIONE!!! Punti non validi..."), true, true, {}, {}, {}};

// With `mostrate` a column is written only if its box text changed. If the form showed phone "111"
// and another till has since stored "222", an untouched box still reads "111" in both sets and the
// row keeps "222". Without `mostrate` each box counts as changed.
void applicaCaselle(Cliente& c, const CaselleCliente& caselle, const CaselleCliente* mostrate)
{
    const auto cambiata = [&](QString CaselleCliente::*casella) {
        return mostrate == nullptr || caselle.*casella != mostrate->*casella;
    };
    const auto testo = [&](QString CaselleCliente::*casella, QString& colonna) {
        if (cambiata(casella)) colonna = caselle.*casella;
    };
    // Two levels of result are told apart here: a refused text leaves the column alone, while an
    // accepted box without a number writes 0 through value_or. `nome` selects the loaded number
    // and must belong to the same box as `casella`.
    const auto numero = [&](const char* nome, const RegolaNumero& regola, QString CaselleCliente::*casella,
                            double& colonna) {
        if (!cambiata(casella)) return;
        if (const LetturaCasella letto = caselle.caricati.leggi(QString::fromLatin1(nome), regola, caselle.*casella))
            colonna = letto->value_or(Valuta()).toDouble();
    };
    // The surname is the one text cut here: of 34 characters the first 30 are stored. It therefore
    // does not go through `testo`.
    if (cambiata(&CaselleCliente::cognome)) c.cognome = caselle.cognome.left(30);
    testo(&CaselleCliente::nome, c.nome);
    testo(&CaselleCliente::email, c.email);
    testo(&CaselleCliente::codfis, c.codfis);
    testo(&CaselleCliente::piva, c.piva);
    numero("scontow", regolaScontoCliente, &CaselleCliente::sconto, c.sconto);
    testo(&CaselleCliente::indirizzo, c.indirizzo);
    testo(&CaselleCliente::cap, c.cap);
    testo(&CaselleCliente::citta, c.citta);
    testo(&CaselleCliente::provincia, c.provincia);
    testo(&CaselleCliente::telefono1, c.telefono1);
    testo(&CaselleCliente::telefono2, c.telefono2);
    testo(&CaselleCliente::fax, c.fax);
    // Set on each call, even when no box has changed.
    c.stato = QStringLiteral("A");
    testo(&CaselleCliente::tessera, c.tessera);
    numero("accumulatiw", regolaPuntiCliente, &CaselleCliente::accumulati, c.puntiaccum);
    numero("utilizzatiw", regolaPuntiCliente, &CaselleCliente::utilizzati, c.puntiutil);
    numero("saldow", regolaPuntiCliente, &CaselleCliente::saldo, c.puntisal);
    numero("calcolatiw", regolaPuntiCliente, &CaselleCliente::calcolati, c.punticalc);
    testo(&CaselleCliente::note, c.note);
    // The check box is not a text, so `cambiata` cannot compare it and it needs its own test.
    if (mostrate == nullptr || caselle.sel != mostrate->sel)
        c.sel = caselle.sel ? QStringLiteral("S") : QStringLiteral("N");
    // An emptied box removes the stored date. Other texts that are no day were already refused by
    // controllaCliente.
    if (cambiata(&CaselleCliente::dataNascita)) c.datanascita = giornoDaTesto(caselle.dataNascita);
}

// The comparison is by exact text, not by value: "10" against "10,00" counts as a change.
// `caricati` takes no part in it.
bool caselleCambiate(const CaselleCliente& caselle, const CaselleCliente& mostrate)
{
    for (const CampoCliente& campo : campiCliente)
        if (caselle.*campo.testo != mostrate.*campo.testo) return true;
    return caselle.sel != mostrate.sel;
}

CasellaRifiutata controllaCliente(const CaselleCliente& caselle, const std::optional<QString>& prefissoTessera,
                                  QWidget* proprietario)
{
    if (caselle.cognome.isEmpty()) {
        rifiuta(QStringLiteral("ATTENZIONE!!! Il campo Cognome deve essere inserito..."), proprietario);
        return CasellaRifiutata::cognome;
    }
    // The birth date is optional, so only a text that is present and is not a day is refused.
    if (!caselle.dataNascita.isEmpty() && !giornoDaTesto(caselle.dataNascita)) {
        rifiuta(QStringLiteral("ATTENZIONE!!! La data di nascita inserita non è corretta..."), proprietario);
        return CasellaRifiutata::dataNascita;
    }
    // A false result means the rule refused the text; an empty box passes and is later stored as
    // 0.
    if (!caselle.caricati.leggi(QStringLiteral("scontow"), regolaScontoCliente, caselle.sconto)) {
        rifiuta(regolaScontoCliente.messaggio, proprietario);
        return CasellaRifiutata::sconto;
    }
    if (!caselle.tessera.isEmpty()) {
        // The whole prefix must equal the card's first seven characters: with prefix "1234567" the
        // card "1234567000018" passes and "1234568000018" is refused.
        if (prefissoTessera && *prefissoTessera != caselle.tessera.left(7)) {
            rifiuta(QStringLiteral("ATTENZIONE!!! Questa tessera non è valida per questo punto vendita..."),
                    proprietario);
            return CasellaRifiutata::tessera;
        }
    } else if (ShowMsg(QStringLiteral("Il cliente non ha una tessera. Sei sicuro di voler procedere?"), stileMsg::siNo,
                       proprietario)
               != rispostaMsg::si) {
        // Any answer other than yes, not just an explicit no, puts the operator back on the card
        // box.
        return CasellaRifiutata::tessera;
    }
    return CasellaRifiutata::nessuna;
}

Cliente clienteDaCaselle(const CaselleCliente& caselle, int codice, const QDate& oggi)
{
    Cliente c;
    c.codcliente = codice;
    // Called without `mostrate`, so each box is written into the new row. The default card has to
    // come afterwards, because it depends on whether this call left the card empty.
    applicaCaselle(c, caselle);
    if (c.tessera.isEmpty()) c.tessera = tesseraPredefinita(codice);
    c.dataagg = oggi;
    c.flagagg = QStringLiteral("A");
    return c;
}

QString messaggioCodiceClienteCambiato(int proposto, int salvato)
{
    return QStringLiteral("ATTENZIONE!!! Il codice %1 è stato usato da un'altra cassa: il cliente è stato salvato con il "
                          "codice %2.")
        .arg(proposto)
        .arg(salvato);
}
