#include "sale/regali.h"

#include "db/database.h"
#include "db/valuta.h"
#include "sale/statoVendita.h"
#include "till/tabellaArticoli.h"
#include "till/tabellaMovimenti.h"

#include <cmath>
#include <optional>

namespace {

constexpr int tipoRegalo = 2;

std::optional<Articolo> leggiArticoloRegalo(const QSqlDatabase& dati, const QString& codice)
{
    return TabellaArticoli().cercaEsatto(dati, codice);
}

// The points balance of the card's holder; 0 without a holder or a balance.
int saldoPuntiTessera(const QSqlDatabase& dati, const QString& tessera)
{
    if (tessera.trimmed().isEmpty()) return 0;
    QSqlQuery q = db::esegui(
        dati, QStringLiteral("SELECT puntisal FROM clienti WHERE tessera = ? ORDER BY cognome, nome LIMIT 1"),
        {tessera});
    return q.next() ? q.value(0).toInt() : 0;
}

// What the receipt in progress sells in one department, lines of every kind.
Valuta totaleRepartoScontrino(const QSqlDatabase& dati, int anno, int numero, int reparto)
{
    return TabellaMovimenti().totaleReparto(dati, anno, numero, reparto);
}

}  // namespace

bool articoloRegalo(const Articolo& articolo) { return articolo.tipart == tipoRegalo; }

bool verificaArticoloRegalo(const QSqlDatabase& dati, const QString& codice)
{
    const std::optional<Articolo> articolo = leggiArticoloRegalo(dati, codice);
    return articolo && articoloRegalo(*articolo);
}

bool verificaPuntiRegalo(const QSqlDatabase& dati, int anno, int numero, StatoVendita& vendita, const QString& codice,
                         double quantita, int& valoreRepartoInsufficiente)
{
    valoreRepartoInsufficiente = 0;
    const int saldo = saldoPuntiTessera(dati, vendita.tesseraScontrino);
    const std::optional<Articolo> articolo = leggiArticoloRegalo(dati, codice);
    if (!articolo) return true;

    // A gift spends its points once per piece, whatever the sign they were entered with (the points
    // count of the receipt takes them the same way).
    const double puntiNecessari = std::abs(articolo->valoreApp) * quantita + vendita.puntiUsatiScontrino;
    const bool insufficienti = saldo < puntiNecessari;
    vendita.riga.tipoArticoloCorrente = articolo->tipart.value_or(0);

    if (articoloRegalo(*articolo) && articolo->codrepSoloPunti != 0) {
        const Valuta valoreRegalo = articolo->przpub.value_or(Valuta()).perQuantita(quantita);
        if (valoreRegalo + totaleRepartoScontrino(dati, anno, numero, articolo->codrepSoloPunti) <= Valuta())
            valoreRepartoInsufficiente = 1;
    }
    return insufficienti;
}
