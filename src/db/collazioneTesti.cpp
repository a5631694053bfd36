#include "db/collazioneTesti.h"

#include "db/apiSqlite.h"

#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <array>
#include <string>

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

// The search function's name in SQL.
constexpr char funzioneContieneTesti[] = "contienetesti";

void aggiungiUtf8(std::string& uscita, char32_t c)
{
    if (c < 0x80) {
        uscita.push_back(char(c));
    } else if (c < 0x800) {
        uscita.push_back(char(0xC0 | (c >> 6)));
        uscita.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        uscita.push_back(char(0xE0 | (c >> 12)));
        uscita.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        uscita.push_back(char(0x80 | (c & 0x3F)));
    } else {
        uscita.push_back(char(0xF0 | (c >> 18)));
        uscita.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        uscita.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        uscita.push_back(char(0x80 | (c & 0x3F)));
    }
}

// A code point as the search compares it: its canonical decomposition without the combining marks,
// each code point case-folded (lower case, "ς" as "σ"). So an accented letter folds to its base
// letter in any script ("È" to "e", "ά" to "α", "й" to "и"), and a letter written decomposed (its
// base, then the marks) folds as the composed letter does, since both decompose alike. A code point
// with no canonical decomposition is only case-folded; a combining mark folds to nothing.
void piegaGenerale(char32_t c, std::string& uscita)
{
    if (QChar::decompositionTag(c) != QChar::Canonical) {
        if (QChar::category(c) != QChar::Mark_NonSpacing) aggiungiUtf8(uscita, QChar::toCaseFolded(c));
        return;
    }
    const QString scomposto = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    for (const char32_t parte : scomposto.toUcs4())
        if (QChar::category(parte) != QChar::Mark_NonSpacing) aggiungiUtf8(uscita, QChar::toCaseFolded(parte));
}

// What a table gives for a code point whose fold is not one code point (nothing, or several).
constexpr char32_t fuoriTabella = 0xFFFFFFFF;

// The fold of a run of code points from `primo`, made once by the rule above, for the scripts the
// shop's texts are mostly written in.
template <char32_t primo, std::size_t quanti>
std::array<char32_t, quanti> tabellaPiega()
{
    std::array<char32_t, quanti> t{};
    std::string piegato;
    for (std::size_t i = 0; i < quanti; ++i) {
        piegato.clear();
        piegaGenerale(char32_t(primo + i), piegato);
        const QList<uint> parti = QString::fromUtf8(piegato).toUcs4();
        t[i] = parti.size() == 1 ? char32_t(parti.front()) : fuoriTabella;
    }
    return t;
}

// The fold of a code point into `uscita`: Latin (Latin-1, Extended-A and -B, Extended Additional) is
// looked up in tables.
void piegaCarattere(char32_t c, std::string& uscita)
{
    char32_t piegato = fuoriTabella;
    if (c < 0x250) {
        static const auto latine = tabellaPiega<0, 0x250>();
        piegato = latine[c];
    } else if (c >= 0x1E00 && c < 0x1F00) {
        static const auto aggiuntive = tabellaPiega<0x1E00, 0x100>();
        piegato = aggiuntive[c - 0x1E00];
    }
    if (piegato != fuoriTabella)
        aggiungiUtf8(uscita, piegato);
    else
        piegaGenerale(c, uscita);
}

// Folds UTF-8 text code point by code point into `uscita` (emptied first). A byte that starts no
// well-formed sequence is copied as it is.
void piegaTesto(std::string_view testo, std::string& uscita)
{
    uscita.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(testo.data());
    const unsigned char* const fine = p + testo.size();
    while (p < fine) {
        const unsigned char primo = *p;
        if (primo < 0x80) {
            uscita.push_back(char(primo >= 'A' && primo <= 'Z' ? primo + 32 : primo));
            ++p;
            continue;
        }
        const int seguenti = primo >= 0xF0 ? 3 : primo >= 0xE0 ? 2 : primo >= 0xC0 ? 1 : 0;
        bool valida = seguenti > 0 && fine - p > seguenti;
        char32_t c = primo & (0x3F >> seguenti);
        for (int i = 1; valida && i <= seguenti; ++i) {
            valida = (p[i] & 0xC0) == 0x80;
            c = (c << 6) | (p[i] & 0x3F);
        }
        if (!valida) {
            uscita.push_back(char(primo));
            ++p;
            continue;
        }
        piegaCarattere(c, uscita);
        p += seguenti + 1;
    }
}

std::string_view testoSqlite(sqlite3_value* valore)
{
    const auto* testo = reinterpret_cast<const char*>(sqlite3_value_text(valore));
    return testo ? std::string_view(testo, size_t(sqlite3_value_bytes(valore))) : std::string_view();
}

// `contienetesti(testo, cercato)`: the searched text is folded once per statement and kept with it.
void contieneTesti(sqlite3_context* contesto, int, sqlite3_value** argomenti)
{
    if (sqlite3_value_type(argomenti[0]) == SQLITE_NULL || sqlite3_value_type(argomenti[1]) == SQLITE_NULL) {
        sqlite3_result_int(contesto, 0);
        return;
    }
    thread_local std::string appenaPiegato;
    const auto* cercato = static_cast<const std::string*>(sqlite3_get_auxdata(contesto, 1));
    if (!cercato) {
        piegaTesto(testoSqlite(argomenti[1]), appenaPiegato);
        cercato = &appenaPiegato;
        // SQLite keeps the copy for the next rows, or drops it at once (then it is folded again).
        sqlite3_set_auxdata(contesto, 1, new std::string(appenaPiegato),
                            [](void* p) { delete static_cast<std::string*>(p); });
    }
    thread_local std::string testo;
    piegaTesto(testoSqlite(argomenti[0]), testo);
    sqlite3_result_int(contesto, std::string_view(testo).find(*cercato) != std::string_view::npos ? 1 : 0);
}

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

QString condizioneContieneTesti(const QString& colonna)
{
    return QStringLiteral("%1(%2, ?)").arg(QLatin1String(funzioneContieneTesti), colonna);
}

void registraCollazioneTesti(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) return;
    if (sqlite3* connessione = *static_cast<sqlite3* const*>(handle.constData())) registraCollazioneTesti(connessione);
}

int registraCollazioneTesti(sqlite3* connessione)
{
    const int esito = sqlite3_create_collation(connessione, collazioneTesti, SQLITE_UTF16, nullptr, &confrontaSqlite);
    if (esito != SQLITE_OK) return esito;
    return sqlite3_create_function(connessione, funzioneContieneTesti, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   &contieneTesti, nullptr, nullptr);
}

}  // namespace db
