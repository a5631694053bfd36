/*
 * Reads a text file of article changes and applies it to the article table. `leggiRigheFile` turns
 * the bytes into lines, `leggiRigaVariazione` turns each line into a change or none, and `applica`
 * passes the changes on inside one transaction. A malformed line costs only itself, while a
 * database error or a failed commit undoes the whole file.
 */
#include "exchange/variazioniArticoli.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "platform/codificaWindows.h"

#include <QFile>

std::optional<VariazioneArticolo> leggiRigaVariazione(const QString& riga, bool listino02, const QDate& oggi)
{
    const QStringList campi = riga.split(QLatin1Char(';'));
    // The highest field read below is 24, so 25 fields are the least that can be indexed.
    if (campi.size() < 25) return std::nullopt;
    const QString codice = campi.at(3).trimmed();
    if (codice.isEmpty()) return std::nullopt;
    const auto iva = leggiNumero(campi.at(5));
    const auto prezzo01 = leggiNumero(campi.at(15));
    const auto reparto = leggiNumero(campi.at(18));
    const auto prezzo02 = leggiNumero(campi.at(23));
    const auto tipo = leggiNumero(campi.at(24));
    // Both prices must be numbers whichever list is in use, since the list 02 price is always
    // stored in `prezzo2`.
    if (!iva || !prezzo01 || !reparto || !prezzo02 || !tipo) return std::nullopt;
    VariazioneArticolo v;
    v.eanare = codice;
    v.desart = campi.at(1).left(30);
    v.prezzo2 = Valuta::daDouble(*prezzo02);
    // With 2.50 in list 01 and 2.30 in list 02, the public price is 2.30 when `listino02` is set
    // and 2.50 otherwise.
    v.przpub = listino02 ? v.prezzo2 : Valuta::daDouble(*prezzo01);
    v.ivart = *iva;
    v.codrep = *reparto;
    v.tipart = *tipo;
    v.dataagg = oggi;
    return v;
}

std::optional<QStringList> leggiRigheFile(const QString& file)
{
    QFile ingresso(file);
    if (!ingresso.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray contenuto = ingresso.readAll();
    // The cut comes first, so that the line end removed next is the one before the character 26.
    const qsizetype fine = contenuto.indexOf('\x1a');
    if (fine >= 0) contenuto.truncate(fine);
    // Only one final line end goes: "a\r\nb\r\n" gives two lines, while an empty line before the
    // end remains and counts in the numbering.
    if (contenuto.endsWith('\n')) contenuto.chop(1);
    if (contenuto.endsWith('\r')) contenuto.chop(1);
    // Splitting an empty text would give one empty line, later reported as malformed.
    if (contenuto.isEmpty()) return QStringList();
    QStringList righe = daWindows1252(contenuto).split(QLatin1Char('\n'));
    for (QString& riga : righe) {
        if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);
    }
    return righe;
}

ApplicazioneVariazioni::ApplicazioneVariazioni(const QSqlDatabase& dati, TabellaArticoli& articoli)
    : dati_(dati)
    , articoli_(articoli)
{}

EsitoVariazioni ApplicazioneVariazioni::applica(const QString& file, bool listino02, const QDate& oggi,
                                                const AvanzamentoRiga& aOgniRiga)
{
    EsitoVariazioni esito;
    const auto righe = leggiRigheFile(file);
    if (!righe) {
        esito.errore = QStringLiteral("file non leggibile: ") + file;
        return esito;
    }
    try {
        db::Transazione transazione(dati_);
        const int totale = static_cast<int>(righe->size());
        for (int i = 0; i < totale; ++i) {
            const auto variazione = leggiRigaVariazione(righe->at(i), listino02, oggi);
            if (variazione) {
                articoli_.applicaVariazione(dati_, *variazione);
                ++esito.applicate;
            } else {
                esito.righeScartate.append(i + 1);
            }
            // The pointer is good only during the call, and the commit is still to come, so a
            // change reported here can yet be undone.
            if (aOgniRiga) aOgniRiga(i + 1, totale, variazione ? &*variazione : nullptr);
        }
        esito.confermato = transazione.conferma();
        if (!esito.confermato) esito.errore = QStringLiteral("commit non riuscito");
    } catch (const db::ErroreDatabase& e) {
        esito.errore = e.testo();
        esito.erroreDati = e;
    }
    // The count rose line by line before the commit; without one, none of those changes stands.
    // The skipped line numbers are kept.
    if (!esito.confermato) esito.applicate = 0;
    return esito;
}
