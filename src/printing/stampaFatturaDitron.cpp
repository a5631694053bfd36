#include "printing/stampaFatturaDitron.h"

#include "db/database.h"
#include "printing/codificaDitron.h"
#include "printing/mandaFileDitron.h"
#include "printing/righeFiscali.h"
#include "printing/testiStampante.h"
#include "till/configurazioneCassa.h"
#include "till/riepilogoDocumento.h"
#include "till/valoriNominati.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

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

// The net amount as the printer is given it, to the cent.
Valuta nettoInCentesimi(Valuta lordo, double aliquota)
{
    return nettoDaLordo(lordo, aliquota).arrotondataAiCentesimi(Arrotondamento::metaLontanoDaZero);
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
    for (const RigaFiscale& f : documento.merci) {
        const RigaFatturaDitron& r = fattura.righe[f.riga->bns];
        const QString descrizione = r.descrizione.left(30);
        if (f.voce == VoceFiscale::scontoArticolo) {
            righe << CodificaDitron::rigaSconto(descrizione, nettoInCentesimi(-f.importo, r.aliquota), false);
            continue;
        }
        // The printer multiplies the net unit price by the pieces: where that is not the row's net amount
        // (many pieces of a cheap article), the row goes as one piece of it, as a weighed row does, so
        // that the total is the stored one and a discount of the whole row is not more than the row.
        const Valuta nettoRiga = nettoInCentesimi(f.prezzo.perQuantita(f.quantita), r.aliquota);
        const Valuta nettoUnitario = nettoInCentesimi(f.prezzo, r.aliquota);
        const bool aPezzi =
            f.quantita == std::floor(f.quantita) && nettoUnitario.perQuantita(f.quantita) == nettoRiga;
        const double quantita = aPezzi ? f.quantita : 1;
        const Valuta prezzo = aPezzi ? nettoUnitario : nettoRiga;
        const int reparto = repartoFattura(r.iva);
        righe << (f.voce == VoceFiscale::vendita
                      ? CodificaDitron::rigaVenditaReparto(descrizione, prezzo, reparto, quantita)
                      : CodificaDitron::rigaStorno(descrizione, prezzo, reparto, quantita,
                                                   f.voce == VoceFiscale::storno));
    }
    // The discounts on the total go on the subtotal, as the receipt sends them: never on the last row,
    // which they could exceed (a return before them).
    for (const RigaFiscale& f : documento.scontiTotale) {
        const RigaFatturaDitron& r = fattura.righe[f.riga->bns];
        righe << CodificaDitron::rigaSconto(r.descrizione.left(30), nettoInCentesimi(-f.importo, r.aliquota), true);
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
