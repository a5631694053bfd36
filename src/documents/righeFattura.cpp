/*
 * Reads, completes, checks and stores the rows of an invoice in `fatmo`, moving stock with them. A
 * page read by `leggiPagina` gives the cells from which `prendiRiga` fills the row editor; `dear`
 * completes an editor from the customer's last price and the price list. `carica` then runs the
 * checks and writes header, row and stock in one transaction. The editor's `rigaSelezionata`
 * decides between a new row (0) and a change of a stored one, and its stamp goes with the change.
 */
#include "documents/righeFattura.h"

#include "db/colonneCambiate.h"
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "db/totaleRiga.h"
#include "platform/orologio.h"
#include "documents/elencoFatture.h"
#include "till/aliquotaNelTipo.h"
#include "till/codiciEan.h"
#include "till/date.h"
#include "till/riepilogoIva.h"
#include "till/salvataggioCondiviso.h"

#include <QStringList>

#include <cmath>

// The order matters: `sqlPagina` selects the columns in this order, `leggiPagina` stores the cells
// by position and `prendiRiga` picks them by the `colonnaRiga` numbers. A column moved or inserted
// here must be moved there too.
const ColonnaGriglia colonneGrigliaFattura[28] = {
    {"Ns", "bns"},
    {"Codice", "articoli"},
    {"CodiceEan", "eanrig"},
    {"Descrizione", "descrizione"},
    {"Quantita", "quantita"},
    {"Prezzo", "prezzo"},
    {"PrezzoP", "przpro"},
    {"Sconto", "sconto"},
    {"iva", "iva"},
    {"UM", "unitam"},
    {"Totale", "totrig"},
    {"Stato", "bflag1"},
    {"anno", "bannoc"},
    {"numero", "bnumer"},
    {"codute", "codute"},
    {"colli", "colli"},
    {"costof", "costof"},
    {"cosmp", "cosmp"},
    {"scopro", "scopro"},
    {"commesso", "commesso"},
    {"colore", "dsccolore"},
    {"Taglia", "taglia"},
    {"tipmov", "tipmov"},
    {"numbo", "numbo"},
    {"annobo", "annobo"},
    {"codtipdoc", "codtipdoc"},
    {"codtipdocbo", "codtipdocbo"},
    {"note", "note"},
};

namespace {

const QString rigaArticolo = QStringLiteral("AR");
const QString rigaNota = QStringLiteral("NO");

// A box read by its leading digits, blanks before them skipped: "04" is 4, "ab" and "" are 0.
qint64 cifreIniziali(const QString& testo)
{
    const QString t = testo.trimmed();
    qint64 valore = 0;
    for (const QChar c : t) {
        // The limit is tested before each multiplication, so the value stays below about ten
        // million million and cannot overflow. Reading stops at the first character that is no
        // digit: "12a3" is 12 and "-5" is 0.
        if (!c.isDigit() || valore > 1'000'000'000'000LL) break;
        valore = valore * 10 + c.digitValue();
    }
    return valore;
}

// A leading blank is a sign from the operator: `passoArticolo` then leaves `cerca` false, and
// `dear` keeps the EAN box as it is.
bool iniziaConBlanco(const QString& testo) { return testo.startsWith(QLatin1Char(' ')); }

// A row box's number by its rule (the box was made "0" when empty), or as the row held it while the
// box shows it as loaded; none when refused.
std::optional<Valuta> numeroRiga(const RigaEditor& riga, const char* casella, const RegolaNumero& regola,
                                 const QString& testo)
{
    // The box name is the key under which `prendiRiga` loaded the number, so both places must
    // spell it alike. A refused reading and a reading without a number both come back as none.
    const LetturaCasella letto = riga.caricati.leggi(QString::fromLatin1(casella), regola, testo);
    return letto && *letto ? *letto : std::nullopt;
}

// An empty box reads "0" (a note row has no price); blanks around a number are ignored.
void zeroSeVuota(QString& casella)
{
    if (casella.trimmed().isEmpty()) casella = QStringLiteral("0");
}

QString testoCella(const QVariant& valore)
{
    // A null cell becomes an empty box, not "0", which lets the later steps tell a missing number
    // from a stored zero.
    if (valore.isNull()) return {};
    if (valore.typeId() == QMetaType::Double) return testoNumero(valore.toDouble());
    return valore.toString();
}

RifiutoRiga rifiutoDaTestata(RifiutoTestata rifiuto)
{
    // Pairs a header refusal with the box that gets the focus. The date refusal also sets the
    // information flag, and refusals without a case of their own name no box.
    switch (rifiuto) {
    case RifiutoTestata::senzaCliente:
        return {QStringLiteral("ATTENZIONE !!!! Il Cliente non è stato inserito ..."), QStringLiteral("codcliw")};
    case RifiutoTestata::clienteNonTrovato:
    case RifiutoTestata::clienteSospeso: return {messaggioRifiutoTestata(rifiuto), QStringLiteral("codcliw")};
    case RifiutoTestata::dataNonValida: return {messaggioRifiutoTestata(rifiuto), QStringLiteral("dataw"), true};
    case RifiutoTestata::numeroNonValido:
    case RifiutoTestata::numeroZero:
    case RifiutoTestata::numeroUsato: return {messaggioRifiutoTestata(rifiuto), QStringLiteral("numerw")};
    case RifiutoTestata::datiNonValidi: return {messaggioRifiutoTestata(rifiuto), QStringLiteral("bolliw")};
    default: return {messaggioRifiutoTestata(rifiuto), {}};
    }
}

}  // namespace

