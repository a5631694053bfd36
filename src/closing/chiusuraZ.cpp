/*
 * Turns the stored printer type into one closing step and reports whether the day may go on to the
 * archive. `esegui` maps the type through `passoChiusuraZ` and calls the matching operation; the
 * two that use the Orvi control only fill in link parameters and share `chiusuraSulControllo`. The
 * caller transfers the period's lines only after true, so a false leaves them for the next run.
 * The run record and the Ditron driver are held by reference and must outlive the object.
 */
#include "closing/chiusuraZ.h"

#include "closing/comandiChiusura.h"
#include "closing/configurazioneChiusura.h"
#include "platform/driverDitron.h"
#include "platform/fileComandi.h"
#include "platform/portaXonXoff.h"
#include "platform/registro.h"
#include "printing/controlloOrvi.h"
#include "printing/fileScontrinoOrvi.h"
#include "till/msgBox.h"
#include "till/valoriNominati.h"

namespace {

// Orvi command file: a type of the closing program only, the till itself never prints through it.
constexpr QStringView codiceOrviFile = u"5";

// "x/7////" and the operator line on a link set up as given; the closing counts when the device
// accepted "x/7////". A device that refused it gets no footer: the day stays open, and a silent device
// would only keep the operator waiting through the control's retries a second time.
bool chiusuraSulControllo(const ConfigurazioneChiusura& c, const lumera::TempiOrvi& tempi,
                          const ControlloOrvi::Parametri& parametri)
{
    ControlloOrvi controllo(c.portaUdpStampante, tempi);
    // A link that did not open is only logged: the sending below is still attempted, and its
    // answer alone decides the result.
    if (!controllo.inizializza(parametri))
        qCWarning(logClosing).noquote() << "Orvi link not opened on port" << parametri.portaCom << parametri.indirizzo;
    const bool chiusa = controllo.invia(comandoChiusuraOrvi()).accettato;
    // A refused footer leaves the result true. The device has already closed its day by then, and
    // a false would make the next run send a second Z closing.
    if (chiusa && !controllo.invia(rigaOperatoreOrvi(c.nomeOperatore, c.numeroCassa)).accettato)
        qCWarning(logClosing) << "Orvi device did not take the operator line";
    // Both outcomes pass through here, which is why the result is kept in `chiusa` instead of
    // being returned at once.
    controllo.chiudi();
    if (!chiusa) qCWarning(logClosing) << "Orvi device did not take the Z closing";
    return chiusa;
}

}  // namespace

PassoChiusuraZ passoChiusuraZ(const QVariant& stampanteConfigurata)
{
    // Also true for the invalid QVariant that stays in the record when the till has no row, so
    // that case and a stored Null end alike.
    if (stampanteConfigurata.isNull()) return PassoChiusuraZ::nessuno;
    const QString codice = stampanteConfigurata.toString();
    // The comparison neither trims nor converts: "3" selects the Pel step, while "3 " or "03"
    // matches nothing and falls through to `nessuno`. A new printer type needs its own branch
    // here, or its day is archived with no closing sent.
    auto e = [&codice](TipoStampante tipo) { return codice == codiceTipoStampante(tipo); };
    if (e(TipoStampante::xonXoffCustom) || e(TipoStampante::xonXoffDravenol)) return PassoChiusuraZ::xonXoff;
    if (e(TipoStampante::orviDriver)) return PassoChiusuraZ::orviPel;
    if (codice == codiceOrviFile) return PassoChiusuraZ::orviFile;
    if (e(TipoStampante::ditron)) return PassoChiusuraZ::ditron;
    if (e(TipoStampante::orviControllo)) return PassoChiusuraZ::orviZir;
    return PassoChiusuraZ::nessuno;
}

void avvisaChiusura(const QString& testo)
{
    ShowMsg(testo, stileMsg::avviso, QStringLiteral("chiusura"), nullptr, 0, -2, -2);
}

ChiusuraZ::ChiusuraZ(const ConfigurazioneChiusura& configurazione, DriverDitron& ditron,
                     const lumera::TempiOrvi& tempiOrvi)
    : configurazione_(configurazione)
    , ditron_(ditron)
    , tempiOrvi_(tempiOrvi)
{}

bool ChiusuraZ::esegui()
{
    switch (passoChiusuraZ(configurazione_.stampanteConfigurata)) {
    // With no step due the answer is true, so a till without a fiscal printer still gets its day
    // archived.
    case PassoChiusuraZ::nessuno: return true;
    case PassoChiusuraZ::xonXoff: return chiusuraZXONXOFF();
    case PassoChiusuraZ::orviPel: return chiusuraZORVI();
    case PassoChiusuraZ::orviFile: return chiusuraZORVIfile();
    case PassoChiusuraZ::ditron: return chiusuraZDITRON();
    case PassoChiusuraZ::orviZir: return chiusuraZORVIZIR();
    }
    // Reached only by a value outside the enumerators; false then keeps the day open. The switch
    // has no default, so a compiler can warn about an enumerator left out.
    return false;
}

