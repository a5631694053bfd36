#include "sale/esplosioneBilancia.h"

#include "db/database.h"
#include "platform/condivisioneRete.h"
#include "sale/allarme.h"
#include "sale/completamentoRiga.h"
#include "sale/repartiVendita.h"
#include "sale/ricercaArticolo.h"
#include "sale/scritturaRiga.h"
#include "till/basiDati.h"
#include "till/recordBilancia.h"
#include "till/statoCondiviso.h"
#include "till/tabellaArticoli.h"
#include "till/valoriNominati.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString prefissoGenerico = QStringLiteral("2222330");
const QString articoloSenzaCodice = QStringLiteral("9078524000005");
constexpr qsizetype lunghezzaMinimaRiga = 63;

std::optional<qint64> cifre(const QString& campo)
{
    static const QRegularExpression soloCifre(QStringLiteral("^\\d+$"));
    const QString testo = campo.trimmed();
    if (!soloCifre.match(testo).hasMatch()) return std::nullopt;
    return testo.toLongLong();
}

// A number column of an item: blank is 0, as the scale leaves the columns an item does not use.
std::optional<qint64> numeroColonna(const RecordBilancia& record, int prima, int ultima)
{
    return record.colonne(prima, ultima).trimmed().isEmpty() ? 0 : record.numero(prima, ultima);
}

// The file of a ticket on the mounted share; none when the share path is not a usable UNC path.
std::optional<QString> fileSulServer(const QString& percorsoServer, const QString& nome)
{
    const auto condiviso = risolviPercorsoUnc(percorsoServer + QStringLiteral("\\bilance\\") + nome);
    if (!condiviso) return std::nullopt;
    return condiviso->percorso;
}

// Every item of the file; none when the file cannot be read or a line is not an item.
std::optional<QList<RigaScontrinoBilancia>> leggiFileBilancia(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QList<RigaScontrinoBilancia> righe;
    for (QByteArray linea : file.readAll().split('\n')) {
        if (linea.endsWith('\r')) linea.chop(1);
        const QString riga = QString::fromLatin1(linea);
        if (riga.trimmed().isEmpty()) continue;
        const auto letta = leggiRigaScontrinoBilancia(riga);
        if (!letta) return std::nullopt;
        righe.append(*letta);
    }
    return righe;
}

// The article of an item: the first, in code order, with the item's scale code; else the fixed
// article of items without one (a bare code when that is missing too: `carica` then refuses the line).
Articolo articoloDellaRiga(TabellaArticoli& articoli, const QSqlDatabase& dati, const QString& codiceBilancia)
{
    if (auto articolo = articoli.cercaPerCodiceBilancia(dati, codiceBilancia)) return *articolo;
    if (auto articolo = articoli.cercaEsatto(dati, articoloSenzaCodice)) return *articolo;
    Articolo senzaCodice;
    senzaCodice.eanare = articoloSenzaCodice;
    return senzaCodice;
}

// The line being written for one item. The lookup's checks do not apply to items, but an item takes
// the VAT codes of its article and department like any sold article.
void preparaRiga(const Articolo& articolo, const QSqlDatabase& dati, const RigaScontrinoBilancia& riga,
                 StatoRighe& righe, RigaCorrente& prossima)
{
    prossima.codiceCorrente = articolo.eanare;
    prossima.tipoRecordCorrente = tipoRecord::articolo;
    prossima.limiteQuantitaSuperato = 0;
    prossima.codiceIvaCorrente = codiceIvaArticolo(articolo.ivart);
    prossima.codiceIvaReparto = codiceIvaDelReparto(cercaReparto(dati, articolo.codrep.value_or(0)));
    righe.prezzoRigaBilancia = riga.prezzo;
    righe.quantitaRigaBilancia = riga.quantita;
}

