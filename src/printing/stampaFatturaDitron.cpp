#include "printing/stampaFatturaDitron.h"

#include "db/database.h"
#include "printing/codificaDitron.h"
#include "printing/mandaFileDitron.h"
#include "printing/nettiFattura.h"
#include "printing/righeFiscali.h"
#include "printing/testiStampante.h"
#include "till/configurazioneCassa.h"
#include "till/valoriNominati.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace {

// A holder text in a quoted field: lines joined by a blank, at most `larghezza` characters (none
// for a negative width), apostrophes doubled by the encoder.
QString campo(QString testo, int larghezza)
{
    testo.replace(QLatin1String("\r\n"), QLatin1String(" "));
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return CodificaDitron::raddoppiaApici(testo.left(std::max(0, larghezza)));
}

int repartoFattura(const QString& iva)
{
    if (iva == u"10") return 2;
    if (iva == u"22") return 3;
    return 1;
}

}  // namespace

QList<RigaFatturaDitron> leggiRigheFatturaDitron(const QSqlDatabase& dati, int codiceAzienda, int anno, int numero,
                                                 const QList<RigaMovimento>& scontrino)
{
    QSqlQuery query = db::esegui(
        dati,
        QStringLiteral(
            "SELECT fatmo.iva, fatmo.prezzo, fatmo.quantita, fatmo.totrig, fatmo.descrizione, aliquote.perce, "
            "fatmo.eanrig "
            "FROM fatmo LEFT JOIN aliquote ON aliquote.codali = fatmo.iva "
            "WHERE fatmo.codute = ? AND fatmo.bannoc = ? AND fatmo.bnumer = ? AND fatmo.codtipdoc = 'FA' "
            "ORDER BY fatmo.bns"),
        {codiceAzienda, anno, numero});
    QList<RigaFatturaDitron> righe;
    while (query.next()) {
        righe.append({query.value(0).toString(), Valuta::daDouble(query.value(1).toDouble()), query.value(2).toDouble(),
                      Valuta::daDouble(query.value(3).toDouble()), query.value(4).toString(), query.value(5).toDouble(),
                      query.value(6).toString()});
    }
    // Rows that do not match the receipt line for line are read as goods, as before the kinds were kept.
    if (scontrino.size() == righe.size()) {
        for (qsizetype i = 0; i < righe.size(); ++i) {
            righe[i].tiporecord = scontrino[i].tiporecord;
            righe[i].tiposconto = scontrino[i].tiposconto;
        }
    }
    return righe;
}

QStringList righeFatturaDITRON(const FatturaDitron& fattura)
{
    const int w = fattura.larghezzaScontrino - 11;
    const IntestatarioStampa& h = fattura.intestatario;
    QStringList righe{QStringLiteral("PROG"),
                      QStringLiteral("PPFATT OPZFAT=71,FATINI=  ") + QString::number(fattura.numero),
                      QStringLiteral("CHIAVE REG")};
    righe << QStringLiteral("FATTURA TIPO=2, NOME1='Spett: ") + campo(togliApostrofi(h.cognome), w)
            + QStringLiteral("', NOME2= '") + campo(togliApostrofi(h.indirizzo), w) + QStringLiteral(" ', NOME3='")
            + campo(h.cap + QLatin1Char('-') + h.citta + QLatin1Char('-') + h.provincia, w)
            + QStringLiteral("' ,NOME4='P.iva  : ") + campo(h.piva, w) + QLatin1Char('\'');
    // The rows are the sale's lines: they are read as its lines are, each knowing its row by `bns`.
    QList<RigaMovimento> vendute;
    for (qsizetype i = 0; i < fattura.righe.size(); ++i) {
        const RigaFatturaDitron& r = fattura.righe[i];
        RigaMovimento m;
        m.bns = int(i);
        m.tiporecord = r.tiporecord;
        m.tiposconto = r.tiposconto;
        m.prezzo = r.prezzo;
        m.quantita = r.quantita;
        m.totrig = r.totrig;
        m.eanrig = r.eanrig;
        vendute << m;
    }
    const DocumentoFiscale documento = leggiDocumentoFiscale(vendute);
    const QList<VoceNetta> voci = vociNette(documento, [&fattura](const RigaMovimento& m) {
        const RigaFatturaDitron& r = fattura.righe[m.bns];
        return AliquotaRiga{r.iva, r.aliquota};
    });
    const qsizetype merci = documento.merci.size();
    // The departments the goods are printed in: a discount on the subtotal is spread by the device over
    // them, and so goes on the subtotal only when they are its own department alone.
    QSet<int> repartiMerci;
    for (qsizetype i = 0; i < merci; ++i)
        if (voci[i].voce != VoceFiscale::scontoArticolo) repartiMerci << repartoFattura(voci[i].codice);
    for (qsizetype i = 0; i < voci.size(); ++i) {
        const VoceNetta& v = voci[i];
        const QString descrizione = fattura.righe[v.fiscale->riga->bns].descrizione.left(30);
        const int reparto = repartoFattura(v.codice);
        if (i >= merci && repartiMerci != QSet<int>{reparto}) {
            // Another rate's goods on the invoice: the discount takes off in its own department, where
            // the stored summary keeps it.
            righe << CodificaDitron::rigaStorno(descrizione, v.prezzo, reparto, 1, false);
        } else if (i >= merci || v.voce == VoceFiscale::scontoArticolo) {
            righe << CodificaDitron::rigaSconto(descrizione, v.prezzo, i >= merci);
        } else {
            righe << (v.voce == VoceFiscale::vendita
                          ? CodificaDitron::rigaVenditaReparto(descrizione, v.prezzo, reparto, v.quantita)
                          : CodificaDitron::rigaStorno(descrizione, v.prezzo, reparto, v.quantita,
                                                       v.voce == VoceFiscale::storno));
        }
    }
    righe << QStringLiteral("CHIUS T=1");
    return righe;
}

EsitoStampa stampaFatturaDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione,
                                const FatturaDitron& fattura, QWidget* proprietario)
{
    return mandaFileDITRON(driver, configurazione, righeFatturaDITRON(fattura), false, modoVenditaUnaCorsaDITRON(),
                           proprietario);
}
