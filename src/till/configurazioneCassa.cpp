/*
 * Copies database rows into the till's shared configuration, column by column, each with its own
 * answer to Null: a default, zero, or the value already held. The login modes and the till's row
 * come from records the caller has read, while leggiComunicazioni runs its own query. Because some
 * fields keep what they held, the result of a refresh depends on what the structure contained
 * before. Two small functions then derive the printer caption and the use of the on-screen
 * keyboards from the printer type.
 */
#include "till/configurazioneCassa.h"

#include "db/database.h"
#include "till/valoriCampo.h"

#include <QHash>

#include <limits>

namespace {

// Rules for a column that may be Null: a fixed default, or the field left as it was.
QString testo(const QVariant& valore, const QString& seNullo) { return valore.isNull() ? seNullo : valore.toString(); }

void testoSeNonNullo(QString& campo, const QVariant& valore)
{
    if (!valore.isNull()) campo = valore.toString();
}

template <typename Intero>
void interoSeNonNullo(Intero& campo, const QVariant& valore)
{
    // Only Null leaves the field alone; a value that is present but gives no whole number sets it
    // to 0.
    if (!valore.isNull()) campo = static_cast<Intero>(interoDaCampo(valore).value_or(0));
}

int intero(const QVariant& valore) { return static_cast<int>(interoDaCampo(valore).value_or(0)); }

}  // namespace

void leggiModiAccesso(ConfigurazioneCassa& configurazione, const std::optional<QSqlRecord>& rigaCassa)
{
    // Both modes are reset first, so a missing row or a Null column cannot leave the modes of an
    // earlier read in place.
    configurazione.modoAccesso.clear();
    configurazione.modoBadge = QStringLiteral("N");
    if (!rigaCassa) return;
    const QVariant accesso = rigaCassa->value(QStringLiteral("auto"));
    // Trimming after the cut turns a stored blank into an empty text, the same value as Null
    // gives.
    if (!accesso.isNull()) configurazione.modoAccesso = accesso.toString().left(1).trimmed();
    const QVariant badge = rigaCassa->value(QStringLiteral("badge"));
    if (!badge.isNull()) configurazione.modoBadge = badge.toString().left(1);
}

void leggiRigaCassa(ConfigurazioneCassa& c, const QSqlRecord& riga)
{
    // QSqlRecord returns an invalid value for a column it does not have, and that counts as Null,
    // so a database without one of these columns gets the same rule as an empty one.
    auto campo = [&riga](const char* colonna) { return riga.value(QString::fromUtf8(colonna)); };

    c.tipoUtente = testoFisso(testo(campo("tipo"), {}), 1);
    c.ragioneSociale = testoFisso(testo(campo("dscutente"), {}), 30);
    c.numeroCassa = intero(campo("nrcassa"));
    testoSeNonNullo(c.percorsoServer, campo("indirizzoserver"));
    // The card prefix is read in the wide type and range-checked before it is narrowed: a negative
    // number or one above 2147483647 becomes 0 instead of wrapping round.
    const auto tessera = interoDaCampo(campo("tessera"));
    c.prefissoTessera =
        tessera && *tessera >= 0 && *tessera <= std::numeric_limits<qint32>::max() ? static_cast<qint32>(*tessera) : 0;
    c.tipoStampante = tipoStampanteDaCodice(testoFisso(testo(campo("tipoporta"), QStringLiteral("1")), 1));
    c.modelloOrvi = testoFisso(testo(campo("tipoorvi"), QStringLiteral("K")), 1);
    c.interfacciaStampante = testo(campo("interfacciaporta"), QStringLiteral("USB"));
    c.ipStampante = testo(campo("ipporta"), {});
    // Null keeps the prefix already held, while a stored text is brought to the fixed two
    // characters.
    if (!campo("prefoff").isNull()) c.prefissoOfferta = testoFisso(campo("prefoff").toString(), 2);
    c.opzioneAaa = static_cast<int>(interoIniziale(campo("faaa")));
    c.esplosioneBilance = testoFisso(testo(campo("esplosione"), QStringLiteral("N")), 1);
    c.gestioneClienti = testoFisso(testo(campo("gescli"), QStringLiteral("L")), 1);
    c.ivaDitron = static_cast<int>(interoIniziale(campo("ditroniva")));
    c.risoluzioneMonitor = intero(campo("tipoMonitor"));
    c.modoAllarme = intero(campo("tipoallarme"));
    // Null, empty and blank all count as "A" here; a default for Null alone would let a blank
    // through as the code.
    const QString doveIva = testo(campo("doveiva"), {});
    c.origineIva = doveIva.trimmed().isEmpty() ? QStringLiteral("A") : testoFisso(doveIva, 1);
    interoSeNonNullo(c.numeroCassetto, campo("cassetto"));
    c.stampaEsenzioni = intero(campo("esenz"));
    // From here the second-screen numbers keep their previous value on Null, unlike the exemption
    // flag just above, which falls to 0.
    interoSeNonNullo(c.secondoVideoAttivo, campo("video2"));
    interoSeNonNullo(c.secondoVideoTop, campo("Ytop"));
    interoSeNonNullo(c.secondoVideoLeft, campo("Xleft"));
    interoSeNonNullo(c.secondoVideoAltezza, campo("altezza"));
    interoSeNonNullo(c.secondoVideoLarghezza, campo("larghezza"));
    testoSeNonNullo(c.tipoBilancia, campo("modellobilancia"));
    testoSeNonNullo(c.escludiDisplay, campo("escludid"));
    c.controlloScontrino = testo(campo("abilitacontrolloscontrino"), QStringLiteral("0"));
}

