/*
 * Builds the shop header as a list of printer commands from the till's row of shop data.
 * stampaIntestazioneXONXOFFc reads the row through leggiDatiNegozio and passes it to
 * comandiIntestazioneXONXOFFc, which needs no database. With or without the row, the list holds
 * five centred lines and then "@".
 */
#include "printing/intestazioneXonXoff.h"

#include "printing/centratura.h"
#include "printing/codificaXonXoff.h"
#include "printing/testiStampante.h"
#include "till/tabellaUtenti.h"

#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

namespace {

constexpr int lunghezzaPartitaIva = 18;  // "P. IVA " and eleven digits
constexpr int lunghezzaMancante = 8;     // the dashes in place of a missing row's data

QString pulito(const QString& testo) { return pulisciPunteggiatura(testo.trimmed()); }

// The text after the blanks that centre `lunghezza` characters of it in `larghezza`.
QString rigaCentrata(const QString& testo, int larghezza, int lunghezza)
{
    return CodificaXonXoff::riga(QString(spaziCentratura(larghezza, lunghezza), QLatin1Char(' ')) + testo);
}

// The field's length as the centring counts it: at most the field's width.
int lunghezzaInCampo(const QString& testo, int larghezza)
{
    // A caller that takes 5 off a width of 3 passes -2; the inner max turns it into 0, so the
    // length is never negative.
    return std::min(int(testo.trimmed().size()), std::max(0, larghezza));
}

}  // namespace

std::optional<DatiNegozio> leggiDatiNegozio(const QSqlDatabase& dati, int codiceAzienda)
{
    const std::optional<QSqlRecord> riga = cercaRigaUtenti(dati, codiceAzienda);
    if (!riga) return std::nullopt;
    // The column name "località" is not plain ASCII, hence the decoding from UTF-8.
    const auto testo = [&riga](const char* colonna) { return riga->value(QString::fromUtf8(colonna)).toString(); };
    return DatiNegozio{testo("dscutente"), testo("indirizzo"), testo("telefono1"),
                       testo("località"),  testo("pr"),        testo("piva")};
}

QStringList comandiIntestazioneXONXOFFc(const std::optional<DatiNegozio>& negozio, int w)
{
    const QString partitaIva = QStringLiteral("P. IVA ");
    QStringList comandi;
    if (!negozio) {
        const QString trattini(lunghezzaMancante, QLatin1Char('-'));
        for (int riga = 0; riga < 4; ++riga) comandi << rigaCentrata(trattini, w, lunghezzaMancante);
        comandi << rigaCentrata(partitaIva + QString(11, QLatin1Char('-')), w, lunghezzaPartitaIva);
    } else {
        const DatiNegozio& n = *negozio;
        // Lengths are taken from the trimmed fields before pulito and leave out the fixed text
        // around them. The width makes up for that text: "TEL. " is five characters, as are the
        // blank, the brackets and a two-letter pr after the town. With w at 40, a telephone of 10
        // characters is centred as 10 in 35. The VAT line counts as 18 whatever the length of
        // piva.
        comandi << rigaCentrata(pulito(n.dscutente), w, lunghezzaInCampo(n.dscutente, w))
                << rigaCentrata(pulito(n.indirizzo), w, lunghezzaInCampo(n.indirizzo, w))
                << rigaCentrata(QStringLiteral("TEL. ") + pulito(n.telefono1), w - 5,
                                lunghezzaInCampo(n.telefono1, w - 5))
                << rigaCentrata(pulito(n.localita) + QStringLiteral(" (") + pulito(n.pr) + QLatin1Char(')'), w - 5,
                                lunghezzaInCampo(n.localita, w - 5))
                << rigaCentrata(partitaIva + pulisciPunteggiatura(n.piva), w, lunghezzaPartitaIva);
    }
    comandi << QStringLiteral("@");
    return comandi;
}

QStringList stampaIntestazioneXONXOFFc(const QSqlDatabase& dati, int codiceAzienda, int larghezzaScontrino)
{
    return comandiIntestazioneXONXOFFc(leggiDatiNegozio(dati, codiceAzienda), larghezzaScontrino);
}
