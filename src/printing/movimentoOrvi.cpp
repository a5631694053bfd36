/*
 * Translates a money movement into Orvi commands and delivers them by one of two routes, a command
 * file or the direct control. Both senders call the same builder, so a change to the commands
 * reaches both kinds of device.
 */
#include "printing/movimentoOrvi.h"

#include "printing/comandoOrvi.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/invioDocumentoOrvi.h"
#include "till/configurazioneCassa.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

namespace {

// With its 11-character label the name makes a field of at most 31 characters.
constexpr int caratteriNomeOperatore = 20;

// One shape serves two uses: with a line's amount it records the cash, with a zero amount it
// closes the document.
QString pagamentoContanti(Valuta importo)
{
    return ComandoOrvi(u"5").campo(QStringLiteral("1")).numero(importo).vuoti(3);
}

}  // namespace

QStringList comandiMovimentoOrvi(const DocumentoMovimento& d)
{
    const bool uscita = testiMovimento::uscita(d.tipo);
    QStringList comandi{uscita ? QStringLiteral("6/1") : QStringLiteral("6/0")};
    for (const RigaMovimento& riga : d.righe) {
        comandi << pagamentoContanti(riga.prezzo);
        // The line's own record type decides, not the document's kind, and a withdrawal gets no
        // code line whatever its lines are.
        if (!uscita && riga.tiporecord == tipoRecord::acconto)
            comandi << ComandoOrvi::rigaTesto(1, QStringLiteral("Cod.Acconto: ") + riga.eanrig + QLatin1Char(' '));
    }
    comandi << ComandoOrvi(u"j")
                   .campo(QStringLiteral("Operatore: ")
                          + primiCaratteri(testiMovimento::nomeOperatore30(d.nomeOperatore), caratteriNomeOperatore))
                   .campo(QStringLiteral("Cassa num. ") + QString::number(d.numeroCassa))
                   .vuoti(4)
                   .fine(QStringLiteral("0"))
                   .riga()
            << pagamentoContanti(Valuta());
    return comandi;
}

EsitoStampa stampaMovimentoORVI(const ConfigurazioneCassa& configurazione, const DocumentoMovimento& documento)
{
    return consegnaDocumentoOrvi(configurazione, comandiMovimentoOrvi(documento));
}

EsitoStampa stampaMovimentoORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                   const DocumentoMovimento& documento)
{
    return inviaDocumentoOrvi(orvi, configurazione, comandiMovimentoOrvi(documento));
}
