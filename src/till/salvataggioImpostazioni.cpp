/*
 * Checks what the settings form holds and writes it into the till's tables.
 * `controllaImpostazioni` fills blank boxes in the form's own values and returns the first
 * refusal; `scriviImpostazioniCassa` then stores those same values, reading number boxes through
 * the same rules, so it must run only after a check that refused nothing. The table
 * `caselleNumero` ties each number box to its rule, its field and its name, and both sides work
 * through it. The device folder is prepared by a separate call that writes nothing to the
 * database.
 */
#include "till/salvataggioImpostazioni.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/colonneImpostazioni.h"
#include "till/configurazioneCassa.h"
#include "till/impostazioniCassa.h"
#include "till/msgBox.h"
#include "till/parametriPorta.h"
#include "till/rigaPerCodice.h"
#include "till/valoriCampo.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Thanks to this check `scriviUtenti` can convert both halves of the shop code with a plain
// `toInt`: "007" passes and is stored as 7, while "7" and "0070" are refused.
bool treCifre(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9]{3}$"));
    return forma.match(testo).hasMatch();
}

// `\\<IPv4 address>\<share>`: the reachability check pings only a dotted address, and the share is
// one folder name under the mounted root.
bool eCondivisioneServer(const QString& testo)
{
    // The first group is the address, the second the share. The digits-and-dots class is only a
    // first filter: an address of three parts matches here and is then refused by
    // `eIndirizzoIpv4`.
    static const QRegularExpression forma(QStringLiteral(R"(^\\\\([0-9.]+)\\([^\\/:*?"<>|]+)$)"));
    const QRegularExpressionMatch trovato = forma.match(testo);
    if (!trovato.hasMatch() || !eIndirizzoIpv4(trovato.captured(1))) return false;
    const QString cartella = trovato.captured(2).trimmed();
    // "." and ".." would name the root itself or its parent instead of a folder in it, and a share
    // made of blanks is empty once trimmed.
    return !cartella.isEmpty() && cartella != QStringLiteral(".") && cartella != QStringLiteral("..");
}

// The number boxes the check reads, in its order, with their names on the form.
struct CasellaNumero {
    CampoImpostazioni campo;
    // A pointer to the member, so that the check can change the text in place and the save can
    // find the box by its field.
    QString ImpostazioniCassa::*membro;
    const char* casella;
};

// The order decides which box is refused first when several are wrong. A box added here also needs
// its own case in `regolaImpostazione`, and a number that the save reads must be listed here.
constexpr CasellaNumero caselleNumero[] = {
    {CampoImpostazioni::fondoCassa, &ImpostazioniCassa::fondoCassa, "fondocassaw"},
    {CampoImpostazioni::listino, &ImpostazioniCassa::listino, "codliw"},
    {CampoImpostazioni::top, &ImpostazioniCassa::top, "topw"},
    {CampoImpostazioni::left, &ImpostazioniCassa::left, "leftw"},
    {CampoImpostazioni::altezza, &ImpostazioniCassa::altezza, "altezzaw"},
    {CampoImpostazioni::larghezza, &ImpostazioniCassa::larghezza, "larghezzaw"},
    {CampoImpostazioni::nrCassa, &ImpostazioniCassa::nrCassa, "nrcassaw"},
};

// A number box as its rule reads it, or its loaded number while it shows the loaded text.
LetturaCasella letturaCasella(const ImpostazioniCassa& v, const CasellaNumero& casella)
{
    return v.caricati.leggi(QString::fromLatin1(casella.casella), regolaImpostazione(casella.campo), v.*casella.membro);
}

// A number box as the check read it; the save runs only after the check accepted every box, and
// every rule of these boxes gives a number (a blank states 0, a blank till number is refused).
Valuta numeroLetto(const ImpostazioniCassa& v, QString ImpostazioniCassa::*membro)
{
    for (const CasellaNumero& casella : caselleNumero)
        if (casella.membro == membro) {
            const LetturaCasella letto = letturaCasella(v, casella);
            // Two levels are tested: the outer one is missing when the rule refuses the text, the
            // inner one when an accepted box gives no number. The assertion vanishes in release
            // builds, where the next line falls back to zero.
            Q_ASSERT(letto && *letto);
            return letto && *letto ? **letto : Valuta();
        }
    // Reached only with a field that `caselleNumero` does not list, which is undefined behaviour
    // in a release build; callers must pass listed fields only.
    Q_UNREACHABLE();
}

