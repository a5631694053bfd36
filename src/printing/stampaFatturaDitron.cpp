#include "printing/stampaFatturaDitron.h"

#include "db/database.h"
#include "printing/codificaDitron.h"
#include "printing/mandaFileDitron.h"
#include "printing/nettiFattura.h"
#include "printing/quoteSulTotale.h"
#include "printing/righeFiscali.h"
#include "printing/testiStampante.h"
#include "till/aliquotaNelTipo.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"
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

int repartoFattura(const QString& iva)
{
    if (iva == u"10") return 2;
    if (iva == u"22") return 3;
    return 1;
}

// The VAT the printer adds on each invoice department, in hundredths of a percent.
qint64 aliquotaReparto(int reparto) { return reparto == 3 ? 2200 : reparto == 2 ? 1000 : 400; }

// The first row that prints an amount in a code whose rate is not the VAT its department adds: its nets
// would print at another VAT. A goods row prints in its own code, a line on the total in the codes its
// shares land in (its own, where no goods can bear it). None when every row fits.
const RigaFatturaDitron* rigaFuoriReparto(const FatturaDitron& fattura, const DocumentoFiscale& documento)
{
    const auto fuoriReparto = [&fattura](const QString& codice) {
        for (const RigaFatturaDitron& r : fattura.righe)
            if (r.iva == codice) return std::llround(r.aliquota * 100) != aliquotaReparto(repartoFattura(codice));
        return false;
    };
    for (const RigaFiscale& f : documento.merci) {
        const RigaFatturaDitron& r = fattura.righe[f.riga->bns];
        if (!f.sulTotale && fuoriReparto(r.iva)) return &r;
    }
    const auto codice = [&fattura](const RigaMovimento& m) { return fattura.righe[m.bns].iva; };
    for (const QuotaSulTotale& q : quoteSulTotale(documento, codice).quote)
        if (fuoriReparto(q.codice)) return &fattura.righe[q.fiscale->riga->bns];
    return nullptr;
}

QString rifiutoFattura(int numero, const QString& perche)
{
    return QStringLiteral("ATTENZIONE!!! La fattura n. %1 è registrata ma non può essere stampata sulla stampante "
                          "Ditron: %2. Resta registrata senza stampa e la vendita viene chiusa...")
        .arg(numero)
        .arg(perche);
}

}  // namespace

QList<RigaFatturaDitron> leggiRigheFatturaDitron(const QSqlDatabase& dati, int codiceAzienda, int anno, int numero)
{
    QSqlQuery query = db::esegui(
        dati,
        QStringLiteral(
            "SELECT fatmo.iva, fatmo.prezzo, fatmo.quantita, fatmo.totrig, fatmo.descrizione, aliquote.perce, "
            "fatmo.eanrig, fatmo.tiporecord, fatmo.tiposconto, fatmo.bns "
            "FROM fatmo LEFT JOIN aliquote ON aliquote.codali = fatmo.iva "
            "WHERE fatmo.codute = ? AND fatmo.bannoc = ? AND fatmo.bnumer = ? AND fatmo.codtipdoc = 'FA' "
            "ORDER BY fatmo.bns"),
        {codiceAzienda, anno, numero});
    QList<RigaFatturaDitron> righe;
    while (query.next()) {
        // A row without a kind (written by the editor) is goods.
        righe.append({query.value(0).toString(), Valuta::daDouble(query.value(1).toDouble()), query.value(2).toDouble(),
                      Valuta::daDouble(query.value(3).toDouble()), query.value(4).toString(), query.value(5).toDouble(),
                      query.value(6).toString(), query.value(7).isNull() ? tipoRecord::articolo : query.value(7).toInt(),
                      query.value(8).toString(), query.value(9).toInt()});
    }
    return righe;
}

RigaMovimento rigaDellaVendita(const RigaFatturaDitron& r, int bns)
{
    RigaMovimento m;
    m.bns = bns;
    m.tiporecord = r.tiporecord;
    m.tiposconto = r.tiposconto;
    m.prezzo = r.prezzo;
    m.quantita = r.quantita;
    m.totrig = r.totrig;
    m.eanrig = r.eanrig;
    return m;
}

