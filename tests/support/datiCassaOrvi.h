#pragma once

#include "db/database.h"
#include "till/abilitazioni.h"
#include "till/contatoriAnno.h"

#include <QSqlDatabase>

#include <utility>

// The settings and master data of a till of printer type "7" whose Orvi device hangs on COM 3: a display
// of 20 characters, receipts of 40, a float of 253,80, the department ALIMENTARI at VAT 22, operator 1
// with every right and the receipt counters of `anno` at 41.
inline void preparaDatiCassaOrvi(const QSqlDatabase& d, int anno)
{
    db::esegui(d, QStringLiteral("INSERT OR IGNORE INTO utenti (codutente) VALUES (1)"));
    db::esegui(d, QStringLiteral("UPDATE utenti SET tipoporta = '7', interfacciaporta = 'SERIALE', nrcassa = 1, "
                                 "chius = '1', statoscontrino = 'C', fondocassa = 253.8 WHERE codutente = 1"));
    for (const auto& [riga, valore] : {std::pair{1, 3}, {4, 20}, {5, 40}})
        db::esegui(d, QStringLiteral("INSERT OR REPLACE INTO comunicazioni (codCom, param2) VALUES (?, ?)"),
                   {riga, valore});
    db::esegui(d, QStringLiteral("DELETE FROM reparti"));
    db::esegui(d, QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, iva, flagAttiv) "
                                 "VALUES (1, 1, 'ALIMENTARI', '22', 'S')"));
    db::esegui(d, QStringLiteral("INSERT OR REPLACE INTO aliquote (codali, perce) VALUES ('22', 22)"));
    creaOperatoreMaster(d, [] { return QStringLiteral("x"); });
    scriviContatore(d, 1, anno, QStringLiteral("RI"), {}, 41);
    scriviContatore(d, 1, anno, QStringLiteral("PG"), {}, 7);
}
