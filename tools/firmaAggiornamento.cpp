// Signs the program archive the tills download, with the head office's Ed25519 key.
//   firmaAggiornamento chiavi SECRET_FILE   writes a new secret key, prints the public key for sede.ini
//   firmaAggiornamento firma SECRET_FILE ARCHIVE   writes ARCHIVE.sig beside the archive
#include <sodium.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::vector<unsigned char> leggiFile(const char* percorso)
{
    std::ifstream file(percorso, std::ios::binary);
    if (!file) throw std::runtime_error(std::string("cannot read ") + percorso);
    // Binary mode and a raw stream iterator keep every byte, line ends and blanks included. An
    // empty file gives an empty vector and no error.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void scriviFile(const std::string& percorso, const unsigned char* dati, size_t lunghezza, mode_t modo)
{
    // A new file gets its final mode at the moment it is created: for 0600 the mask is 0177, which
    // cuts the usual 0666 to 0600. The mask belongs to the whole process, so it is put back
    // straight after the open.
    const mode_t prima = umask(0777 & ~modo);
    std::ofstream file(percorso, std::ios::binary | std::ios::trunc);
    umask(prima);
    // The flush brings out errors such as a full disk while they can still be reported; the
    // destructor would swallow them.
    if (!file.write(reinterpret_cast<const char*>(dati), static_cast<std::streamsize>(lunghezza)) || !file.flush())
        throw std::runtime_error("cannot write " + percorso);
}

std::string base64(const unsigned char* dati, size_t lunghezza)
{
    // The length macro counts the closing zero byte, so 32 input bytes need 45 characters of room
    // and the text is cut back to 44 below.
    std::string testo(sodium_base64_ENCODED_LEN(lunghezza, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(testo.data(), testo.size(), dati, lunghezza, sodium_base64_VARIANT_ORIGINAL);
    testo.resize(testo.find('\0'));
    return testo;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        // A negative result is the only failure: sodium_init returns 1 when the library is already
        // initialised.
        if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
        const std::string comando = argc > 1 ? argv[1] : "";
        if (comando == "chiavi" && argc == 3) {
            unsigned char pubblica[crypto_sign_PUBLICKEYBYTES];
            unsigned char segreta[crypto_sign_SECRETKEYBYTES];
            crypto_sign_keypair(pubblica, segreta);
            // The secret key is readable by its owner only.
            scriviFile(argv[2], segreta, sizeof segreta, 0600);
            sodium_memzero(segreta, sizeof segreta);
            // Printed after the secret key has been written, so a failed write never leaves a
            // public key on the screen without its partner.
            std::cout << "[aggiornamento]\nchiavePubblica=" << base64(pubblica, sizeof pubblica) << '\n';
            return 0;
        }
        if (comando == "firma" && argc == 4) {
            std::vector<unsigned char> segreta = leggiFile(argv[2]);
            // The signing call takes a bare pointer and reads a fixed number of bytes, so a
            // shorter file must be refused before it.
            if (segreta.size() != crypto_sign_SECRETKEYBYTES) throw std::runtime_error("not a secret key");
            const std::vector<unsigned char> archivio = leggiFile(argv[3]);
            unsigned char firma[crypto_sign_BYTES];
            // The length output can be null because a detached signature has the fixed size
            // crypto_sign_BYTES. The .sig file holds those raw bytes, not base64.
            crypto_sign_detached(firma, nullptr, archivio.data(), archivio.size(), segreta.data());
            sodium_memzero(segreta.data(), segreta.size());
            scriviFile(std::string(argv[3]) + ".sig", firma, sizeof firma, 0644);
            return 0;
        }
        std::cerr << "usage: firmaAggiornamento chiavi SECRET_FILE\n"
                     "       firmaAggiornamento firma SECRET_FILE ARCHIVE\n";
        // Exit code 2 means a wrong command or argument count, 1 a failure while working, 0
        // success.
        return 2;
    } catch (const std::exception& errore) {
        std::cerr << "firmaAggiornamento: " << errore.what() << '\n';
        return 1;
    }
}
