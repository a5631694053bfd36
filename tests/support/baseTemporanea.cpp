#include "support/baseTemporanea.h"

#include "db/database.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

void creaFileVuoto(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot create " + percorso.toStdString());
}

}  // namespace

BaseTemporanea::BaseTemporanea()
{
    if (!unita_.isValid() || !QDir(unita_.path()).mkdir(QStringLiteral("vesk")))
        throw std::runtime_error("cannot create a temporary base folder");
    creaFileVuoto(percorsoDati());
    creaFileVuoto(percorsoCaselle());
}

BaseTemporanea::~BaseTemporanea()
{
    db::chiudiDatabase(percorsoDati());
    db::chiudiDatabase(percorsoCaselle());
}

QString BaseTemporanea::unita() const
{
    return unita_.path();
}

QString BaseTemporanea::cartella() const
{
    return unita_.path() + QStringLiteral("/vesk");
}

QString BaseTemporanea::percorsoDati() const
{
    return cartella() + QStringLiteral("/dati.mdb");
}

QString BaseTemporanea::percorsoCaselle() const
{
    return cartella() + QStringLiteral("/caselle.mdb");
}

QSqlDatabase BaseTemporanea::dati() const
{
    return db::apriDatabase(percorsoDati(), db::Posizione::Locale);
}

QSqlDatabase BaseTemporanea::caselle() const
{
    return db::apriDatabase(percorsoCaselle(), db::Posizione::Locale);
}
