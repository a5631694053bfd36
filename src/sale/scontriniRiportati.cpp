#include "sale/scontriniRiportati.h"

#include "db/database.h"
#include "till/contatoriAnno.h"
#include "till/stampaInSospeso.h"
#include "till/tabellaMovimenti.h"

#include <algorithm>

namespace {

const QString contatoreScontrini = QStringLiteral("RI");
const QString contatoreProgressivi = QStringLiteral("PG");

// The next number of a counter of the working year, written back at once so that it is not handed out
// again; a year without the row starts from 1 and writes nothing, as the numbering does.
qint64 prossimoNumero(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo, qint64 almeno)
{
    const std::optional<qint64> ultimo = leggiContatore(dati, codiceAzienda, anno, tipo);
    const qint64 numero = std::max(ultimo.value_or(0) + 1, almeno);
    if (ultimo) scriviContatore(dati, codiceAzienda, anno, tipo, {}, numero);
    return numero;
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
        if (s.anno == annoLavoro && s.numero) {
            if (!s.dellaCassa) TabellaMovimenti::assegnaCassa(dati, annoLavoro, *s.numero, codiceAzienda);
            continue;
        }
        // A number no line and no held document of the working year uses.
        int numero = int(prossimoNumero(dati, codiceAzienda, annoLavoro, contatoreScontrini, 1));
        while (movimenti.ultimaRiga(dati, annoLavoro, numero) > 0 || numeroInSospeso(dati, annoLavoro, numero)) ++numero;
        prossimoNumero(dati, codiceAzienda, annoLavoro, contatoreScontrini, numero);
        const double progressivo =
            double(prossimoNumero(dati, codiceAzienda, annoLavoro, contatoreProgressivi, 1));
        const bool sospeso = s.sospeso || inCorso;
        TabellaMovimenti::riportaScontrino(dati, s, annoLavoro, numero, progressivo, codiceAzienda, sospeso);
        if (s.anno && s.numero) spostaStampaInSospeso(dati, *s.anno, *s.numero, annoLavoro, numero);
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