void RigaEditor::svuota()
{
    codarw.clear();
    eanw.clear();
    descrw.clear();
    quanw.clear();
    ivaw.clear();
    umw.clear();
    prezzow.clear();
    scow.clear();
    // Without this, numbers loaded from the previous row could be taken for those of the next one
    // when the box texts are the same.
    caricati = {};
    nota.clear();
    // A cleared editor is a new sale row: "V" is one of the three states `controllaRiga` accepts,
    // and row number 0 makes `carica` insert instead of change.
    statow = QStringLiteral("V");
    rigaNota = false;
    rigaSelezionata = 0;
    timbro.clear();
    codiceArticoloScelto.clear();
    codiceCorrente.clear();
    codiceArticoloCorrente = 0;
    coloreArticolo.clear();
    tagliaArticolo.clear();
}

PassoArticolo passoArticolo(const QString& codarw)
{
    PassoArticolo p;
    if (codarw.isEmpty()) return p;
    // The length is measured before trimming, blanks included. More than six characters are a bar
    // code, cut to 13; up to six are an article code, so "123" gives article 123 and "8001234"
    // gives the current code "8001234".
    if (codarw.size() > 6) {
        p.codiceCorrente = codarw.left(13).trimmed();
    } else {
        bool ok = false;
        p.codiceArticolo = codarw.trimmed().toInt(&ok);
        if (!ok || p.codiceArticolo < 0) {
            p.esito = PassoArticolo::Esito::nonValido;
            return p;
        }
    }
    p.esito = PassoArticolo::Esito::codice;
    // With " 123" the article is still read as 123, but no search is asked for.
    p.cerca = !iniziaConBlanco(codarw);
    return p;
}

PassoData passoData(const QString& dataw, const QString& ultimaNormalizzata, const QDate& oggi)
{
    // Only a text of exactly four characters is handled; any other length returns the default
    // step.
    if (dataw.size() != 4) return {};
    const DataNormalizzata n = normalizzaData(dataw, oggi);
    if (n.accettata) return {true, false, n.testo};
    // A refused date puts back the last normalised text instead of leaving the wrong digits in the
    // box.
    return {true, true, ultimaNormalizzata};
}

// Steps back by 12 row numbers and never below 1: a page starting at row 20 goes to 8, one
// starting at 12 goes to 1. An empty page also goes to 1.
int paginaPrecedente(std::optional<int> primoNs) { return primoNs && *primoNs > 12 ? *primoNs - 12 : 1; }

// Counts row numbers, not rows shown: where rows were deleted, the numbers have gaps and the step
// is still 12.
int paginaSuccessiva(std::optional<int> primoNs) { return primoNs ? *primoNs + 12 : 1; }

int paginaDellaRiga(int numeroRiga)
{
    // Integer division finds the multiple of 12 at or below the row: row 30 gives 24, row 12 gives
    // 12. Row 5 gives 0, which becomes 1 because numbering starts there.
    const int inizio = 12 * (numeroRiga / 12);
    return inizio == 0 ? 1 : inizio;
}

int pezziGiacenza(double quantita) { return static_cast<int>(std::nearbyint(quantita)); }

