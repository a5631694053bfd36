/*
 * Prints department reports on the Orvi control by two routes. The totals report is composed whole
 * from the till's own figures and handed over as one list; the check report asks the device for
 * each department and prints a line from the reply before asking for the next, adding up the
 * takings as it goes.
 */
#include "printing/totaliRepartiOrvi.h"

#include "db/numeriItaliani.h"
#include "printing/comandoOrvi.h"
#include "printing/dispositivoFiscale.h"
#include "printing/invioDocumentoOrvi.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/testi.h"

namespace {

QString rigaStampa(const QString& testo) { return ComandoOrvi::rigaTesto(1, testo); }

}  // namespace

QStringList comandiTotaliReparti(const QList<TotaleReparto>& reparti)
{
    QStringList comandi{rigaStampa(QStringLiteral("    STAMPA TOTALI REPARTI")), QStringLiteral("w/1/1/")};
    // Missing takings count as zero, and a department at zero is left out; a negative total still
    // prints. With none to show, the title, a separator and the closing command remain.
    for (const TotaleReparto& r : reparti)
        if (r.incasso.value_or(Valuta()) != Valuta())
            comandi << rigaStampa(primiCaratteri(r.descrizione.trimmed(), 32))
                    << rigaStampa(QStringLiteral("CODICE REPARTO: ") + QString::number(r.reparto)
                                  + QStringLiteral(" - IVA: ") + r.iva)
                    << rigaStampa(QStringLiteral("INCASSO: ") + testoIncasso(r))
                    << rigaStampa(QStringLiteral("ARTICOLI: ") + testoQuantita(r)) << QStringLiteral("w/1/1/");
    comandi << ComandoOrvi(u"m").riga();
    return comandi;
}

bool stampaTotaliORVIzir(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                         const QList<TotaleReparto>& reparti)
{
    return inviaServizioOrvi(orvi, configurazione, comandiTotaliReparti(reparti)).stampato();
}

bool stampaTotaliORVIzir(const ConfigurazioneCassa& configurazione)
{
    const QList<TotaleReparto> reparti = totaliReparti(datiCassa(configurazione));
    return stampaTotaliORVIzir(DispositivoFiscale::cassa().orvi(), configurazione, reparti);
}

std::optional<DatiRepartoOrvi> leggiRispostaReparto(const QString& risposta)
{
    const QStringList campi = risposta.split(QLatin1Char('/'));
    // Field 9 is the highest one read, so ten fields are the least that will do.
    if (campi.size() < 10) return std::nullopt;
    const std::optional<double> centesimi = leggiNumero(campi.at(9));
    if (!centesimi) return std::nullopt;
    // The amount comes in cents: 12345 becomes 123.45.
    return DatiRepartoOrvi{campi.at(3), campi.at(9), Valuta::daDouble(*centesimi / 100)};
}

InvioServizioOrvi stampaControlloReparti(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                         const QList<int>& reparti)
{
    // The lines follow the device's replies: the journal knows the document's end, so that a stop
    // ends it.
    const QString fine = ComandoOrvi(u"m").riga();
    DocumentoServizioOrvi documento(orvi, configurazione, {fine});
    if (!documento.pronto()) return documento.invio();
    Valuta totale;
    for (const int reparto : reparti) {
        const QString codice = QString::number(reparto);
        const EsitoOrvi esito = documento.chiedi(ComandoOrvi(u"d").campo(codice));
        // A command not accepted, a short reply and an unreadable amount all leave this empty, so
        // the department gets the else line and adds nothing to the total. A missing reply text
        // becomes an empty string, which splits into one field and fails the count.
        const auto dati = esito.accettato ? leggiRispostaReparto(esito.risposta.value_or(QString())) : std::nullopt;
        if (dati) {
            documento.invia(rigaStampa(dati->testo + QStringLiteral(": ") + dati->centesimi));
            totale += dati->incasso;
        } else {
            documento.invia(rigaStampa(QStringLiteral(" Reparto non esiste ") + codice));
        }
    }
    documento.invia(rigaStampa(QStringLiteral("TOT.INCASSO : ") + formattaImporto(totale)));
    // Must be the same command the constructor was given as the document's end.
    documento.invia(fine);
    return documento.invio();
}
