#pragma once

#include "bancoVendita.h"
#include "sale/immissioneCodice.h"
#include "sale/ricercaArticolo.h"
#include "support/suonoRegistrato.h"

#include <optional>

// The sale screen's services the lookup uses, answered as a test sets them and recorded.
class AppoggiRegistrati : public AppoggiRicerca {
public:
    void controllo_eth(const QString& percorso) override
    {
        chiamate << QStringLiteral("controllo_eth ") + percorso;
        statoCondiviso().statoPing = statoPing;
    }
    std::optional<double> leggiPesoBilancia() override
    {
        chiamate << QStringLiteral("peso");
        return peso;
    }
    void sospendiScanner() override { chiamate << QStringLiteral("sospendi"); }
    void riprendiScanner() override { chiamate << QStringLiteral("riprendi"); }
    void riportaPuntatore() override {}

    int statoPing = 0;
    std::optional<double> peso;
    QStringList chiamate;
};

// The entry panel's boxes and keys, as plain values.
class SchermoImmissioneRegistrato : public SchermoImmissione {
public:
    QString testoTotaleConto() const override { return totale; }
    void impostaTotaleConto(const QString& testo) override { totale = testo; }
    void impostaResto(const QString& testo) override { resto = testo; }
    void abilitaInvio(bool abilita) override { invioAbilitato = abilita; }
    void associaTessera(const QString& tessera) override { tessere << tessera; }
    void cal_saldo() override { ++saldiCalcolati; }
    void riportaPuntatore() override {}

    QString totale;
    QString resto;
    bool invioAbilitato = true;
    QStringList tessere;
    int saldiCalcolati = 0;
};

// The code entry and the article lookup over a small shop: VAT rates 04, 10 and 22, department 1
// (VAT 22) and the articles each test adds; beeps for the error signal, recorded.
class BancoCodici : public BancoVendita {
public:
    BancoCodici()
    {
        for (const char* codice : {"04", "10", "22"})
            db::esegui(dati(), QStringLiteral("INSERT INTO aliquote (codali, perce) VALUES (?, ?)"),
                       {QString::fromLatin1(codice), QString::fromLatin1(codice).toInt()});
        reparto(1, QStringLiteral("ALIMENTARI"), {}, QStringLiteral("22"), 1);
    }

    // An article of department 1 at VAT 22, with further columns set as given.
    void articolo(const QString& ean, double przpub, const QVariantMap& colonne = {})
    {
        BancoVendita::articolo(ean, QStringLiteral("ART ") + ean.right(4), przpub);
        for (auto i = colonne.cbegin(); i != colonne.cend(); ++i)
            db::esegui(dati(), QStringLiteral("UPDATE codean SET %1 = ? WHERE eanare = ?").arg(i.key()),
                       {i.value(), ean});
    }

    void cliente(const QString& tessera, int puntisal = 0)
    {
        db::esegui(
            dati(),
            QStringLiteral("INSERT INTO clienti (cognome, nome, tessera, puntisal) VALUES ('ROSSI', 'ANNA', ?, ?)"),
            {tessera, puntisal});
    }

    // Two beeps for each error signal.
    int allarmi() const { return int(suono.chiamate.count(QStringLiteral("tono 1000 400"))); }

    SuonoRegistrato suono;
    AppoggiRegistrati appoggi;
    SchermoImmissioneRegistrato schermo;
    RicercaArticolo ricerca{statoCondiviso(), vendita, vista, scrittura, completamento, appoggi};
    ImmissioneCodice immissione{statoCondiviso(), vendita, vista, scrittura, completamento, ricerca, schermo};
};
