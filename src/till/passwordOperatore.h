#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// Operator passwords. `commessi.password` holds only a salted slow hash (Argon2id, in the
// self-describing text form that carries its own salt and cost) of the password's first 10
// characters with the blanks at both ends removed. An empty column means the operator has no
// password, and no typed text passes the check then.

// How many characters of a password count.
inline constexpr int lunghezzaPassword = 10;

// The part of a typed password that counts: the first 10 characters, blanks at both ends removed.
QString normalizzaPassword(const QString& password);

// The stored form of a password; empty when nothing is left after normalising (no password).
// Throws std::runtime_error when the hash cannot be computed (out of memory).
QString calcolaHashPassword(const QString& password);

// Whether the typed text passes a stored password. False when `memorizzata` is empty or not a hash.
bool verificaPassword(const QString& digitata, const QString& memorizzata);

// Reads operators' stored passwords from `commessi` of the main database.
class PasswordOperatori {
public:
    explicit PasswordOperatori(QSqlDatabase dati);

    // The stored password of an operator; no value when the operator does not exist, an empty text
    // when he has no password. Throws db::ErroreDatabase when the table cannot be read.
    std::optional<QString> passwordMemorizzata(int codiceOperatore) const;

private:
    QSqlDatabase dati_;
};
