/*
 * Attaches a loyalty card to the receipt in progress and builds the texts that show its holder.
 * The card leads to a customer row, whose price list, name flag and discount are carried into the
 * sale's state in that order, since the discount depends on the list in force. The lookups only
 * read the database; a discount line is written through ScritturaRighe.
 */
#include "sale/tessera.h"

#include "db/database.h"
#include "sale/allarme.h"
#include "sale/scontoTotale.h"
#include "sale/statoVendita.h"
#include "sale/valoriMemorizzati.h"
#include "sale/vistaVendita.h"
#include "till/basiDati.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

namespace {

const QString listinoPubblico = QStringLiteral("01");

// The description of the customer's discount line and, cut to 13 characters, its code.
const QString descrizioneScontoCliente = QStringLiteral("SCONTO CLIENTE");

bool listinoRiservato(const QString& listino)
{
    return listino == QLatin1String("02") || listino == QLatin1String("03");
}

// The discount counts only on the public list: a 5 percent customer on list "02" gets 0. A receipt
// that already has a discount on the total is refreshed, so no second line is written.
void applicaScontoCliente(StatoCondiviso& condiviso, const ClienteTessera& cliente, StatoVendita& vendita,
                          ScritturaRighe& scrittura, VistaVendita& vista)
{
    vendita.percentualeSconto = vendita.listinoScontrino == listinoPubblico ? cliente.sconto : 0;
    const QSqlDatabase dati = datiCassa(condiviso);
    if (esisteScontoTotale(dati, condiviso.annoLavoro, condiviso.numeroDocumento))
        vista.aggiornaScontoTotale();
    else if (vendita.listinoScontrino == listinoPubblico)
        scriviScontoPercentualeTotale(condiviso, scrittura, vendita, descrizioneScontoCliente,
                                      descrizioneScontoCliente.left(13));
    vendita.scontoTotalePercApplicato = true;
}

}  // namespace

// The blank test trims, but the query compares the card exactly as given. Without that test a
// blank text could match customers stored with a blank card.
std::optional<ClienteTessera> cercaTitolareTessera(const QSqlDatabase& dati, const QString& tessera)
{
    if (tessera.trimmed().isEmpty()) return std::nullopt;
    QSqlQuery q = db::esegui(dati,
                             QStringLiteral("SELECT cognome, nome, codlis, sel, sconto, puntisal FROM clienti "
                                            "WHERE tessera = ? ORDER BY cognome, nome LIMIT 1"),
                             {tessera});
    if (!q.next()) return std::nullopt;
    return ClienteTessera{q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed(),
                          q.value(3).toString(), q.value(4).toDouble(), q.value(5)};
}

// " A01A " is searched as "0010".
QString normalizzaTesseraCercata(const QString& testo)
{
    return testo.trimmed().replace(QLatin1Char('A'), QLatin1Char('0'));
}

std::optional<int> cercaClienteTessera(const QSqlDatabase& dati, const QString& testo)
{
    // instr() takes the text as it is: no character of it acts as a pattern.
    QSqlQuery q = db::esegui(dati,
                             QStringLiteral("SELECT codcliente FROM clienti WHERE instr(tessera, ?) > 0 "
                                            "ORDER BY cognome COLLATE TESTI, nome COLLATE TESTI LIMIT 1"),
                             {testo});
    if (!q.next()) return std::nullopt;
    return q.value(0).toInt();
}

// A Null balance leaves the number out, "[ punti]", while a counted zero shows "[0 punti]". The
// three texts go in with a single arg() call, so a "%1" inside a name is not taken for a
// placeholder.
QString testoCliente(const ClienteTessera& cliente)
{
    const QString punti = cliente.puntisal.isNull() ? QString() : QString::number(cliente.puntisal.toLongLong());
    return QStringLiteral(" - Cliente: %1 %2 [%3 punti]").arg(cliente.cognome, cliente.nome, punti);
}

// The customer text brings its own leading " - ", so nothing separates %4 from %5; when it is
// empty the caption ends at the list.
QString didascaliaVendita(int numeroDocumento, const QDate& oggi, const QString& nomeOperatore, const QString& listino,
                          const QString& testoCliente)
{
    return QStringLiteral("Gestione Vendite - Num. %1 del %2 - Oper.: %3 - Listino %4%5")
        .arg(numeroDocumento)
        .arg(oggi.toString(QStringLiteral("dd/MM/yyyy")), nomeOperatore.trimmed(), listino, testoCliente);
}

EsitoTessera associaTessera(StatoCondiviso& condiviso, const QString& tessera, StatoVendita& vendita,
                            ScritturaRighe& scrittura, VistaVendita& vista)
{
    // Kept even when no holder is found; the list and the name flag then stay as they were.
    vendita.tesseraScontrino = tessera;
    EsitoTessera esito;
    const std::optional<ClienteTessera> cliente = cercaTitolareTessera(datiCassa(condiviso), tessera);
    if (cliente) {
        // The list must be settled before the discount below, because applicaScontoCliente()
        // decides by it. A holder without a list leaves the receipt's own, and a blank one falls
        // back to "01".
        if (!cliente->codLis.isEmpty()) vendita.listinoScontrino = cliente->codLis;
        if (vendita.listinoScontrino.trimmed().isEmpty()) vendita.listinoScontrino = listinoPubblico;
        vendita.stampaNomeCliente = cliente->sel == QLatin1String("S");
        // A discount stored before the customer form checked it is refused here, never applied.
        if (cliente->sconto != 0 && applicabile(regolaScontoClienteVendita, cliente->sconto, vista.finestraVendita())) {
            applicaScontoCliente(condiviso, *cliente, vendita, scrittura, vista);
            esito.scontoCliente = true;
        }
        esito.testoCliente = testoCliente(*cliente);
    }
    if (listinoRiservato(vendita.listinoScontrino)) {
        suonaAllarme(condiviso, condiviso.allarmeAttivo);
        ShowMsg(QStringLiteral("ATTENZIONE!!! Cliente con Listino 2 o 3 ..."), stileMsg::avviso,
                vista.finestraVendita());
    }
    return esito;
}