bool ChiusuraZ::chiusuraZXONXOFF()
{
    // No handshaking, for the Dravenol variant either.
    if (inviaXonXoff(configurazione_.portaStampante, comandoChiusuraXonXoff(), QSerialPort::NoFlowControl)) return true;
    qCWarning(logClosing) << "Z closing not sent on COM port" << configurazione_.portaStampante;
    // A record without a usable port number holds 0, and the text then reads COM0.
    avvisaChiusura(QStringLiteral("ATTENZIONE! Impossibile inviare la chiusura alla stampante sulla porta COM%1 ...")
                       .arg(configurazione_.portaStampante));
    return false;
}

bool ChiusuraZ::chiusuraZORVI()
{
    // Model Pel always on the serial link; its UDP properties are not touched.
    ControlloOrvi::Parametri parametri;
    parametri.modello = 1;
    parametri.collegamento = 1;
    parametri.portaCom = configurazione_.portaStampante;
    parametri.impostaUdp = false;
    // A refusal on this path is logged, with no message from this class.
    return chiusuraSulControllo(configurazione_, tempiOrvi_, parametri);
}

bool ChiusuraZ::chiusuraZORVIfile()
{
    // A document the driver program has not taken yet (a receipt already booked) is never written over.
    if (documentoOrviInAttesa(configurazione_.fileScontrinoOrvi)) {
        // The check has to come before the writing below. Returning false keeps the day open, so
        // the closing can be repeated once the file is free.
        qCWarning(logClosing).noquote() << "Orvi command file still holds a document:"
                                        << configurazione_.fileScontrinoOrvi;
        avvisaChiusura(QStringLiteral("ATTENZIONE! Il file %1 contiene un documento non ancora stampato: attendere "
                                      "che la stampante lo stampi e ripetere la chiusura ...")
                           .arg(configurazione_.fileScontrinoOrvi));
        return false;
    }
    // Closing and footer are handed over in one writing, so the footer cannot wait for the closing
    // to be accepted as it does on the control link.
    if (scriviFileScontrinoOrvi(
            configurazione_.fileScontrinoOrvi,
            {comandoChiusuraOrvi(), rigaOperatoreOrvi(configurazione_.nomeOperatore, configurazione_.numeroCassa)}))
        return true;
    avvisaChiusura(
        QStringLiteral("ATTENZIONE! Impossibile scrivere il file %1 ...").arg(configurazione_.fileScontrinoOrvi));
    return false;
}

bool ChiusuraZ::chiusuraZDITRON()
{
    // Written before the port is opened: the driver is later told to run this file, and a failure
    // here returns with no port to release.
    if (!scriviFileComandi(configurazione_.fileComandiDitron,
                           righeChiusuraDitron(configurazione_.tipoRapportoChiusura))) {
        qCWarning(logClosing).noquote() << "Ditron command file not written:" << configurazione_.fileComandiDitron;
        avvisaChiusura(
            QStringLiteral("ATTENZIONE! Impossibile scrivere il file %1 ...").arg(configurazione_.fileComandiDitron));
        return false;
    }
    // A failed opening returns without `ecrChiudiPorta`, which is called only after a successful
    // one.
    if (ditron_.ecrApriPorta(DriverDitron::testoPorta(configurazione_.portaStampante)) != ditronOk) {
        avvisaChiusura(QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."));
        return false;
    }
    QString risposta;
    // Only the status decides the outcome; the text left in `risposta` is not examined.
    const bool eseguita =
        ditron_.ecrEsegui(DriverDitron::comandoFile(configurazione_.fileComandiDitron, configurazione_.fileLogDitron),
                          risposta)
        == ditronOk;
    if (!eseguita) avvisaChiusura(QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ..."));
    // Released whatever the run gave: the till needs the port again.
    ditron_.ecrChiudiPorta();
    return eseguita;
}

bool ChiusuraZ::chiusuraZORVIZIR()
{
    ControlloOrvi::Parametri parametri;
    parametri.modello = 2;
    // The link follows the stored interface text, "USB" when that column is Null. COM port and
    // address are both filled in, whichever link is chosen.
    parametri.collegamento = ControlloOrvi::collegamentoDaInterfaccia(configurazione_.interfacciaStampante);
    parametri.portaCom = configurazione_.portaStampante;
    parametri.indirizzo = configurazione_.ipStampante;
    return chiusuraSulControllo(configurazione_, tempiOrvi_, parametri);
}
