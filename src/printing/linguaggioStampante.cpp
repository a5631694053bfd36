#include "printing/linguaggioStampante.h"

#include "db/numeriItaliani.h"
#include "printing/codificaDitron.h"
#include "printing/codificaXonXoff.h"
#include "printing/controlloOrvi.h"
#include "printing/scontrinoOrvi.h"
#include "printing/stampaFatturaOrvi.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The Orvi commands as the writers keep them: a receipt's and an invoice's carry their role, the
// other documents' are the bare command lines.
bool fatturaOrvi(const QString& comando) { return apreLaFatturaOrvi({comando}) || pagamentoDellaFatturaOrvi(comando) || importoDellaFatturaOrvi(comando); }

QString rigaOrvi(const QString& comando) { return comandoOrviTenuto(comando).riga; }

// A bare "5/" amount: a money document's amount is a payment of its own, its closing payment has none.
bool pagamentoConImportoOrvi(const QString& riga)
{
    if (!riga.startsWith(u"5/")) return false;
    bool numero = false;
    const double importo = riga.section(u'/', 2, 2).toDouble(&numero);
    return numero && importo != 0;
}

bool apreOrvi(const QString& comando)
{
    if (apreLaFatturaOrvi({comando})) return true;
    if (comandoOrviTenuto(comando).ruolo == RuoloComandoOrvi::apertura) return true;
    const QString riga = rigaOrvi(comando);
    return riga.startsWith(u"W/") || riga.startsWith(u"-/") || riga.startsWith(u"6/");
}

bool importoOrvi(const QString& comando)
{
    if (fatturaOrvi(comando)) return importoDellaFatturaOrvi(comando) && !apreLaFatturaOrvi({comando});
    const ComandoScontrinoOrvi c = comandoOrviTenuto(comando);
    if (c.ruolo == RuoloComandoOrvi::riga || c.ruolo == RuoloComandoOrvi::scontoTotale) return true;
    return c.ruolo == RuoloComandoOrvi::testo && pagamentoConImportoOrvi(c.riga);
}

bool finaleOrvi(const QString& comando)
{
    if (pagamentoDellaFatturaOrvi(comando) || pagamentoDelloScontrinoOrvi(comando)) return true;
    const QString riga = rigaOrvi(comando);
    return riga == u"m/" || (riga.startsWith(u"5/") && !pagamentoConImportoOrvi(riga));
}

// Cents as the receipt prints them: "12,50".
// An Orvi amount field ("50", "3.00") as the paper shows it: "50,00", "3,00".
QString importoSullaCarta(const QString& campo)
{
    const std::optional<Valuta> importo = leggiImporto(campo);
    return importo ? formattaImporto(*importo) : campo;
}

QString importoStampato(const QString& centesimi)
{
    const QString cifre = centesimi.rightJustified(3, u'0');
    return cifre.chopped(2) + QLatin1Char(',') + cifre.right(2);
}

// A line's amount as the paper shows it: the price of one piece, or for any other quantity the pieces, the
// unit price and what they make ("3 x 12,50 = 37,50"); none where the command's quantity cannot be read.
QString importoDellaRiga(std::optional<double> pezzi, const QString& prezzo)
{
    const std::optional<Valuta> unitario = leggiImporto(prezzo);
    if (!pezzi || !unitario || *pezzi == 1) return prezzo;
    return QStringLiteral("%1 x %2 = %3")
        .arg(testoNumero(*pezzi), prezzo, formattaImporto(unitario->perQuantita(*pezzi).arrotondataAiCentesimi()));
}

// The pieces of an XON/XOFF line ("3" before its "*", "0,5" of a weight): one where it names none.
std::optional<double> pezziXonXoff(const QString& quantita)
{
    return quantita.isEmpty() ? std::optional<double>(1) : leggiNumero(quantita);
}

// The pieces of a Ditron line ("QTY=3"): one where it names none.
std::optional<double> pezziDitron(const QRegularExpressionMatch& qty)
{
    return qty.hasMatch() ? std::optional<double>(qty.captured(1).toDouble()) : std::optional<double>(1);
}

