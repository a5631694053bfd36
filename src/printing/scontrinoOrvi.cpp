/*
 * Turns a receipt into the ordered commands for an Orvi device, each tagged with its role and a
 * mark for clearing first. `Costruttore` sets the exempt goods aside, reads the remaining lines as
 * a fiscal document and walks through it, carrying the current department and the fiscal sum from
 * line to line. The free functions after it pack a command into a string that can be held, read it
 * back and sort held commands by role. The last two build the footer and the card block, which the
 * command-file receipt uses as well.
 */
#include "printing/scontrinoOrvi.h"

#include "db/numeriItaliani.h"
#include "printing/comandoOrvi.h"
#include "printing/righeFiscali.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Exempt goods (`tipart` 6) never reach the fiscal receipt.
constexpr int tipoArticoloEsente = 6;

// A VAT code as its two-digit value; none (0) counts as "10".
QString codiceIvaRiga(const QString& iva)
{
    // Both sides of a comparison get the same form: "4" and "04" give "04", "22" stays "22", and a
    // blank or non-numeric code gives "10".
    const int valore = iva.trimmed().toInt();
    return QStringLiteral("%1").arg(valore == 0 ? 10 : valore, 2, 10, QLatin1Char('0'));
}

// Unlike `codiceIvaRiga`, a blank or non-numeric code stays 0 here, which is how a department
// without a rate is told from one at 10.
int valoreIva(const QString& iva) { return iva.trimmed().toInt(); }

// The VAT field of a sale line: a code of 50 or more gives an empty field, the four rates give
// themselves, any other code leaves the field out.
void aggiungiCampoIva(ComandoOrvi& comando, int iva)
{
    if (iva >= 50)
        comando.vuoti();
    else if (iva == 4 || iva == 5 || iva == 10 || iva == 22)
        comando.campo(QString::number(iva));
}

ComandoOrvi comandoSconto(Valuta importo, const QString& descrizione, int larghezza)
{
    ComandoOrvi c(u"4");
    // A discount is stored as a negative amount and sent as a positive one: -1,50 goes out as
    // 1,50.
    c.numero((-importo).arrotondataAiCentesimi()).vuoti().descrizione(descrizione, larghezza);
    c.campo(QStringLiteral("0")).campo(QStringLiteral("1")).fine(QStringLiteral("1"));
    return c;
}

// A sale line's description: line breaks and apostrophes are blanks before the fiscal cleaning.
QString descrizioneVendita(QString testo)
{
    for (QChar& c : testo)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\'')) c = QLatin1Char(' ');
    return testo;
}

// Builds the list for one receipt and serves for a single `costruisci()` call: the commands, the
// sum and the department are never reset, so a second call would append to the first. It keeps a
// reference to the `ScontrinoOrvi`, which must outlive it.
class Costruttore {
public:
    explicit Costruttore(const ScontrinoOrvi& s)
        : s_(s)
        , fiscali_(senzaEsenti(s.righe))
        , documento_(leggiDocumentoFiscale(fiscali_))
        , reparto_(s.repartoIniziale)
    {}

    QList<ComandoScontrinoOrvi> costruisci()
    {
        // A device opens drawer 1 or 2 only and refuses any other: no drawer, no command.
        if (s_.numeroCassetto == 1 || s_.numeroCassetto == 2)
            aggiungi(ComandoOrvi(u"q").fine(QString::number(s_.numeroCassetto)), RuoloComandoOrvi::cassetto);
        aggiungi(ComandoOrvi(u"W"), RuoloComandoOrvi::apertura);
        for (const RigaFiscale& f : documento_.merci) {
            // The sum takes goods and discounts with their signs and is rounded at each step:
            // 10,00 and 2,50 less 1,00 leave 11,50. It has to be complete before `pagamenti()`,
            // which may send it as the contanti amount.
            sommaFiscale_ = (sommaFiscale_ + f.importo).arrotondataAiCentesimi();
            passaRiga(f);
        }
        for (const RigaFiscale& f : documento_.scontiTotale) {
            sommaFiscale_ = (sommaFiscale_ + f.importo).arrotondataAiCentesimi();
            if (f.importo != Valuta())
                aggiungi(comandoSconto(f.importo, f.riga->descrizione, s_.larghezzaDescrizione),
                         RuoloComandoOrvi::scontoTotale);
        }
        aggiungi(comandoPiedeOrvi(s_), RuoloComandoOrvi::testo);
        // The dashes are fixed at 28, while the texts of the block still follow
        // `larghezzaScontrino`.
        for (const QString& riga : righeTesseraOrvi(s_, 28)) aggiungi(riga, RuoloComandoOrvi::testo);
        pagamenti();
        appendiceEsenti();
        return comandi_;
    }

private:
    // `svuotaPrima` is set for sales, voids and returns; the other commands keep the default.
    void aggiungi(const QString& riga, RuoloComandoOrvi ruolo, bool svuotaPrima = false)
    {
        comandi_.append({riga, ruolo, svuotaPrima});
    }

