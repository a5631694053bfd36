#include "sale/scontriniRiportati.h"

#include "db/database.h"
#include "till/contatoriAnno.h"
#include "till/stampaInSospeso.h"
#include "till/tabellaMovimenti.h"

#include <algorithm>

namespace {

const QString contatoreScontrini = QStringLiteral("RI");
const QString contatoreProgressivi = QStringLiteral("PG");

// The counter's next number; none written yet.
qint64 prossimo(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo)
{
    return leggiContatore(dati, codiceAzienda, anno, tipo).value_or(0) + 1;
}

bool progressivoUsato(const QSqlDatabase& dati, int anno, qint64 progressivo)
{
    return db::esegui(dati, QStringLiteral("SELECT 1 FROM movimenti WHERE bannoc = ? AND progressivo = ? LIMIT 1"),
                      {anno, progressivo})
        .next();
}

bool raggiungibile(const ScontrinoAperto& s, int annoLavoro)
{
    return s.anno == annoLavoro && s.numero && s.dellaCassa;
}

bool tuttiRaggiungibili(const QList<ScontrinoAperto>& aperti, int annoLavoro)
{
    return std::all_of(aperti.begin(), aperti.end(),
                       [annoLavoro](const ScontrinoAperto& s) { return raggiungibile(s, annoLavoro); });
}

}  // namespace

QList<ScontrinoRiportato> riportaScontriniAperti(const QSqlDatabase& dati, int annoLavoro, int codiceAzienda)
{
    // Run at every receipt: the write lock only when there is something to take over.
    if (tuttiRaggiungibili(TabellaMovimenti::scontriniAperti(dati, codiceAzienda), annoLavoro)) return {};
    db::Transazione transazione(dati, db::ModoTransazione::scrittura);
    const QList<ScontrinoAperto> aperti = TabellaMovimenti::scontriniAperti(dati, codiceAzienda);
    bool inCorso = false;
    for (const ScontrinoAperto& s : aperti) inCorso = inCorso || (raggiungibile(s, annoLavoro) && !s.sospeso);

    TabellaMovimenti movimenti;
    QList<ScontrinoRiportato> riportati;
    for (const ScontrinoAperto& s : aperti) {
        if (raggiungibile(s, annoLavoro)) continue;
        // A number no line and no held receipt or money document of the working year uses.
        const int successivo = int(prossimo(dati, codiceAzienda, annoLavoro, contatoreScontrini));
        int numero = successivo;
        while (movimenti.ultimaRiga(dati, annoLavoro, numero) > 0 || numeroInSospeso(dati, annoLavoro, numero)) ++numero;
        // Nor a progressive a receipt of the working year holds: the one in progress, or one taken over
        // before it, keeps the counter's next one unwritten until it ends.
        const qint64 progressivoSuccessivo = prossimo(dati, codiceAzienda, annoLavoro, contatoreProgressivi);
        qint64 progressivo = progressivoSuccessivo;
        while (progressivoUsato(dati, annoLavoro, progressivo)) ++progressivo;
        // As the till's own receipts: the one in progress holds the counters' next numbers and writes
        // them back when it ends; any other waits suspended and writes them back at once, so that they
        // are not handed out again.
        const bool sospeso =
            s.sospeso || inCorso || numero != successivo || progressivo != progressivoSuccessivo;
        if (sospeso) {
            alzaContatore(dati, codiceAzienda, annoLavoro, contatoreScontrini, numero);
            alzaContatore(dati, codiceAzienda, annoLavoro, contatoreProgressivi, progressivo);
        }
        TabellaMovimenti::riportaScontrino(dati, s, annoLavoro, numero, double(progressivo), codiceAzienda, sospeso);
        if (s.anno && s.numero) diarioStampe::spostaNellaTransazione(dati, *s.anno, *s.numero, annoLavoro, numero);
        inCorso = inCorso || !sospeso;
        riportati.append({s.anno, s.numero, annoLavoro, numero, sospeso});
    }
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
    return riportati;
}

QString messaggioScontrinoRiportato(const ScontrinoRiportato& r)
{
    const auto testo = [](std::optional<int> valore) {
        return valore ? QString::number(*valore) : QStringLiteral("-");
    };
    const QString prima = QStringLiteral("ATTENZIONE!!! Lo scontrino n. %1 del %2, rimasto aperto, è ora lo scontrino "
                                         "n. %3 del %4.")
                              .arg(testo(r.numeroPrima), testo(r.annoPrima))
                              .arg(r.numero)
                              .arg(r.anno);
    return prima
        + (r.sospeso ? QStringLiteral(" È sospeso: riprenderlo con SOSPENDI SCONTRINO, poi chiuderlo o annullarlo...")
                     : QStringLiteral(" Chiuderlo o annullarlo..."));
}
