/*
 * Gathers what one closing run needs into a single record: paths derived from the base folder,
 * then the till row, the printer port and the operator's name. The till row is read before the
 * name because it supplies the operator's key. A missing row is no error and leaves the defaults,
 * while a refused query throws.
 */
#include "closing/configurazioneChiusura.h"

#include "db/database.h"
#include "till/valoriCampo.h"

#include <limits>

namespace {

QString testo(const QVariant& valore, const QString& seNullo) { return valore.isNull() ? seNullo : valore.toString(); }

// A port number outside the 16 bits of the record names no port.
qint16 portaDaParametro(const QVariant& param2)
{
    // Larger numbers become 0 instead of wrapping: 40000 would otherwise turn into -25536.
    const qint64 numero = interoIniziale(param2);
    return numero < 0 || numero > std::numeric_limits<qint16>::max() ? 0 : static_cast<qint16>(numero);
}

// A code made only of digits (the operator's key is a whole number).
bool numerico(const QVariant& valore)
{
    if (valore.isNull()) return false;
    bool ok = false;
    valore.toString().trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

ConfigurazioneChiusura leggiConfigurazioneChiusura(const QString& cartellaBase, const QSqlDatabase& dati)
{
    ConfigurazioneChiusura c;
    c.cartellaBase = cartellaBase.endsWith(u'/') ? cartellaBase : cartellaBase + u'/';
    c.percorsoDati = c.cartellaBase + QStringLiteral("dati.mdb");
    c.fileScontrinoOrvi = c.cartellaBase + QStringLiteral("orvi/scontrino.tx");
    c.fileComandiDitron = c.cartellaBase + QStringLiteral("ditron/comandi.txt");
    c.fileLogDitron = c.cartellaBase + QStringLiteral("ditron/log_ditron.txt");
    // Without a till row this text is not a number, so the operator lookup below is skipped.
    c.codOperatore = QString();

    QSqlQuery cassa = db::esegui(dati,
                                 QStringLiteral("SELECT nrcassa, codcommesso, tipoporta, lscontri, "
                                                "interfacciaporta, ipporta FROM utenti WHERE codutente = 1"));
    if (cassa.next()) {
        c.numeroCassa = testo(cassa.value(0), {});
        c.codOperatore = cassa.value(1);
        c.stampanteConfigurata = cassa.value(2);
        // A blank stands for an empty text: the closing kind is then the default one.
        const QVariant rapporto = cassa.value(3);
        // The padding guarantees one character: "MX" gives "M" and an empty text gives " ". Both "
        // " and the "C" used for Null lead to Ditron closing type 2.
        c.tipoRapportoChiusura = rapporto.isNull() ? QStringLiteral("C") : rapporto.toString().leftJustified(1).left(1);
        c.interfacciaStampante = testo(cassa.value(4), QStringLiteral("USB"));
        c.ipStampante = testo(cassa.value(5), {});
    }

    QSqlQuery porta = db::esegui(dati, QStringLiteral("SELECT param2 FROM comunicazioni WHERE codCom = 1"));
    if (porta.next()) c.portaStampante = portaDaParametro(porta.value(0));

    // A key that is not a whole number leaves the name empty and the closing goes on; " 12 " is
    // looked up as 12.
    if (numerico(c.codOperatore)) {
        QSqlQuery operatore = db::esegui(dati, QStringLiteral("SELECT dsccommesso FROM commessi WHERE codcommesso = ?"),
                                         {c.codOperatore.toString().trimmed().toLongLong()});
        if (operatore.next()) c.nomeOperatore = testo(operatore.value(0), {});
    }
    return c;
}
