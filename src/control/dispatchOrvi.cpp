// The library's C entry points: instances, late-bound calls by member identifier, self-registration.

#include "control/lumeraApi.h"
#include "control/orviCTL.h"

#include <QFileInfo>
#include <QSettings>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace lumera;

namespace {

// Carries a dispatch failure from the conversions to the entry point.
struct FallimentoInvoca {
    EsitoInvoca esito;
};

// Converts in two passes: an exact integer read first, then a reading as double for fractional
// numbers and for text that the first pass refused. The result must fit T, so 40000 asked as
// qint16 ends in overflow, while text such as "abc" ends in tipoNonCorrispondente.
template <typename T>
T intero(const QVariant& valore)
{
    qint64 numero = 0;
    bool ok = false;
    // Floating values skip toLongLong, since QVariant would round them by its own rule and not to
    // the even neighbour.
    const bool reale = valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::Float;
    // True becomes -1, the Automation value for it, not 1.
    if (valore.typeId() == QMetaType::Bool) {
        numero = valore.toBool() ? -1 : 0;
        ok = true;
    } else if (!reale) {
        numero = valore.toLongLong(&ok);
    }
    if (!ok) {
        // Automation rounds a fractional number to the even neighbour.
        const double numeroReale = reale ? valore.toDouble() : valore.toString().trimmed().toDouble(&ok);
        ok = ok || reale;
        // The comparison is negated so that NaN, which compares false with everything, is refused
        // too. The bound lies below the qint64 limit of about 9.22e18, which keeps the cast on the
        // next line defined.
        if (ok && !(std::fabs(numeroReale) <= 9.0e18)) throw FallimentoInvoca{overflow};
        // nearbyint follows the current rounding mode, to even by default: 2.5 gives 2 and 3.5
        // gives 4.
        if (ok) numero = static_cast<qint64>(std::nearbyint(numeroReale));
    }
    if (!ok) throw FallimentoInvoca{tipoNonCorrispondente};
    if (numero < std::numeric_limits<T>::min() || numero > std::numeric_limits<T>::max())
        throw FallimentoInvoca{overflow};
    return static_cast<T>(numero);
}

// The words True and False are accepted in any case; other values go through the numeric
// conversion, where nonzero is true. So "2" gives true, "0.4" rounds to 0 and gives false, and
// "yes" raises tipoNonCorrispondente.
bool booleano(const QVariant& valore)
{
    if (valore.typeId() == QMetaType::QString) {
        const QString testo = valore.toString().trimmed();
        if (testo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (testo.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    return intero<qint32>(valore) != 0;
}

QString testo(const QVariant& valore)
{
    // QVariant's own text for a flag would be in lower case, "true" or "false".
    if (valore.typeId() == QMetaType::Bool) return valore.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return valore.toString();
}

// One row ties a member identifier to its getter and setter. The lambdas of the table capture
// nothing, which is what lets them convert to these plain function pointers.
struct Proprieta {
    int membro;
    QVariant (*leggi)(const orviCTL&);
    void (*scrivi)(orviCTL&, const QVariant&);
};

// A new property needs a row here as well as an identifier, or lumeraDispatch does not treat it as
// a property. Values are converted before the setter runs, so a refused value leaves the property
// as it was. The qint16 getters use fromValue to keep the short type, where the plain constructor
// would store an int.
const Proprieta proprieta[] = {
    {idDest, [](const orviCTL& o) { return QVariant(qint32(o.Dest())); },
     [](orviCTL& o, const QVariant& v) { o.setDest(orviOCX::PortTypeEnum(intero<qint32>(v))); }},
    {idSingleCommand, [](const orviCTL& o) { return QVariant(o.SingleCommand()); },
     [](orviCTL& o, const QVariant& v) { o.setSingleCommand(testo(v)); }},
    {idMFType, [](const orviCTL& o) { return QVariant(qint32(o.MFType())); },
     [](orviCTL& o, const QVariant& v) { o.setMFType(orviOCX::MFTypeEnum(intero<qint32>(v))); }},
    {idCOMPortNum, [](const orviCTL& o) { return QVariant::fromValue(o.COMPortNum()); },
     [](orviCTL& o, const QVariant& v) { o.setCOMPortNum(intero<qint16>(v)); }},
    {idCOMSpeed, [](const orviCTL& o) { return QVariant(qint32(o.COMSpeed())); },
     [](orviCTL& o, const QVariant& v) { o.setCOMSpeed(orviOCX::COMSpeedEnum(intero<qint32>(v))); }},
    {idTCPAddress, [](const orviCTL& o) { return QVariant(o.TCPAddress()); },
     [](orviCTL& o, const QVariant& v) { o.setTCPAddress(testo(v)); }},
    {idTCPPort, [](const orviCTL& o) { return QVariant(o.TCPPort()); },
     [](orviCTL& o, const QVariant& v) { o.setTCPPort(intero<qint32>(v)); }},
    {idSleepENQ, [](const orviCTL& o) { return QVariant::fromValue(o.SleepENQ()); },
     [](orviCTL& o, const QVariant& v) { o.setSleepENQ(intero<qint16>(v)); }},
    {idSleepBetweenRetries, [](const orviCTL& o) { return QVariant::fromValue(o.SleepBetweenRetries()); },
     [](orviCTL& o, const QVariant& v) { o.setSleepBetweenRetries(intero<qint16>(v)); }},
    {idSleepUDP, [](const orviCTL& o) { return QVariant::fromValue(o.SleepUDP()); },
     [](orviCTL& o, const QVariant& v) { o.setSleepUDP(intero<qint16>(v)); }},
    {idSleepBetweenCMD, [](const orviCTL& o) { return QVariant::fromValue(o.SleepBetweenCMD()); },
     [](orviCTL& o, const QVariant& v) { o.setSleepBetweenCMD(intero<qint16>(v)); }},
    {idMaxRetryENQ, [](const orviCTL& o) { return QVariant::fromValue(o.MaxRetryENQ()); },
     [](orviCTL& o, const QVariant& v) { o.setMaxRetryENQ(intero<qint16>(v)); }},
    {idMaxRetryCMD, [](const orviCTL& o) { return QVariant::fromValue(o.MaxRetryCMD()); },
     [](orviCTL& o, const QVariant& v) { o.setMaxRetryCMD(intero<qint16>(v)); }},
    {idUsaDebug, [](const orviCTL& o) { return QVariant(o.UsaDebug()); },
     [](orviCTL& o, const QVariant& v) { o.setUsaDebug(booleano(v)); }},
};

// Both bounds are inclusive; equal bounds demand an exact count.
void richiediArgomenti(const QVariantList& argomenti, qsizetype minimo, qsizetype massimo)
{
    if (argomenti.size() < minimo || argomenti.size() > massimo) throw FallimentoInvoca{numeroArgomentiErrato};
}

QVariant invocaProprieta(orviCTL& oggetto, const Proprieta& p, int tipoChiamata, QVariantList& argomenti)
{
    // The call kind is tested bit by bit and the put comes first, so 6, get and put together, is
    // handled as a put and needs one argument.
    if (tipoChiamata & scriviProprieta) {
        richiediArgomenti(argomenti, 1, 1);
        p.scrivi(oggetto, argomenti.at(0));
        return {};
    }
    if (tipoChiamata & leggiProprieta) {
        richiediArgomenti(argomenti, 0, 0);
        return p.leggi(oggetto);
    }
    throw FallimentoInvoca{chiamataNonAmmessa};
}

// Copies arguments into locals where the method wants a reference, calls it, and writes results
// back into the caller's list. The count and the conversions are checked before the method is
// called, so an argument error leaves the object untouched.
QVariant invocaMetodo(orviCTL& o, int membro, QVariantList& a)
{
    switch (membro) {
    case idLoadDemoTicket: {
        richiediArgomenti(a, 1, 1);
        auto tipo = orviOCX::DemoTicketTypeEnum(intero<qint32>(a.at(0)));
        return o.LoadDemoTicket(tipo);
    }
    case idInitCommunication: {
        richiediArgomenti(a, 1, 1);
        QString reply = testo(a.at(0));
        const bool esito = o.InitCommunication(reply);
        a[0] = reply;
        return esito;
    }
    case idPrintFullTicket: richiediArgomenti(a, 0, 0); return o.PrintFullTicket();
    case idPrintSingleCMD: {
        richiediArgomenti(a, 2, 2);
        QString risposta = testo(a.at(1));
        const bool esito = o.PrintSingleCMD(testo(a.at(0)), risposta);
        a[1] = risposta;
        return esito;
    }
    case idLoadSingleTicketCommand: {
        richiediArgomenti(a, 1, 1);
        QString comando = testo(a.at(0));
        return o.LoadSingleTicketCommand(comando);
    }
    case idReadDebug: {
        // The line count is optional: with two arguments the method gets a null pointer and
        // nothing is written back.
        richiediArgomenti(a, 2, 3);
        qint32 righe = 0;
        const QString riga = o.ReadDebug(orviOCX::DebugTypeEnum(intero<qint32>(a.at(0))), intero<qint32>(a.at(1)),
                                         a.size() == 3 ? &righe : nullptr);
        if (a.size() == 3) a[2] = righe;
        return riga;
    }
    case idStopPrint: richiediArgomenti(a, 0, 0); return o.StopPrint();
    case idChecksum: richiediArgomenti(a, 1, 1); return o.checksum(testo(a.at(0)));
    case idCheckSubErr: {
        richiediArgomenti(a, 2, 2);
        QString err = testo(a.at(0));
        QString messaggio;
        try {
            const qint16 postAction = o.CheckSubErr(err, messaggio);
            a[0] = err;
            a[1] = messaggio;
            return QVariant::fromValue(postAction);
        } catch (const ErroreConversioneOrvi& e) {
            // On failure a[0] keeps the caller's text and only the message is emptied. The new
            // exception leaves this function and becomes a result code in lumeraDispatch.
            a[1] = QString();
            throw FallimentoInvoca{e.tipo == ErroreConversioneOrvi::overflow ? overflow : tipoNonCorrispondente};
        }
    }
    case idClearTicket: richiediArgomenti(a, 0, 0); return o.ClearTicket();
    case idCloseCommunication: richiediArgomenti(a, 0, 0); return o.CloseCommunication();
    case idReadPstatus:
        richiediArgomenti(a, 1, 1);
        return o.ReadPstatus(orviOCX::PSAttributeEnum(intero<qint32>(a.at(0))));
    default: throw FallimentoInvoca{membroSconosciuto};
    }
}

// The path this library was loaded from.
QString percorsoLibreria()
{
    Dl_info informazioni{};
    // dladdr names the loaded object that holds an address, so passing this function's own address
    // yields this library and not the host program. A relative name is made absolute against the
    // current directory of this moment. An empty result means that no path was found.
    if (dladdr(reinterpret_cast<void*>(&percorsoLibreria), &informazioni) == 0 || !informazioni.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(informazioni.dli_fname)).absoluteFilePath();
}

}  // namespace

extern "C" {

Q_DECL_EXPORT void* lumeraCreate(const TempiOrvi* tempi) { return new orviCTL(tempi ? *tempi : TempiOrvi{}); }

// The pointer must come from lumeraCreate, since the cast back from void* checks nothing. Null
// does nothing, as delete ignores it.
Q_DECL_EXPORT void lumeraDestroy(void* oggetto) { delete static_cast<orviCTL*>(oggetto); }

// Looks for a property first and for a method after that, and turns each FallimentoInvoca into its
// code. *risultato is written only on success, but the argument list can change on a failure too,
// as when idCheckSubErr empties its message.
Q_DECL_EXPORT int lumeraDispatch(void* oggetto, int membro, int tipoChiamata, QVariantList* argomenti,
                                 QVariant* risultato)
{
    if (!oggetto) return oggettoNullo;
    auto& controllo = *static_cast<orviCTL*>(oggetto);
    // Stands in for a null list, so members without arguments can be called with none and the
    // others fail their count check.
    QVariantList nessuno;
    QVariantList& lista = argomenti ? *argomenti : nessuno;
    try {
        QVariant valore;
        const auto p = std::find_if(std::begin(proprieta), std::end(proprieta),
                                    [membro](const Proprieta& x) { return x.membro == membro; });
        if (p != std::end(proprieta)) {
            valore = invocaProprieta(controllo, *p, tipoChiamata, lista);
        } else if (tipoChiamata & chiamaMetodo) {
            valore = invocaMetodo(controllo, membro, lista);
        } else {
            // Reached when the method bit is not set: a get on idLoadDemoTicket gives
            // chiamataNonAmmessa, one on 99 gives membroSconosciuto. The range test needs the
            // method identifiers to stay contiguous, with idReadPstatus last.
            const bool metodo = membro >= idLoadDemoTicket && membro <= idReadPstatus;
            return metodo ? chiamataNonAmmessa : membroSconosciuto;
        }
        if (risultato) *risultato = valore;
        return invocaOk;
    } catch (const FallimentoInvoca& f) {
        return f.esito;
    }
}

Q_DECL_EXPORT int lumeraRegisterServer(const char* fileRegistro)
{
    const QString libreria = percorsoLibreria();
    if (!fileRegistro || libreria.isEmpty()) return 1;
    QSettings registro(QString::fromUtf8(fileRegistro), QSettings::IniFormat);
    // The ProgID is the group that holds the keys, which lets lumeraUnregisterServer drop them
    // with a single remove().
    registro.beginGroup(QLatin1String(progId));
    registro.setValue(QLatin1String(chiaveLibreria), libreria);
    registro.setValue(QLatin1String(chiaveDescrizione), QLatin1String(descrizioneLibreria));
    registro.setValue(QLatin1String(chiaveClasse), QStringLiteral("orviCTL"));
    registro.endGroup();
    // QSettings delays its writes, so without sync() the status could be read before the file was
    // touched.
    registro.sync();
    return registro.status() == QSettings::NoError ? 0 : 1;
}

Q_DECL_EXPORT int lumeraUnregisterServer(const char* fileRegistro)
{
    if (!fileRegistro) return 1;
    QSettings registro(QString::fromUtf8(fileRegistro), QSettings::IniFormat);
    // Removing the group's name removes every key below it. An absent group is no error.
    registro.remove(QLatin1String(progId));
    registro.sync();
    return registro.status() == QSettings::NoError ? 0 : 1;
}
}
