/*
 * Keeps one secret key per installation in a file of the base folder and derives keyed lookup
 * values from typed badges with it. chiaveBadge goes through leggiChiave for an existing file and
 * otherwise makes, stores and returns a new key. The caller then passes that key to improntaBadge,
 * which reads no file itself.
 */
#include "till/chiaveBadge.h"

#include "till/passwordOperatore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <sodium.h>

#include <stdexcept>

namespace {

const QString fileChiave = QStringLiteral("chiavebadge");

QByteArray leggiChiave(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Asks for one byte more than a key holds, so a file that is too long fails the size test just
    // as a short one does.
    const QByteArray chiave = file.read(crypto_generichash_KEYBYTES + 1);
    return chiave.size() == crypto_generichash_KEYBYTES ? chiave : QByteArray();
}

}  // namespace

QByteArray chiaveBadge(const QString& cartellaBase)
{
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
    const QString percorso = QDir(cartellaBase).filePath(fileChiave);
    if (QFile::exists(percorso)) {
        const QByteArray chiave = leggiChiave(percorso);
        // A key file that exists but is unreadable or of the wrong size stops here instead of
        // being replaced: lookup values stored under the old key would match nothing under a new
        // one.
        if (chiave.isEmpty()) throw std::runtime_error("the badge key file cannot be read");
        return chiave;
    }
    // Written whole under a temporary name (owner only) and moved in without replacing: two tills
    // starting together end up with the same key.
    QByteArray chiave(crypto_generichash_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(chiave.data(), size_t(chiave.size()));
    QTemporaryFile nuovo(QDir(cartellaBase).filePath(fileChiave + QStringLiteral(".XXXXXX")));
    if (!nuovo.open() || !nuovo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || nuovo.write(chiave) != chiave.size() || !nuovo.flush())
        throw std::runtime_error("the badge key file cannot be written");
    nuovo.close();
    if (nuovo.rename(percorso)) {
        // The temporary file object now stands for the final name, so its destructor would delete
        // the new key if automatic removal stayed on.
        nuovo.setAutoRemove(false);
        return chiave;
    }
    // The move also fails when another till put its key there first; that key is then used and the
    // one made here is dropped.
    chiave = leggiChiave(percorso);
    if (chiave.isEmpty()) throw std::runtime_error("the badge key file cannot be read");
    return chiave;
}

QString improntaBadge(const QByteArray& chiave, const QString& digitata)
{
    const QByteArray testo = normalizzaPassword(digitata).toUtf8();
    if (testo.isEmpty() || chiave.size() != crypto_generichash_KEYBYTES) return {};
    unsigned char impronta[crypto_generichash_BYTES];
    crypto_generichash(impronta, sizeof impronta, reinterpret_cast<const unsigned char*>(testo.constData()),
                       quint64(testo.size()), reinterpret_cast<const unsigned char*>(chiave.constData()),
                       size_t(chiave.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(impronta), sizeof impronta).toHex());
}