// `dati_` takes a copy before the parameter is moved into `archivio_`. Copies of a `QSqlDatabase`
// share one connection, which is why the header written through `archivio_` belongs to the
// transaction `carica` opens on `dati_`.
RigheFattura::RigheFattura(QSqlDatabase dati)
    : dati_(dati)
    , archivio_(std::move(dati))
    , pagina_(sqlPagina())
    , precedente_(QStringLiteral("SELECT quantita, eanrig, articoli, tipmov FROM fatmo WHERE codute = ? AND bannoc = ? "
                                 "AND bnumer = ? AND codtipdoc = ? AND bns = ?"))
    , ultimaRiga_(
          QStringLiteral("SELECT MAX(bns) FROM fatmo WHERE codute = ? AND bannoc = ? AND bnumer = ? AND codtipdoc = ?"))
{}

QString RigheFattura::sqlPagina()
{
    QStringList colonne;
    for (const ColonnaGriglia& c : colonneGrigliaFattura) colonne << QString::fromLatin1(c.colonna);
    // The stamp comes after the grid columns, so `leggiPagina` finds it at the index equal to
    // their count.
    colonne << QStringLiteral("timbro");
    return QStringLiteral("SELECT %1 FROM fatmo WHERE codute = ? AND bnumer = ? AND bannoc = ? AND codtipdoc = ? "
                          "AND bns >= ? ORDER BY bannoc, bnumer, bns")
        .arg(colonne.join(QStringLiteral(", ")));
}

QList<RigaGriglia> RigheFattura::leggiPagina(const ChiaveFattura& k, int inizio)
{
    // The values follow the question marks of `sqlPagina`, where the number comes before the year;
    // the other statements of this class take the year first. There is no upper bound, so every
    // row from `inizio` on is returned.
    QSqlQuery& q = pagina_.esegui(dati_, {k.codutente, k.numero, k.anno, k.tipoRighe(), inizio});
    QList<RigaGriglia> righe;
    while (q.next()) {
        RigaGriglia r;
        const int colonne = static_cast<int>(std::size(colonneGrigliaFattura));
        for (int c = 0; c < colonne; ++c) r.valori << q.value(c);
        r.timbro = q.value(colonne);
        righe << r;
    }
    // The statement is kept for the next page, so its result is released here.
    q.finish();
    return righe;
}

void RigheFattura::prendiRiga(RigaEditor& riga, const RigaGriglia& g)
{
    const auto cella = [&g](int colonna) { return testoCella(g.valori.value(colonna)); };
    // Must come first: it resets `rigaSelezionata` and the stamp, and removes the colour and size
    // left by an earlier article, which the grid cells do not refill here.
    riga.svuota();
    riga.rigaSelezionata = g.valori.value(colonnaRiga::ns).toInt();
    riga.timbro = g.timbro;
    riga.codarw = cella(colonnaRiga::codice);
    riga.eanw = cella(colonnaRiga::ean);
    riga.descrw = cella(colonnaRiga::descrizione);
    riga.quanw = cella(colonnaRiga::quantita);
    riga.prezzow = cella(colonnaRiga::prezzo);
    riga.scow = cella(colonnaRiga::sconto);
    // Keeps each stored number beside the text shown for it, so that a box nobody touched is saved
    // with the stored value and not with one read again from its text. Null cells are not loaded.
    for (const auto& [nome, colonna, testo] : {std::tuple{"quanw", colonnaRiga::quantita, riga.quanw},
                                               {"prezzow", colonnaRiga::prezzo, riga.prezzow},
                                               {"scow", colonnaRiga::sconto, riga.scow}})
        if (const QVariant valore = g.valori.value(colonna); !valore.isNull())
            riga.caricati.carica(QString::fromLatin1(nome), testo, Valuta::daDouble(valore.toDouble()));
    riga.ivaw = cella(colonnaRiga::iva);
    riga.umw = cella(colonnaRiga::um);
    riga.rigaNota = cella(colonnaRiga::tipmov).trimmed() == rigaNota;
    // Trimmed because `controllaRiga` compares the state with exactly "V", "O" and "S".
    riga.statow = cella(colonnaRiga::stato).trimmed();
    riga.nota = cella(colonnaRiga::note);
    riga.codiceArticoloCorrente = static_cast<int>(cifreIniziali(riga.codarw));
    riga.codiceCorrente = riga.eanw.trimmed();
    riga.codiceArticoloScelto = riga.codarw;
}

