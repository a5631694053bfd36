#pragma once

#include "schermoVendita.h"

#include "support/msgBoxScriptata.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

// The sale screen of a till that prints nothing (type "2"), with the article PASTA at 12,50 in the
// department ALIMENTARI and an operator with the rights of the receipt keys.
class PagamentoSchermo : public SchermoVendita {
protected:
    void SetUp() override
    {
        SchermoVendita::SetUp();
        statoCondiviso().tipoStampante = TipoStampante::senzaStampa;
        statoCondiviso().numeroCassa = 1;
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, visualizza_totali, tot_scontrini, "
                                  "tot_incasso) VALUES (1, 'MASTER', 1, 5, 100)"));
        preparaRepartoAlimentari();
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO codean (eanare, desart, przpub, codrep, ivart, qtaEntrata, qtaUscita) "
                                  "VALUES (?, 'PASTA', 12.5, 1, 22, 10, 1)"),
                   {codicePasta});
    }

    void digita(const QString& testo) const { controllo<QLineEdit>("eanw")->setText(testo); }

    void vendi(const QString& testo) const
    {
        digita(testo);
        QTest::keyClick(controllo<QLineEdit>("eanw"), Qt::Key_Return);
    }

    // The text of a field of the panels: a key's caption or a box's text.
    QString casella(const char* nome) const
    {
        if (auto* etichetta = schermo->findChild<QLabel*>(QString::fromLatin1(nome))) return etichetta->text();
        if (auto* box = schermo->findChild<QLineEdit*>(QString::fromLatin1(nome))) return box->text();
        return controllo(nome)->caption();
    }

    QList<QVariantList> righe(int numero, const QString& colonne) const
    {
        return datiVendita::righeLette(
            base.dati(), QStringLiteral("SELECT %1 FROM movimenti WHERE bnumer = ? ORDER BY bns").arg(colonne),
            {numero});
    }

    QVariant valore(const QString& sql, const QVariantList& valori = {}) const
    {
        QSqlQuery q = db::esegui(base.dati(), sql, valori);
        return q.next() ? q.value(0) : QVariant();
    }

    static inline const QString codicePasta = QStringLiteral("8001234567897");
};