FatturaDitronComposta righeFatturaDITRON(const FatturaDitron& fattura)
{
    const int w = fattura.larghezzaScontrino - 11;
    const IntestatarioStampa& h = fattura.intestatario;
    // The rows are the sale's lines: they are read as its lines are, each knowing its row by `bns`.
    QList<RigaMovimento> vendute;
    for (qsizetype i = 0; i < fattura.righe.size(); ++i) vendute << rigaDellaVendita(fattura.righe[i], int(i));
    // A stored rate outside its kind is never applied to a net price.
    for (const RigaFatturaDitron& r : fattura.righe)
        if (!aliquotaNelTipo(r.aliquota)) return {{}, {}, messaggioAliquotaNonValida(r.iva)};
    const DocumentoFiscale documento = leggiDocumentoFiscale(vendute);
    if (const RigaFatturaDitron* fuori = rigaFuoriReparto(fattura, documento)) {
        return {{},
                {},
                rifiutoFattura(fattura.numero,
                               QStringLiteral("la riga %1 ha il codice IVA %2 al %3%, ma i reparti della fattura "
                                              "aggiungono il 4% (reparto 1), il 10% (reparto 2) o il 22% (reparto 3)")
                                   .arg(fuori->descrizione.trimmed(), fuori->iva.trimmed(),
                                        QString::number(fuori->aliquota)))};
    }
    const NettiFattura netti = vociNette(documento, [&fattura](const RigaMovimento& m) {
        const RigaFatturaDitron& r = fattura.righe[m.bns];
        return AliquotaRiga{r.iva, r.aliquota};
    });
    if (netti.rifiuto != NettiFattura::Rifiuto::nessuno) {
        const QString perche = netti.rifiuto == NettiFattura::Rifiuto::totaleNegativo
            ? QStringLiteral("il totale della fattura è negativo")
            : QStringLiteral("nessun prezzo netto al centesimo dà l'imponibile registrato delle righe con IVA %1")
                  .arg(netti.codiceRifiutato);
        return {{}, {}, rifiutoFattura(fattura.numero, perche)};
    }

    QStringList righe{QStringLiteral("PROG"),
                      QStringLiteral("PPFATT OPZFAT=71,FATINI=  ") + QString::number(fattura.numero),
                      QStringLiteral("CHIAVE REG")};
    righe << QStringLiteral("FATTURA TIPO=2, NOME1='Spett: ") + campo(togliApostrofi(h.cognome), w)
            + QStringLiteral("', NOME2= '") + campo(togliApostrofi(h.indirizzo), w) + QStringLiteral(" ', NOME3='")
            + campo(h.cap + QLatin1Char('-') + h.citta + QLatin1Char('-') + h.provincia, w)
            + QStringLiteral("' ,NOME4='P.iva  : ") + campo(h.piva, w) + QLatin1Char('\'');
    QList<VoceFatturaDitron> voci;
    for (const VoceNetta& v : netti.voci) {
        const QString descrizione = descrizioneVoce(v, fattura.righe[v.fiscale->riga->bns].descrizione).left(30);
        const int reparto = repartoFattura(v.codice);
        const double pezzi = double(v.quantita);
        const qint64 netto = v.quantita * v.prezzo.centesimi();
        voci.append({v.fiscale->riga->bns, v.codice, v.stampa == VoceNetta::Stampa::vendita ? netto : -netto,
                     v.stampa == VoceNetta::Stampa::vendita && !v.quota ? v.quantita : 0, v.quota});
        switch (v.stampa) {
        case VoceNetta::Stampa::vendita:
            righe << CodificaDitron::rigaVenditaReparto(descrizione, v.prezzo, reparto, pezzi);
            break;
        case VoceNetta::Stampa::storno:
        case VoceNetta::Stampa::reso:
            righe << CodificaDitron::rigaStorno(descrizione, v.prezzo, reparto, pezzi,
                                                v.stampa == VoceNetta::Stampa::storno);
            break;
        case VoceNetta::Stampa::sconto:
        case VoceNetta::Stampa::scontoSubtotale:
            righe << CodificaDitron::rigaSconto(descrizione, v.prezzo, v.stampa == VoceNetta::Stampa::scontoSubtotale);
            break;
        }
    }
    righe << QStringLiteral("CHIUS T=1");
    return {righe, voci, {}};
}

qint64 lordoRepartoFattura(qint64 netto, const QString& iva)
{
    return Valuta::daCentesimi(netto).proporzione(10000 + aliquotaReparto(repartoFattura(iva)), 10000).centesimi();
}

EsitoStampa stampaFatturaDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione,
                                const FatturaDitron& fattura, QWidget* proprietario)
{
    const FatturaDitronComposta composta = righeFatturaDITRON(fattura);
    if (!composta.rifiuto.isEmpty()) {
        // Sending it would print amounts other than the stored ones: it waits, stored, for its print.
        ShowMsg(composta.rifiuto, stileMsg::errore, proprietario);
        EsitoStampa esito = EsitoStampa::nulla();
        esito.nonComponibile = true;
        return esito;
    }
    return mandaFileDITRON(driver, configurazione, composta.righe, false, modoVenditaUnaCorsaDITRON(), proprietario);
}