    // Exempt goods never reach the fiscal receipt.
    static QList<RigaMovimento> senzaEsenti(const QList<RigaMovimento>& righe)
    {
        QList<RigaMovimento> fiscali;
        for (const RigaMovimento& r : righe)
            if (r.tipart != tipoArticoloEsente) fiscali << r;
        return fiscali;
    }

    // The first department of the line's VAT code becomes the current one; without one the
    // current department stays.
    void aggiornaReparto(const QString& codiceIva)
    {
        for (const RepartoIva& r : s_.reparti) {
            // A department with a blank or zero code must be skipped: `codiceIvaRiga` would turn
            // it into "10" and it would catch the lines at 10.
            if (!r.iva.trimmed().isEmpty() && codiceIvaRiga(r.iva) == codiceIva && valoreIva(r.iva) != 0) {
                // The choice outlasts this line: after a line that set department 3, one whose
                // code has no department is also sent to 3, so the order of the goods matters.
                reparto_ = r.reparto;
                return;
            }
        }
    }

    // 0 means that no department has been set; the device is given 1 instead.
    int repartoStampato() const { return reparto_ == 0 ? 1 : reparto_; }

    // The VAT of a department as stored; a department that does not exist gives 4.
    int ivaReparto(int reparto) const
    {
        for (const RepartoIva& r : s_.reparti)
            if (r.reparto == reparto) return valoreIva(r.iva);
        return 4;
    }

    void vendita(const RigaMovimento& r, double quantita, Valuta prezzo)
    {
        const QString codiceIva = codiceIvaRiga(r.iva);
        // The department must be updated before the command is built, since `repartoStampato()`
        // reads it. The VAT field comes from the line's own code, so a sale without one is sent
        // with 10.
        aggiornaReparto(codiceIva);
        ComandoOrvi c(u"3/S");
        c.descrizione(descrizioneVendita(r.descrizione), s_.larghezzaDescrizione).vuoti();
        c.numero(quantita).importo(prezzo).campo(QString::number(repartoStampato()));
        aggiungiCampoIva(c, codiceIva.toInt());
        aggiungi(c, RuoloComandoOrvi::riga, true);
    }

    void stornoOReso(const RigaFiscale& f)
    {
        const RigaMovimento& r = *f.riga;
        aggiornaReparto(codiceIvaRiga(r.iva));
        ComandoOrvi c(f.voce == VoceFiscale::storno ? u"3/V" : u"3/R");
        c.descrizione(r.descrizione, s_.larghezzaDescrizione).vuoti();
        c.numero(f.quantita).importo(f.prezzo).campo(QString::number(repartoStampato()));
        // Here the VAT field comes from the current department, not from the line as in `vendita`.
        // A department stored without a rate gives 0, and the field is then left out.
        aggiungiCampoIva(c, ivaReparto(reparto_));
        aggiungi(c, RuoloComandoOrvi::riga, true);
    }

    void passaRiga(const RigaFiscale& f)
    {
        switch (f.voce) {
        case VoceFiscale::vendita: vendita(*f.riga, f.quantita, f.prezzo); break;
        case VoceFiscale::storno:
        case VoceFiscale::reso: stornoOReso(f); break;
        case VoceFiscale::scontoArticolo:
            // A line that moves nothing is no discount the device would take.
            if (f.importo != Valuta())
                aggiungi(comandoSconto(f.importo, f.riga->descrizione, s_.larghezzaDescrizione),
                         RuoloComandoOrvi::riga);
            break;
        }
    }

    void testo(const QString& riga, RuoloComandoOrvi ruolo = RuoloComandoOrvi::testo)
    {
        aggiungi(ComandoOrvi::rigaTesto(1, riga), ruolo);
    }

    // The caller's function writes the amount between the payment type and the three empty fields,
    // because some payments are written with `numero` and others with `importo`.
    void pagamento(const QString& tipo, const std::function<void(ComandoOrvi&)>& importo)
    {
        ComandoOrvi c(u"5");
        c.campo(tipo);
        importo(c);
        c.vuoti(3);
        aggiungi(c, RuoloComandoOrvi::pagamento);
    }

