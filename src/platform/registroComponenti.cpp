/*
 * Finds component libraries through an INI file and drives their instances through function
 * pointers. `registraComponente` has a library write its own entry, `libreriaRegistrata` reads the
 * path back, and `ComponenteInProcesso::crea` loads that path, resolves the entry points and
 * builds the instance. `assicuraRegistrazione` belongs before `crea`: it tries the registered
 * library and registers the program's own copy when that one does not serve. Afterwards reads,
 * writes and method calls all pass through `invoca`.
 */
#include "platform/registroComponenti.h"

#include "control/lumeraApi.h"
#include "platform/cartellaBase.h"
#include "platform/registro.h"

#include <QDir>
#include <QLibrary>
#include <QSettings>

struct ComponenteInProcesso::Entrate {
    LumeraCreateFn crea = nullptr;
    LumeraDestroyFn distruggi = nullptr;
    LumeraDispatchFn invoca = nullptr;
};

namespace {

// `errore` is written only on failure, so a later success does not wipe out an earlier reason.
template <typename Fn>
Fn risolvi(QLibrary& libreria, const char* nome, QString* errore)
{
    auto funzione = reinterpret_cast<Fn>(libreria.resolve(nome));
    if (!funzione && errore) *errore = libreria.errorString();
    return funzione;
}

// Loads the library and finds the three entry points of an instance; false with the reason when the
// file is no such library.
bool trovaEntrate(QLibrary& libreria, ComponenteInProcesso::Entrate& entrate, QString* errore)
{
    if (!libreria.load()) {
        if (errore) *errore = libreria.errorString();
        return false;
    }
    // All three are looked up even if the first is missing; with several missing, `errore` names
    // the last one.
    entrate.crea = risolvi<LumeraCreateFn>(libreria, lumera::entrataCrea, errore);
    entrate.distruggi = risolvi<LumeraDestroyFn>(libreria, lumera::entrataDistruggi, errore);
    entrate.invoca = risolvi<LumeraDispatchFn>(libreria, lumera::entrataInvoca, errore);
    return entrate.crea && entrate.distruggi && entrate.invoca;
}

}  // namespace

QString percorsoRegistroComponenti() { return cartellaBase() + QStringLiteral("componenti.ini"); }

bool registraComponente(const QString& percorsoLibreria, const QString& fileRegistro, QString* errore)
{
    QLibrary libreria(percorsoLibreria);
    // `resolve` loads the library when needed, so a file that does not load also ends here, with
    // its reason in `errore`.
    const auto registra = risolvi<LumeraRegisterFn>(libreria, lumera::entrataRegistra, errore);
    if (!registra) return false;
    // The library receives just a file path, so the folder is created beforehand.
    QDir().mkpath(QFileInfo(fileRegistro).absolutePath());
    const bool fatto = registra(fileRegistro.toUtf8().constData()) == 0;
    if (!fatto && errore) *errore = QStringLiteral("Registrazione non riuscita: %1").arg(fileRegistro);
    return fatto;
}

QString libreriaRegistrata(const QString& progId, const QString& fileRegistro)
{
    const QSettings registro(fileRegistro, QSettings::IniFormat);
    // The ProgID is the group and the library path a key in it; a missing entry gives an empty
    // string.
    return registro.value(progId + QLatin1Char('/') + QLatin1String(lumera::chiaveLibreria)).toString();
}

bool assicuraRegistrazione(const QString& progId, const QString& libreriaPropria, const QString& fileRegistro,
                           QString* errore)
{
    const QString registrata = libreriaRegistrata(progId, fileRegistro);
    QString motivo;
    if (registrata.isEmpty()) {
        motivo = QStringLiteral("not registered");
    } else if (!QFileInfo::exists(registrata)) {
        motivo = QStringLiteral("file missing");
    } else {
        // A trial load: `libreria` going out of scope does not unload the file, since QLibrary
        // leaves that to an explicit `unload`.
        QLibrary libreria(registrata);
        ComponenteInProcesso::Entrate entrate;
        if (trovaEntrate(libreria, entrate, &motivo)) return true;
    }
    qCWarning(logPlatform).noquote() << "Component" << progId << "at" << registrata << "not usable:" << motivo
                                     << "- registering" << libreriaPropria;
    return registraComponente(libreriaPropria, fileRegistro, errore);
}

std::unique_ptr<ComponenteInProcesso> ComponenteInProcesso::crea(const QString& progId, const QString& fileRegistro,
                                                                 QString* errore, const lumera::TempiOrvi& tempi)
{
    const QString percorso = libreriaRegistrata(progId, fileRegistro);
    if (percorso.isEmpty()) {
        if (errore) *errore = QStringLiteral("Componente non registrato: %1").arg(progId);
        return nullptr;
    }
    auto libreria = std::make_unique<QLibrary>(percorso);
    auto entrate = std::make_unique<Entrate>();
    if (!trovaEntrate(*libreria, *entrate, errore)) return nullptr;
    // The constructor is private, which rules out `std::make_unique`.
    return std::unique_ptr<ComponenteInProcesso>(
        new ComponenteInProcesso(std::move(libreria), std::move(entrate), tempi));
}

// Members are initialised in the order they are declared, so `entrate_` is already filled when
// `istanza_` is created through it; the parameter `entrate` is empty by then. Declaring `istanza_`
// before `entrate_` would break this.
ComponenteInProcesso::ComponenteInProcesso(std::unique_ptr<QLibrary> libreria, std::unique_ptr<Entrate> entrate,
                                           const lumera::TempiOrvi& tempi)
    : libreria_(std::move(libreria))
    , entrate_(std::move(entrate))
    , istanza_(entrate_->crea(&tempi))
{}

// The library stays loaded: other instances, and hosts linked to it, may still use it.
ComponenteInProcesso::~ComponenteInProcesso() { entrate_->distruggi(istanza_); }

// The list and the result go by address, so the component can write into the caller's own objects.
int ComponenteInProcesso::invoca(int membro, int tipoChiamata, QVariantList& argomenti, QVariant& risultato)
{
    return entrate_->invoca(istanza_, membro, tipoChiamata, &argomenti, &risultato);
}

int ComponenteInProcesso::leggi(int membro, QVariant& valore)
{
    QVariantList nessuno;
    return invoca(membro, lumera::leggiProprieta, nessuno, valore);
}

// The new value travels as the single argument, and whatever the component puts in the result is
// dropped.
int ComponenteInProcesso::scrivi(int membro, const QVariant& valore)
{
    QVariantList argomenti{valore};
    QVariant nessuno;
    return invoca(membro, lumera::scriviProprieta, argomenti, nessuno);
}

int ComponenteInProcesso::chiama(int membro, QVariantList& argomenti, QVariant& risultato)
{
    return invoca(membro, lumera::chiamaMetodo, argomenti, risultato);
}
