#include "guastiOrvi.h"

#include "support/simulatoreOrvi.h"

#include <algorithm>
#include <cmath>

namespace giroGuasti {

namespace {

qint64 centesimi(const QString& testo) { return std::llround(testo.toDouble() * 100); }

bool display(const QString& comando) { return comando.startsWith(u"7/0/"); }

// The frames of `comandi` the fault waits for: as the simulator strikes, those beginning with `inizio`.
qsizetype arrivati(const QStringList& comandi, const QString& inizio)
{
    return std::count_if(comandi.cbegin(), comandi.cend(), [&](const QString& c) { return c.startsWith(inizio); });
}

// A busy answer repeated this often outlasts the control's retries: the till gives up.
bool finoAllaResa(int volte) { return volte >= 1000; }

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

// The device's documents, read from the commands it took as it takes them: what opens and what ends a
// document follow the simulator's own reading.
class Lettura {
public:
    void comando(const QString& c, int indice)
    {
        const QStringList campi = c.split(QLatin1Char('/'));
        const QString codice = campi.value(0);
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
            pagato_ = importo == 0 ? corrente_.totale : pagato_ + importo;
            const bool fiscale = corrente_.tipo != DocumentoDelDispositivo::Tipo::movimento;
            if (fiscale ? pagato_ >= corrente_.totale : importo == 0) fine(indice);
        } else if (codice == u"q") {
            // The drawer prints nothing.
        } else if (!aperto_) {
            // A printed or spacing line opens a non-fiscal text.
            if (!c.startsWith(u"7/1/") && !c.startsWith(u"w/")) return;
            apri(DocumentoDelDispositivo::Tipo::nonFiscale);
            ultimoTesto_ = {indice, false};
            corrente_.righe << c;
            if (ultimaRiga(c)) fine(indice);
        } else {
            corrente_.righe << c;
            if (!transazione() && ultimaRiga(c)) fine(indice);
        }
    }

    void spento() { aperto_ = false; }

    QList<std::pair<int, DocumentoDelDispositivo>> finiti;
    bool aperto() const { return aperto_; }
    // Where the last non-fiscal text began, and whether it was ended.
    std::pair<int, bool> ultimoTesto() const { return ultimoTesto_; }

private:
    bool transazione() const { return corrente_.tipo != DocumentoDelDispositivo::Tipo::nonFiscale; }

    void apri(DocumentoDelDispositivo::Tipo tipo)
    {
        aperto_ = true;
        corrente_ = {};
        corrente_.tipo = tipo;
        pagato_ = 0;
    }

    void fine(int indice)
    {
        aperto_ = false;
        corrente_.fine = indice;
        if (!transazione()) ultimoTesto_.second = true;
        if (corrente_.tipo == DocumentoDelDispositivo::Tipo::nonFiscale
            && std::any_of(corrente_.righe.cbegin(), corrente_.righe.cend(), rigaDellElenco))
            corrente_.tipo = DocumentoDelDispositivo::Tipo::elencoEsenti;
        finiti.append({indice, corrente_});
    }

    bool aperto_ = false;
    DocumentoDelDispositivo corrente_;
    qint64 pagato_ = 0;
    std::pair<int, bool> ultimoTesto_{-1, false};
};

// The device's journal read through, with the moments it was switched off.
Lettura leggi(const QStringList& eseguiti, const QList<int>& spegnimenti)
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

}  // namespace

GuastiOrvi::GuastiOrvi(SimulatoreOrvi& dispositivo)
    : dispositivo_(dispositivo)
{
    // Looked at on every pass of the event loop, which the control turns while it waits for a reply.
    sorveglianza_.setInterval(0);
    connect(&sorveglianza_, &QTimer::timeout, this, &GuastiOrvi::sorveglia);
}

void GuastiOrvi::arma(Guasto guasto, int, const QString& comando, int volte, bool eseguito)
{
    guasto_ = guasto;
    comando_ = comando;
    ricevutiPrima_ = arrivati(dispositivo_.comandi(), comando);
    armato_ = true;
    colpito_ = false;
    acceso_ = false;
    presto_ = eseguito;
    volte_ = volte;
    segnoAlColpo_ = -1;
    SimulatoreOrvi::RispostaComando risposta;
    switch (guasto) {
    case Guasto::rifiuto:
        risposta.errore = "15";
        dispositivo_.rifiuta(comando, risposta, volte);
        break;
    case Guasto::occupato: dispositivo_.occupatoDa(comando, finoAllaResa(volte) ? -1 : volte); break;
    case Guasto::rispostaPersa: dispositivo_.perdiRispostaDa(comando, 1); break;
    case Guasto::silenzio:
    case Guasto::spentoEAcceso: dispositivo_.taciDa(comando, false); break;
    case Guasto::cassaUccisa: dispositivo_.taciDa(comando, eseguito); break;
    }
    sorveglianza_.start();
}

