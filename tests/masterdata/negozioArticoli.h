/*
 * Seeds a test till with two departments and two VAT rates, and lets tests insert articles and
 * read single columns back. NegozioArticoli holds the CassaDiProva whose database its queries
 * reach through dati(). A test builds one, adds rows with aggiungi, works the windows under test,
 * then checks what was stored with colonna.
 */
#pragma once

#include "db/database.h"
#include "support/cassaDiProva.h"
#include "support/chiusuraFinestre.h"
#include "till/abilitazioni.h"
#include "till/modelloElenco.h"
#include "till/statoCondiviso.h"

#include <QApplication>
#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

// The codes (first column) of the rows a list model shows.
inline QStringList codiciDellaPagina(const ModelloElenco& modello)
{
    QStringList codici;
    for (int r = 0; r < modello.rowCount(); ++r) codici << modello.valore(r, 0).toString();
    return codici;
}

// A till with a few departments, VAT rates and articles, logged in as operator 1 with every right.
struct Articolo0 {
    const char* eanare;
    QVariant desart;
    int codrep;
    int tipart;
    QVariant dataAgg;
    int numpro;
};

class NegozioArticoli {
public:
    NegozioArticoli()
    {
        cassa.stato().codOperatore = 1;
        creaOperatoreMaster(dati(), [] { return QStringLiteral("x"); });
        // Cleared first, so the two departments inserted next are the whole table whatever it held
        // before.
        db::esegui(dati(), QStringLiteral("DELETE FROM reparti"));
        db::esegui(dati(),
                   QStringLiteral("INSERT INTO reparti (reparto, descrizione) VALUES (1, 'ALIMENTARI'), "
                                  "(2, 'CONDIMENTI')"));
        db::esegui(dati(), QStringLiteral("DELETE FROM aliquote"));
        db::esegui(dati(),
                   QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('04', 'IVA 4', 4), "
                                  "('22', 'IVA 22', 22)"));
    }
    // The body runs before the members are destroyed, so the windows close while cassa and its
    // database still exist.
    ~NegozioArticoli() { chiudiTutteLeFinestre(); }

    QSqlDatabase dati() const { return cassa.dati(); }

    void aggiungi(const Articolo0& a, double prezzo = 1.5)
    {
        db::esegui(dati(),
                   QStringLiteral("INSERT INTO codean (eanare, desart, codrep, tipart, dataAgg, numpro, przpub, ivart) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, 22)"),
                   {QString::fromLatin1(a.eanare), a.desart, a.codrep, a.tipart, a.dataAgg, a.numpro, prezzo});
    }

    // nome goes into the SQL text because a column name cannot be a bound value, so pass a
    // literal. An unknown code gives an invalid QVariant.
    QVariant colonna(const QString& codice, const char* nome) const
    {
        QSqlQuery q = db::esegui(dati(), QStringLiteral("SELECT %1 FROM codean WHERE eanare = ?").arg(nome), {codice});
        return q.next() ? q.value(0) : QVariant();
    }

    template <typename T>
    static T* finestra(const char* nome)
    {
        // Takes the first visible match by name. If that one is not a T the result is null and the
        // search stops.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(nome) && w->isVisible()) return qobject_cast<T*>(w);
        return nullptr;
    }

    CassaDiProva cassa;
};