// The XON/XOFF lines of an amount: a sale, void or return ("0M" void, "9M" return; "pieces*", "description",
// price, department key), an item discount (amount, "H3M", its description line), a subtotal discount.
const QRegularExpression& venditaXonXoff()
{
    static const QRegularExpression forma(QStringLiteral("^(0M|9M)?(?:([-\\d,]+)\\*)?(?:\"([^\"]*)\")?(\\d+)H\\d+R$"));
    return forma;
}

const QRegularExpression& scontoXonXoff()
{
    static const QRegularExpression forma(QStringLiteral("^(\\d+)H3M\"([^\"]*)\"@$"));
    return forma;
}

const QRegularExpression& subtotaleXonXoff()
{
    static const QRegularExpression forma(QStringLiteral("^=(\\d+)H4M$"));
    return forma;
}

bool importoXonXoff(const QString& comando)
{
    return venditaXonXoff().match(comando).hasMatch() || scontoXonXoff().match(comando).hasMatch()
        || subtotaleXonXoff().match(comando).hasMatch();
}

// What the receipt prints of a line of an amount, as the operator reads it on the paper.
QString descriviComandoXonXoff(const QString& comando)
{
    if (const QRegularExpressionMatch m = venditaXonXoff().match(comando); m.hasMatch()) {
        const QString modo = m.captured(1) == u"0M" ? QStringLiteral("STORNO ")
            : m.captured(1) == u"9M"                 ? QStringLiteral("RESO ")
                                                     : QString();
        const QString descrizione = m.captured(3).trimmed();
        return modo + (descrizione.isEmpty() ? QString() : descrizione + QLatin1Char(' '))
            + importoDellaRiga(pezziXonXoff(m.captured(2)), importoStampato(m.captured(4)));
    }
    if (const QRegularExpressionMatch m = scontoXonXoff().match(comando); m.hasMatch())
        return QStringLiteral("SCONTO ") + m.captured(2).trimmed() + QLatin1Char(' ') + importoStampato(m.captured(1));
    if (const QRegularExpressionMatch m = subtotaleXonXoff().match(comando); m.hasMatch())
        return QStringLiteral("SCONTO SUBTOTALE ") + importoStampato(m.captured(1));
    return comando;
}

// What the receipt prints of a Ditron line of an amount: a void or return says so, and every line its
// description and amount ("STORNO ALIMENTARI 2,00", "SCONTO 10,00 % 1,45"); any other command as it stands.
QString descriviComandoDitron(const QString& comando)
{
    static const QRegularExpression descrizione(QStringLiteral("DESC?R?='((?:[^']|'')*)'"));
    static const QRegularExpression importo(QStringLiteral("(?:PREZZO|VALORE)=(\\d+)"));
    static const QRegularExpression pezzi(QStringLiteral("\\bQTY=(\\d+)"));
    const QRegularExpressionMatch d = descrizione.match(comando);
    const QRegularExpressionMatch i = importo.match(comando);
    if (!d.hasMatch() || !i.hasMatch()) return comando;
    QString fuoriTesto = comando;
    fuoriTesto.remove(d.capturedStart(), d.capturedLength());
    static const QRegularExpression storno(QStringLiteral("\\bSTORNO\\b"));
    static const QRegularExpression reso(QStringLiteral("\\bRESO\\b"));
    const QString modo = storno.match(fuoriTesto).hasMatch() ? QStringLiteral("STORNO ")
        : reso.match(fuoriTesto).hasMatch()                    ? QStringLiteral("RESO ")
                                                                 : QString();
    return modo + d.captured(1).replace(QStringLiteral("''"), QStringLiteral("'")).trimmed() + QLatin1Char(' ')
        + importoDellaRiga(pezziDitron(pezzi.match(fuoriTesto)), importoStampato(i.captured(1)));
}

bool importoDitron(const QString& riga) { return CodificaDitron::rigaDiImporto(riga) && !CodificaDitron::chiudeDocumento(riga); }

}  // namespace

