/*
 * Ensures that a settings row exists and then updates it, with a SELECT, an INSERT when the row is
 * missing and an UPDATE. On a new row `colonne` is written after `seNuova`, so a column in both
 * lists ends with the value from `colonne`.
 */
#include "till/rigaPerCodice.h"

#include "db/database.h"

#include <QStringList>

void scriviRigaPerCodice(const QSqlDatabase& dati, const char* tabella, const char* chiave, const QVariant& codice,
                         const QList<ColonnaValore>& colonne, const QList<ColonnaValore>& seNuova)
{
    const QString nomeChiave = QString::fromLatin1(chiave);
    const QString nomeTabella = QString::fromLatin1(tabella);
    QSqlQuery esiste =
        db::esegui(dati, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(nomeTabella, nomeChiave), {codice});
    if (!esiste.next()) {
        // The key opens both lists, and each later name is added together with its value, so
        // placeholders and values stay in step.
        QStringList nomi{nomeChiave};
        QVariantList valori{codice};
        for (const ColonnaValore& c : seNuova) {
            nomi << QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.nome));
            valori << c.valore;
        }
        db::esegui(dati,
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(nomeTabella, nomi.join(QLatin1Char(',')),
                            QStringList(nomi.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                   valori);
    }
    // Without columns the UPDATE would have an empty SET and be invalid SQL; a missing row has
    // already been added by now.
    if (colonne.isEmpty()) return;
    QStringList assegnazioni;
    QVariantList valori;
    for (const ColonnaValore& c : colonne) {
        assegnazioni << QStringLiteral("\"%1\" = ?").arg(QString::fromUtf8(c.nome));
        valori << c.valore;
    }
    // The code is bound last because the WHERE placeholder follows those of SET.
    valori << codice;
    db::esegui(dati,
               QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                   .arg(nomeTabella, assegnazioni.join(QLatin1Char(',')), nomeChiave),
               valori);
}
