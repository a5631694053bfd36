/*
 * Reads a stored invoice from the database into one structure, then sends it to the Orvi device as
 * a non-fiscal copy. The reading gathers shop, rows, header, recipient and operator in separate
 * queries, and a missing header, customer or operator leaves its part at the default instead of
 * failing. The print method adds what only the till's configuration knows, has the commands built
 * and sent, and turns the outcome into a boolean and a message.
 */
#include "printing/stampaCopiaFattura.h"

#include "db/database.h"
#include "platform/registro.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/letturaScontrinoOrvi.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"

namespace {

QString testo(const QVariant& valore) { return valore.isNull() ? QString() : valore.toString(); }

// A NULL amount converts to 0, so an unused rate of the header needs no test of its own.
Valuta importo(const QVariant& valore) { return Valuta::daDouble(valore.toDouble()); }

}  // namespace

CopiaFatturaOrvi leggiCopiaFattura(const QSqlDatabase& dati, const ChiaveFattura& chiave, int codOperatore)
{
    CopiaFatturaOrvi c;
    c.negozio = leggiIntestazioneNegozio(dati);
    c.numero = chiave.numero;

    QSqlQuery righe = db::esegui(dati,
                                 QStringLiteral("SELECT quantita, prezzo, descrizione, totrig, iva FROM fatmo "
                                                "WHERE codute = ? AND bnumer = ? AND bannoc = ? AND codtipdoc = ? "
                                                "ORDER BY bannoc, bnumer, bns"),
                                 {chiave.codutente, chiave.numero, chiave.anno, chiave.tipoRighe()});
    while (righe.next())
        c.righe << CopiaFatturaOrvi::Riga{righe.value(0).toDouble(), importo(righe.value(1)), testo(righe.value(2)),
                                          importo(righe.value(3)), testo(righe.value(4))};

    QSqlQuery testata = db::esegui(
        dati,
        QStringLiteral("SELECT imp01, iva01, ims01, imp02, iva02, ims02, imp03, iva03, ims03, totale, dataor, "
                       "cliente, dsccliente FROM fatte WHERE codutente = ? AND anno = ? AND numero = ? AND "
                       "codtipdoc = ?"),
        {chiave.codutente, chiave.anno, chiave.numero, chiave.codtipdoc});
    // Stays empty when the header is missing or its customer is NULL, and then the register is not
    // queried.
    std::optional<int> cliente;
    if (testata.next()) {
        CopiaFatturaOrvi::Testata t;
        // The rates come as three columns each: n = 1 reads columns 3, 4 and 5, which are imp02,
        // iva02 and ims02. Adding or moving a column in the SELECT shifts these and the fixed
        // indexes 9 to 12 below.
        for (int n = 0; n < 3; ++n)
            t.aliquote[n] = {importo(testata.value(3 * n)), testo(testata.value(3 * n + 1)),
                             importo(testata.value(3 * n + 2))};
        t.totale = importo(testata.value(9));
        c.testata = t;
        c.data = db::dataDaTesto(testata.value(10).toString()).date();
        if (!testata.value(11).isNull()) cliente = testata.value(11).toInt();
        c.destinatario.nome = testo(testata.value(12));
    }
    if (cliente) {
        QSqlQuery q = db::esegui(
            dati, QStringLiteral("SELECT cognome, indirizzo, cap, citta, piva FROM clienti WHERE codcliente = ?"),
            {*cliente});
        if (q.next()) {
            // A customer found in the register replaces the whole recipient, the name from the
            // header included. When no row matches, the header's name stays, with no address.
            c.destinatario = {testo(q.value(0)).left(45), testo(q.value(1)), testo(q.value(2)), testo(q.value(3)),
                              testo(q.value(4))};
        }
    }

    QSqlQuery operatore =
        db::esegui(dati, QStringLiteral("SELECT dsccommesso FROM commessi WHERE codcommesso = ?"), {codOperatore});
    if (operatore.next()) c.operatore = testo(operatore.value(0));
    return c;
}

// Both are kept as references, so the configuration and the control must outlive this object.
CopiaFattura::CopiaFattura(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi)
    : configurazione_(configurazione)
    , orvi_(orvi)
{}

bool CopiaFattura::stampaCopiaFattura(const ChiaveFattura& chiave, int codOperatore, QWidget* proprietario)
{
    CopiaFatturaOrvi copia;
    // The reading ends before anything is sent, so a database error leaves the device untouched.
    try {
        copia = leggiCopiaFattura(datiCassa(configurazione_), chiave, codOperatore);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, proprietario);
        return false;
    }
    // The reading does not set these two, so they must be filled in before the commands are built.
    copia.larghezzaScontrino = configurazione_.larghezzaScontrino;
    copia.numeroCassa = configurazione_.numeroCassa;

    const InvioServizioOrvi invio = inviaServizioOrvi(orvi_, configurazione_, comandiCopiaFattura(copia));
    // Tested before the link, so this outcome returns without either of the messages below.
    if (!invio.passato) return false;
    if (!invio.collegato) {
        ShowMsg(QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."), stileMsg::avviso,
                proprietario);
        return false;
    }
    if (invio.stampato()) return true;
    // With no refused line to name, the log says "silent" instead.
    qCWarning(logPrinting).noquote() << "Orvi invoice copy" << chiave.numero
                                     << "not taken whole:" << invio.primoRifiuto().value_or(QStringLiteral("silent"));
    ShowMsg(QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ..."), stileMsg::avviso,
            proprietario);
    return false;
}
