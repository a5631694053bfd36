#include "sale/regali.h"

#include "db/database.h"
#include "db/valuta.h"
#include "sale/statoVendita.h"
#include "till/statoCondiviso.h"

#include <cmath>
#include <optional>

namespace {

constexpr int articoloRegalo = 2;

struct ArticoloRegalo {
    int tipart = 0;
    double valoreApp = 0;     // points of one piece; empty counts 0
    int codrepSoloPunti = 0;  // 0: tied to no department
    Valuta przpub;
};

std::optional<ArticoloRegalo> leggiArticoloRegalo(const QSqlDatabase& dati, const QString& codice)
{
    QSqlQuery q = db::esegui(
        dati, QStringLiteral("SELECT tipart, valore_app, codrepsolopunti, przpub FROM codean WHERE eanare = ?"),
        {codice});
    if (!q.next()) return std::nullopt;
    return ArticoloRegalo{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toInt(),
                          Valuta::daDouble(q.value(3).toDouble())};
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
Valuta totaleRepartoScontrino(const QSqlDatabase& dati, int reparto)
{
    const StatoCondiviso& c = statoCondiviso();
    QSqlQuery q =
        db::esegui(dati, QStringLiteral("SELECT totrig FROM movimenti WHERE bannoc = ? AND bnumer = ? AND codrep = ?"),
                   {c.annoLavoro, c.numeroDocumento, reparto});
    Valuta totale;
    while (q.next()) totale += Valuta::daDouble(q.value(0).toDouble());
    return totale;
}

}  // namespace

bool verificaArticoloRegalo(const QSqlDatabase& dati, const QString& codice)
{
    const std::optional<ArticoloRegalo> articolo = leggiArticoloRegalo(dati, codice);
    return articolo && articolo->tipart == articoloRegalo;
}

bool verificaPuntiRegalo(const QSqlDatabase& dati, const StatoVendita& vendita, const QString& codice, double quantita,
                         int& valoreRepartoInsufficiente)
{
    valoreRepartoInsufficiente = 0;
    const int saldo = saldoPuntiTessera(dati, vendita.tesseraScontrino);
    const std::optional<ArticoloRegalo> articolo = leggiArticoloRegalo(dati, codice);
    if (!articolo) return true;

    // A gift spends its points once per piece, whatever the sign they were entered with (the points
    // count of the receipt takes them the same way).
    const double puntiNecessari = std::abs(articolo->valoreApp) * quantita + vendita.puntiUsatiScontrino;
    const bool insufficienti = saldo < puntiNecessari;
    statoCondiviso().tipoArticoloCorrente = articolo->tipart;

    if (articolo->tipart == articoloRegalo && articolo->codrepSoloPunti != 0) {
        const Valuta valoreRegalo = articolo->przpub.perQuantita(quantita);
        if (valoreRegalo + totaleRepartoScontrino(dati, articolo->codrepSoloPunti) <= Valuta())
            valoreRepartoInsufficiente = 1;
    }
    return insufficienti;
}
