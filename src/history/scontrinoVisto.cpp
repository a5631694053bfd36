/*
 * Gathers what is needed to show one stored receipt and print it again: its lines, the operator's
 * name, the card holder and a window title. The chiave selects the receipt in the history, and
 * operator and card are then looked up from the first line read.
 */
#include "history/scontrinoVisto.h"

#include "till/tabellaCommessi.h"

#include <QSqlRecord>

#include <algorithm>

ScontrinoVisto leggiScontrinoVisto(const QSqlDatabase& dati, const ChiaveScontrino& chiave)
{
    ScontrinoVisto visto;
    visto.chiave = chiave;
    const ScontrinoStorico storico =
        StoricoScontrini::scontrino(dati, chiave.periodo, chiave.giorno, chiave.progressivo);
    ScontrinoRistampa& r = visto.ristampa;
    r.righe = storico.righe;
    visto.statoRiga = storico.statoRiga;
    QString cliente;
    if (!r.righe.isEmpty()) {
        const RigaMovimento& prima = r.righe.first();
        // The line with the lowest bns supplies the number; r.righe itself keeps the order it was
        // read in.
        r.numeroRiferimento = righeInOrdine(r.righe).first().bnumer;
        if (const auto operatore = TabellaCommessi(dati).leggiOperatore(prima.operatore))
            r.nomeOperatore = operatore->value(QStringLiteral("dsccommesso")).toString();
        if (!prima.tessera.trimmed().isEmpty())
            if (const auto titolare = StoricoScontrini::titolare(dati, prima.tessera)) {
                r.titolare = TitolareTessera{titolare->cognome, titolare->nome, titolare->puntisal};
                r.stampaNomeCliente = titolare->stampaNome;
                // The title names the customer whatever stampaNome says.
                cliente = QStringLiteral(" - Cliente: ") + titolare->cognome + u' ' + titolare->nome;
            }
    }
    const QString numero = r.righe.isEmpty() ? QString() : QString::number(r.righe.first().bnumer);
    visto.titolo = QStringLiteral("Dettagli Scontrino rif. Numero ") + numero + QStringLiteral(" del ")
        + chiave.giorno.toString(QStringLiteral("dd/MM/yyyy")) + cliente;
    return visto;
}

QList<RigaMovimento> righeInOrdine(const QList<RigaMovimento>& righe)
{
    QList<RigaMovimento> ordinate = righe;
    // Stable, so lines with equal bns keep their relative order: 2, 1, 1 becomes 1, 1, 2 with both
    // ones as they came.
    std::stable_sort(ordinate.begin(), ordinate.end(),
                     [](const RigaMovimento& a, const RigaMovimento& b) { return a.bns < b.bns; });
    return ordinate;
}
