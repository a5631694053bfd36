/*
 * Turns the scale receipt files of a server folder into rows of the work table movbil, and removes
 * the files on request. The folder from cartellaBilance feeds the listing and the deletions; the
 * lines parsed from one file go to ricostruisciMovbil, whose rows the grid then reads through
 * queryMovbil. The functions hold no state between calls, so the caller carries folder, names and
 * lines from one to the next.
 */
#include "history/scontriniBilancia.h"

#include "db/database.h"
#include "platform/condivisioneRete.h"
#include "till/formatiColonna.h"
#include "till/raggiungibilitaServer.h"
#include "till/recordBilancia.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// The scale's number: the digits the two columns begin with, 0 without any.
int numeroIniziale(const QString& testo)
{
    static const QRegularExpression cifre(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch m = cifre.match(testo);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

bool eNomeScontrinoBilancia(const QString& nome)
{
    // Anchored at both ends, so a name with a folder part fails: sco10042.dat passes, sco1042.dat
    // has one digit too few.
    static const QRegularExpression forma(QStringLiteral("^sco1\\d{4}\\.dat$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return forma.match(nome).hasMatch();
}

std::optional<QString> cartellaBilance(const QString& percorsoServer, Pinger& pinger)
{
    if (!serverRaggiungibile(percorsoServer, pinger)) return std::nullopt;
    const auto condiviso = risolviPercorsoUnc(percorsoServer + QStringLiteral("\\bilance"));
    if (!condiviso) return std::nullopt;
    return condiviso->percorso;
}

// A folder that does not exist gives an empty list, the same as one without receipts.
QStringList elencoScontriniBilancia(const QString& cartella)
{
    QStringList nomi;
    for (const QString& nome : QDir(cartella).entryList(QDir::Files, QDir::Name))
        if (eNomeScontrinoBilancia(nome)) nomi << nome;
    return nomi;
}

std::optional<RigaFileBilancia> leggiRigaFileBilancia(const QString& riga)
{
    const RecordBilancia record(riga);
    const auto centesimi = record.numero(55, 63);
    const auto giorno = record.numero(82, 83);
    const auto mese = record.numero(84, 85);
    const auto anno = record.numero(86, 87);
    if (!centesimi || !giorno || !mese || !anno) return std::nullopt;
    // The year has two digits: 05, 03 and 24 become 5 March 2024. A day such as 31 February is not
    // valid and the line is refused.
    const QDate data(2000 + int(*anno), int(*mese), int(*giorno));
    if (!data.isValid()) return std::nullopt;

    RigaFileBilancia r;
    r.bnumer = record.colonne(1, 6);
    r.numcassa = numeroIniziale(record.colonne(14, 15));
    r.eanrig = QStringLiteral("0000") + record.colonne(16, 24);
    r.totrig = Valuta::daCentesimi(*centesimi);
    // The sign has its own column before the digits: 1250 cents with a minus there become -12.50.
    if (record.colonne(54, 54) == QLatin1String("-")) r.totrig = -r.totrig;
    r.data = data;
    r.bora = record.colonne(88, 92);
    r.descrizione = record.colonne(93, 115);
    return r;
}

std::optional<FileBilancia> leggiScontrinoBilancia(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    FileBilancia letto;
    int numeroRiga = 0;
    for (QByteArray linea : file.readAll().split('\n')) {
        // Counted before the blank-line test, so the numbers in righeIllegibili match the lines of
        // the file.
        ++numeroRiga;
        if (linea.endsWith('\r')) linea.chop(1);
        // Latin-1 maps each byte to one character, which keeps the fixed columns in step with the
        // bytes.
        const QString riga = QString::fromLatin1(linea);
        if (riga.trimmed().isEmpty()) continue;
        if (const auto r = leggiRigaFileBilancia(riga)) {
            letto.righe.append(*r);
            letto.totale += r->totrig;
        } else {
            letto.righeIllegibili.append(numeroRiga);
        }
    }
    return letto;
}

void ricostruisciMovbil(const QSqlDatabase& dati, int codiceAzienda, const QList<RigaFileBilancia>& righe)
{
    db::Transazione transazione(dati);
    // Old rows go and new ones come under the same commit; an empty list leaves movbil empty.
    db::esegui(dati, QStringLiteral("DELETE FROM movbil"));
    for (const RigaFileBilancia& r : righe)
        db::esegui(dati,
                   QStringLiteral("INSERT INTO movbil (codutente, bannoc, bnumer, bdator, bora, eanrig, descrizione, "
                                  "numcassa, totrig) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {codiceAzienda, r.data.year(), r.bnumer, db::testoData(r.data), r.bora, r.eanrig, r.descrizione,
                    r.numcassa, r.totrig.toDouble()});
    if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("COMMIT di movbil non riuscito"));
}

QueryElenco queryMovbil()
{
    QueryElenco q;
    q.colonne = {
        {QStringLiteral("numcassa"), QStringLiteral("Bil"), {}, false},
        {QStringLiteral("bnumer"), QStringLiteral("NumSco"), {}, false},
        {QStringLiteral("bdator"), QStringLiteral("Data"), colonnaData, false},
        {QStringLiteral("bora"), QStringLiteral("Ora"), {}, false},
        {QStringLiteral("eanrig"), QStringLiteral("Codice"), {}, false},
        {QStringLiteral("descrizione"), QStringLiteral("Descrizione"), {}, false},
        {QStringLiteral("totrig"), QStringLiteral("Importo"), {}, false},
    };
    q.origine = QStringLiteral("movbil");
    // One text key sorts by year, receipt and time; padding 2024 to 002024 lets years compare
    // correctly as text.
    q.ordine = QStringLiteral("printf('%06d|%s|%s', bannoc, bnumer, bora)");
    q.chiaveRiga = QStringLiteral("rowid");
    return q;
}

bool eliminaScontrinoBilancia(const QString& cartella, const QString& nome)
{
    if (!eNomeScontrinoBilancia(nome)) return false;
    return QFile::remove(QDir(cartella).filePath(nome));
}

// One failed deletion does not stop the loop. A file that vanished after the listing is also
// returned, as QFile::remove fails on it.
QStringList eliminaScontriniBilancia(const QString& cartella)
{
    QStringList rimasti;
    for (const QString& nome : elencoScontriniBilancia(cartella))
        if (!eliminaScontrinoBilancia(cartella, nome)) rimasti << nome;
    return rimasti;
}