std::optional<QString> RigheFattura::dear(RigaEditor& riga, int cliente, int codutente)
{
    // The price is settled by precedence: what is already in the box, then the customer's last
    // price, then the price list. A last price or discount of 0 counts as none, so with 0 here and
    // 4.50 in the list an empty box gets 4.50.
    QSqlQuery ultimo = db::esegui(
        dati_, QStringLiteral("SELECT prezzo, sconto FROM uprezzo WHERE codute = ? AND codcli = ? AND articoli = ?"),
        {codutente, cliente, QString::number(riga.codiceArticoloCorrente)});
    if (ultimo.next()) {
        const double prezzo = ultimo.value(0).toDouble();
        const double sconto = ultimo.value(1).toDouble();
        if (prezzo != 0 && riga.prezzow.isEmpty()) riga.prezzow = testoNumero(prezzo);
        if (sconto != 0 && riga.scow.isEmpty()) riga.scow = testoNumero(sconto);
    }
    const QString ean = riga.codiceCorrente.trimmed();
    // Thirteen zeros stand for no bar code, and the row then goes on by its article code. A real
    // code that is not found stops here with a message.
    if (!ean.isEmpty() && ean != QLatin1String("0000000000000")) {
        const std::optional<CodiciArticolo> articolo = articoli_.codiciPerEan(dati_, ean);
        if (!articolo) return QStringLiteral("ATTENZIONE !!!! Articolo inesistente ...");
        riga.eanw = articolo->eanare;
        riga.codiceArticoloCorrente = articolo->codare;
        riga.coloreArticolo = articolo->colare;
        riga.tagliaArticolo = articolo->tagliare;
    }
    // No article at all is not an error: there is simply nothing to complete, and none means no
    // message.
    if (riga.codiceArticoloCorrente == 0) return std::nullopt;
    QSqlQuery listino =
        db::esegui(dati_, QStringLiteral("SELECT desart, przart, ivart, umart FROM listi01 WHERE codart = ?"),
                   {riga.codiceArticoloCorrente});
    if (!listino.next()) return QStringLiteral("ATTENZIONE !!!! Articolo non presente Listino ...");
    riga.descrw = listino.value(0).toString().left(50);
    if (riga.prezzow.isEmpty() && !listino.value(1).isNull()) riga.prezzow = testoNumero(listino.value(1).toDouble());
    riga.ivaw = listino.value(2).toString().left(2);
    riga.umw = listino.value(3).toString().left(2);
    // Otherwise the EAN registered for the article replaces both the box and the current code;
    // when the article has none, both stay as they are.
    if (iniziaConBlanco(riga.eanw)) return std::nullopt;
    if (const auto articolo = articoli_.codiciPerCodare(dati_, riga.codiceArticoloCorrente)) {
        riga.codiceCorrente = articolo->eanare;
        riga.eanw = articolo->eanare;
    }
    return std::nullopt;
}

std::optional<CodiciArticolo> RigheFattura::articoloDellEan(const QString& ean)
{
    // The code is searched as given first. Failing that, its first seven characters are put behind
    // five zeros, so "20123451" becomes "000002012345", and `calcolaCheckEan` makes from these
    // twelve the code for the second search.
    if (auto articolo = articoli_.codiciPerEan(dati_, ean)) return articolo;
    QString dodici = QStringLiteral("00000") + ean.left(7);
    return articoli_.codiciPerEan(dati_, calcolaCheckEan(dodici));
}

void RigheFattura::restituisciGiacenza(const DocumentoEditor& documento, const QString& tipmov, const QVariant& eanrig,
                                       int articoli, double quantita)
{
    // Only article rows with a non-null EAN, on documents that move the stock, give anything back.
    // The quantity changes sign because a positive one takes pieces out.
    if (tipmov.trimmed() != rigaArticolo || eanrig.isNull() || documento.movimentaMagazzino != QLatin1String("SI"))
        return;
    muoviGiacenza(eanrig.toString(), articoli, -pezziGiacenza(quantita));
}

void RigheFattura::muoviGiacenza(const QString& ean, int codiceArticolo, int quantita)
{
    // The EAN decides when there is one: if no article is found for it nothing moves, and the
    // article code is not tried. The code serves only for an empty EAN.
    if (quantita == 0) return;
    if (!ean.trimmed().isEmpty()) {
        if (const auto articolo = articoloDellEan(ean.trimmed()))
            articoli_.scaricaGiacenza(dati_, articolo->eanare, quantita);
    } else if (codiceArticolo != 0) {
        if (const auto articolo = articoli_.codiciPerCodare(dati_, codiceArticolo))
            articoli_.scaricaGiacenza(dati_, articolo->eanare, quantita);
    }
}

