#include "sale/scontoTotale.h"

#include "db/database.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "till/basiDati.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <QScopeGuard>

namespace {

const QString scontoTotalePerc = QStringLiteral("TP");

}  // namespace

bool esisteScontoTotale(const QSqlDatabase& dati, int anno, int numero)
{
    return TabellaMovimenti()
        .rigaSconto(dati, anno, numero, tipoRecord::scontoTotalePerc, scontoTotalePerc)
        .has_value();
}

Valuta sommaRigheVendita(TabellaMovimenti& movimenti, const QSqlDatabase& dati, int anno, int numero,
                         bool escludiOfferte)
{
    Valuta somma;
    for (const TotaleRiga& riga : movimenti.totaliVendita(dati, anno, numero)) {
        if (escludiOfferte && riga.codofferta > 0) continue;
        somma += riga.totrig;
    }
    return somma;
}

Valuta importoScontoPercentuale(Valuta base, double percentuale)
{
    return -base.percentuale(percentuale).arrotondata(2, Arrotondamento::metaLontanoDaZero);
}

std::optional<VariazioneScontoTotale> ricalcolaScontoTotale(TabellaMovimenti& movimenti, const QSqlDatabase& dati,
                                                            int anno, int numero, double percentuale,
                                                            bool escludiOfferte)
{
    const std::optional<TotaleRiga> riga =
        movimenti.rigaSconto(dati, anno, numero, tipoRecord::scontoTotalePerc, scontoTotalePerc);
    if (!riga) return std::nullopt;
    const Valuta importo =
        importoScontoPercentuale(sommaRigheVendita(movimenti, dati, anno, numero, escludiOfferte), percentuale);
    movimenti.aggiornaImporto(dati, anno, numero, riga->bns, importo);
    return VariazioneScontoTotale{importo - riga->totrig, riga->codofferta != 0};
}

void scriviScontoPercentualeTotale(StatoCondiviso& condiviso, ScritturaRighe& scrittura, StatoVendita& vendita,
                                   const QString& descrizione, const QString& codice)
{
    const RigaCorrente salvata = vendita.riga;
    const QString tipoScontoSalvato = condiviso.tipoScontoCorrente;
    const Valuta base = sommaRigheVendita(scrittura.movimenti(), datiCassa(condiviso), condiviso.annoLavoro,
                                          condiviso.numeroDocumento, vendita.regole.offerteEscluseDaSconto);

    RigaCorrente riga = salvata;
    riga.tipoRecordCorrente = tipoRecord::scontoTotalePerc;
    condiviso.tipoScontoCorrente = scontoTotalePerc;
    riga.quantitaCorrente = 1;
    riga.repartoCorrente = 1;
    riga.descrizioneCorrente = descrizione;
    riga.codiceCorrente = codice.left(13);
    riga.importoCorrente = importoScontoPercentuale(base, vendita.percentualeSconto);
    // A discount on the total belongs to no offer and to no article kind, whatever the last article was.
    riga.codiceOffertaCorrente = 0;
    riga.descrizioneOfferta.clear();
    riga.tipoArticoloCorrente = 0;
    riga.pesoBilancia = 0;
    riga.valoreNominale = {};

    // The line in preparation is the one it was, but for its nominal value.
    const auto ripristino = qScopeGuard([&] {
        scrittura.stato().rigaSenzaQuantita = false;
        vendita.riga = salvata;
        vendita.riga.valoreNominale = {};
        condiviso.tipoScontoCorrente = tipoScontoSalvato;
    });
    scrittura.stato().rigaSenzaQuantita = true;
    scrittura.movim(riga);
}
