#include "exchange/venditeSede.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "db/valuta.h"
#include "exchange/aggiornamentoArticoli.h"
#include "exchange/fileSede.h"
#include "platform/fileComandi.h"
#include "till/formatiColonna.h"
#include "till/tabellaMovimenti.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSet>

Q_DECLARE_LOGGING_CATEGORY(logFtp)

namespace {

QString testo(const QVariant& valore)
{
    return valore.isNull() ? QString() : valore.toString().replace(QLatin1Char(';'), QLatin1Char(' '));
}

// A fixed width: filled with blanks on the right or cut.
QString larghezzaFissa(const QString& valore, int larghezza)
{
    return valore.left(larghezza).leftJustified(larghezza, QLatin1Char(' '));
}

QString cifre(qint64 valore, int minimo)
{
    const QString numero = QString::number(valore < 0 ? -valore : valore).rightJustified(minimo, QLatin1Char('0'));
    return valore < 0 ? QLatin1Char('-') + numero : numero;
}

// An amount scaled to whole units of 10^-decimali, halves away from zero.
QString scalato(const QVariant& valore, int decimali, int minimo)
{
    if (valore.isNull()) return QString();
    qint64 intero = 0;
    if (!arrotondaDecimale(valore.toDouble(), decimali, Arrotondamento::metaLontanoDaZero, intero)) return QString();
    return cifre(intero, minimo);
}

QString intero(const QVariant& valore, int minimo)
{
    return valore.isNull() ? QString() : cifre(valore.toLongLong(), minimo);
}

}  // namespace