std::optional<RifiutoRiga> RigheFattura::controllaRiga(const DocumentoEditor& documento, RigaEditor& riga,
                                                       const TestataDigitata& testata, const QString& codcliw,
                                                       ValoriRiga& valori)
{
    const auto rifiuta = [](const QString& messaggio, const char* casella = nullptr, bool informazione = false) {
        return RifiutoRiga{messaggio, casella ? QString::fromLatin1(casella) : QString(), informazione};
    };
    // The checks stop at the first refusal, so their order decides which message the operator
    // sees. They also work on the editor: empty number boxes become "0" and stay so even when a
    // later check refuses the row.
    if (archivio_.statoTestata(documento.chiave) == QLatin1String("T")) return rifiuta(messaggioFatturaTrasmessa);
    if (riga.statow != QLatin1String("V") && riga.statow != QLatin1String("O") && riga.statow != QLatin1String("S"))
        return rifiuta(QStringLiteral("ATTENZIONE !!!! Immettere solo V=Vendita,O=Omaggi,S=Sconto merci ..."));

    zeroSeVuota(riga.prezzow);
    const std::optional<Valuta> prezzo = numeroRiga(riga, "prezzow", regolaPrezzoRiga, riga.prezzow);
    if (!prezzo) return rifiuta(messaggioDatiNonValidi, "prezzow");
    valori.prezzo = *prezzo;
    // This also holds for note rows, while the checks of the VAT table below skip them. A price of
    // zero needs no VAT code.
    if (cifreIniziali(riga.ivaw) == 0 && *prezzo != Valuta())
        return rifiuta(QStringLiteral("ATTENZIONE!!! Codice Iva non è stato inserito ..."), "Ivaw");
    zeroSeVuota(riga.quanw);
    const std::optional<Valuta> quantita = numeroRiga(riga, "quanw", regolaQuantitaRiga, riga.quanw);
    if (!quantita) return rifiuta(messaggioDatiNonValidi, "quanw");
    valori.quantita = quantita->toDouble();
    if (!riga.rigaNota && *quantita == Valuta())
        return rifiuta(QStringLiteral("ATTENZIONE !!!! Quantità immessa è zero ..."), "quanw");
    if (cifreIniziali(codcliw) == 0)
        return rifiuta(QStringLiteral("ATTENZIONE !!!! Il Cliente non è stato inserito ..."), "codcliw");
    // An empty date is accepted because `carica` supplies one before writing the header.
    if (!testata.data.isEmpty() && !giornoDaTesto(testata.data))
        return rifiuta(messaggioDataNonCorretta, "dataw", true);
    if (!riga.rigaNota && *prezzo != Valuta() && !verificaCodiceIva(dati_, riga.ivaw.trimmed()))
        return rifiuta(QStringLiteral("ATTENZIONE !!!! Il Codice Iva inserito non esiste in tabella ..."), "Ivaw");
    if (!riga.rigaNota && *prezzo != Valuta() && !aliquotaApplicabile(dati_, riga.ivaw.trimmed()))
        return rifiuta(messaggioAliquotaNonValida(riga.ivaw), "Ivaw");

    // The EAN that stock moves by: the code as typed, or the in-store code kept with leading zeros.
    if (const QString ean = riga.codiceCorrente.trimmed(); !riga.rigaNota && !ean.isEmpty()) {
        // The stored row keeps the code as typed; only `eanGiacenza` takes the registered one.
        // With an empty code `eanGiacenza` stays empty and stock moves by article code.
        const std::optional<CodiciArticolo> articolo = articoloDellEan(ean);
        if (!articolo) return rifiuta(QStringLiteral("ATTENZIONE!!! Articolo senza codici EAN ..."));
        riga.codiceArticoloCorrente = articolo->codare;
        valori.eanGiacenza = articolo->eanare;
    }
    if (riga.scow.trimmed().isEmpty()) riga.scow = QStringLiteral("0");
    const std::optional<Valuta> sconto = numeroRiga(riga, "scow", regolaScontoRiga, riga.scow);
    if (!sconto) return rifiuta(messaggioDatiNonValidi, "scow");
    valori.sconto = sconto->toDouble();
    return std::nullopt;
}

