#include "sale/numerazioneScontrino.h"

#include "db/database.h"
#include "till/contatoriAnno.h"

namespace {

struct RigaAperta {
    int numero = 0;
    double progressivo = 0;
    bool sospesa = false;
};

// The open line of the highest receipt number (other than `escludiNumero` when given), first line
// of that receipt in line order.
bool leggiRigaAperta(const QSqlDatabase& database, int annoLavoro, int codiceAzienda, RigaAperta& riga,
                     std::optional<int> escludiNumero = std::nullopt)
{
    QString sql = QStringLiteral(
        "SELECT bnumer, progressivo, bflag2 FROM movimenti WHERE bannoc = ? AND codutente = ? AND bflag3 = 'P'");
    QVariantList valori{annoLavoro, codiceAzienda};
    if (escludiNumero) {
        sql += QStringLiteral(" AND bnumer <> ?");
        valori << *escludiNumero;
    }
    // Every line of a receipt carries its suspension mark and progressive; the order follows the index.
    sql += QStringLiteral(" ORDER BY bnumer DESC, bns DESC LIMIT 1");
    QSqlQuery query = db::esegui(database, sql, valori);
    if (!query.next()) return false;
    riga.numero = query.value(0).toInt();
    riga.progressivo = query.value(1).toDouble();
    riga.sospesa = query.value(2).toString().trimmed() == QLatin1String("S");
    return true;
}

}  // namespace

EsitoNumerazione calcolaNumeroScontrino(const QSqlDatabase& database, int annoLavoro, int codiceAzienda,
                                        const QDate& oggi, NumeroScontrino& numero)
{
    EsitoNumerazione esito;
    RigaAperta primo;
    if (leggiRigaAperta(database, annoLavoro, codiceAzienda, primo)) {
        if (primo.sospesa) {
            esito.sospesoPresente = true;
        } else {
            numero.numeroDocumento = primo.numero;
            numero.progressivoScontrino = primo.progressivo;
        }
        RigaAperta secondo;
        if (leggiRigaAperta(database, annoLavoro, codiceAzienda, secondo, primo.numero)) {
            // Two receipts with open lines: one of them is the suspended one.
            esito.sospesoPresente = true;
            if (primo.sospesa) {
                numero.numeroDocumento = secondo.numero;
                numero.progressivoScontrino = secondo.progressivo;
            }
            esito.scontrinoAperto = true;
            return esito;
        }
    }

    if (const auto ultimo = leggiContatore(database, codiceAzienda, annoLavoro, QStringLiteral("RI"))) {
        numero.numeroDocumento = static_cast<int>(*ultimo + 1);
        numero.dataDocumento = oggi;
    }
    numero.progressivoScontrino = 1;
    if (const auto ultimo = leggiContatore(database, codiceAzienda, annoLavoro, QStringLiteral("PG")))
        numero.progressivoScontrino = static_cast<double>(*ultimo + 1);
    return esito;
}

void salvaStatoScontrino(const QSqlDatabase& database, int codiceAzienda, const QString& statoScontrino)
{
    db::esegui(database, QStringLiteral("UPDATE utenti SET statoscontrino = ? WHERE codutente = ?"),
               {statoScontrino, codiceAzienda});
}
