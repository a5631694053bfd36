#pragma once

// The binary contract between liblumera.so and the programs that load it at run time: entry point
// names and signatures, member identifiers of orviCTL, call kinds, result codes and the keys that
// the self-registration writes. A host includes this header only; it never links the library.

#include <QVariant>
#include <QVariantList>

#include <chrono>
#include <optional>

namespace lumera {

inline constexpr char progId[] = "orviOCX.orviCTL";
inline constexpr char descrizioneLibreria[] = "Orvi OCX Tulvo";

// Keys of the ProgID's group in the registry file.
inline constexpr char chiaveLibreria[] = "libreria";
inline constexpr char chiaveDescrizione[] = "descrizione";
inline constexpr char chiaveClasse[] = "classe";

// Entry points exported with C linkage.
inline constexpr char entrataCrea[] = "lumeraCreate";
inline constexpr char entrataDistruggi[] = "lumeraDestroy";
inline constexpr char entrataInvoca[] = "lumeraDispatch";
inline constexpr char entrataRegistra[] = "lumeraRegisterServer";
inline constexpr char entrataCancella[] = "lumeraUnregisterServer";

// Member identifiers of orviCTL, properties and methods in interface order.
enum MembroOrviCTL : int {
    idDest = 1,
    idSingleCommand,
    idMFType,
    idCOMPortNum,
    idCOMSpeed,
    idTCPAddress,
    idTCPPort,
    idSleepENQ,
    idSleepBetweenRetries,
    idSleepUDP,
    idSleepBetweenCMD,
    idMaxRetryENQ,
    idMaxRetryCMD,
    idUsaDebug,
    idLoadDemoTicket,
    idInitCommunication,
    idPrintFullTicket,
    idPrintSingleCMD,
    idLoadSingleTicketCommand,
    idReadDebug,
    idStopPrint,
    idChecksum,
    idCheckSubErr,
    idClearTicket,
    idCloseCommunication,
    idReadPstatus,
};

// Fields of the status record that `idReadPstatus` returns, as text ("True"/"False" for a flag).
enum AttributoPstatus : int {
    attributoComandoInviato = 2,      // "ENQ" while the handshake runs, then the command's frame as sent;
                                      // after a send that gave up at a handshake, the last frame it sent
    attributoUltimaRisposta = 3,      // the first eight characters of the last reply, empty when none came
    attributoDescrizioneErrore = 10,  // the device error table's message for the last reply's error field
    attributoStatoFiscale = 36,       // characters 7-8 of the last reply: the fiscal status as the device
                                      // writes it (its flags as the record reads them are decimal: not used)
};

// How long the control waits for the device after each send, given when the control is created. The
// defaults are the protocol's: the wait is counted in ticks of the time of day's seconds, and an answer
// has until three ticks from the start of the one the send went out in, so 2 to 3 seconds. Tests of a
// silent device hand shorter figures, so that its retries do not wait the real ones. `pausaMassima`, when
// given, shortens every pause of the link to at most that (the properties' SleepENQ, SleepBetweenRetries,
// SleepUDP and SleepBetweenCMD, and the spacing of the serial preamble): tests that drive many documents
// through a device that answers at once hand it; the number of tries stays the protocol's.
struct TempiOrvi {
    std::chrono::milliseconds scatto{1000};
    std::chrono::milliseconds risposta{3000};
    std::optional<std::chrono::milliseconds> pausaMassima = std::nullopt;
};

// What a dispatch call does with the member.
enum TipoChiamata : int {
    chiamaMetodo = 1,
    leggiProprieta = 2,
    scriviProprieta = 4,
};

// Result of a dispatch call. Arguments passed by reference are written back into the list.
enum EsitoInvoca : int {
    invocaOk = 0,
    membroSconosciuto = 1,
    numeroArgomentiErrato = 2,
    tipoNonCorrispondente = 3,
    overflow = 4,
    chiamataNonAmmessa = 5,
    oggettoNullo = 6,
};

}  // namespace lumera

extern "C" {
// `tempi` null: the protocol's figures.
using LumeraCreateFn = void* (*)(const lumera::TempiOrvi* tempi);
using LumeraDestroyFn = void (*)(void* oggetto);
// A property get leaves the value in *risultato; a put takes it from argomenti[0].
using LumeraDispatchFn = int (*)(void* oggetto, int membro, int tipoChiamata, QVariantList* argomenti,
                                 QVariant* risultato);
// Writes the ProgID and the library's own path into the registry file named (UTF-8); 0 on success.
using LumeraRegisterFn = int (*)(const char* fileRegistro);
using LumeraUnregisterFn = int (*)(const char* fileRegistro);
}
