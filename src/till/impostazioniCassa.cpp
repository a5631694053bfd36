/*
 * Loads the till's settings from the `utenti` row of the company and from four `comunicazioni`
 * rows, filling two objects at once: the boxes of the settings form and the running configuration
 * copy. Values are checked on the way in, and one that fits no choice usually leaves the box at
 * its default. applicaScelte then carries the boxes' choices into the copy, so it has to run after
 * the boxes are filled.
 */
#include "till/impostazioniCassa.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/colonneImpostazioni.h"
#include "till/configurazioneCassa.h"
#include "till/parametriPorta.h"
#include "till/salvataggioImpostazioni.h"
#include "till/valoriCampo.h"

#include <QHash>
#include <QSqlRecord>

namespace {

// A stored 0 counts as filled; only Null and empty text do not.
bool pieno(const QVariant& valore) { return !valore.isNull() && !valore.toString().isEmpty(); }

// A box that takes its column only when the column holds something.
void seRiempito(QString& casella, const QVariant& valore)
{
    if (pieno(valore)) casella = valore.toString();
}

bool spuntataDa(const QVariant& valore) { return interoDaCampo(valore).value_or(0) != 0; }

QString treCifre(const QVariant& valore)
{
    // Three is a minimum width: 7 gives "007", 1234 stays "1234", and a value that is no integer
    // gives "000".
    return QStringLiteral("%1").arg(interoDaCampo(valore).value_or(0), 3, 10, QLatin1Char('0'));
}

// Order matters here: the generic column loops run first, and the steps after them refine or
// override what they left. A column absent from the row reads as an invalid QVariant, which
// `pieno` treats as empty, so the default stays.
void leggiRigaUtenti(const QSqlRecord& riga, ImpostazioniCassa& v, ConfigurazioneCassa& c)
{
    auto campo = [&riga](const char* colonna) { return riga.value(QString::fromUtf8(colonna)); };

    v.ragsoc = campo("dscutente").toString();
    c.ragioneSociale = testoFisso(v.ragsoc, 30);
    for (const ColonnaTesto& colonna : colonneTesto) seRiempito(v.*colonna.membro, campo(colonna.colonna));
    for (const ColonnaTesto& colonna : colonneNumero) seRiempito(v.*colonna.membro, campo(colonna.colonna));
    for (const ColonnaSpunta& colonna : colonneSpunta)
        if (pieno(campo(colonna.colonna))) v.*colonna.membro = spuntataDa(campo(colonna.colonna));
    seRiempito(v.listino, campo("codlis"));
    // An unreadable number becomes 0, which leggiImpostazioniCassa later turns into till 1.
    if (pieno(campo("nrcassa"))) c.numeroCassa = int(interoDaCampo(campo("nrcassa")).value_or(0));
    seRiempito(v.nomeDbRete, campo("nomedbrete"));
    if (pieno(campo("prepv"))) v.prefissoPv = treCifre(campo("prepv"));
    if (pieno(campo("codpv"))) v.codicePv = treCifre(campo("codpv"));
    if (pieno(campo("prefoff"))) c.prefissoOfferta = testoFisso(campo("prefoff").toString(), 2);
    if (pieno(campo("interfacciaporta"))) c.interfacciaStampante = campo("interfacciaporta").toString();

    c.ipStampante = v.ipPorta;
    const QString interfaccia = c.interfacciaStampante.trimmed();
    // The box takes just these three words. Other text stays in the copy alone, because
    // applicaScelte skips an empty box.
    for (const char* parola : {"USB", "SERIALE", "ETH"})
        if (interfaccia == QLatin1String(parola)) v.interfaccia = interfaccia;

    if (pieno(campo("faaa"))) {
        c.opzioneAaa = int(interoIniziale(campo("faaa")));
        v.aaa = c.opzioneAaa != 0;
    }
    if (c.prefissoOfferta.trimmed() == QStringLiteral("OS")) v.prefissoOfferta = QStringLiteral("OS");
    // This box comes from the copy, not from the row, so the copy must already hold its value.
    v.ivaDitron = c.ivaDitron != 0;
    // The box is ticked when the column holds anything at all, even 0.
    v.abilitaPassword = pieno(campo("auto"));
    if (pieno(campo("fondocassa"))) v.fondoCassa = formattaImporto(campo("fondocassa").toDouble());

    if (pieno(campo("tipoallarme"))) {
        // The fallback -1 is neither choice, so unreadable text leaves the box alone instead of
        // passing for mode 0.
        const qint64 allarme = interoDaCampo(campo("tipoallarme")).value_or(-1);
        if (allarme == 0 || allarme == 1) v.allarme = int(allarme);
    }
    const QString esplosione = campo("esplosione").toString();
    if (esplosione == QStringLiteral("S") || esplosione == QStringLiteral("N")) v.esplosione = esplosione;
    // Runs after both possible sources of the list number, so a missing, unreadable or zero one
    // ends as "01".
    if (const std::optional<qint64> listino = leggiInteroDigitato(v.listino); !listino || *listino == 0)
        v.listino = QStringLiteral("01");
    if (pieno(campo("tipoorvi"))) c.modelloOrvi = testoFisso(campo("tipoorvi").toString(), 1);
    if (pieno(campo("tipoMonitor"))) {
        // The two boxes are kept opposite: 0 selects the first, and any other filled value,
        // unreadable ones included, selects the second.
        v.monitor800 = interoDaCampo(campo("tipoMonitor")).value_or(1) == 0;
        v.monitor1024 = !v.monitor800;
    }

    v.gestioneClienti = QStringLiteral("L");
    if (pieno(campo("gescli")) && campo("gescli").toString() != QStringLiteral("L"))
        v.gestioneClienti = QStringLiteral("S");

    const QString chiusura = campo("lscontri").toString();
    for (const char* lettera : {"C", "M", "L"})
        if (chiusura == QLatin1String(lettera)) v.scontrinoChiusura = chiusura;

    v.cassetto = 1;
    // An unreadable value is an empty optional, which also differs from 1, so it selects drawer 2.
    if (pieno(campo("cassetto")) && interoDaCampo(campo("cassetto")) != 1) v.cassetto = 2;

    if (pieno(campo("doveiva")))
        v.origineIva = campo("doveiva").toString() == QStringLiteral("R") ? QStringLiteral("R") : QStringLiteral("A");

    // Set after the column loops, so the box starts ticked whatever the row holds.
    v.backup = true;

    if (pieno(campo("tipoporta"))) {
        v.tipoPorta = campo("tipoporta").toString().trimmed();
        // The model choice is enabled for this printer type alone. Anything but "K" counts as "O",
        // so the box is never left empty here, and applicaScelte will overwrite the copy's model
        // with it.
        if (tipoStampanteDaCodice(v.tipoPorta) == TipoStampante::orviControllo) {
            v.modelloOrviAbilitato = true;
            v.modelloOrvi =
                campo("tipoorvi").toString() == QStringLiteral("K") ? QStringLiteral("K") : QStringLiteral("O");
        }
    }
    const QString bilancia = campo("modellobilancia").toString().trimmed();
    if (bilancia == QStringLiteral("DIVA") || bilancia == QStringLiteral("ARIVA")) v.modelloBilancia = bilancia;

    // The cash float and the window boxes as the row holds them (a float of 150,555 kept from an
    // older database shows 150,56): saved unchanged, the row keeps them.
    using I = ImpostazioniCassa;
    const std::tuple<CampoImpostazioni, const char*, QString I::*> numeri[] = {
        {CampoImpostazioni::fondoCassa, "fondocassa", &I::fondoCassa},
        {CampoImpostazioni::top, "Ytop", &I::top},
        {CampoImpostazioni::left, "Xleft", &I::left},
        {CampoImpostazioni::altezza, "altezza", &I::altezza},
        {CampoImpostazioni::larghezza, "larghezza", &I::larghezza},
    };
    // Must stay after the boxes are filled, since `carica` receives the box's text together with
    // the row's value. Columns that are empty or not numeric are not recorded.
    for (const auto& [casella, colonna, membro] : numeri) {
        bool numerico = false;
        const double valore = campo(colonna).toDouble(&numerico);
        if (pieno(campo(colonna)) && numerico)
            v.caricati.carica(casellaImpostazione(casella), v.*membro, Valuta::daDouble(valore));
    }
}

QString testoPorta(const QVariant& valore) { return valore.isNull() ? QString() : valore.toString(); }

}  // namespace

