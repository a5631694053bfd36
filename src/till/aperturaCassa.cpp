/*
 * Reads the till's configuration from the database, records whether the till is open or closed,
 * and ends or starts its companion programs. The functions keep no state of their own and work on
 * the configuration they are given. The load comes first, because the printer type and option
 * "aaa" that decide what is started come from the till's row.
 */
#include "till/aperturaCassa.h"

#include "platform/controlloProcessi.h"
#include "till/percorsi.h"
#include "till/tabellaUtenti.h"
#include "till/valoriNominati.h"

#include <QFileInfo>

namespace {

void avviaSeEsiste(const QString& percorsoFile)
{
    if (QFileInfo::exists(percorsoFile)) avviaProcessoStaccato(percorsoFile);
}

}  // namespace

std::optional<QSqlRecord> caricaConfigurazioneCassa(ConfigurazioneCassa& c, const QSqlDatabase& dati)
{
    // Reset before the row is read: a Null column or a missing row would otherwise leave the
    // values of an earlier load.
    c.prefissoTessera = 0;
    c.risoluzioneMonitor = 0;
    c.modoAllarme = 0;
    c.opzioneAaa = 0;
    c.controlloScontrino = QStringLiteral("0");

    auto rigaCassa = cercaRigaUtenti(dati, c.codiceAzienda);
    if (rigaCassa) leggiRigaCassa(c, *rigaCassa);
    // Read even when the till's row is missing, since these settings are in rows of their own.
    leggiComunicazioni(c, dati);
    return rigaCassa;
}

QString segnaCassaAperta(const ConfigurazioneCassa& c, const QSqlDatabase& dati, int codOperatore)
{
    scriviStatoCassa(dati, c.codiceAzienda, codOperatore, QStringLiteral("A"));
    return QStringLiteral("A");
}

void segnaCassaChiusa(const ConfigurazioneCassa& c, const QSqlDatabase& dati)
{
    scriviStatoCassa(dati, c.codiceAzienda, 0, QStringLiteral("C"));
}

void terminaProgrammiCompagni(const ConfigurazioneCassa& c)
{
    terminaProcessiPerNome(c.nomeQuilbet);
    terminaProcessiPerNome(c.nomeDriverOrvi);
    terminaProcessiPerNome(c.nomeDriverDitron);
}

void riavviaProgramma(const QString& nomeImmagine, const QString& percorsoFile)
{
    // Ended first, so that two copies never run side by side; when the file is missing the program
    // stays ended.
    terminaProcessiPerNome(nomeImmagine);
    avviaSeEsiste(percorsoFile);
}

void avviaProgrammiCompagni(const ConfigurazioneCassa& c)
{
    if (c.tipoStampante == TipoStampante::ditron) avviaProcessoStaccato(c.percorsoDriverDitron);
    riavviaProgramma(nomeMastrigo3.toString(), percorsoAusiliario(c, QStringLiteral("mastrigo3.exe")));
    riavviaProgramma(nomeMastrigo4.toString(), percorsoAusiliario(c, QStringLiteral("mastrigo4.exe")));
    avviaSeEsiste(c.percorsoQuilbet);
}

void riavviaMastrigo6(const ConfigurazioneCassa& c, const QString& statoScontrinoCorrente)
{
    // Trimmed because a padded state would not equal the open mark, and the restart would then
    // happen in the middle of a receipt.
    if (c.opzioneAaa != 1 || statoScontrinoCorrente.trimmed() == statoScontrino::aperto) return;
    riavviaProgramma(nomeMastrigo6.toString(), percorsoAusiliario(c, QStringLiteral("mastrigo6.exe")));
}