// Writes every item as one group of lines. False when an item was not written: the group is then
// rolled back and nothing of the ticket is stored.
bool scriviRigheBilancia(const StatoCondiviso& c, const QList<RigaScontrinoBilancia>& righe, ScritturaRighe& scrittura,
                         CompletamentoRiga& completamento)
{
    const QSqlDatabase dati = datiCassa(c);
    TabellaArticoli articoli;
    GruppoRighe gruppo(scrittura);
    for (const RigaScontrinoBilancia& riga : righe) {
        preparaRiga(articoloDellaRiga(articoli, dati, riga.codiceBilancia), dati, riga, scrittura.stato(),
                    completamento.riga());
        const int prima = scrittura.movimenti().ultimaRiga(dati, c.annoLavoro, c.numeroDocumento);
        completamento.carica();
        if (scrittura.movimenti().ultimaRiga(dati, c.annoLavoro, c.numeroDocumento) == prima) return false;
    }
    gruppo.conferma();
    return true;
}

void azzeraRigaBilancia(StatoRighe& righe)
{
    righe.prezzoRigaBilancia = {};
    righe.quantitaRigaBilancia = 0;
}

}  // namespace

std::optional<RigaScontrinoBilancia> leggiRigaScontrinoBilancia(const QString& riga)
{
    if (riga.size() < lunghezzaMinimaRiga) return std::nullopt;
    // Only the columns the item uses must hold a number: a weighed item or one taken back is sold
    // at its amount, any other at its unit price.
    const RecordBilancia record(riga);
    const bool reso = record.colonne(54, 54) == QLatin1String("-");
    const auto quantita = reso ? std::optional<qint64>(-1) : numeroColonna(record, 33, 37);
    if (!quantita) return std::nullopt;
    const bool aImporto = reso || *quantita == 0;
    const auto centesimi = aImporto ? numeroColonna(record, 56, 63) : numeroColonna(record, 25, 32);
    if (!centesimi) return std::nullopt;

    RigaScontrinoBilancia letta;
    letta.codiceBilancia = record.colonne(19, 24);
    letta.quantita = *quantita == 0 ? 1 : double(*quantita);
    letta.prezzo = Valuta::daCentesimi(*centesimi);
    return letta;
}

std::optional<QString> nomeFileScontrinoBilancia(const QString& codice)
{
    const QString numero = codice.mid(3, 4);
    if (numero.size() != 4 || !cifre(numero) || numero.trimmed() != numero) return std::nullopt;
    return QStringLiteral("sco1") + numero + QStringLiteral(".dat");
}

QString codiceGenericoBilancia(const QString& codice) { return prefissoGenerico + codice.mid(7, 6); }

bool esplodiScontrinoBilancia(StatoCondiviso& c, ScritturaRighe& scrittura, CompletamentoRiga& completamento,
                              AppoggiRicerca& appoggi, QWidget* finestra)
{
    const QString ticket = completamento.riga().codiceCorrente;
    appoggi.controllo_eth(c.percorsoServer);

    const std::optional<QString> nome = nomeFileScontrinoBilancia(ticket);
    std::optional<QString> percorso;
    if (c.statoPing == 0 && nome) percorso = fileSulServer(c.percorsoServer, *nome);
    if (!percorso || !QFileInfo(*percorso).isFile()) {
        completamento.riga().codiceCorrente = codiceGenericoBilancia(ticket);
        return false;
    }

    const auto righe = leggiFileBilancia(*percorso);
    bool scritte = false;
    if (righe) {
        try {
            scritte = scriviRigheBilancia(c, *righe, scrittura, completamento);
        } catch (const db::ErroreDatabase& errore) {
            azzeraRigaBilancia(scrittura.stato());
            segnalaRigaNonRegistrata(finestra, errore);
            return true;
        }
    }
    azzeraRigaBilancia(scrittura.stato());
    if (!scritte) {
        segnalaRifiuto(c, c.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Scontrino bilancia %1 non valido. "
                                      "Nessuna riga registrata, il file resta sul server ...")
                           .arg(*nome));
        return true;
    }
    // Once its lines are stored the file goes, so that the ticket is sold only once.
    if (!QFile::remove(*percorso) && QFileInfo::exists(*percorso))
        segnalaRifiuto(c, c.allarmeAttivo, finestra,
                       QStringLiteral("ATTENZIONE!!! Impossibile eliminare il file %1 dal server. "
                                      "Lo scontrino bilancia è già stato venduto ...")
                           .arg(*nome),
                       16);
    return true;
}
