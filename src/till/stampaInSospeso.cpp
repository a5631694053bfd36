#include "till/stampaInSospeso.h"

#include "db/database.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

#include <functional>

namespace {

// `primocomando` of a document printed whole whose booking is left.
constexpr int stampataTutta = -1;

const QString colonne = QStringLiteral(
    "SELECT documento, bannoc, bnumer, statoriga, importocontanti, comandi, primocomando FROM stampeinsospeso ");

QString comandiInTesto(const QStringList& comandi)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(comandi)).toJson(QJsonDocument::Compact));
}

QStringList comandiDaTesto(const QString& testo)
{
    QStringList comandi;
    for (const QJsonValue& valore : QJsonDocument::fromJson(testo.toUtf8()).array()) comandi << valore.toString();
    return comandi;
}

std::optional<StampaInSospeso> prima(QSqlQuery query)
{
    if (!query.next()) return std::nullopt;
    StampaInSospeso s;
    // Rows from before the document kind was kept are receipts.
    if (!query.value(0).toString().isEmpty()) s.documento = query.value(0).toString();
    s.anno = query.value(1).toInt();
    s.numero = query.value(2).toInt();
    s.statoRiga = query.value(3).toString();
    s.importoContanti = Valuta::daDouble(query.value(4).toDouble());
    s.comandi = comandiDaTesto(query.value(5).toString());
    s.stampataTutta = query.value(6).toInt() == stampataTutta;
    return s;
}

}  // namespace

std::optional<StampaInSospeso> leggiStampaInSospeso(const QSqlDatabase& dati, int anno, int numero)
{
    return prima(db::esegui(dati,
                            colonne
                                + QStringLiteral("WHERE bannoc = ? AND bnumer = ? "
                                                 "AND COALESCE(documento, 'S') IN ('S', 'M')"),
                            {anno, numero}));
}

std::optional<StampaInSospeso> leggiStampaInSospeso(const StatoCondiviso& c)
{
    return leggiStampaInSospeso(datiCassa(c), c.annoLavoro, c.numeroDocumento);
}

std::optional<StampaInSospeso> leggiFatturaInSospeso(const QSqlDatabase& dati, int anno, int numero)
{
    return prima(db::esegui(dati, colonne + QStringLiteral("WHERE bannoc = ? AND bnumer = ? AND documento = ?"),
                            {anno, numero, documentoInSospeso::fattura}));
}

std::optional<StampaInSospeso> documentoSulDispositivo(const QSqlDatabase& dati)
{
    return prima(db::esegui(dati, colonne + QStringLiteral("WHERE primocomando <> ? LIMIT 1"), {stampataTutta}));
}

void salvaStampaInSospeso(const QSqlDatabase& dati, const StampaInSospeso& s)
{
    // An invoice has no line state; the column holds an empty one.
    const QString statoRiga = s.statoRiga.isNull() ? QStringLiteral("") : s.statoRiga;
    const QVariantList valori{s.stampataTutta ? stampataTutta : 0,
                              statoRiga,
                              s.importoContanti.toDouble(),
                              s.documento,
                              comandiInTesto(s.comandi),
                              s.anno,
                              s.numero};
    const QSqlQuery aggiornata =
        db::esegui(dati,
                   QStringLiteral("UPDATE stampeinsospeso SET primocomando = ?, statoriga = ?, importocontanti = ?, "
                                  "documento = ?, comandi = ? WHERE bannoc = ? AND bnumer = ?"),
                   valori);
    if (aggiornata.numRowsAffected() > 0) return;
    db::esegui(dati,
               QStringLiteral("INSERT INTO stampeinsospeso "
                              "(primocomando, statoriga, importocontanti, documento, comandi, bannoc, bnumer) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               valori);
}

void togliStampaInSospeso(const QSqlDatabase& dati, const StampaInSospeso& s)
{
    togliStampaInSospeso(dati, s.anno, s.numero);
}

void togliStampaInSospeso(const QSqlDatabase& dati, int anno, int numero)
{
    db::esegui(dati, QStringLiteral("DELETE FROM stampeinsospeso WHERE bannoc = ? AND bnumer = ?"), {anno, numero});
}

void spostaStampaInSospeso(const QSqlDatabase& dati, int annoPrima, int numeroPrima, int anno, int numero)
{
    db::esegui(dati,
               QStringLiteral("UPDATE stampeinsospeso SET bannoc = ?, bnumer = ? WHERE bannoc = ? AND bnumer = ? "
                              "AND COALESCE(documento, 'S') IN ('S', 'M')"),
               {anno, numero, annoPrima, numeroPrima});
}

bool numeroInSospeso(const QSqlDatabase& dati, int anno, int numero)
{
    return db::esegui(dati, QStringLiteral("SELECT 1 FROM stampeinsospeso WHERE bannoc = ? AND bnumer = ? LIMIT 1"),
                      {anno, numero})
        .next();
}

QString messaggioScontrinoInStampa()
{
    return QStringLiteral("ATTENZIONE!!! Lo scontrino è in stampa: ripetere la stampa o usare la chiusura forzata...");
}

QString messaggioStampanteOccupata()
{
    return QStringLiteral("ATTENZIONE!!! La stampante ha un documento stampato in parte: completarlo dalla Vendita, "
                          "ripetendo la stampa o con la chiusura forzata...");
}

namespace {

// Whether `leggi` finds a document held in part, told with the message `messaggio` picks for it; a
// table that cannot be read refuses too, told.
bool rifiuta(QWidget* proprietario, const std::function<std::optional<StampaInSospeso>()>& leggi,
             const std::function<QString(const StampaInSospeso&)>& messaggio)
{
    try {
        const std::optional<StampaInSospeso> tenuto = leggi();
        if (!tenuto) return false;
        ShowMsg(messaggio(*tenuto), stileMsg::errore, proprietario);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere lo scontrino.\n")),
                stileMsg::errore, proprietario);
    }
    return true;
}

}  // namespace

bool scontrinoInStampa(const StatoCondiviso& c, QWidget* proprietario)
{
    return rifiuta(
        proprietario, [&c] { return leggiStampaInSospeso(c); },
        [](const StampaInSospeso&) { return messaggioScontrinoInStampa(); });
}

bool stampanteOccupata(const StatoCondiviso& c, QWidget* proprietario)
{
    return rifiuta(
        proprietario, [&c] { return documentoSulDispositivo(datiCassa(c)); },
        [&c](const StampaInSospeso& tenuto) {
            const bool scontrinoCorrente = tenuto.documento != documentoInSospeso::fattura
                && tenuto.anno == c.annoLavoro && tenuto.numero == c.numeroDocumento;
            return scontrinoCorrente ? messaggioScontrinoInStampa() : messaggioStampanteOccupata();
        });
}

bool stampanteOccupata(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    return rifiuta(
        proprietario, [&configurazione] { return documentoSulDispositivo(datiCassa(configurazione)); },
        [](const StampaInSospeso&) { return messaggioStampanteOccupata(); });
}
