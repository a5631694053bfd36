/*
 * Hashes and checks operator passwords with libsodium and reads the stored value from `commessi`.
 * Hashing and checking both normalise the typed text first, so the two must keep using the same
 * rule.
 */
#include "till/passwordOperatore.h"

#include "db/database.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void inizializzaSodium()
{
    // Runs once for the whole program; `sodium_init` returns 1 when the library was already
    // initialised, hence the test for >= 0.
    static const bool pronto = sodium_init() >= 0;
    if (!pronto) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

QString normalizzaPassword(const QString& password)
{
    // The cut comes before the trimming, so leading spaces use up the length: with a limit of 3,
    // two spaces and "abc" become "a".
    const QString parte = password.left(lunghezzaPassword);
    qsizetype inizio = 0;
    qsizetype fine = parte.size();
    while (inizio < fine && parte.at(inizio) == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && parte.at(fine - 1) == QLatin1Char(' ')) --fine;
    return parte.mid(inizio, fine - inizio);
}

QString calcolaHashPassword(const QString& password)
{
    const QByteArray testo = normalizzaPassword(password).toUtf8();
    if (testo.isEmpty()) return {};
    inizializzaSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, testo.constData(), quint64(testo.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("the password hash cannot be computed");
    // The string is ASCII and holds the salt and cost parameters, so checking needs nothing else
    // stored.
    return QString::fromLatin1(hash);
}

bool verificaPassword(const QString& digitata, const QString& memorizzata)
{
    if (memorizzata.isEmpty()) return false;
    const QByteArray hash = memorizzata.toLatin1();
    // A genuine hash fits in that size with its terminator, so anything longer is refused.
    if (hash.size() >= crypto_pwhash_STRBYTES) return false;
    inizializzaSodium();
    const QByteArray testo = normalizzaPassword(digitata).toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), testo.constData(), quint64(testo.size())) == 0;
}

PasswordOperatori::PasswordOperatori(QSqlDatabase dati)
    : dati_(std::move(dati))
{}

std::optional<QString> PasswordOperatori::passwordMemorizzata(int codiceOperatore) const
{
    QSqlQuery riga =
        db::esegui(dati_, QStringLiteral("SELECT password FROM commessi WHERE codcommesso = ?"), {codiceOperatore});
    // No value means no such operator; a Null password comes back as an empty text.
    if (!riga.next()) return std::nullopt;
    return riga.value(0).toString();
}
