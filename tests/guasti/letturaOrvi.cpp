#include "letturaOrvi.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace giroGuasti {

namespace {

bool display(const QString& comando) { return comando.startsWith(u"7/0/"); }

qint64 centesimi(const QString& testo) { return std::llround(testo.toDouble() * 100); }

// A line of the exempt-goods list after a receipt, which no other text prints: its separator of fifteen
// "- ", its subtotal, its total (double height, a blank before it). The device may have refused any one
// of them, which the list goes on without; the others still name it.
bool rigaDellElenco(const QString& comando)
{
    static const QString separatore = QStringLiteral("7/1/1/") + QStringLiteral("- ").repeated(15).trimmed() + u'/';
    return comando == separatore || comando.startsWith(u"7/1/1/S U B T O T A L E")
        || comando.startsWith(u"7/1/2/ T O T A L E");
}

// A line of style 6 or 9 is a document's last: it ends a non-fiscal text as "m/" does.
bool ultimaRiga(const QString& comando) { return comando.startsWith(u"7/1/6/") || comando.startsWith(u"7/1/9/"); }

}  // namespace

void Lettura::comando(const QString& c, int indice)
{
    leggi(c, indice);
    if (aperto_) carta_ << c;
}

void Lettura::leggi(const QString& c, int indice)
{
    const QStringList campi = c.split(QLatin1Char('/'));
    const QString codice = campi.value(0);
    // A sale line with nothing open opens a receipt, as the device's own sample receipts begin.
    if (codice == u"3" && campi.value(1) == u"S" && !aperto_) apri(DocumentoDelDispositivo::Tipo::fiscale);
    if (codice == u"W" || codice == u"6" || (codice == u"3" && campi.value(1) == u"F")) {
        if (aperto_) return;
        apri(codice == u"6"   ? DocumentoDelDispositivo::Tipo::movimento
             : codice == u"3" ? DocumentoDelDispositivo::Tipo::fattura
                              : DocumentoDelDispositivo::Tipo::fiscale);
    } else if (codice == u"+") {
        aperto_ = false;
    } else if (codice == u"m") {
        if (!aperto_ || transazione()) return;
        corrente_.chiusoDaFineTesto = true;
        fine(indice);
    } else if (codice == u"3" && aperto_ && transazione()) {
        const qint64 importo = std::llround(campi.value(4).toDouble() * double(centesimi(campi.value(5))));
        corrente_.totale += campi.value(1) == u"S" ? importo : -importo;
        corrente_.righe << c;
    } else if (codice == u"4" && aperto_ && transazione()) {
        corrente_.totale -= centesimi(campi.value(1));
    } else if (codice == u"5" && aperto_ && transazione()) {
        const qint64 importo = centesimi(campi.value(2));
        const bool fiscale = corrente_.tipo != DocumentoDelDispositivo::Tipo::movimento;
        // A money document's amount is its payments with an amount; its closing payment has none.
        if (!fiscale) corrente_.totale += importo;
        pagato_ = importo == 0 ? corrente_.totale : pagato_ + importo;
        if (fiscale ? pagato_ >= corrente_.totale : importo == 0) fine(indice);
    } else if (codice == u"q") {
        // The drawer prints nothing.
    } else if (!aperto_) {
        // A printed line opens a non-fiscal text; spacing feeds paper and opens nothing.
        if (!c.startsWith(u"7/1/")) return;
        apri(DocumentoDelDispositivo::Tipo::nonFiscale);
        ultimoTesto_ = {indice, false};
        corrente_.righe << c;
        if (ultimaRiga(c)) fine(indice);
    } else {
        corrente_.righe << c;
        if (!transazione() && ultimaRiga(c)) fine(indice);
    }
}

void Lettura::fine(int indice)
{
    aperto_ = false;
    corrente_.fine = indice;
    if (!transazione()) ultimoTesto_.second = true;
    if (corrente_.tipo == DocumentoDelDispositivo::Tipo::nonFiscale
        && std::any_of(corrente_.righe.cbegin(), corrente_.righe.cend(), rigaDellElenco))
        corrente_.tipo = DocumentoDelDispositivo::Tipo::elencoEsenti;
    finiti.append({indice, corrente_});
}

Lettura leggiOrvi(const QStringList& eseguiti, const QList<int>& spegnimenti)
{
    Lettura lettura;
    qsizetype spegnimento = 0;
    for (int i = 0; i <= eseguiti.size(); ++i) {
        while (spegnimento < spegnimenti.size() && spegnimenti[spegnimento] <= i) {
            lettura.spento();
            ++spegnimento;
        }
        if (i < eseguiti.size() && !display(eseguiti[i])) lettura.comando(eseguiti[i], i);
    }
    return lettura;
}

bool rigaOrviDiImporto(const QString& comando)
{
    return comando.startsWith(u"3/S/") || comando.startsWith(u"3/V/") || comando.startsWith(u"3/R/")
        || comando.startsWith(u"4/");
}

ComandiInviati comandiOrvi(const QStringList& comandi)
{
    ComandiInviati c;
    for (const QString& comando : comandi)
        if (!display(comando)) {
            c.testi << comando;
            c.punti << -1;
        }
    return c;
}

QString testoComandiOrvi(const QStringList& comandi)
{
    return comandiOrvi(comandi).testi.join(QStringLiteral(" | "));
}

}  // namespace giroGuasti