    void pagamenti()
    {
        // These codes belong to this path only: the command-file receipt sends ticket as 5 and
        // bancomat as 3.
        const std::pair<const RigaMovimento*, const char*> carte[] = {
            {documento_.ticket, "3"}, {documento_.carta, "4"}, {documento_.bancomat, "5"}};
        for (const auto& [r, codice] : carte) {
            if (r) pagamento(QLatin1String(codice), [r](ComandoOrvi& c) { c.numero(r->prezzo); });
        }
        const RigaMovimento* contanti = documento_.contanti;
        if (!contanti) return;
        // With exemptions off, the stored contanti amount is sent. With them on, fiscal goods of
        // 8,00 and exempt goods of 3,00 paid with 11,00 go out as 8,00; a receipt without a total
        // line then sends no contanti command.
        if (!s_.stampaEsenzioni)
            pagamento(QStringLiteral("1"), [contanti](ComandoOrvi& c) { c.importo(contanti->prezzo); });
        // The exempt goods stay off the fiscal receipt: contanti pays what it holds.
        else if (documento_.totale)
            pagamento(QStringLiteral("1"), [this](ComandoOrvi& c) { c.numero(sommaFiscale_); });
    }

    void appendiceEsenti()
    {
        if (!s_.stampaEsenzioni) return;
        QList<const RigaMovimento*> esenti;
        // The exempt lines are taken from the whole receipt, since `fiscali_` no longer has them.
        // The pointers stay valid because the receipt is not changed here.
        for (const RigaMovimento& r : s_.righe)
            if (r.tipart == tipoArticoloEsente) esenti << &r;
        if (esenti.isEmpty()) return;
        const QString separatore = ripetiTesto(QStringLiteral("- "), 15);
        testo(separatore, RuoloComandoOrvi::appendice);
        Valuta subtotale;
        for (const RigaMovimento* r : esenti) {
            testo(r->descrizione.trimmed() + QStringLiteral("  €    ") + formattaImporto(r->prezzo),
                  RuoloComandoOrvi::appendice);
            subtotale += r->prezzo;
        }
        testo(separatore, RuoloComandoOrvi::appendice);
        testo(QStringLiteral("S U B T O T A L E  €  ") + formattaImporto(subtotale), RuoloComandoOrvi::appendice);
        testo(separatore, RuoloComandoOrvi::appendice);
        // The stored total line supplies this amount; a receipt without one shows zero.
        const RigaMovimento* totale = documento_.totale;
        aggiungi(ComandoOrvi::rigaTesto(
                     2, QStringLiteral(" T O T A L E  €  ") + formattaImporto(totale ? totale->prezzo : Valuta())),
                 RuoloComandoOrvi::appendice);
        // The list's end is the receipt's last command: the device keeps the list open until it takes it.
        aggiungi(ComandoOrvi(u"m"), RuoloComandoOrvi::appendice);
    }

    const ScontrinoOrvi& s_;
    // Must stay declared before `documento_`: members are initialised in this order, and
    // `documento_` is read from this list and points into it. For the same reason the list must
    // not change afterwards.
    const QList<RigaMovimento> fiscali_;
    const DocumentoFiscale documento_;  // points into `fiscali_`
    int reparto_ = 0;
    Valuta sommaFiscale_;
    QList<ComandoScontrinoOrvi> comandi_;
};

}  // namespace

QList<ComandoScontrinoOrvi> comandiScontrinoOrvi(const ScontrinoOrvi& scontrino)
{
    return Costruttore(scontrino).costruisci();
}

// The role and the ClearTicket mark ahead of the command: "<role><0|1>|<command>".
QString comandoOrviDaTenere(const ComandoScontrinoOrvi& comando)
{
    // `comandoOrviTenuto` reads the role from a single character, so the values of
    // `RuoloComandoOrvi` must stay within one digit.
    return QString::number(int(comando.ruolo)) + (comando.svuotaPrima ? u'1' : u'0') + u'|' + comando.riga;
}

ComandoScontrinoOrvi comandoOrviTenuto(const QString& tenuto)
{
    const qsizetype separatore = tenuto.indexOf(u'|');
    const int ruolo = tenuto.left(1).toInt();
    // The first "|" must be the third character and the role in range; otherwise the whole string
    // is taken as an unmarked command, a text without clearing. A "|" inside the command does no
    // harm, as only the first is looked for.
    if (separatore != 2 || ruolo < int(RuoloComandoOrvi::cassetto) || ruolo > int(RuoloComandoOrvi::appendice))
        return {tenuto, RuoloComandoOrvi::testo, false};
    return {tenuto.mid(3), RuoloComandoOrvi(ruolo), tenuto.at(1) == u'1'};
}

