#include "till/abilitazioni.h"

#include "db/database.h"
#include "till/valoriCampo.h"

#include <QStringList>

#include <cmath>

namespace {

struct DirittoPulsante {
    const char* pulsante;
    const char* colonna;
};

const DirittoPulsante dirittiMenuPrincipale[] = {
    {"archivi", "archivi"},
    {"chiusfisc", "chiusura_fiscale"},
    {"vendita", "vendita"},
    {"test", "test_cassa"},
};

const DirittoPulsante dirittiMenuAmministrazione[] = {
    {"articoli", "articoli"},   {"clienti", "clienti"}, {"reparti", "reparti"}, {"societa", "società"},
    {"operatori", "operatori"}, {"offerte", "offerte"}, {"iva", "iva"},         {"ristampa", "dati"},
};

template <std::size_t n>
std::vector<StatoPulsante> statiPulsanti(const DirittoPulsante (&diritti)[n], const AbilitazioniOperatore& abilitazioni)
{
    std::vector<StatoPulsante> stati;
    stati.reserve(n);
    for (const DirittoPulsante& d : diritti)
        stati.push_back({QString::fromUtf8(d.pulsante), abilitazioni.concessa(QString::fromUtf8(d.colonna))});
    return stati;
}

QStringList colonneAbilitazione(const QSqlDatabase& dati)
{
    const QSqlRecord tabella = dati.record(QStringLiteral("commessi"));
    if (tabella.isEmpty()) throw db::ErroreDatabase(QStringLiteral("commessi: table not found"));
    QStringList colonne;
    for (int i = 0; i < tabella.count(); ++i)
        if (eColonnaAbilitazione(tabella.fieldName(i))) colonne << tabella.fieldName(i);
    return colonne;
}

// Column names come from the database's own table definition.
QString nomeQuotato(const QString& colonna)
{
    return u'"' + QString(colonna).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A whole number binds as an integer so that a text column keeps "1", not "1.0".
QVariant valoreNumerico(double numero)
{
    if (numero == std::trunc(numero) && std::abs(numero) < 1e15) return static_cast<qint64>(numero);
    return numero;
}

}  // namespace

bool dirittoConcesso(const QVariant& valore)
{
    if (valore.isNull()) return false;
    // The one-character text "1" exactly; " 1" or "01" is not a grant.
    if (valore.typeId() == QMetaType::QString) return valore.toString() == QLatin1String("1");
    bool numero = false;
    return valore.toDouble(&numero) == 1 && numero;
}

bool AbilitazioniOperatore::concessa(const QString& colonna) const { return dirittoConcesso(riga_.value(colonna)); }

AbilitazioniOperatore leggiAbilitazioniOperatore(const QSqlDatabase& dati, int codiceOperatore)
{
    QSqlQuery query =
        db::esegui(dati, QStringLiteral("SELECT * FROM commessi WHERE codcommesso = ?"), {codiceOperatore});
    if (!query.next()) return {};
    return AbilitazioniOperatore(query.record());
}

bool eColonnaAbilitazione(const QString& nomeColonna)
{
    return !nomeColonna.contains(QLatin1String("tot_"), Qt::CaseInsensitive)
        && !nomeColonna.contains(QLatin1String("commesso"), Qt::CaseInsensitive)
        && nomeColonna != QLatin1String("password");
}

void creaOperatoreMaster(const QSqlDatabase& dati, const std::function<QString()>& passwordMemorizzata)
{
    const QStringList colonne = colonneAbilitazione(dati);
    db::Transazione transazione(dati);
    QSqlQuery esistente = db::esegui(dati, QStringLiteral("SELECT codcommesso FROM commessi WHERE codcommesso = 1"));
    if (!esistente.next()) {
        db::esegui(dati,
                   QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, password, tot_scontrini, "
                                  "tot_scontrini_annullati, tot_incasso) VALUES (1, 'MASTER', ?, 0, 0, 0)"),
                   {passwordMemorizzata()});
    }
    if (!colonne.isEmpty()) {
        QStringList assegnazioni;
        for (const QString& colonna : colonne) assegnazioni << nomeQuotato(colonna) + QStringLiteral(" = 1");
        db::esegui(dati, QStringLiteral("UPDATE commessi SET %1 WHERE codcommesso = 1").arg(assegnazioni.join(u", ")));
    }
    if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("commessi: commit failed"));
}

void normalizzaAbilitazioni(const QSqlDatabase& dati)
{
    const QStringList colonne = colonneAbilitazione(dati);
    if (colonne.isEmpty()) return;
    QStringList nomi;
    QStringList assegnazioni;
    for (const QString& colonna : colonne) {
        nomi << nomeQuotato(colonna);
        assegnazioni << nomeQuotato(colonna) + QStringLiteral(" = ?");
    }
    const QString aggiornamento =
        QStringLiteral("UPDATE commessi SET %1 WHERE codcommesso = ?").arg(assegnazioni.join(u", "));

    db::Transazione transazione(dati);
    std::vector<QVariantList> aggiornamenti;
    QSqlQuery righe = db::esegui(
        dati, QStringLiteral("SELECT codcommesso, %1 FROM commessi WHERE codcommesso > 1").arg(nomi.join(u", ")));
    while (righe.next()) {
        QVariantList valori;
        for (int i = 0; i < colonne.size(); ++i) {
            const QVariant valore = righe.value(i + 1);
            valori << valoreNumerico(valore.isNull() ? 0.0 : numeroIniziale(valore.toString()));
        }
        valori << righe.value(0);
        aggiornamenti.push_back(std::move(valori));
    }
    righe.finish();
    for (const QVariantList& valori : aggiornamenti) db::esegui(dati, aggiornamento, valori);
    if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("commessi: commit failed"));
}

std::vector<StatoPulsante> pulsantiMenuPrincipale(const AbilitazioniOperatore& abilitazioni)
{
    return statiPulsanti(dirittiMenuPrincipale, abilitazioni);
}

std::vector<StatoPulsante> pulsantiMenuAmministrazione(const AbilitazioniOperatore& abilitazioni)
{
    return statiPulsanti(dirittiMenuAmministrazione, abilitazioni);
}
