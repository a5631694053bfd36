#include "masterdata/impostazioniGenerali.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "db/valuta.h"
#include "till/configurazioneCassa.h"
#include "till/contatoriAnno.h"
#include "till/rigaPerCodice.h"
#include "till/valoriCampo.h"

#include <QHash>

namespace {

constexpr qint64 interoMassimo = 32767;  // the widths and the counter are 16-bit for their readers
const QString tipoFatture = QStringLiteral("FA");

// "######0.00": two decimals after a comma, no grouping.
QString formattaSemplice(double valore)
{
    return QString::number(valore, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A width: a whole number above 0 that fits the 16-bit value of its readers.
std::optional<qint64> larghezza(const QString& testo)
{
    const std::optional<qint64> valore = leggiInteroDigitato(testo);
    if (!valore || *valore <= 0 || *valore > interoMassimo) return std::nullopt;
    return valore;
}

qint64 ultimaFatturaEmessa(const QSqlDatabase& dati, int codiceAzienda, int anno)
{
    QSqlQuery query = db::esegui(
        dati, QStringLiteral("SELECT MAX(numero) FROM fatte WHERE codutente = ? AND anno = ? AND codtipdoc = ?"),
        {codiceAzienda, anno, tipoFatture});
    return query.next() ? interoDaCampo(query.value(0)).value_or(0) : 0;
}

std::optional<RifiutoImpostazione> rifiuto(const char* casella, const char* messaggio)
{
    return RifiutoImpostazione{QString::fromLatin1(casella), QString::fromUtf8(messaggio)};
}

}  // namespace

void leggiImpostazioniGenerali(const QSqlDatabase& dati, int codiceAzienda, int anno, PannelloImpostazioni& p)
{
    QHash<qint64, QSqlRecord> righe;
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT * FROM comunicazioni WHERE codCom IN (4, 5, 6)"));
    while (query.next()) {
        const auto codice = interoDaCampo(query.value(QStringLiteral("codCom")));
        if (codice && !righe.contains(*codice)) righe.insert(*codice, query.record());
    }
    p.dimDisplayw = righe.contains(4) ? righe[4].value(QStringLiteral("param2")).toString() : QStringLiteral("-");
    p.dimScontrw = righe.contains(5) ? righe[5].value(QStringLiteral("param2")).toString() : QStringLiteral("-");
    p.importoMaxw = righe.contains(6) ? formattaSemplice(righe[6].value(QStringLiteral("param3")).toDouble())
                                      : QStringLiteral("0,00");
    const std::optional<qint64> ultimo = leggiContatore(dati, codiceAzienda, anno, tipoFatture);
    p.ultnumFattw = QString::number(ultimo.value_or(0));
}

std::optional<RifiutoImpostazione> confermaImpostazioniGenerali(const QSqlDatabase& dati, int codiceAzienda, int anno,
                                                                PannelloImpostazioni& p, ConfigurazioneCassa& condiviso)
{
    const std::optional<qint64> display = larghezza(p.dimDisplayw);
    if (!display) return rifiuto("dimDisplayw", "ATTENZIONE!!! Dimensione Display non valida ...");
    const std::optional<qint64> scontrino = larghezza(p.dimScontrw);
    if (!scontrino) return rifiuto("dimScontrw", "ATTENZIONE!!! Dimensione Scontrino non valida ...");
    const std::optional<Valuta> importo = leggiImporto(p.importoMaxw);
    if (!importo || *importo < Valuta()) return rifiuto("importoMaxw", "ATTENZIONE!!! Importo masssimo non valido ...");
    const std::optional<double> numero = leggiNumeroDigitato(p.ultnumFattw);
    if (!numero || *numero < 0 || arrotondaAlPari(*numero) > interoMassimo)
        return rifiuto("ultnumFattw", "ATTENZIONE!!! Ultimo numero fattura non valido ...");
    const qint64 ultimaFattura = arrotondaAlPari(*numero);
    if (ultimaFattura < ultimaFatturaEmessa(dati, codiceAzienda, anno))
        return rifiuto("ultnumFattw", "ATTENZIONE!!! Ultimo numero fattura inferiore all'ultima fattura emessa ...");

    const Valuta massimo = importo->arrotondataAiCentesimi();
    {
        db::Transazione transazione(dati);
        scriviRigaPerCodice(dati, "comunicazioni", "codCom", 4, {{"param2", *display}},
                            {{"descom", QStringLiteral("dimensione display")}});
        scriviRigaPerCodice(dati, "comunicazioni", "codCom", 5, {{"param2", *scontrino}},
                            {{"descom", QStringLiteral("dimensione scontrino")}});
        scriviRigaPerCodice(dati, "comunicazioni", "codCom", 6, {{"param3", massimo.toDouble()}},
                            {{"descom", QStringLiteral("importo massimo")}});
        scriviContatore(dati, codiceAzienda, anno, tipoFatture, QStringLiteral("Fatture Vendita"), ultimaFattura);
        if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
    }
    condiviso.larghezzaDisplay = int(*display);
    condiviso.larghezzaScontrino = int(*scontrino);
    condiviso.importoMassimo = massimo;
    p.importoMaxw = formattaSemplice(massimo.toDouble());
    return std::nullopt;
}

QList<Comando> leggiComandi(const QSqlDatabase& caselle)
{
    QList<Comando> elenco;
    QSqlQuery query = db::esegui(
        caselle, QStringLiteral("SELECT progressivo, Codice, Descrizione, flag FROM comandi ORDER BY progressivo"));
    while (query.next())
        elenco.append({interoDaCampo(query.value(0)).value_or(0), query.value(1).toString(), query.value(2).toString(),
                       query.value(3).toString()});
    return elenco;
}

void cancellaComandi(const QSqlDatabase& caselle, const QList<Comando>& elenco)
{
    if (elenco.isEmpty()) return;
    db::Transazione transazione(caselle);
    for (const Comando& comando : elenco)
        db::esegui(caselle, QStringLiteral("DELETE FROM comandi WHERE progressivo = ?"), {comando.progressivo});
    if (!transazione.conferma()) throw db::erroreSql(caselle, caselle.lastError(), QStringLiteral("COMMIT"));
}