bool apreLoScontrinoOrvi(const QStringList& tenuti)
{
    // An unmarked "W/" reads as a text and so does not count as an opening.
    return std::any_of(tenuti.cbegin(), tenuti.cend(), [](const QString& tenuto) {
        return comandoOrviTenuto(tenuto).ruolo == RuoloComandoOrvi::apertura;
    });
}

bool cassettoOrvi(const QString& tenuto)
{
    // An unmarked drawer command reads back as a text, so it is recognised by its "q/" start.
    return comandoOrviTenuto(tenuto).ruolo == RuoloComandoOrvi::cassetto || tenuto.startsWith(u"q/");
}

bool pagamentoDelloScontrinoOrvi(const QString& tenuto)
{
    return comandoOrviTenuto(tenuto).ruolo == RuoloComandoOrvi::pagamento;
}

bool importoDelloScontrinoOrvi(const QString& tenuto)
{
    const RuoloComandoOrvi ruolo = comandoOrviTenuto(tenuto).ruolo;
    return ruolo == RuoloComandoOrvi::apertura || ruolo == RuoloComandoOrvi::riga || ruolo == RuoloComandoOrvi::scontoTotale;
}

QStringList appendiceDelloScontrinoOrvi(const QStringList& tenuti)
{
    QStringList appendice;
    // The strings are returned with their marks, so they can be held again and read by
    // `comandoOrviTenuto`.
    for (const QString& tenuto : tenuti)
        if (comandoOrviTenuto(tenuto).ruolo == RuoloComandoOrvi::appendice) appendice << tenuto;
    return appendice;
}

QString comandoConReparto10(const QString& comando)
{
    // Keeps the first six fields and replaces the rest, department and VAT field included:
    // "3/S/PANE//1/2.50/3/4/" becomes "3/S/PANE//1/2.50/10/". A "/" within the description would
    // shift the count.
    return comando.split(QLatin1Char('/')).mid(0, 6).join(QLatin1Char('/')) + QStringLiteral("/10/");
}

QString comandoPiedeOrvi(const ScontrinoOrvi& s)
{
    const int l = s.larghezzaScontrino;
    ComandoOrvi c(u"j");
    // "OPERATORE: " and "CASSA NUM. " are 11 characters each, so the cut keeps both rows within
    // `l`; the reference number is added uncut.
    c.campo(QStringLiteral("OPERATORE: ") + primiCaratteri(s.nomeOperatore, l - 11));
    c.campo(QStringLiteral("CASSA NUM. ") + primiCaratteri(QString::number(s.numeroCassa), l - 11));
    c.campo(QStringLiteral("RIFERIMENTO NUM. ") + QString::number(s.numeroDocumento));
    return c.vuoti(6).fine(QStringLiteral("0"));
}

QStringList righeTesseraOrvi(const ScontrinoOrvi& s, int trattini)
{
    // The block needs a card number and its holder; without either the list is empty and not even
    // the dashes are printed.
    if (s.tessera.trimmed().isEmpty() || !s.cliente) return {};
    const int l = s.larghezzaScontrino;
    const ClienteScontrinoOrvi& cliente = *s.cliente;
    QStringList testi{QString(std::max(0, trattini), QLatin1Char('-'))};
    if (s.stampaNomeCliente)
        testi << primiCaratteri(cliente.cognome.trimmed(), l) << primiCaratteri(cliente.nome.trimmed(), l);
    // `puntisal` already includes this receipt, so the earlier balance is worked back from it: a
    // balance of 120 with 30 earned and 50 used gives 140. The numbers taken from `l` are the
    // lengths of the labels, 15 for "PUNTI AD OGGI: ".
    testi << QStringLiteral("TESSERA: ") + s.tessera.trimmed()
          << QStringLiteral("PUNTI AD OGGI: ")
            + primiCaratteri(testoNumero(cliente.puntisal - s.puntiScontrino + s.puntiUtilizzati), l - 15)
          << QStringLiteral("PUNTI SCONTRINO: ") + primiCaratteri(testoNumero(s.puntiScontrino), l - 17)
          << QStringLiteral("PUNTI UTILIZZATI: ") + primiCaratteri(testoNumero(s.puntiUtilizzati), l - 18)
          << QStringLiteral("SALDO PUNTI: ") + primiCaratteri(testoNumero(cliente.puntisal), l - 13);
    QStringList righe;
    for (const QString& testo : testi) righe << ComandoOrvi::rigaTesto(1, testo);
    return righe;
}
