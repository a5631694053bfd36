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

QString messaggioScontrinoInStampa()
{
    return QStringLiteral("ATTENZIONE!!! Lo scontrino è in stampa: ripetere la stampa o usare la chiusura forzata...");
}

QString messaggioStampanteOccupata()
{
    return QStringLiteral("ATTENZIONE!!! La stampante ha un documento stampato in parte: completarlo dalla Vendita, "
                          "ripetendo la stampa o con la chiusura forzata...");
}

bool scontrinoInStampa(const StatoCondiviso& c, QWidget* proprietario)
{
    try {
        const auto sospesa = leggiStampaInSospeso(c);
        if (!sospesa) return false;
        ShowMsg(messaggioScontrinoInStampa(), stileMsg::errore, proprietario);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere lo scontrino.\n")),
                stileMsg::errore, proprietario);
    }
    return true;
}

namespace {

// Whether the printer holds a document in part, told with the message `scontrinoCorrente` picks for it.
bool occupata(const ConfigurazioneCassa& configurazione, QWidget* proprietario,
              const std::function<bool(const StampaInSospeso&)>& scontrinoCorrente)
{
    try {
        const auto tenuto = documentoSulDispositivo(datiCassa(configurazione));
        if (!tenuto) return false;
        ShowMsg(scontrinoCorrente(*tenuto) ? messaggioScontrinoInStampa() : messaggioStampanteOccupata(),
                stileMsg::errore, proprietario);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere lo scontrino.\n")),
                stileMsg::errore, proprietario);
    }
    return true;
}

}  // namespace

bool stampanteOccupata(const StatoCondiviso& c, QWidget* proprietario)
{
    return occupata(c, proprietario, [&c](const StampaInSospeso& tenuto) {
        return tenuto.documento != documentoInSospeso::fattura && tenuto.anno == c.annoLavoro
            && tenuto.numero == c.numeroDocumento;
    });
}

bool stampanteOccupata(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    return occupata(configurazione, proprietario, [](const StampaInSospeso&) { return false; });
}