std::optional<RigheFattura::RigaMemorizzata> RigheFattura::leggiRigaMemorizzata(const ChiaveFattura& k, int bns)
{
    QSqlQuery& q = precedente_.esegui(dati_, {k.codutente, k.anno, k.numero, k.tipoRighe(), bns});
    // None means the row is no longer there, which `carica` treats as deleted elsewhere.
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    const double quantita = q.value(0).toDouble();
    const QString ean = q.value(1).toString().trimmed();
    const int articolo = q.value(2).toInt();
    // Anything but a note counts as an article row, a null type included.
    const bool articoloRiga = q.value(3).toString().trimmed() != rigaNota;
    q.finish();
    // The stored code goes through the same search as the new one, so `muoviGiacenzaRiga` compares
    // registered codes on both sides even when the row holds a short form.
    const std::optional<CodiciArticolo> codici = ean.isEmpty() ? std::nullopt : articoloDellEan(ean);
    return RigaMemorizzata{quantita, codici ? codici->eanare : QString(), articolo, articoloRiga};
}

int RigheFattura::prossimoNumeroRiga(const ChiaveFattura& k)
{
    QSqlQuery& q = ultimaRiga_.esegui(dati_, {k.codutente, k.anno, k.numero, k.tipoRighe()});
    // `MAX` over no rows still returns one row, holding null, which reads as 0 and gives number 1.
    // After a highest row 7 the next is 8, and gaps below are not filled.
    const int numero = q.next() ? q.value(0).toInt() + 1 : 1;
    q.finish();
    return numero;
}

bool RigheFattura::scriviRiga(const ChiaveFattura& k, int numeroRiga, bool nuova, const RigaEditor& riga,
                              const ValoriRiga& valori, int commesso)
{
    // The row's total in the cents it is shown and summed with (the invoice's total is the sum of the
    // rows the operator sees), rounded as the sale rounds its lines.
    Valuta totale = totaleRiga(valori.prezzo, valori.quantita);
    // The discount comes off the row's total, not off the unit price: 3 pieces at 1.99 make 5.97,
    // and 10% off leaves 5.37.
    if (valori.sconto != 0) totale = (totale - totale.percentuale(valori.sconto)).arrotondataAiCentesimi();
    QStringList colonne;
    QVariantList dati;
    // Adds name and value together, because the statements below match them by position.
    const auto colonna = [&](const char* nome, const QVariant& valore) {
        colonne << QString::fromLatin1(nome);
        dati << valore;
    };
    colonna("tipmov", riga.rigaNota ? rigaNota : rigaArticolo);
    colonna("bflag1", riga.statow);
    colonna("articoli", riga.codiceArticoloCorrente);
    // A note keeps its whole text in `note` and only the first 35 characters as the description.
    if (riga.rigaNota) {
        colonna("descrizione", riga.nota.left(35));
        colonna("note", riga.nota);
    } else {
        colonna("eanrig", riga.codiceCorrente.trimmed());
        colonna("descrizione", riga.descrw.left(50));
    }
    colonna("quantita", valori.quantita);
    colonna("colli", valori.quantita);
    colonna("prezzo", valori.prezzo.toDouble());
    colonna("totrig", totale.toDouble());
    colonna("iva", riga.ivaw.left(2));
    colonna("unitam", riga.umw.left(2));
    if (riga.rigaNota) {
        colonna("costof", valori.prezzo.toDouble());
        colonna("cosmp", valori.prezzo.toDouble());
        colonna("numbo", 0);
    } else {
        colonna("przpro", 0);
        colonna("sconto", valori.sconto);
        colonna("commesso", commesso);
        colonna("dsccolore", riga.coloreArticolo);
        colonna("taglia", riga.tagliaArticolo);
    }
    // The order serves two statements: the condition of the update and the last five columns of
    // the insert.
    const QVariantList chiaveRiga{k.codutente, k.anno, k.numero, k.tipoRighe(), numeroRiga};
    // The stamp read with the row goes along with the key; a false result makes `carica` refuse
    // and undo the whole save.
    if (!nuova)
        return aggiornaColonneCambiate(
            dati_, QStringLiteral("fatmo"), colonneSalvate(colonne, dati, std::nullopt),
            QStringLiteral("codute = ? AND bannoc = ? AND bnumer = ? AND codtipdoc = ? AND bns = ?"), chiaveRiga,
            riga.timbro);
    // One marker for each collected column, then five for the key: a note row has 14 columns and
    // so 19 markers.
    db::esegui(dati_,
               QStringLiteral("INSERT INTO fatmo (%1, codute, bannoc, bnumer, codtipdoc, bns) VALUES (%2?, ?, ?, ?, ?)")
                   .arg(colonne.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(colonne.size())),
               dati + chiaveRiga);
    return true;
}

