#include "db/collazioneTesti.h"

#include "db/apiSqlite.h"

#include <QSqlDriver>
#include <QString>
#include <QVariant>

namespace db {

namespace {

// The text without its accents (canonical decomposition, marks dropped).
QString senzaAccenti(QStringView testo)
{
    const QString scomposto = testo.toString().normalized(QString::NormalizationForm_D);
    QString base;
    base.reserve(scomposto.size());
    for (const QChar c : scomposto)
        if (c.category() != QChar::Mark_NonSpacing) base.append(c);
    return base;
}

int segno(int valore) { return (valore > 0) - (valore < 0); }

int confrontaSqlite(void*, int lunghezzaA, const void* a, int lunghezzaB, const void* b)
{
    return confrontaTesti(QStringView(static_cast<const char16_t*>(a), lunghezzaA / 2),
                          QStringView(static_cast<const char16_t*>(b), lunghezzaB / 2));
}

}  // namespace

int confrontaTesti(QStringView a, QStringView b)
{
    if (const int lettere = senzaAccenti(a).compare(senzaAccenti(b), Qt::CaseInsensitive)) return segno(lettere);
    if (const int accenti = a.compare(b, Qt::CaseInsensitive)) return segno(accenti);
    return segno(b.compare(a));
}

void registraCollazioneTesti(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) return;
    if (sqlite3* connessione = *static_cast<sqlite3* const*>(handle.constData())) registraCollazioneTesti(connessione);
}

int registraCollazioneTesti(sqlite3* connessione)
{
    return sqlite3_create_collation(connessione, collazioneTesti, SQLITE_UTF16, nullptr, &confrontaSqlite);
}

}  // namespace db