QString rigaVendita(const QSqlRecord& r, const QString& codicePuntoVendita, const QDate& oggi)
{
    const auto v = [&r](const char* nome) { return r.value(QString::fromLatin1(nome)); };
    QStringList campi;
    campi << codicePuntoVendita;
    campi << intero(v("bannoc"), 4);
    campi << intero(v("bnumer"), 5);
    campi << larghezzaFissa(intero(v("bns"), 4), 4);
    campi << intero(v("tiporecord"), 2);
    campi << oggi.toString(QStringLiteral("dd/MM/yyyy"));
    // The till stores the whole moment of a line; the head office reads its time of day.
    campi << larghezzaFissa(colonnaOra(v("bora")), 8);
    campi << testo(v("eanrig"));
    campi << larghezzaFissa(testo(v("descrizione")), 30);
    campi << scalato(v("prezzo"), 2, 7);
    campi << scalato(v("quantita"), 3, 6);
    campi << (v("tessera").isNull() ? QStringLiteral("0000000000000") : larghezzaFissa(testo(v("tessera")), 13));
    const auto iva = leggiNumero(v("iva").toString());
    campi << (iva ? cifre(qRound64(*iva), 2) : QStringLiteral("00"));
    campi << scalato(v("totrig"), 2, 7);
    const QDate data = db::dataDaTesto(v("bdator").toString()).date();
    campi << (data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    campi << larghezzaFissa(intero(v("codrep"), 3), 3);
    return campi.join(QLatin1Char(';')) + QLatin1Char(';');
}

namespace {

// The copies this run of the till has sent, by their local path. The server's folder may not be
// listed, so a later copy of the same minute would replace one of them there unseen: it takes the next
// free minute instead, as a copy still pending does.
QSet<QString>& copieInviate()
{
    static QSet<QString> inviate;
    return inviate;
}

}  // namespace

InvioVendite::InvioVendite(ClientFtp& ftp, const ImpostazioniSede& impostazioni, const QString& cartellaBase,
                           const QSqlDatabase& dati)
    : ftp_(ftp)
    , impostazioni_(impostazioni)
    , cartellaBase_(cartellaBase)
    , dati_(dati)
{}

QString InvioVendite::cartella() const { return cartellaScambio(cartellaBase_, QStringLiteral("vendite")); }

EsitoVendite InvioVendite::scrivoOfferta(const QDate& giorno, const QDateTime& adesso)
{
    riportaStato(stato_, QStringLiteral("Preparo l'offerta per l'invio "));
    const QDir cartella(this->cartella());
    const auto punto = leggiPuntoVendita(dati_);
    if (!punto) return EsitoVendite::datiPvMancanti;

    QStringList righe;
    QSqlQuery query = righeVenditeDelGiorno(dati_, giorno);
    while (query.next()) righe.append(rigaVendita(query.record(), punto->codice, adesso.date()));
    query.finish();

    const QString file = cartella.filePath(QStringLiteral("vendite.txt"));
    if (!scriviFileComandi(file, righe)) {
        riportaStato(stato_,
                     QStringLiteral("ATTENZIONE!!! Impossibile scrivere il file ") + QDir::toNativeSeparators(file));
        return EsitoVendite::interrotto;
    }
    if (righe.isEmpty()) {
        riportaStato(stato_, QStringLiteral(" Il file non è stato preparato... "));
        return EsitoVendite::nessunaRiga;
    }
    riportaStato(stato_, QStringLiteral("Il file è stato preparato "));

    // A copy still pending, or sent, from the same minute may hold another day's lines: it keeps its
    // name, and this copy takes the next free minute, so that the head office always gets names of one
    // form.
    QDateTime minuto = adesso;
    QString copia;
    do {
        copia = cartella.filePath(punto->codice + QLatin1Char('.') + minuto.toString(QStringLiteral("yyyyMMddHHmm"))
                                  + QStringLiteral(".txt"));
        minuto = minuto.addSecs(60);
    } while (QFile::exists(copia) || copieInviate().contains(copia));
    if (!QFile::copy(file, copia)) {
        riportaStato(stato_,
                     QStringLiteral("ATTENZIONE!!! Impossibile scrivere il file ") + QDir::toNativeSeparators(copia));
        return EsitoVendite::interrotto;
    }
    return invioOfferta();
}

EsitoVendite InvioVendite::invioOfferta()
{
    riportaStato(stato_, QStringLiteral("Mi STO connettendo al Server... Attendere prego "));
    if (ftp_.connettiSede(impostazioni_.hostSede, impostazioni_.portaSede, impostazioni_.utenteSede,
                          impostazioni_.passwordSede)
        == 0) {
        riportaStato(stato_, QStringLiteral("ATTENZIONE !!! CONNESSIONE NON DISPONIBILE ...."));
        return EsitoVendite::interrotto;
    }
    riportaStato(stato_, QStringLiteral("Server Connesso "));
    if (ftp_.ftpCambiaCartella(impostazioni_.cartella(QStringLiteral("clienti/vendite/"))) == 0) {
        riportaStato(stato_, QStringLiteral("ATTENZIONE!!! AREA CLIENTI NON TROVATA ..."));
        ftp_.ftpDisconnetti();
        return EsitoVendite::interrotto;
    }
    // One pass over the folder as it is now: a file that cannot be deleted is not met again.
    QDir cartella(this->cartella());
    const QStringList file = cartella.entryList(QDir::Files, QDir::Name);
    for (const QString& nome : file) {
        const QString pulito = nome.trimmed();
        if (!pulito.isEmpty() && pulito.at(0).isDigit()) {
            if (ftp_.ftpInvia(cartella.filePath(nome), nome) == 0) {
                riportaStato(stato_, QStringLiteral("ATTENZIONE!!! TRASFERIMENTO OFFERTA NON COMPLETATO ...."));
                ftp_.ftpDisconnetti();
                return EsitoVendite::interrotto;
            }
            copieInviate().insert(cartella.filePath(nome));
            riportaStato(stato_, QStringLiteral("Trasmissione file  ") + nome + QStringLiteral(" ...OK"));
        }
        if (!cartella.remove(nome)) qCWarning(logFtp).noquote() << "pending sales file not deleted:" << nome;
    }
    riportaStato(stato_, QStringLiteral("OK... Trasmissione effettuata con successo"));
    ftp_.ftpDisconnetti();
    return EsitoVendite::inviato;
}