qint64 interoLetto(const ImpostazioniCassa& v, QString ImpostazioniCassa::*membro)
{
    // The amount is held in ten-thousandths, so 12 is held as 120000 and divides back to 12. The
    // rules of the boxes read this way accept whole numbers only, so the division drops nothing.
    return numeroLetto(v, membro).decimillesimi() / Valuta::decimillesimiPerUnita;
}

// The save runs after the check, which refuses a text that is no port: only an empty box is left.
QVariant porta(const QString& testo)
{
    // An empty box gives a QVariant without a value, not 0: `scriviComunicazioni` writes 0 for a
    // scanner or scale that is not serial, and the two cases stay distinct.
    const std::optional<int> numero = leggiPorta(testo);
    return numero ? QVariant(*numero) : QVariant();
}

// A port box that holds text, but no port.
bool portaNonValida(const QString& testo) { return !testo.trimmed().isEmpty() && !leggiPorta(testo); }

int spunta(bool spuntata) { return spuntata ? 1 : 0; }

// Scanner and scale keep their line parameters in the same four columns of their own rows, so both
// rows are built through this one list.
QList<ColonnaValore> parametriSeriali(const QString& vel, const QString& par, const QString& bit, const QString& stop)
{
    return {{"param6", codificaParametroPorta(ParametroPorta::velocita, vel)},
            {"param7", codificaParametroPorta(ParametroPorta::parita, par)},
            {"param8", codificaParametroPorta(ParametroPorta::bit, bit)},
            {"param9", codificaParametroPorta(ParametroPorta::stop, stop)}};
}

void scriviUtenti(const QSqlDatabase& dati, const ImpostazioniCassa& v, const ConfigurazioneCassa& c)
{
    const TipoStampante tipo = c.tipoStampante;
    // A stored type that has no option on the form stays as it was.
    const QString tipoPorta = tipo == TipoStampante::nessuna ? v.tipoPorta : codiceTipoStampante(tipo);
    // `codlis` is padded to two digits: 3 becomes "03" and a longer number stays whole. In
    // `codneg` the `||` binds before the `?:`, so it is 1 when the network database name is blank
    // or `backup` is set, and 0 otherwise.
    QList<ColonnaValore> colonne = {
        {"dscutente", v.ragsoc.left(50)},
        {"codlis", QStringLiteral("%1").arg(interoLetto(v, &ImpostazioniCassa::listino), 2, 10, QLatin1Char('0'))},
        {"tipo", c.tipoUtente.trimmed()},
        {"tipoporta", tipoPorta},
        {"nrcassa", interoLetto(v, &ImpostazioniCassa::nrCassa)},
        {"codneg", v.nomeDbRete.trimmed().isEmpty() || v.backup ? 1 : 0},
        {"nomedbrete", v.nomeDbRete.trimmed()},
        {"prepv", v.prefissoPv.toInt()},
        {"codpv", v.codicePv.toInt()},
        {"fondocassa", numeroLetto(v, &ImpostazioniCassa::fondoCassa).toDouble()},
        {"esplosione", c.esplosioneBilance},
        {"tipoorvi", c.modelloOrvi},
        {"ditroniva", QString::number(spunta(v.ivaDitron))},
        {"doveiva", c.origineIva},
        {"cassetto", c.numeroCassetto},
        {"lscontri", v.scontrinoChiusura},
        {"gescli", c.gestioneClienti},
        {"prefoff", testoFisso(c.prefissoOfferta, 2)},
        {"interfacciaporta", c.interfacciaStampante},
        {"modellobilancia", c.tipoBilancia},
        {"faaa", spunta(v.aaa)},
        {"tipoallarme", c.modoAllarme},
        {"tipoMonitor", spunta(v.monitor1024)},
        {"auto", v.abilitaPassword ? QStringLiteral("1") : QStringLiteral("")},
    };
    for (const ColonnaTesto& colonna : colonneTesto) {
        const QString& testo = v.*colonna.membro;
        // A length of 0 means no limit. The test is needed because `left(0)` would store an empty
        // text.
        colonne.append({colonna.colonna, colonna.lunghezza > 0 ? testo.left(colonna.lunghezza) : testo});
    }
    for (const ColonnaTesto& colonna : colonneNumero)
        colonne.append({colonna.colonna, interoLetto(v, colonna.membro)});
    for (const ColonnaSpunta& colonna : colonneSpunta) {
        const int valore = spunta(v.*colonna.membro);
        // Some flag columns hold the text "1" or "0", others the number. Both branches are wrapped
        // in QVariant to give the conditional one type.
        colonne.append({colonna.colonna, colonna.comeTesto ? QVariant(QString::number(valore)) : QVariant(valore)});
    }
    scriviRigaPerCodice(dati, "utenti", "codutente", c.codiceAzienda, colonne, {});
}

