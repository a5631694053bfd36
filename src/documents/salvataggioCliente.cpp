#include "documents/salvataggioCliente.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/msgBox.h"

#include <QSqlQuery>

namespace {

int rifiuta(const QString& testo, QWidget* proprietario)
{
    return ShowMsg(testo, stileMsg::ok | stileMsg::errore, proprietario);
}

}  // namespace

std::optional<QString> leggiPrefissoTessera(const QSqlDatabase& datiLocali, int codiceAzienda)
{
    QSqlQuery query =
        db::esegui(datiLocali, QStringLiteral("SELECT tessera FROM utenti WHERE codutente = ?"), {codiceAzienda});
    if (!query.next() || query.value(0).isNull()) return std::nullopt;
    return query.value(0).toString();
}

CaselleCliente leggiCaselleCliente(const std::function<QString(const char* nome)>& testo)
{
    CaselleCliente c;
    c.cognome = testo("cognomew");
    c.nome = testo("nomew");
    c.dataNascita = testo("dtnasw");
    c.codfis = testo("codfiw");
    c.piva = testo("pivaw");
    c.sconto = testo("scontow");
    c.indirizzo = testo("indirw");
    c.cap = testo("capw");
    c.citta = testo("cittaw");
    c.provincia = testo("provw");
    c.telefono1 = testo("tel1w");
    c.telefono2 = testo("tel2w");
    c.fax = testo("faxw");
    c.email = testo("emailw");
    c.tessera = testo("tesseraw");
    c.accumulati = testo("accumulatiw");
    c.calcolati = testo("calcolatiw");
    c.utilizzati = testo("utilizzatiw");
    c.saldo = testo("saldow");
    c.note = testo("notew");
    return c;
}

std::optional<QDate> leggiDataNascita(const QString& testo)
{
    for (const QString& formato : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy")}) {
        const QDate data = QDate::fromString(testo, formato);
        if (data.isValid()) return data;
    }
    return std::nullopt;
}

CasellaRifiutata controllaCliente(const CaselleCliente& caselle, const std::optional<QString>& prefissoTessera,
                                  QWidget* proprietario)
{
    if (caselle.cognome.isEmpty()) {
        rifiuta(QStringLiteral("ATTENZIONE!!! Il campo Cognome deve essere inserito..."), proprietario);
        return CasellaRifiutata::cognome;
    }
    if (!caselle.dataNascita.isEmpty() && !leggiDataNascita(caselle.dataNascita)) {
        rifiuta(QStringLiteral("ATTENZIONE!!! La data di nascita inserita non è corretta..."), proprietario);
        return CasellaRifiutata::dataNascita;
    }
    // A discount that is no number would be stored as 0 without a word: refused like a bad date.
    if (!caselle.sconto.trimmed().isEmpty() && !leggiNumero(caselle.sconto)) {
        rifiuta(QStringLiteral("ATTENZIONE!!! Lo sconto inserito non è corretto..."), proprietario);
        return CasellaRifiutata::sconto;
    }
    if (!caselle.tessera.isEmpty()) {
        if (prefissoTessera && *prefissoTessera != caselle.tessera.left(7)) {
            rifiuta(QStringLiteral("ATTENZIONE!!! Questa tessera non è valida per questo punto vendita..."),
                    proprietario);
            return CasellaRifiutata::tessera;
        }
    } else if (ShowMsg(QStringLiteral("Il cliente non ha una tessera. Sei sicuro di voler procedere?"), stileMsg::siNo,
                       proprietario)
               != rispostaMsg::si) {
        return CasellaRifiutata::tessera;
    }
    return CasellaRifiutata::nessuna;
}

Cliente clienteDaCaselle(const CaselleCliente& caselle, int codice, const QDate& oggi)
{
    Cliente c;
    c.codcliente = codice;
    c.cognome = caselle.cognome.left(30);
    c.email = caselle.email;
    c.puntiaccum = numeroIniziale(caselle.accumulati);
    c.puntiutil = numeroIniziale(caselle.utilizzati);
    c.nome = caselle.nome;
    c.codfis = caselle.codfis;
    c.piva = caselle.piva;
    c.sconto = caselle.sconto.trimmed().isEmpty() ? 0 : leggiNumero(caselle.sconto).value_or(0);
    c.indirizzo = caselle.indirizzo;
    c.cap = caselle.cap;
    c.citta = caselle.citta;
    c.provincia = caselle.provincia;
    c.telefono1 = caselle.telefono1;
    c.telefono2 = caselle.telefono2;
    c.fax = caselle.fax;
    c.stato = QStringLiteral("A");
    c.tessera = caselle.tessera.isEmpty() ? tesseraPredefinita(codice) : caselle.tessera;
    c.puntisal = numeroIniziale(caselle.saldo);
    c.punticalc = numeroIniziale(caselle.calcolati);
    c.note = caselle.note;
    c.sel = caselle.sel ? QStringLiteral("S") : QStringLiteral("N");
    c.dataagg = oggi;
    c.flagagg = QStringLiteral("A");
    if (!caselle.dataNascita.trimmed().isEmpty()) c.datanascita = leggiDataNascita(caselle.dataNascita.trimmed());
    return c;
}
