/*
 * Fills the path fields of the till configuration by joining text; nothing here checks that a
 * folder or file exists. The order of the assignments matters: cartellaBase is built from
 * cartellaUnita and the file paths from cartellaBase. For the same reason percorsoAusiliario gives
 * a full path only once impostaPercorsi has run on that configuration.
 */
#include "till/percorsi.h"

#include <QDir>

namespace {

// The closing slash lets callers append a name directly. "/cassa" and "/cassa/" both give
// "/cassa/", while the root "/" keeps its single slash because cleanPath leaves it there.
QString conSeparatore(const QString& cartella)
{
    const QString pulita = QDir::cleanPath(cartella);
    return pulita.endsWith(u'/') ? pulita : pulita + u'/';
}

}  // namespace

void impostaPercorsi(ConfigurazioneCassa& c, const QString& cartellaUnita, const QString& cartellaProgrammi)
{
    c.cartellaUnita = conSeparatore(cartellaUnita);
    c.cartellaBase = c.cartellaUnita + QStringLiteral("vesk/");
    c.percorsoDati = c.cartellaBase + QStringLiteral("dati.mdb");
    c.percorsoCaselle = c.cartellaBase + QStringLiteral("caselle.mdb");
    c.fileScontrinoOrvi = c.cartellaBase + QStringLiteral("orvi/scontrino.tx");
    c.fileComandiDitron = c.cartellaBase + QStringLiteral("ditron/comandi.txt");
    c.fileLogDitron = c.cartellaBase + QStringLiteral("ditron/log_ditron.txt");
    c.nomeQuilbet = QStringLiteral("Quilbet2.exe");
    c.percorsoQuilbet = c.cartellaBase + c.nomeQuilbet;
    c.nomeDriverOrvi = QStringLiteral("orviTulvo.exe");
    c.nomeDriverDitron = QStringLiteral("SoEcrCom.exe");
    c.percorsoDriverDitron =
        c.cartellaUnita + QStringLiteral("Programmi/Ditron/WinEcrCom 1.9/Drivers/") + c.nomeDriverDitron;
    c.percorsoChiusura = conSeparatore(cartellaProgrammi) + QStringLiteral("chiusura");
    c.codiceAzienda = 1;
    c.codiceListino = QStringLiteral("01");
}

QString percorsoAusiliario(const ConfigurazioneCassa& c, const QString& nomeFile) { return c.cartellaBase + nomeFile; }
