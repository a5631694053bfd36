/*
 * Programs the till's departments into the Orvi device, composing the whole batch before the link
 * is opened. The document is opened with the commands that could be built, and they are then sent
 * one at a time. A department that has no command or is refused is recorded and reported, and the
 * loop goes on with the next one.
 */
#include "printing/caricamentoRepartiOrvi.h"

#include "printing/comandoOrvi.h"
#include "printing/invioDocumentoOrvi.h"
#include "till/configurazioneCassa.h"
#include "till/testi.h"

std::optional<int> indiceIvaOrvi(const QString& iva)
{
    // Blanks around the code are ignored, but the digits must match exactly: " 22 " gives 3, while
    // "4" without its zero gives none.
    const QString codice = iva.trimmed();
    if (codice == QLatin1String("04")) return 1;
    if (codice == QLatin1String("10")) return 2;
    if (codice == QLatin1String("22")) return 3;
    return std::nullopt;
}

std::optional<QString> comandoRepartoOrvi(const Reparto& reparto)
{
    const std::optional<int> indice = indiceIvaOrvi(reparto.iva);
    if (!indice) return std::nullopt;
    ComandoOrvi comando(u"D");
    // The name is cleaned before it is cut, so the 30 characters are counted on the text as it
    // will be sent.
    comando.campo(QString::number(reparto.reparto))
        .campo(primiCaratteri(ComandoOrvi::pulisci(reparto.descrizione), 30))
        .campo(QString::number(*indice));
    if (reparto.prezzo)
        comando.importo(*reparto.prezzo);
    else
        comando.vuoti();
    // The device's maximum price is always 1000, whatever the department holds.
    comando.importo(Valuta::daUnita(1000))
        .campo(QStringLiteral("1011000"))
        .campo(QStringLiteral("1"))
        .fine(QStringLiteral("000.00"));
    return comando.riga();
}

EsitoCaricamentoReparti caricaRepartiOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                          const QList<Reparto>& reparti,
                                          const std::function<void(int reparto)>& rifiutato)
{
    QStringList comandi;
    // A department without a command leaves an empty string, which keeps `comandi[i]` in step with
    // `reparti[i]` for the sending loop.
    for (const Reparto& reparto : reparti) comandi << comandoRepartoOrvi(reparto).value_or(QString());
    QStringList previsti = comandi;
    previsti.removeAll(QString());

    EsitoCaricamentoReparti esito;
    DocumentoServizioOrvi documento(orvi, configurazione, previsti, std::nullopt, DocumentoServizioOrvi::Apre::nulla);
    esito.collegato = documento.pronto();
    if (!esito.collegato) {
        // The control's own reply to a failed opening names the link kind; a device holding another
        // document was told by the door.
        if (documento.invio().passato)
            esito.risposta = ControlloOrvi::collegamentoDaInterfaccia(configurazione.interfacciaStampante) == 2
                ? QStringLiteral("Inizializzazione TCPIP fallita")
                : QStringLiteral("Inizializzazione Seriale fallita");
        // No department is listed as refused on this path, so an empty `rifiutati` means success
        // only when `collegato` is true.
        return esito;
    }
    for (qsizetype i = 0; i < reparti.size(); ++i) {
        // The test for an empty command comes first, so that such a department is counted as
        // refused without anything reaching the device.
        if (comandi[i].isEmpty() || !documento.invia(comandi[i]).accettato) {
            esito.rifiutati << reparti[i].reparto;
            if (rifiutato) documento.avvisa([&] { rifiutato(reparti[i].reparto); });
        }
    }
    return esito;
}
