/*
 * Follows a Ditron printer from document to document by the lines sent to it. `ricevi` finds the
 * command word of a line, checks it against the open document, and either refuses it or updates
 * the state and the sums in cents. `apri` starts a document with empty sums, `fine` files it in
 * `finiti_` and returns to none open. The free functions read words and fields out of the line's
 * text.
 */
#include "support/documentoDitronSimulato.h"

#include <QRegularExpression>

namespace {

// The command words of a line, blanks folded: the words before its first field ("CHIUS" of "CHIUS T=1",
// "NOFIS" of "NOFIS RIGA='..'"), or all of them when it has none ("NOFIS CHIUDI").
QString parola(const QString& riga)
{
    // Before the first '=' stand the command and the name of its first field: "CHIUS T=1" gives
    // "CHIUS T", and dropping the last word leaves "CHIUS". Without an '=' no word is dropped.
    const QString testa = riga.section(QLatin1Char('='), 0, 0).simplified();
    const QStringList parole = testa.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parole.isEmpty()) return {};
    const qsizetype senzaCampo = riga.contains(QLatin1Char('=')) ? parole.size() - 1 : parole.size();
    return parole.mid(0, std::max<qsizetype>(1, senzaCampo)).join(QLatin1Char(' '));
}

// The value of the field `nome` ("PREZZO", "IMP", ...), outside quoted texts; empty when absent.
QString campo(const QString& riga, const QString& nome)
{
    // The name must follow the start, a blank or a comma. A quoted value may hold commas and
    // doubled quotes; an unquoted one ends at the next comma.
    const QRegularExpression forma(QStringLiteral("(?:^|[\\s,])%1\\s*=\\s*('(?:[^']|'')*'|[^,]*)").arg(nome));
    const QRegularExpressionMatch m = forma.match(riga);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// A flag is a bare word after a comma, up to the next comma or the end, as STORNO in "VEND
// REP=1,PREZZO=100,STORNO".
bool bandiera(const QString& riga, const QString& nome)
{
    return riga.contains(QRegularExpression(QStringLiteral(",\\s*%1\\s*(,|$)").arg(nome)));
}

// An absent field counts as 0, since `toLongLong` gives 0 for text that is no number.
qint64 numero(const QString& testo) { return testo.toLongLong(); }

// Takes off the outer quotes and halves the doubled ones inside: 'l''olio' becomes l'olio.
QString testo(const QString& valore)
{
    QString t = valore;
    if (t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')) && t.size() >= 2) t = t.mid(1, t.size() - 2);
    return t.replace(QStringLiteral("''"), QStringLiteral("'"));
}

}  // namespace

bool DocumentoDitronSimulato::rifiuta(const QString& riga, const QString& motivo)
{
    rifiuti_ << riga + QStringLiteral(": ") + motivo;
    return false;
}

void DocumentoDitronSimulato::apri(Stato stato)
{
    stato_ = stato;
    totale_ = 0;
    pagato_ = 0;
    netti_.clear();
    righe_.clear();
}

// Each department is rounded by itself before the sum. In department 2 a net of 5 gives 550, so 5
// with a rest of 50, and the odd 5 goes up to 6; a net of 15 gives 1650, and the even 16 stays. A
// department not in the table adds no VAT.
qint64 DocumentoDitronSimulato::totaleFattura() const
{
    static const QMap<int, qint64> aliquote{{1, 4}, {2, 10}, {3, 22}};
    qint64 totale = 0;
    for (auto n = netti_.cbegin(); n != netti_.cend(); ++n) {
        const qint64 centesimiPerCento = n.value() * (100 + aliquote.value(n.key(), 0));
        qint64 intero = centesimiPerCento / 100;
        const qint64 resto = centesimiPerCento % 100;
        if (resto > 50 || (resto == 50 && intero % 2 != 0)) ++intero;
        totale += intero;
    }
    return totale;
}

// Copies the document out first, because `apri` clears the state, the sums and the lines it is
// made from.
void DocumentoDitronSimulato::fine()
{
    Finito f;
    f.tipo = stato_ == Stato::fattura ? Finito::Tipo::fattura
        : stato_ == Stato::nonFiscale ? Finito::Tipo::nonFiscale
                                      : Finito::Tipo::scontrino;
    f.totale = stato_ == Stato::nonFiscale ? 0 : totale_;
    f.righe = righe_;
    finiti_ << f;
    apri(Stato::nessuno);
}

void DocumentoDitronSimulato::spegni() { apri(Stato::nessuno); }

bool DocumentoDitronSimulato::ricevi(const QString& riga)
{
    const QString p = parola(riga);
    if (p == u"RESPRN" || p == u"CLEAR" || p == u"VIS" || p == u"INP") return true;
    if (p == u"CHIAVE REG" || p == u"CHIAVE AZZ" || p == u"PROG" || p == u"PPFATT" || p == u"AZZGIO") {
        if (aperto()) return rifiuta(riga, QStringLiteral("documento aperto"));
        if (p == u"AZZGIO") ++chiusureGiornaliere_;
        return true;
    }
    if (p == u"NOFIS APRI" || p == u"FATTURA") {
        if (aperto()) return rifiuta(riga, QStringLiteral("documento aperto"));
        apri(p == u"FATTURA" ? Stato::fattura : Stato::nonFiscale);
        return true;
    }
    if (p == u"NOFIS" || p == u"NOFIS CHIUDI") {
        if (stato_ != Stato::nonFiscale) return rifiuta(riga, QStringLiteral("nessun documento non fiscale aperto"));
        if (p == u"NOFIS CHIUDI")
            fine();
        else
            righe_ << testo(campo(riga, QStringLiteral("RIGA")));
        return true;
    }
    if (p == u"VEND") {
        if (stato_ == Stato::nonFiscale) return rifiuta(riga, QStringLiteral("riga fiscale in un documento non fiscale"));
        if (stato_ == Stato::nessuno) apri(Stato::scontrino);
        const QString qta = campo(riga, QStringLiteral("QTY"));
        // A line without QTY sells one piece: PREZZO=150 with QTY=3 makes 450, without it 150.
        const qint64 importo = numero(campo(riga, QStringLiteral("PREZZO"))) * (qta.isEmpty() ? 1 : numero(qta));
        const bool meno = bandiera(riga, QStringLiteral("STORNO")) || bandiera(riga, QStringLiteral("RESO"));
        totale_ += meno ? -importo : importo;
        ultimoReparto_ = int(numero(campo(riga, QStringLiteral("REP"))));
        netti_[ultimoReparto_] += meno ? -importo : importo;
        righe_ << riga;
        return true;
    }
    // PRMSG has to pass the same two checks but changes no sum.
    if (p == u"SCONTO" || p == u"PRMSG" || p == u"CHIUS") {
        if (stato_ == Stato::nonFiscale) return rifiuta(riga, QStringLiteral("riga fiscale in un documento non fiscale"));
        if (!transazione()) return rifiuta(riga, QStringLiteral("nessuno scontrino aperto"));
        if (p == u"SCONTO") {
            // An invoice's discount takes off in the department of its last line.
            totale_ -= numero(campo(riga, QStringLiteral("VALORE")));
            netti_[ultimoReparto_] -= numero(campo(riga, QStringLiteral("VALORE")));
        }
        if (p == u"CHIUS") {
            const QString imp = campo(riga, QStringLiteral("IMP"));
            const qint64 dovuto = stato_ == Stato::fattura ? totaleFattura() : totale_;
            // Payments add up until they cover what is due: of 1000, IMP=600 leaves the document
            // open and a further IMP=500 ends it at 1100 paid.
            pagato_ = imp.isEmpty() ? dovuto : pagato_ + numero(imp);
            if (pagato_ >= dovuto) {
                // The amount due replaces the sum of the lines, so that `fine` files an invoice
                // with its VAT and without any change given.
                totale_ = dovuto;
                fine();
            }
        }
        return true;
    }
    return rifiuta(riga, QStringLiteral("comando sconosciuto"));
}