void GuastiOrvi::sorveglia()
{
    if (colpito_) {
        // Switched on while the control still calls it: the control's next ENQ finds it empty.
        if (dispositivo_.enqRicevuti() - enqAlColpo_ < 2) return;
        sorveglianza_.stop();
        spegniEAccendi();
        return;
    }
    if (!armato_ || arrivati(dispositivo_.comandi(), comando_) <= ricevutiPrima_) return;
    armato_ = false;
    colpito_ = true;
    enqAlColpo_ = dispositivo_.enqRicevuti();
    // Past the command struck, when the device took it: what comes from here on came after the stop.
    segnoAlColpo_ = int(dispositivo_.eseguiti().size());
    if (!(guasto_ == Guasto::spentoEAcceso && presto_)) sorveglianza_.stop();
    if (guasto_ == Guasto::cassaUccisa && allArrivo) allArrivo();
}

void GuastiOrvi::spegniEAccendi()
{
    if (guasto_ != Guasto::spentoEAcceso || !colpito_ || acceso_) return;
    acceso_ = true;
    spegnimenti_ << int(dispositivo_.eseguiti().size());
    dispositivo_.spegniEAccendi();
}

void GuastiOrvi::alPrimoMessaggio()
{
    if (guasto_ == Guasto::silenzio) dispositivo_.riaccendi();
    spegniEAccendi();
}

void GuastiOrvi::sana()
{
    armato_ = false;
    sorveglianza_.stop();
    spegniEAccendi();
    dispositivo_.riaccendi();
    dispositivo_.libera();
    dispositivo_.dimenticaRifiuti();
}

void GuastiOrvi::rifiutaTutto()
{
    dispositivo_.riaccendi();
    dispositivo_.libera();
    dispositivo_.dimenticaRifiuti();
    SimulatoreOrvi::RispostaComando rifiuto;
    rifiuto.errore = "15";
    dispositivo_.rifiuta(QString(), rifiuto);
}

std::optional<int> GuastiOrvi::fermoIgnoto() const
{
    if (!colpito_ || guasto_ == Guasto::rifiuto || (guasto_ == Guasto::occupato && !finoAllaResa(volte_))) return std::nullopt;
    return segnoAlColpo_;
}

int GuastiOrvi::segno() const { return int(dispositivo_.eseguiti().size()); }

QList<DocumentoDelDispositivo> GuastiOrvi::documentiDa(int segno) const
{
    QList<DocumentoDelDispositivo> documenti;
    const Lettura lettura = leggi(dispositivo_.eseguiti(), spegnimenti_);
    for (const auto& [indice, documento] : lettura.finiti)
        if (indice >= segno) documenti << documento;
    return documenti;
}

bool GuastiOrvi::aperto() const
{
    return leggi(dispositivo_.eseguiti(), spegnimenti_).aperto() || dispositivo_.documento().aperto();
}

bool GuastiOrvi::ultimoTestoFinitoDa(int segno) const
{
    const auto [inizio, finito] = leggi(dispositivo_.eseguiti(), spegnimenti_).ultimoTesto();
    return inizio >= segno && finito;
}

int GuastiOrvi::segnoComandi() const { return int(dispositivo_.comandi().size()); }

ComandiInviati GuastiOrvi::comandiDa(int segno) const
{
    ComandiInviati c;
    for (const QString& comando : dispositivo_.comandi().mid(segno))
        if (!display(comando)) {
            c.testi << comando;
            c.punti << -1;
        }
    return c;
}

QString GuastiOrvi::presiDa(int segno) const
{
    QStringList eseguiti;
    for (const QString& c : dispositivo_.eseguiti().mid(segno))
        if (!display(c)) eseguiti << c;
    return eseguiti.join(QStringLiteral(" | "));
}

}  // namespace giroGuasti