void scriviComunicazioni(const QSqlDatabase& dati, const ImpostazioniCassa& v)
{
    // The description is passed apart from the other columns because it is meant only for a row
    // being added; an existing row keeps its own.
    auto riga = [&dati](int codice, const char* descrizione, const QList<ColonnaValore>& colonne) {
        scriviRigaPerCodice(dati, "comunicazioni", "codCom", codice, colonne,
                            {{"descom", QString::fromUtf8(descrizione)}});
    };
    riga(1, "porta seriale stampante", {{"param2", porta(v.portaStampante)}});
    // A scanner connection other than 2 or 3 is stored as 1, so an unset 0 becomes 1 too.
    riga(2, "flag seriale scanner",
         {{"param1", v.scannerSeriale() ? QStringLiteral("S") : QStringLiteral("N")},
          {"param2",
           v.collegamentoScanner == 3       ? 3
               : v.collegamentoScanner == 2 ? 2
                                            : 1}});
    // Only the port drops to 0 when the scanner is not serial; speed, parity, bits and stop are
    // still written, so they are kept for a later return to serial.
    riga(3, "porta seriale scanner",
         QList<ColonnaValore>{{"param2", v.scannerSeriale() ? porta(v.portaScanner) : QVariant(0)}}
             + parametriSeriali(v.velocitaScanner, v.paritaScanner, v.bitScanner, v.stopScanner));
    // Unlike the scanner's, a scale connection outside 1 to 3 is stored as 0.
    riga(7, "porta seriale bilancia",
         QList<ColonnaValore>{
             {"param2", v.bilanciaSeriale() ? porta(v.portaBilancia) : QVariant(0)},
             {"param3", v.collegamentoBilancia >= 1 && v.collegamentoBilancia <= 3 ? v.collegamentoBilancia : 0}}
             + parametriSeriali(v.velocitaBilancia, v.paritaBilancia, v.bitBilancia, v.stopBilancia));
}

RifiutoImpostazioni errore(CampoImpostazioni campo, const char* messaggio)
{
    return {campo, QString::fromUtf8(messaggio), stileMsg::errore};
}

}  // namespace

