/*
 * Sets up the sale procedures without a window, for tests that call them and then look at what was
 * recorded or stored. `BancoVendita` fills the global shared state, opens a fresh base and joins
 * the line writer and line completion to one sale, one recording view and one display. A test adds
 * articles and departments, prepares the current line, runs a procedure, then reads `vista` or
 * gets the stored lines from `righe`. The shared state is global, so two of these objects must not
 * be alive together.
 */
#pragma once

#include "db/database.h"
#include "platform/orologio.h"
#include "sale/completamentoRiga.h"
#include "sale/scritturaRiga.h"
#include "sale/statoVendita.h"
#include "sale/vistaVendita.h"
#include "support/baseTemporanea.h"
#include "support/displayRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"

#include <QSqlQuery>
#include <QStringList>

#include <functional>

// A sale screen without a window: the entry box is a text, and every other call is recorded by name.
class VistaRegistrata : public VistaVendita {
public:
    // Not owned. It must be set before `apriSelettorePlu`, which reads through it; `BancoVendita`
    // does so in its constructor.
    const RigaCorrente* riga = nullptr;  // the sale's line in preparation, which the PLU picker reads

    QWidget* finestraVendita() override { return nullptr; }
    QString testoImmissione() const override { return testo; }
    void impostaTestoImmissione(const QString& t) override { testo = t; }
    void abilitaImmissione(bool abilita) override { immissioneAbilitata = abilita; }
    void riprendiImmissione() override
    {
        testo.clear();
        immissioneAbilitata = true;
        chiamate << QStringLiteral("riprendiImmissione");
    }
    // Unlike `riprendiImmissione`, this keeps the text and leaves no entry in `chiamate`; it shows
    // only in `immissioneAbilitata`.
    void attivaImmissione() override { immissioneAbilitata = true; }
    void M_X() override
    {
        chiamate << QStringLiteral("M_X");
        // Calling an empty `std::function` throws, so without a function set the box keeps its
        // text.
        if (moltiplica) testo = moltiplica(testo);
    }
    void inizioScritturaRiga() override { chiamate << QStringLiteral("inizioScritturaRiga"); }
    void svuotaTotaleScontrino() override { chiamate << QStringLiteral("svuotaTotaleScontrino"); }
    void mostraRigheScontrino() override { chiamate << QStringLiteral("mostraRigheScontrino"); }
    void mostraSuSecondoVideo(const QString& descrizione, Valuta) override
    {
        chiamate << QStringLiteral("secondoVideo ") + descrizione;
    }
    void aggiornaTotaliRiga(int quantita, Valuta importo, const QString& segno) override
    {
        // The amount is written as a plain double: quantity 2, amount 12.50 and sign `-` give
        // `totali 2 12.5 -`.
        chiamate << QStringLiteral("totali %1 %2 %3").arg(quantita).arg(importo.toDouble()).arg(segno);
    }
    void aggiornaScontoTotale() override { chiamate << QStringLiteral("aggiornaScontoTotale"); }
    void abilitaScontiArticolo() override { chiamate << QStringLiteral("abilitaScontiArticolo"); }
    void fineScritturaRiga() override { chiamate << QStringLiteral("fineScritturaRiga"); }
    void inizioCarica() override { chiamate << QStringLiteral("inizioCarica"); }
    void fineModoStorno() override { chiamate << QStringLiteral("fineModoStorno"); }
    void aggiornaPuntiUsati() override { chiamate << QStringLiteral("aggiornaPuntiUsati"); }
    // Keeps only the last value for each key; a key that was never switched is missing from the
    // map, not false.
    void abilitaTastoReparto(int tasto, bool abilita) override { tastiAbilitati[tasto] = abilita; }
    void apriSelettorePlu(bool immagini) override
    {
        // With `immagini` false, code 4 and quantity 2 this records `selettore elenco reparto 4
        // quantita 2`.
        chiamate << QStringLiteral("selettore %1 reparto %2 quantita %3")
                        .arg(immagini ? QStringLiteral("immagini") : QStringLiteral("elenco"), riga->codiceCorrente)
                        .arg(riga->quantitaCorrente);
    }

    QString testo;
    bool immissioneAbilitata = true;
    std::map<int, bool> tastiAbilitati;
    QStringList chiamate;
    std::function<QString(const QString&)> moltiplica;  // what M_X makes of the box
};

// A stored receipt line, as the tests read it back.
struct RigaLetta {
    // The order of the fields is the order of the columns in `righe`, which fills them by
    // position; a new field needs its place in both.
    int bns = 0;
    int tiporecord = 0;
    double prezzo = 0;
    double quantita = 0;
    double totrig = 0;
    QString descrizione;
    QString eanrig;
    int codrep = 0;
    QString iva;
    int tipart = 0;
    double valorenom = 0;
    // Kept as a `QVariant` so that Null can be told from empty text; in the other fields Null
    // reads as 0 or empty.
    QVariant tessera;
    QString bflag3;
};

