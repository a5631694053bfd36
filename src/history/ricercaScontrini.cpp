/*
 * Turns the choices of a receipt list into a filter, runs the list and its totals with it, and
 * keeps the chosen receipt as a text key in the shared state. The setters only store a choice;
 * carica builds one filter from the stored choices and queries with it. scegliRiga then writes the
 * key with testoChiave, and leggiChiave reads such a text back.
 */
#include "history/ricercaScontrini.h"

#include "db/database.h"
#include "till/basiDati.h"
#include "till/modelloElenco.h"
#include "till/statoCondiviso.h"

#include <QStringList>

namespace {
const QString formatoGiorno = QStringLiteral("dd/MM/yyyy");
const QString statoAnnullato = QStringLiteral("A");
}  // namespace

QString testoChiave(const ChiaveScontrino& chiave)
{
    return tabellaPeriodo(chiave.periodo) + u'-' + chiave.giorno.toString(formatoGiorno) + u'-'
        + QString::number(chiave.progressivo);
}

std::optional<ChiaveScontrino> leggiChiave(const QString& testo)
{
    // The day uses slashes, so "venmo-05/03/2024-12" splits into exactly three parts; a negative
    // number would add a fourth and be refused.
    const QStringList parti = testo.split(u'-');
    if (parti.size() != 3) return std::nullopt;
    const auto periodo = periodoDaTabella(parti.at(0));
    const QDate giorno = QDate::fromString(parti.at(1), formatoGiorno);
    bool numero = false;
    const qint64 progressivo = parti.at(2).toLongLong(&numero);
    if (!periodo || !giorno.isValid() || !numero) return std::nullopt;
    return ChiaveScontrino{*periodo, giorno, progressivo};
}

RicercaScontrini::RicercaScontrini(StatoCondiviso& stato, ModelloElenco& modello, int tiporecord)
    : stato_(stato)
    , modello_(modello)
    , tiporecord_(tiporecord)
{}

void RicercaScontrini::scegliStato(const QString& statoRiga)
{
    statoRiga_ = statoRiga;
    annullati_ = false;
}

void RicercaScontrini::scegliAnnullati() { annullati_ = true; }

void RicercaScontrini::scegliPeriodo(PeriodoScontrini periodo) { periodo_ = periodo; }

void RicercaScontrini::scegliOperatore(std::optional<int> operatore) { operatore_ = operatore; }

void RicercaScontrini::scegliGiorno(std::optional<QDate> giorno) { giorno_ = giorno; }

FiltroScontrini RicercaScontrini::filtro() const
{
    FiltroScontrini f;
    f.periodo = periodo_;
    // The cancel command marks every line of an open receipt, which has no total line yet.
    if (annullati_) {
        f.statoRiga = statoAnnullato;
    } else {
        f.tiporecord = tiporecord_;
        f.statoRiga = statoRiga_;
    }
    f.operatore = operatore_;
    f.giorno = giorno_;
    return f;
}

void RicercaScontrini::carica()
{
    const FiltroScontrini f = filtro();
    const QSqlDatabase dati = datiCassa(stato_);
    // Both queries use the same filter, so count and rows describe the same lines. The new totals
    // go into totali_ only once the list has run too: if either query throws, the old totals and
    // the chosen receipt stay.
    const TotaliElenco totali = StoricoScontrini::totali(dati, f);
    modello_.esegui(dati, StoricoScontrini::queryElenco(f));
    totali_ = totali;
    stato_.chiaveScontrino.clear();
}

bool RicercaScontrini::scegliRiga(int riga)
{
    if (riga < 0 || riga >= modello_.rowCount()) return false;
    const QDate giorno = db::dataDaTesto(modello_.valore(riga, colonnaScontrini::data).toString()).date();
    const qint64 progressivo = modello_.valore(riga, colonnaScontrini::progressivo).toLongLong();
    stato_.chiaveScontrino = testoChiave({periodo_, giorno, progressivo});
    return true;
}
