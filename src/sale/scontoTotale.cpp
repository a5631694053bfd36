#include "sale/scontoTotale.h"

#include "db/database.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "till/basiDati.h"
#include "till/statoCondiviso.h"

#include <QScopeGuard>

namespace {

constexpr int tipoScontoTotalePerc = 4;
const QString scontoTotalePerc = QStringLiteral("TP");

}  // namespace

bool esisteScontoTotale(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery q =
        db::esegui(dati,
                   QStringLiteral("SELECT 1 FROM movimenti WHERE bannoc = ? AND bnumer = ? AND tiporecord = ? "
                                  "AND tiposconto = ? LIMIT 1"),
                   {anno, numero, tipoScontoTotalePerc, scontoTotalePerc});
    return q.next();
}

Valuta sommaRigheVendita(const QSqlDatabase& dati, int anno, int numero, bool escludiOfferte)
{
    QSqlQuery q = db::esegui(dati,
                             QStringLiteral("SELECT totrig, codofferta FROM movimenti WHERE bannoc = ? AND bnumer = ? "
                                            "AND tiporecord IN (2, 3) ORDER BY bns"),
                             {anno, numero});
    Valuta somma;
    while (q.next()) {
        if (escludiOfferte && q.value(1).toDouble() > 0) continue;
        somma += Valuta::daDouble(q.value(0).toDouble());
    }
    return somma;
}

Valuta importoScontoPercentuale(Valuta base, double percentuale)
{
    return -base.percentuale(percentuale).arrotondata(2, Arrotondamento::metaLontanoDaZero);
}

std::optional<VariazioneScontoTotale> ricalcolaScontoTotale(const QSqlDatabase& dati, int anno, int numero,
                                                            double percentuale, bool escludiOfferte)
{
    QSqlQuery q =
        db::esegui(dati,
                   QStringLiteral("SELECT bns, totrig, codofferta FROM movimenti WHERE bannoc = ? AND bnumer = ? "
                                  "AND tiporecord = ? AND tiposconto = ? ORDER BY bns LIMIT 1"),
                   {anno, numero, tipoScontoTotalePerc, scontoTotalePerc});
    if (!q.next()) return std::nullopt;
    const int bns = q.value(0).toInt();
    const Valuta attuale = Valuta::daDouble(q.value(1).toDouble());
    const bool offerta = q.value(2).toInt() != 0;

    const Valuta importo = importoScontoPercentuale(sommaRigheVendita(dati, anno, numero, escludiOfferte), percentuale);
    db::esegui(
        dati, QStringLiteral("UPDATE movimenti SET prezzo = ?, totrig = ? WHERE bannoc = ? AND bnumer = ? AND bns = ?"),
        {importo.toDouble(), importo.toDouble(), anno, numero, bns});
    return VariazioneScontoTotale{importo - attuale, offerta};
}

void scriviScontoPercentualeTotale(ScritturaRighe& scrittura, const StatoVendita& vendita, const QString& descrizione,
                                   const QString& codice)
{
    StatoCondiviso& c = statoCondiviso();
    const RigaCorrente salvata = c;
    const QString tipoScontoSalvato = c.tipoScontoCorrente;
    const Valuta base =
        sommaRigheVendita(datiCassa(c), c.annoLavoro, c.numeroDocumento, vendita.regole.offerteEscluseDaSconto);

    c.tipoRecordCorrente = tipoScontoTotalePerc;
    c.tipoScontoCorrente = scontoTotalePerc;
    c.quantitaCorrente = 1;
    c.repartoCorrente = 1;
    c.descrizioneCorrente = descrizione;
    c.codiceCorrente = codice.left(13);
    c.importoCorrente = importoScontoPercentuale(base, vendita.percentualeSconto);
    // A discount on the total belongs to no offer and to no article kind, whatever the last article was.
    c.codiceOffertaCorrente = 0;
    c.descrizioneOfferta.clear();
    c.tipoArticoloCorrente = 0;
    c.pesoBilancia = 0;
    c.valoreNominale = {};

    const auto ripristino = qScopeGuard([&] {
        scrittura.stato().rigaSenzaQuantita = false;
        static_cast<RigaCorrente&>(c) = salvata;
        c.tipoScontoCorrente = tipoScontoSalvato;
        c.valoreNominale = {};
    });
    scrittura.stato().rigaSenzaQuantita = true;
    scrittura.movim();
}
