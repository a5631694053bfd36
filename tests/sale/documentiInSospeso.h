#pragma once

#include "venditaOrvi.h"

#include "db/database.h"
#include "printing/dispositivoFiscale.h"
#include "support/msgBoxScriptata.h"
#include "till/stampaInSospeso.h"

#include <optional>

// A document the device took in part is kept, before anything is asked, with the commands it did not
// take; whatever happens meanwhile (the screen closed and opened, the till stopped at the question),
// the retry sends exactly those, and the device's journal holds every command once.
class DocumentiInSospeso : public VenditaOrvi {
protected:
    // The screen, its operator holding the rights of every key tried here.
    ven02a* apriConDiritti()
    {
        if (!apri()) return nullptr;
        AbilitazioniVendita& d = schermo->stato().abilitazioni;
        d.versamento = d.apriCassetto = d.clienti = d.ristampaScontrino = d.preco = true;
        return schermo.data();
    }

    // The refusal of the next `inizio` command with `errore`, once.
    void rifiutaUnaVolta(const char* inizio, const char* errore = "15")
    {
        SimulatoreOrvi::RispostaComando rifiuto;
        rifiuto.errore = errore;
        dispositivo.rifiuta(QString::fromLatin1(inizio), rifiuto, 1);
    }

    std::optional<StampaInSospeso> tenuta() const { return leggiStampaInSospeso(base.dati(), anno, 42); }

    // The device's journal without the customer display, which is no document.
    QStringList giornale() const
    {
        QStringList documento;
        for (const QString& comando : dispositivo.eseguiti())
            if (!comando.startsWith(QStringLiteral("7/0/"))) documento << comando;
        return documento;
    }

    static QStringList doppi(const QStringList& comandi)
    {
        QStringList visti, doppi;
        for (const QString& c : comandi) (visti.contains(c) ? doppi : visti) << c;
        return doppi;
    }

    // A deposit of 50,00 typed from the functions panel, waiting for its key's second press.
    void versamentoDi5000()
    {
        schermo->mostraFunzioni();
        premi("versamento");
        digita(QStringLiteral("5000"));
        premi("ci");
    }

    // A deposit of 50,00 whose operator line the device refused once, left held (No at the question).
    void versamentoTenuto(MsgBoxScriptata& msgBox)
    {
        versamentoDi5000();
        dispositivo.azzeraRegistrazioni();
        rifiutaUnaVolta("j/Operatore");
        msgBox.rispondi(rispostaMsg::no);
        premi("versamento");
        ASSERT_TRUE(tenuta());
    }

    // A receipt of 12,50 whose payment the device refused once, left held (No at the question).
    void scontrinoTenutoAlPagamento(MsgBoxScriptata& msgBox)
    {
        digita(QStringLiteral("1250"));
        premi("rep1");
        rifiutaUnaVolta("5/1/");
        msgBox.rispondi(rispostaMsg::no);
        premi("contanti");
        ASSERT_TRUE(tenuta());
    }

    // A receipt of 12,50 sold and paid in cash: the previous receipt of the next.
    void scontrinoPagatoDa1250()
    {
        MsgBoxScriptata msgBox;
        digita(QStringLiteral("1250"));
        premi("rep1");
        premi("contanti");
        ASSERT_EQ(statoCondiviso().numeroDocumento, 43);
    }

    // A receipt of PASTA at 12,50 and a book of exempt goods at 10,00, whose list follows the receipt.
    void scontrinoConUnEsente()
    {
        tempiOrvi = tempiOrviBrevi;
        statoCondiviso().stampaEsenzioni = 1;
        const QString libro = QStringLiteral("8001234567880");
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO codean (eanare, desart, przpub, codrep, ivart, tipart) "
                                  "VALUES (?, 'LIBRO', 10, 1, 22, 6)"),
                   {libro});
        ASSERT_TRUE(apriConDiritti());
        vendi(codicePasta);
        vendi(libro);
    }

    // The screen closed and opened again, as after a restart.
    void riapri()
    {
        delete schermo.data();
        eliminaChiusi();
        ASSERT_TRUE(apriConDiritti());
    }

    void tutteChiuse(const char* stato) const
    {
        for (const QVariantList& r : righe(42, QStringLiteral("bflag1, bflag3")))
            EXPECT_EQ(r, (QVariantList{QString::fromLatin1(stato), "S"}));
    }

    const QString inStampa =
        QStringLiteral("ATTENZIONE!!! Lo scontrino è in stampa: ripetere la stampa o usare la chiusura forzata...");
};
