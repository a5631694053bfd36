#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away base folder with fresh databases, for tests.
// The temporary folder plays the drive; the base folder is its "vesk" subfolder holding "dati.mdb" and
// "caselle.mdb", made by the schema updater exactly as a new till gets them. A server database is
// made on request in the folder "condivisa" beside the base folder. The connections are opened on
// first use and closed by the destructor. Throws std::runtime_error when it cannot be built.
class BaseTemporanea {
public:
    BaseTemporanea();
    ~BaseTemporanea();
    BaseTemporanea(const BaseTemporanea&) = delete;
    BaseTemporanea& operator=(const BaseTemporanea&) = delete;

    QString unita() const;     // the folder that stands for the drive (set VESK_DRIVE to it)
    QString cartella() const;  // the base folder, without a trailing separator
    QString percorsoDati() const;
    QString percorsoCaselle() const;
    QString percorsoServer() const;

    QSqlDatabase dati() const;
    QSqlDatabase caselle() const;
    QSqlDatabase server();  // builds the server's dati.mdb on the first call

private:
    QTemporaryDir unita_;
};

// Every table of a database with its columns, as the database names them (tests compare schemas).
QMap<QString, QStringList> catalogo(const QSqlDatabase& database);