void leggiComunicazioni(ConfigurazioneCassa& c, const QSqlDatabase& dati)
{
    QHash<qint64, QSqlRecord> righe;
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT * FROM comunicazioni"));
    while (query.next()) {
        const auto codice = interoDaCampo(query.value(QStringLiteral("codCom")));
        // Rows without a usable code are skipped, and when a code occurs twice the first row the
        // query returns is kept.
        if (codice && !righe.contains(*codice)) righe.insert(*codice, query.record());
    }
    auto param = [&righe](qint64 codice, const char* colonna) {
        // A code without a row yields an empty record and so a Null value, which the plain
        // conversions would store as 0. The tests on `righe` before each use are what keep the
        // fields of missing rows unchanged.
        return righe.value(codice).value(QString::fromUtf8(colonna));
    };

    if (righe.contains(1)) c.portaStampante = intero(param(1, "param2"));
    if (righe.contains(2)) {
        // The comparison is exact: a Null, a lower-case "s" or an "S" followed by a blank all mean
        // that the scanner is not serial.
        c.scannerSeriale = param(2, "param1").toString() == QStringLiteral("S");
        testoSeNonNullo(c.collegamentoScanner, param(2, "param2"));
    }
    if (righe.contains(3)) {
        c.portaScanner = intero(param(3, "param2"));
        c.baudScanner = intero(param(3, "param6"));
        c.paritaScanner = param(3, "param7").toString();
        c.bitDatiScanner = intero(param(3, "param8"));
        c.bitStopScanner = intero(param(3, "param9"));
    }
    if (righe.contains(4)) c.larghezzaDisplay = intero(param(4, "param2"));
    if (righe.contains(5)) c.larghezzaScontrino = intero(param(5, "param2"));
    if (righe.contains(6)) c.importoMassimo = Valuta::daDouble(param(6, "param3").toDouble());
    // Ends the function when the scale's row is missing, so reading for any other row has to come
    // before this line.
    if (!righe.contains(7)) return;
    if (param(7, "param3").toDouble() > 0) c.bilanciaPresente = true;
    // Port and speed become 0 on Null, while parity, data bits and stop bits keep the values they
    // had.
    c.portaBilancia = intero(param(7, "param2"));
    c.baudBilancia = intero(param(7, "param6"));
    testoSeNonNullo(c.paritaBilancia, param(7, "param7"));
    interoSeNonNullo(c.bitDatiBilancia, param(7, "param8"));
    interoSeNonNullo(c.bitStopBilancia, param(7, "param9"));
}

QString descrizioneStampante(TipoStampante tipo)
{
    // The types without a caption are listed rather than left to a default, so a compiler that
    // checks enum switches can point out a new type not handled here.
    switch (tipo) {
    case TipoStampante::xonXoffCustom: return QStringLiteral("XON/XOFF");
    case TipoStampante::senzaStampa: return QStringLiteral("EPSON FP81");
    case TipoStampante::ditron: return QStringLiteral("DITRON");
    case TipoStampante::orviControllo: return QStringLiteral("ORVI-OCX");
    case TipoStampante::nessuna:
    case TipoStampante::orviDriver:
    case TipoStampante::xonXoffDravenol: break;
    }
    return {};
}

bool usaTastieraVideo(TipoStampante tipo) { return tipo != TipoStampante::orviDriver; }