// `copia` must arrive with `codiceAzienda` set, as it selects the row. With no matching row the
// boxes keep their defaults and the remaining steps still run.
ImpostazioniCassa leggiImpostazioniCassa(const QSqlDatabase& dati, ConfigurazioneCassa& copia)
{
    ImpostazioniCassa v;
    // Reset before reading, so an empty column gives "*" and not the prefix of an earlier load.
    copia.prefissoOfferta = QStringLiteral("*");
    QSqlQuery utenti =
        db::esegui(dati, QStringLiteral("SELECT * FROM utenti WHERE codutente = ?"), {copia.codiceAzienda});
    if (utenti.next()) leggiRigaUtenti(utenti.record(), v, copia);

    QHash<qint64, QSqlRecord> righe;
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT * FROM comunicazioni WHERE codCom IN (1, 2, 3, 7)"));
    while (query.next()) {
        const auto codice = interoDaCampo(query.value(QStringLiteral("codCom")));
        // The first row returned for a code wins; later duplicates are ignored.
        if (codice && !righe.contains(*codice)) righe.insert(*codice, query.record());
    }
    auto param = [&righe](qint64 codice, const char* colonna) {
        return righe.value(codice).value(QString::fromUtf8(colonna));
    };
    if (righe.contains(1)) v.portaStampante = testoPorta(param(1, "param2"));
    // Row 2 counts only when switched on with "S", and its mode must lie between 1 and 3.
    if (righe.contains(2) && param(2, "param1").toString() == QStringLiteral("S")) {
        const qint64 modo = interoDaCampo(param(2, "param2")).value_or(0);
        if (modo >= 1 && modo <= 3) v.collegamentoScanner = int(modo);
    }
    if (righe.contains(3)) {
        v.portaScanner = testoPorta(param(3, "param2"));
        // Speed, parity, data bits and stop bits sit in param6 to param9, for the scanner in row 3
        // and for the scale in row 7.
        v.velocitaScanner = descriviParametroPorta(ParametroPorta::velocita, param(3, "param6"));
        v.paritaScanner = descriviParametroPorta(ParametroPorta::parita, param(3, "param7"));
        v.bitScanner = descriviParametroPorta(ParametroPorta::bit, param(3, "param8"));
        v.stopScanner = descriviParametroPorta(ParametroPorta::stop, param(3, "param9"));
    }
    if (righe.contains(7)) {
        v.portaBilancia = testoPorta(param(7, "param2"));
        v.velocitaBilancia = descriviParametroPorta(ParametroPorta::velocita, param(7, "param6"));
        v.paritaBilancia = descriviParametroPorta(ParametroPorta::parita, param(7, "param7"));
        v.bitBilancia = descriviParametroPorta(ParametroPorta::bit, param(7, "param8"));
        v.stopBilancia = descriviParametroPorta(ParametroPorta::stop, param(7, "param9"));
        // 0 is a valid link here, so the fallback for unreadable text has to be -1.
        const qint64 collegamento = interoDaCampo(param(7, "param3")).value_or(-1);
        if (collegamento >= 0 && collegamento <= 3) v.collegamentoBilancia = int(collegamento);
    }
    // Done before the box is written, so form and copy show the same till number.
    if (copia.numeroCassa == 0) copia.numeroCassa = 1;
    v.nrCassa = QString::number(copia.numeroCassa);
    // Comes after row 7 is read, so it covers both a missing row and empty values in it.
    for (QString* casella : {&v.portaBilancia, &v.velocitaBilancia, &v.paritaBilancia, &v.bitBilancia, &v.stopBilancia})
        if (casella->isEmpty()) *casella = QStringLiteral("0");

    applicaScelte(v, copia);
    return v;
}

