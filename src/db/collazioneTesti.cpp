#include "db/collazioneTesti.h"

#include "db/apiSqlite.h"

#include <QHash>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <optional>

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

// The plain lower-case letter of an accented Latin letter ("È" gives "e"); none for any other.
std::optional<QChar> letteraBase(QChar c)
{
    const QString scomposto = QString(c).normalized(QString::NormalizationForm_D);
    const QChar base = scomposto.front().toLower();
    if (base < u'a' || base > u'z') return std::nullopt;
    for (qsizetype i = 1; i < scomposto.size(); ++i)
        if (scomposto[i].category() != QChar::Mark_NonSpacing) return std::nullopt;
    return base;
}

// Each plain letter with every accented form of it, both cases, from the Latin letters of the
// Western and Central European alphabets.
const QHash<QChar, QString>& variantiLettere()
{
    static const QHash<QChar, QString> varianti = [] {
        QHash<QChar, QString> tabella;
        for (char16_t lettera = u'a'; lettera <= u'z'; ++lettera)
            tabella.insert(QChar(lettera), QString(QChar(lettera)) + QChar(lettera).toUpper());
        for (char16_t codice = 0xC0; codice <= 0x17F; ++codice)
            if (const std::optional<QChar> base = letteraBase(QChar(codice)); base)
                tabella[*base] += QChar(codice);
        return tabella;
    }();
    return varianti;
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

QString motivoTestiContiene(QStringView testo)
{
    QString motivo = QStringLiteral("*");
    for (const QChar c : testo) {
        if (const std::optional<QChar> base = c.isLetter() ? letteraBase(c) : std::nullopt) {
            motivo += u'[' + variantiLettere().value(*base) + u']';
        } else if (c.toLower() != c.toUpper()) {
            motivo += u'[' + QString(c.toLower()) + c.toUpper() + u']';
        } else if (c == u'*' || c == u'?' || c == u'[') {
            motivo += u'[' + QString(c) + u']';
        } else {
            motivo += c;
        }
    }
    return motivo + u'*';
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