// "7", "com7" and " COM007 " all give 7; "COM" and "COM1234" give none. With three digits at most
// the conversion cannot overflow.
std::optional<int> leggiPorta(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral("^(?:COM)?([0-9]{1,3})$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch trovato = forma.match(testo.trimmed());
    if (!trovato.hasMatch()) return std::nullopt;
    return trovato.captured(1).toInt();
}

bool eIndirizzoIpv4(const QString& testo)
{
    // The split keeps empty parts, so a doubled or trailing dot is refused by the count or by the
    // empty-part test. Blanks are not trimmed here: callers pass trimmed text.
    const QStringList parti = testo.split(QLatin1Char('.'));
    if (parti.size() != 4) return false;
    for (const QString& parte : parti) {
        if (parte.isEmpty() || parte.size() > 3) return false;
        // Checked digit by digit because `toInt` alone would also take a sign or blanks around the
        // number. The length limit above keeps the value small: "256" is refused, "010" passes as
        // 10.
        for (const QChar cifra : parte)
            if (cifra < QLatin1Char('0') || cifra > QLatin1Char('9')) return false;
        if (parte.toInt() > 255) return false;
    }
    return true;
}

QString casellaImpostazione(CampoImpostazioni campo)
{
    for (const CasellaNumero& casella : caselleNumero)
        if (casella.campo == campo) return QString::fromLatin1(casella.casella);
    // Boxes that are not numbers, such as the shop code, have no name here and give an empty text.
    return {};
}

const RegolaNumero regolaAnnoLavoro{TipoNumero::intero, QStringLiteral("ATTENZIONE!!! Anno contabile non valido ..."),
                                    false, false, Valuta::daUnita(1), Valuta::daUnita(9999), {}};

// A blank box states 0, as the save stores it: a cash float of 0, price list "00", a screen place or
// size of 0. A blank till number is refused with its message: the till has no number 0.
RegolaNumero regolaImpostazione(CampoImpostazioni campo)
{
    // The base rule of the whole-number boxes: no sign, no bounds, and a blank accepted as zero.
    // The cases below change only what differs.
    const auto intero = [](const char* messaggio) {
        return RegolaNumero{TipoNumero::intero, QString::fromUtf8(messaggio), false, true, {}, {}, {}, Valuta()};
    };
    switch (campo) {
    case CampoImpostazioni::fondoCassa:
        return {TipoNumero::importo,
                QStringLiteral("ATTENZIONE!!! Fondo cassa non valido ..."),
                false,
                true,
                {},
                {},
                {},
                Valuta()};
    case CampoImpostazioni::listino: return intero("ATTENZIONE!!! Listino non valido ...");
    // The second screen may stand left of or above the first ("Valori di default" put it at -100).
    case CampoImpostazioni::top:
    case CampoImpostazioni::left: {
        RegolaNumero regola = intero("ATTENZIONE!!! Posizione video non valida ...");
        regola.conSegno = true;
        return regola;
    }
    // The three changes belong together: a blank is no longer accepted, no value replaces it, and
    // a typed 0 falls below the minimum of 1.
    case CampoImpostazioni::nrCassa: {
        RegolaNumero regola = intero("ATTENZIONE!!! Numero cassa non valido ...");
        regola.vuotaAmmessa = false;
        regola.seVuota.reset();
        regola.minimo = Valuta::daUnita(1);
        return regola;
    }
    case CampoImpostazioni::altezza:
    case CampoImpostazioni::larghezza: return intero("ATTENZIONE!!! Dimensione video non valida ...");
    // A box that is not a number gets an empty rule with no message.
    default: return {};
    }
}

// Stops at the first refusal. Blanks already replaced by "0" stay replaced even when a later box
// is refused, since `v` is the caller's own object.
std::optional<RifiutoImpostazioni> controllaImpostazioni(ImpostazioniCassa& v, const ConfigurazioneCassa& c)
{
    if (v.ragsoc.isEmpty())
        return RifiutoImpostazioni{CampoImpostazioni::ragsoc, QStringLiteral("Dati utente non corretti ..."),
                                   stileMsg::informazione};
    // Filled before the checks that follow, so these two boxes get their "0" even if the shop code
    // is then refused.
    if (v.fondoCassa.isEmpty()) v.fondoCassa = QStringLiteral("0");
    if (v.prefissoTessera.isEmpty()) v.prefissoTessera = QStringLiteral("0");

    // The shop code names the head-office files: two halves of three digits.
    if (!treCifre(v.prefissoPv))
        return errore(CampoImpostazioni::prefissoPv, "ATTENZIONE!!! Prefisso punto vendita non valido ...");
    if (!treCifre(v.codicePv))
        return errore(CampoImpostazioni::codicePv, "ATTENZIONE!!! Codice punto vendita non valido ...");
    // The card prefix is either seven digits or the "0" that an empty box has just received.
    static const QRegularExpression setteCifre(QStringLiteral("^[0-9]{7}$"));
    if (v.prefissoTessera != QStringLiteral("0") && !setteCifre.match(v.prefissoTessera).hasMatch())
        return errore(CampoImpostazioni::prefissoTessera, "ATTENZIONE!!! Prefisso tessera non valido ...");
    // The address matters only for the "ETH" interface; with another one, whatever text is left in
    // the box does not block the save.
    if (c.interfacciaStampante.trimmed() == QStringLiteral("ETH") && !eIndirizzoIpv4(v.ipPorta.trimmed()))
        return errore(CampoImpostazioni::ipPorta, "ATTENZIONE!!! Indirizzo IP stampante non valido ...");
    if (!v.indirizzoServer.trimmed().isEmpty() && !eCondivisioneServer(v.indirizzoServer.trimmed()))
        return errore(CampoImpostazioni::indirizzoServer, "ATTENZIONE!!! Indirizzo server non valido ...");
    // A port is stored as its number: a text that is none would leave the device without a port.
    for (const CasellaNumero& casella : caselleNumero) {
        QString& testo = v.*casella.membro;
        // A blank till number is left blank on purpose, so that its rule refuses it with its own
        // message instead of reading a 0.
        if (testo.trimmed().isEmpty() && casella.campo != CampoImpostazioni::nrCassa) testo = QStringLiteral("0");
        if (!letturaCasella(v, casella))
            return RifiutoImpostazioni{casella.campo, regolaImpostazione(casella.campo).messaggio, stileMsg::errore};
    }
    // An empty port is accepted. Scanner and scale ports are checked only when the device is
    // serial, the same condition under which the save stores them.
    if (portaNonValida(v.portaStampante))
        return errore(CampoImpostazioni::portaStampante, "ATTENZIONE!!! Porta stampante non valida ...");
    if (v.scannerSeriale() && portaNonValida(v.portaScanner))
        return errore(CampoImpostazioni::portaScanner, "ATTENZIONE!!! Porta scanner non valida ...");
    if (v.bilanciaSeriale() && portaNonValida(v.portaBilancia))
        return errore(CampoImpostazioni::portaBilancia, "ATTENZIONE!!! Porta bilancia non valida ...");
    return std::nullopt;
}

// Only these two printer types have a folder; each other type gives none, which
// `preparaCartellaDispositivo` takes as nothing to do.
std::optional<QString> cartellaDispositivo(const ConfigurazioneCassa& c)
{
    switch (c.tipoStampante) {
    case TipoStampante::orviDriver: return QDir(c.cartellaBase).filePath(QStringLiteral("orvi"));
    case TipoStampante::ditron: return QDir(c.cartellaBase).filePath(QStringLiteral("ditron"));
    default: break;
    }
    return std::nullopt;
}

std::optional<QString> preparaCartellaDispositivo(const ConfigurazioneCassa& c)
{
    const std::optional<QString> cartella = cartellaDispositivo(c);
    // No value means success here: either no folder is needed or it exists now, since `mkpath`
    // also succeeds on an existing folder. A returned text is always a failure.
    if (!cartella || QDir().mkpath(*cartella)) return std::nullopt;
    return QStringLiteral("ATTENZIONE!!! Impossibile creare la cartella %1 ...")
        .arg(QDir::toNativeSeparators(*cartella));
}

void scriviImpostazioniCassa(const QSqlDatabase& dati, const ImpostazioniCassa& v, const ConfigurazioneCassa& c)
{
    // Opened before both writes, so that an exception from either one leaves before `conferma` and
    // nothing is kept.
    db::Transazione transazione(dati);
    scriviUtenti(dati, v, c);
    scriviComunicazioni(dati, v);
    // A failed commit comes back as false, not as an exception; it is turned into one so that
    // callers see a single kind of failure.
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
}