// Copies a choice only when one was made: empty text, a drawer of 0, a negative alarm or an
// unknown printer type leaves the copy's value standing. Alarm mode 0 is a real choice, hence its
// test against 0 inclusive.
void applicaScelte(const ImpostazioniCassa& v, ConfigurazioneCassa& c)
{
    const TipoStampante tipo = tipoStampanteDaCodice(v.tipoPorta);
    if (tipo != TipoStampante::nessuna) c.tipoStampante = tipo;
    if (!v.modelloOrvi.isEmpty()) c.modelloOrvi = v.modelloOrvi;
    if (!v.interfaccia.isEmpty()) c.interfacciaStampante = v.interfaccia;
    if (!v.esplosione.isEmpty()) c.esplosioneBilance = v.esplosione;
    if (v.cassetto > 0) c.numeroCassetto = v.cassetto;
    if (!v.origineIva.isEmpty()) c.origineIva = v.origineIva;
    if (!v.gestioneClienti.isEmpty()) c.gestioneClienti = v.gestioneClienti;
    if (!v.prefissoOfferta.isEmpty()) c.prefissoOfferta = testoFisso(v.prefissoOfferta, 2);
    if (v.allarme >= 0) c.modoAllarme = v.allarme;
    if (!v.modelloBilancia.isEmpty()) c.tipoBilancia = v.modelloBilancia;
}

// Changes the boxes alone; applicaScelte does not carry these four to the configuration.
void impostaSecondoVideoPredefinito(ImpostazioniCassa& v)
{
    v.top = QStringLiteral("-100");
    v.left = QStringLiteral("10000");
    v.altezza = QStringLiteral("15000");
    v.larghezza = QStringLiteral("22000");
}