void RigheFattura::muoviGiacenzaRiga(const RigaEditor& riga, const ValoriRiga& valori,
                                     const std::optional<RigaMemorizzata>& precedente)
{
    // A changed row of the same article moves the difference; another article gives the old stock
    // back and takes the new.
    const bool stessoArticolo = precedente && precedente->articoloRiga && precedente->ean == valori.eanGiacenza
        && precedente->articolo == riga.codiceArticoloCorrente;
    // Going from 5 to 8 pieces takes out 3 more, and from 8 to 5 gives 3 back. The code and the
    // article must both match.
    if (stessoArticolo) {
        muoviGiacenza(valori.eanGiacenza, riga.codiceArticoloCorrente,
                      pezziGiacenza(valori.quantita - precedente->quantita));
        return;
    }
    // A stored note took no stock, so it returns none. With 5 pieces of one article replaced by 2
    // of another, the first gets 5 back and the second loses 2.
    if (precedente && precedente->articoloRiga)
        muoviGiacenza(precedente->ean, precedente->articolo, -pezziGiacenza(precedente->quantita));
    muoviGiacenza(valori.eanGiacenza, riga.codiceArticoloCorrente, pezziGiacenza(valori.quantita));
}

RigheFattura::Esito RigheFattura::carica(DocumentoEditor& documento, RigaEditor& riga, const TestataDigitata& testata,
                                         const QString& codcliw, int commesso)
{
    ValoriRiga valori;
    // The checks run before the transaction opens, so a row refused here has written nothing.
    if (std::optional<RifiutoRiga> rifiuto = controllaRiga(documento, riga, testata, codcliw, valori))
        return Esito{std::move(rifiuto), 0};

    // An empty date box stores the row: the header keeps its date (a new one gets today's).
    TestataDigitata boxes = testata;
    if (boxes.data.isEmpty())
        boxes.data = (documento.data.isValid() ? documento.data : orologio().oggi()).toString(QStringLiteral("dd/MM/yyyy"));

    // The header is written from a copy: on any refusal or error the caller's document keeps its
    // old number and data.
    DocumentoEditor d = documento;
    const int numeroPrima = d.chiave.numero;
    db::Transazione transazione(dati_, db::ModoTransazione::scrittura);
    if (const RifiutoTestata r = archivio_.scriviTestata(d, boxes, commesso); r != RifiutoTestata::nessuno)
        return Esito{rifiutoDaTestata(r), 0};
    const ChiaveFattura& k = d.chiave;
    if (k.numero != numeroPrima) riga.rigaSelezionata = 0;  // another invoice: its rows are its own

    const std::optional<RigaMemorizzata> precedente =
        riga.rigaSelezionata != 0 ? leggiRigaMemorizzata(k, riga.rigaSelezionata) : std::nullopt;
    // The row picked, deleted by another till meanwhile (and perhaps stored again under its number): its
    // values are stored neither as a new row nor over the other till's; the transaction takes back the
    // header written above.
    const Esito eliminata{RifiutoRiga{messaggioEliminatoAltrove, {}}, 0};
    if (riga.rigaSelezionata != 0 && !precedente) return eliminata;
    // Taken inside the write transaction and after the header, whose writing may have changed the
    // invoice number.
    const int numeroRiga = precedente ? riga.rigaSelezionata : prossimoNumeroRiga(k);
    if (!scriviRiga(k, numeroRiga, !precedente, riga, valori, commesso)) return eliminata;
    // In the same transaction as the row, so that stock and row are stored together or not at all.
    if (!riga.rigaNota && d.movimentaMagazzino == QLatin1String("SI")) muoviGiacenzaRiga(riga, valori, precedente);
    // A failed commit is thrown as a database error; `Esito` carries only refusals and the stored
    // row number.
    if (!transazione.conferma()) throw db::erroreSql(dati_, dati_.lastError());
    documento = d;
    // Resets `rigaSelezionata` to 0, so the number of the stored row reaches the caller only
    // through the result.
    riga.svuota();
    return Esito{std::nullopt, numeroRiga};
}
