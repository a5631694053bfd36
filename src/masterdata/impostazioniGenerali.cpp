/*
 * Loads, checks and stores four numeric settings, three in `comunicazioni` rows and one in a
 * yearly invoice counter, and also reads and empties the command queue. The load notes in
 * `caricati` the number behind each text it shows; the confirmation needs that same object to read
 * the boxes and to skip the numbers nobody changed. The checks all come before the transaction,
 * and the shared configuration is touched only after the commit.
 */
#include "masterdata/impostazioniGenerali.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "db/valuta.h"
#include "till/configurazioneCassa.h"
#include "till/contatoriAnno.h"
#include "till/rigaPerCodice.h"
#include "till/valoriCampo.h"

#include <QHash>

#include <tuple>

namespace {

constexpr qint64 interoMassimo = 32767;  // the widths and the counter are 16-bit for their readers
const QString tipoFatture = QStringLiteral("FA");

// "######0.00": two decimals after a comma, no grouping.
QString formattaSemplice(double valore)
{
    // `QString::number` writes a dot in any locale, so replacing it is enough: 1234.5 becomes
    // "1234,50".
    return QString::number(valore, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The number boxes: widths are whole numbers above 0 that fit the 16-bit value of their readers; the
// largest amount has whole cents (0: no limit).
const RegolaNumero regolaDisplay{TipoNumero::intero, QStringLiteral("ATTENZIONE!!! Dimensione Display non valida ..."),
                                 false, false, Valuta::daUnita(1), Valuta::daUnita(interoMassimo), {}};
const RegolaNumero regolaScontrino{TipoNumero::intero,
                                   QStringLiteral("ATTENZIONE!!! Dimensione Scontrino non valida ..."),
                                   false,
                                   false,
                                   Valuta::daUnita(1),
                                   Valuta::daUnita(interoMassimo),
                                   {}};
const RegolaNumero regolaImportoMassimo{
    TipoNumero::importo, QStringLiteral("ATTENZIONE!!! Importo masssimo non valido ..."), false, false, {}, {}, {}};
// The lower bound is left empty, unlike the 1 of the widths: a year without a counter is shown as
// 0.
const RegolaNumero regolaUltimaFattura{TipoNumero::intero,
                                       QStringLiteral("ATTENZIONE!!! Ultimo numero fattura non valido ..."),
                                       false,
                                       false,
                                       {},
                                       Valuta::daUnita(interoMassimo),
                                       {}};

// The box's number as the form's check reads it (as loaded while it shows the loaded text), or none.
std::optional<Valuta> letto(const NumeriCaricati& caricati, const char* casella, const RegolaNumero& regola,
                             const QString& testo)
{
    // A failed reading and a reading that holds no number both end as none, so the confirmation
    // refuses either with the message of the rule.
    const LetturaCasella lettura = caricati.leggi(QString::fromLatin1(casella), regola, testo);
    return lettura ? *lettura : std::nullopt;
}

// A loaded box: its text and, when the row holds a number, that number as loaded.
void caricaNumero(NumeriCaricati& caricati, const char* casella, QString& testo, const QString& mostrato,
                  const QVariant& valore)
{
    testo = mostrato;
    // Stays false for a null column or a text that is no number. The box then shows its text, but
    // no loaded number is noted for it.
    bool numerico = false;
    const double numero = valore.isNull() ? 0 : valore.toDouble(&numerico);
    if (numerico) caricati.carica(QString::fromLatin1(casella), testo, Valuta::daDouble(numero));
}

// Integer division cuts a fraction off, it does not round.
qint64 intero(Valuta valore) { return valore.decimillesimi() / Valuta::decimillesimiPerUnita; }

qint64 ultimaFatturaEmessa(const QSqlDatabase& dati, int codiceAzienda, int anno)
{
    QSqlQuery query = db::esegui(
        dati, QStringLiteral("SELECT MAX(numero) FROM fatte WHERE codutente = ? AND anno = ? AND codtipdoc = ?"),
        {codiceAzienda, anno, tipoFatture});
    // MAX over no invoices still returns one row, holding NULL, so getting a row does not prove
    // that an invoice exists; `value_or` covers the field without a number.
    return query.next() ? interoDaCampo(query.value(0)).value_or(0) : 0;
}

std::optional<RifiutoImpostazione> rifiuto(const char* casella, const char* messaggio)
{
    return RifiutoImpostazione{QString::fromLatin1(casella), QString::fromUtf8(messaggio)};
}

}  // namespace

const std::vector<CasellaNumerica>& caselleNumericheImpostazioni()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<CasellaNumerica> elenco = {{"dimDisplayw", regolaDisplay},
                                                        {"dimScontrw", regolaScontrino},
                                                        {"importoMaxw", regolaImportoMassimo},
                                                        {"ultnumFattw", regolaUltimaFattura}};
    return elenco;
}

void leggiImpostazioniGenerali(const QSqlDatabase& dati, int codiceAzienda, int anno, PannelloImpostazioni& p)
{
    QHash<qint64, QSqlRecord> righe;
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT * FROM comunicazioni WHERE codCom IN (4, 5, 6)"));
    while (query.next()) {
        const auto codice = interoDaCampo(query.value(QStringLiteral("codCom")));
        // If a code occurs more than once, the first row returned is kept; the query asks for no
        // order among them.
        if (codice && !righe.contains(*codice)) righe.insert(*codice, query.record());
    }
    // Numbers of an earlier load must go, because `caricaNumero` adds an entry only for a box that
    // has a number and would leave an old one standing.
    p.caricati = {};
    const auto colonna = [&righe](qint64 codice, const char* nome) {
        // A missing row gives a null value, which `caricaNumero` shows as the given text without
        // noting a number.
        return righe.contains(codice) ? righe[codice].value(QString::fromLatin1(nome)) : QVariant();
    };
    const QVariant display = colonna(4, "param2");
    const QVariant scontrino = colonna(5, "param2");
    const QVariant importo = colonna(6, "param3");
    // The "-" stands for a missing row only; a row whose width is null shows an empty box.
    caricaNumero(p.caricati, "dimDisplayw", p.dimDisplayw,
                 righe.contains(4) ? display.toString() : QStringLiteral("-"), display);
    caricaNumero(p.caricati, "dimScontrw", p.dimScontrw,
                 righe.contains(5) ? scontrino.toString() : QStringLiteral("-"), scontrino);
    caricaNumero(p.caricati, "importoMaxw", p.importoMaxw,
                 righe.contains(6) ? formattaSemplice(importo.toDouble()) : QStringLiteral("0,00"), importo);
    // No counter and a counter at 0 look the same in the box, but only the second is noted as a
    // loaded number.
    const std::optional<qint64> ultimo = leggiContatore(dati, codiceAzienda, anno, tipoFatture);
    caricaNumero(p.caricati, "ultnumFattw", p.ultnumFattw, QString::number(ultimo.value_or(0)),
                 ultimo ? QVariant(*ultimo) : QVariant());
}

std::optional<RifiutoImpostazione> confermaImpostazioniGenerali(const QSqlDatabase& dati, int codiceAzienda, int anno,
                                                                PannelloImpostazioni& p, ConfigurazioneCassa& condiviso)
{
    const auto rifiutata = [](const char* casella, const RegolaNumero& regola) {
        return RifiutoImpostazione{QString::fromLatin1(casella), regola.messaggio};
    };
    // The boxes are checked one after the other and the first bad one ends the method, so the
    // caller gets a single box to point at and nothing has been written.
    const std::optional<Valuta> display = letto(p.caricati, "dimDisplayw", regolaDisplay, p.dimDisplayw);
    if (!display) return rifiutata("dimDisplayw", regolaDisplay);
    const std::optional<Valuta> scontrino = letto(p.caricati, "dimScontrw", regolaScontrino, p.dimScontrw);
    if (!scontrino) return rifiutata("dimScontrw", regolaScontrino);
    const std::optional<Valuta> importo = letto(p.caricati, "importoMaxw", regolaImportoMassimo, p.importoMaxw);
    if (!importo) return rifiutata("importoMaxw", regolaImportoMassimo);
    const std::optional<Valuta> fattura = letto(p.caricati, "ultnumFattw", regolaUltimaFattura, p.ultnumFattw);
    if (!fattura) return rifiutata("ultnumFattw", regolaUltimaFattura);
    const qint64 ultimaFattura = intero(*fattura);
    // A box left at its loaded number is not written: an invoice issued meanwhile moved the counter.
    const auto cambiato = [&p](const char* casella, Valuta valore) {
        return p.caricati.cambiato(QString::fromLatin1(casella), valore);
    };
    const bool contatore = cambiato("ultnumFattw", *fattura);
    // The counter holds the last number used: with 120 as the highest invoice issued, 119 is
    // refused and 120 is accepted. An untouched counter is not compared, so it cannot block the
    // saving of the other settings.
    if (contatore && ultimaFattura < ultimaFatturaEmessa(dati, codiceAzienda, anno))
        return rifiuto("ultnumFattw", "ATTENZIONE!!! Ultimo numero fattura inferiore all'ultima fattura emessa ...");

    const Valuta massimo = *importo;
    {
        db::Transazione transazione(dati);
        // Each entry carries its value twice: the variant is what gets stored, a whole number for
        // the widths and a double for the amount, and the `Valuta` at the end is what is compared
        // with the load.
        const std::tuple<const char*, int, const char*, QVariant, const char*, Valuta> righe[] = {
            {"dimDisplayw", 4, "param2", intero(*display), "dimensione display", *display},
            {"dimScontrw", 5, "param2", intero(*scontrino), "dimensione scontrino", *scontrino},
            {"importoMaxw", 6, "param3", massimo.toDouble(), "importo massimo", massimo},
        };
        for (const auto& [casella, codice, colonna, valore, descrizione, numero] : righe)
            if (cambiato(casella, numero))
                scriviRigaPerCodice(dati, "comunicazioni", "codCom", codice, {{colonna, valore}},
                                    {{"descom", QString::fromLatin1(descrizione)}});
        if (contatore)
            scriviContatore(dati, codiceAzienda, anno, tipoFatture, QStringLiteral("Fatture Vendita"), ultimaFattura);
        // A failed commit becomes an exception, so the caller has one error path and the lines
        // below are not reached: the running till keeps its old values.
        if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
    }
    // All three values are copied, including those that were skipped as unchanged.
    condiviso.larghezzaDisplay = int(intero(*display));
    condiviso.larghezzaScontrino = int(intero(*scontrino));
    condiviso.importoMassimo = massimo;
    // Brings the typed amount into the form the load uses, so "1500" comes back as "1500,00".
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
    // Without rows there is no need to open a transaction.
    if (elenco.isEmpty()) return;
    db::Transazione transazione(caselle);
    // Deleting by key leaves other rows alone, and a row that is already gone simply matches
    // nothing.
    for (const Comando& comando : elenco)
        db::esegui(caselle, QStringLiteral("DELETE FROM comandi WHERE progressivo = ?"), {comando.progressivo});
    if (!transazione.conferma()) throw db::erroreSql(caselle, caselle.lastError(), QStringLiteral("COMMIT"));
}