LinguaggioDocumento linguaggioDocumento(TipoStampante tipo, DocumentoBloccato documento)
{
    LinguaggioDocumento l;
    l.fine = comandiFineForzata(tipo, documento);
    const bool testo = documento == DocumentoBloccato::nonFiscale;
    switch (tipo) {
    case TipoStampante::orviControllo:
        // The status request names a fiscal receipt, an invoice or a money document open, never a text.
        l.siInterroga = !testo;
        l.fineInnocua = testo;
        if (l.siInterroga) l.nonMostrato = comandiFineForzata(tipo, DocumentoBloccato::nonFiscale);
        l.apre = apreOrvi;
        l.importo = importoOrvi;
        l.finale = finaleOrvi;
        // "+/" voids a receipt or an invoice; a money document refuses it. A text is ended where it stands.
        if (documento == DocumentoBloccato::fiscale || documento == DocumentoBloccato::sonda)
            l.annullo = {comandoAnnullaOrvi};
        else if (testo)
            l.annullo = l.fine;
        // A receipt's line the device did not take goes again; one it ignored goes on department 10,
        // between paper fed before and after it.
        if (documento == DocumentoBloccato::fiscale)
            l.recupero = {QStringLiteral("Troppi Tentativi"), QStringLiteral("Comando ignorato"), QStringLiteral("w/1/1"),
                          comandoConReparto10};
        l.fineSoloConImporto = documento == DocumentoBloccato::movimento;
        // A payment of a document with no line: 15.
        if (l.fineSoloConImporto) l.rifiutoSenzaImporti = QStringLiteral("15");
        l.diarioPerComando = true;
        break;
    case TipoStampante::xonXoffCustom:
    case TipoStampante::xonXoffDravenol:
        l.importo = importoXonXoff;
        l.finale = CodificaXonXoff::ePagamento;
        // No void reaches any of their documents.
        l.scritturaIncerta = true;
        break;
    case TipoStampante::ditron:
        l.apre = CodificaDitron::apreDocumento;
        l.importo = importoDitron;
        l.finale = CodificaDitron::chiudeDocumento;
        l.fineColResto = true;
        if (documento != DocumentoBloccato::fiscale) l.annullo = l.fine;
        break;
    case TipoStampante::orviDriver:
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return l;
}

QString descriviComando(TipoStampante tipo, const QString& comando)
{
    switch (tipo) {
    case TipoStampante::orviControllo: {
        // "3/S/description/second description/quantity/price/...".
        const QStringList campi = rigaOrvi(comando).split(u'/');
        if (campi.value(0) == u"3" && campi.size() > 5) {
            const QString modo = campi.value(1) == u"V" ? QStringLiteral("STORNO ")
                : campi.value(1) == u"R"                 ? QStringLiteral("RESO ")
                                                         : QString();
            bool numero = false;
            const double pezzi = campi.value(4).toDouble(&numero);
            return modo + campi.value(2).trimmed() + QLatin1Char(' ')
                + importoDellaRiga(numero ? std::optional<double>(pezzi) : std::nullopt, importoSullaCarta(campi.value(5)));
        }
        // The operator's line of a receipt or money document: its texts as they print.
        if (campi.value(0) == u"j") {
            QStringList testi;
            for (qsizetype i = 1; i + 1 < campi.size(); ++i)
                if (!campi.at(i).trimmed().isEmpty()) testi << campi.at(i).trimmed();
            return testi.join(QStringLiteral(", "));
        }
        // A money document's amount is a payment of its own: "5/kind/amount////".
        if (campi.value(0) == u"5" && pagamentoConImportoOrvi(rigaOrvi(comando)))
            return QStringLiteral("IMPORTO ") + importoSullaCarta(campi.value(2));
        return rigaOrvi(comando);
    }
    case TipoStampante::xonXoffCustom:
    case TipoStampante::xonXoffDravenol: return descriviComandoXonXoff(comando);
    case TipoStampante::ditron: return descriviComandoDitron(comando);
    case TipoStampante::orviDriver:
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return comando;
}

bool movimentoInUscita(TipoStampante tipo, const QStringList& intero)
{
    switch (tipo) {
    case TipoStampante::orviControllo:
    case TipoStampante::orviDriver:
        return std::any_of(intero.cbegin(), intero.cend(), [](const QString& c) { return rigaOrvi(c) == u"6/1"; });
    case TipoStampante::xonXoffDravenol:
        return std::any_of(intero.cbegin(), intero.cend(), [](const QString& c) { return c.startsWith(u"11M"); });
    case TipoStampante::xonXoffCustom:
    case TipoStampante::ditron:
        return std::any_of(intero.cbegin(), intero.cend(),
                           [](const QString& c) { return c.contains(QStringLiteral("PRELIEVO")); });
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return false;
}