// The sale screen's procedures over a fresh base: receipt 1 of 2024 in progress, till 1, operator 7,
// a fixed clock, scripted message boxes.
class BancoVendita {
public:
    BancoVendita()
        : orologio_(QDateTime(QDate(2024, 5, 10), QTime(10, 30, 15)))
        , impostazione_(orologio_)
    {
        vista.riga = &vendita.riga;
        StatoCondiviso& c = statoCondiviso();
        // Wipes whatever was left in the shared object before setting the values. `scrittura` and
        // `completamento` are already built with it at this point, so it is refilled in place.
        c = StatoCondiviso{};
        c.percorsoDati = base.percorsoDati();
        c.annoLavoro = 2024;
        c.numeroDocumento = 1;
        c.progressivoScontrino = 3;
        c.statoScontrinoCorrente = QStringLiteral("C");
        c.codiceAzienda = 1;
        c.numeroCassa = 2;
        c.codOperatore = 7;
        c.escludiDisplay = QStringLiteral("0");
        c.tipoStampante = TipoStampante::xonXoffCustom;
        // A user 1 already in the base is left as it is, with its own receipt state.
        db::esegui(base.dati(),
                   QStringLiteral("INSERT OR IGNORE INTO utenti (codutente, statoscontrino) VALUES (1, 'C')"));
    }
    // Runs before the members are destroyed, so the shared state no longer names the data folder
    // when `base` goes.
    ~BancoVendita() { statoCondiviso() = StatoCondiviso{}; }

    QSqlDatabase dati() const { return base.dati(); }

    // The VAT code is fixed at 22, and the department's own row is not created here: a test that
    // needs it calls `reparto`.
    void articolo(const QString& ean, const QString& descrizione, double przpub, int tipart = 0, int codrep = 1,
                  double prezzo2 = 0)
    {
        db::esegui(dati(),
                   QStringLiteral("INSERT INTO codean (eanare, desart, przpub, tipart, codrep, prezzo2, ivart) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 22)"),
                   {ean, descrizione, przpub, tipart, codrep, prezzo2});
    }

    void reparto(int codice, const QString& descrizione, const QVariant& prezzo, const QVariant& iva, int posizione,
                 int icone = 0)
    {
        db::esegui(
            dati(),
            QStringLiteral("INSERT INTO reparti (reparto, descrizione, prezzo, iva, posizione, icone, flagAttiv) "
                           "VALUES (?, ?, ?, ?, ?, ?, 'S')"),
            {codice, descrizione, prezzo, iva, posizione, icone});
    }

    // The line in preparation, as the callers of `movim` set it.
    void preparaRiga(const QString& descrizione, double importo, double quantita = 1, int tipoRecord = 3,
                     const QString& codice = QStringLiteral("8001234567890"))
    {
        // Only the fields set here change; the others keep what the previous line left in them.
        RigaCorrente& c = vendita.riga;
        c.descrizioneCorrente = descrizione;
        c.importoCorrente = Valuta::daDouble(importo);
        c.quantitaCorrente = quantita;
        c.tipoRecordCorrente = tipoRecord;
        c.codiceCorrente = codice;
        c.repartoCorrente = 1;
        c.codiceIvaCorrente = QStringLiteral("22");
    }

    // An entry for `carica`: code, kind and quantity.
    void preparaVoce(const QString& codice, int tipoRecord = 3, double quantita = 1)
    {
        // Description, amount, department and VAT code are not touched, unlike in `preparaRiga`.
        RigaCorrente& c = vendita.riga;
        c.codiceCorrente = codice;
        c.tipoRecordCorrente = tipoRecord;
        c.quantitaCorrente = quantita;
    }

    QList<RigaLetta> righe(int numero = 1) const
    {
        // The year is the fixed `annoLavoro` of the constructor, so lines stored under another
        // year do not appear.
        QSqlQuery q =
            db::esegui(dati(),
                       QStringLiteral("SELECT bns, tiporecord, prezzo, quantita, totrig, descrizione, eanrig, "
                                      "codrep, iva, tipart, valorenom, tessera, bflag3 FROM movimenti "
                                      "WHERE bannoc = 2024 AND bnumer = ? ORDER BY bns"),
                       {numero});
        QList<RigaLetta> lette;
        while (q.next())
            lette.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble(),
                          q.value(4).toDouble(), q.value(5).toString(), q.value(6).toString(), q.value(7).toInt(),
                          q.value(8).toString(), q.value(9).toInt(), q.value(10).toDouble(), q.value(11),
                          q.value(12).toString()});
        return lette;
    }

    BaseTemporanea base;
    MsgBoxScriptata messaggi;
    StatoVendita vendita;
    VistaRegistrata vista;
    DisplayRegistrato display;
    // Members are built in the order they are declared, so this must follow the sale, view and
    // display it receives, and `completamento` must follow it in turn.
    ScritturaRighe scrittura{statoCondiviso(), vendita, vista, display};
    CompletamentoRiga completamento{statoCondiviso(), vendita, vista, scrittura};

private:
    // Declared before `impostazione_`, which receives it on construction and is destroyed first.
    OrologioFisso orologio_;
    ImpostazioneOrologio impostazione_;
};
