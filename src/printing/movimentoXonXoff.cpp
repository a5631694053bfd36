/*
 * Prepares money movements for two XON/XOFF printers that share the encoding and the port sender
 * but not the form of the document. The Custom printer gets a full text note as a list of
 * commands, the Dravenol a single command string that may be empty. Each sender names its printer
 * type to the common sender, so commands and type have to stay paired.
 */
#include "printing/movimentoXonXoff.h"

#include "db/numeriItaliani.h"
#include "printing/codificaXonXoff.h"
#include "printing/intestazioneXonXoff.h"
#include "printing/invioXonXoff.h"
#include "till/configurazioneCassa.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

namespace {

using testiMovimento::allinea;

// An advance shares the deposit's title; only the label on its amount lines and the code below
// them tell the two apart.
QString titolo(TipoMovimento tipo)
{
    switch (tipo) {
    case TipoMovimento::prelievo: return QStringLiteral("PRELIEVO CONTANTI");
    case TipoMovimento::fondo: return QStringLiteral("FONDO CASSA");
    case TipoMovimento::versamento:
    case TipoMovimento::acconto: break;
    }
    return QStringLiteral("VERSAMENTO CONTANTI");
}

}  // namespace

QStringList comandiMovimentoXONXOFFc(const DocumentoMovimento& d, const QStringList& intestazione)
{
    const int w = d.larghezzaScontrino;
    const bool acconto = d.tipo == TipoMovimento::acconto;
    const QString voce = acconto ? QStringLiteral("ACCONTO") : QStringLiteral("CONTANTI");
    const QString trattini = CodificaXonXoff::riga(ripetiTesto(QStringLiteral("-"), w));

    QStringList comandi{QStringLiteral("j")};
    comandi << intestazione << CodificaXonXoff::riga(titolo(d.tipo));
    for (const RigaMovimento& riga : d.righe) {
        comandi << CodificaXonXoff::riga(allinea(voce, formattaImporto(riga.prezzo), w));
        if (acconto)
            comandi << CodificaXonXoff::riga(QStringLiteral("Cod.Acconto:   ") + riga.eanrig + QLatin1Char(' '));
    }
    const QString nome = testiMovimento::nomeOperatore30(d.nomeOperatore);
    const QString cassa = QString::number(d.numeroCassa);
    const QString numero = QString::number(d.numeroDocumento);
    // The cuts subtract the label's length, 11 or 17, so a reworded label needs its number changed
    // too. Outside the advance nothing is cut here: a 30-character name makes a text of 41
    // characters, whatever w is.
    comandi << trattini
            << CodificaXonXoff::riga(QStringLiteral("OPERATORE: ") + (acconto ? primiCaratteri(nome, w - 11) : nome))
            << CodificaXonXoff::riga(QStringLiteral("CASSA NUM. ") + (acconto ? primiCaratteri(cassa, w - 11) : cassa))
            << CodificaXonXoff::riga(QStringLiteral("RIFERIMENTO NUM. ")
                                     + (acconto ? primiCaratteri(numero, w - 17) : numero))
            << trattini
            << CodificaXonXoff::riga(
                   allinea(QStringLiteral("T O T A L E"), formattaImporto(testiMovimento::totale(d.righe)), w))
            << QStringLiteral("J");
    return comandi;
}

// The lines are chained into one string: deposits encoded as 1000 and 550 give
// "10M1000H1T550H1T=".
QString comandoMovimentoDravenol(const DocumentoMovimento& d)
{
    if (d.tipo == TipoMovimento::fondo) return {};
    QString comando = testiMovimento::uscita(d.tipo) ? QStringLiteral("11M") : QStringLiteral("10M");
    for (const RigaMovimento& riga : d.righe) comando += CodificaXonXoff::importo(riga.prezzo) + QStringLiteral("H1T");
    return comando + QLatin1Char('=');
}

EsitoStampa stampaMovimentoXONXOFFc(const ConfigurazioneCassa& configurazione, const QSqlDatabase& dati,
                                    const DocumentoMovimento& documento)
{
    // The shop header is read before anything is sent, so a database error leaves the printer
    // without a half-printed note.
    const QStringList intestazione =
        stampaIntestazioneXONXOFFc(dati, configurazione.codiceAzienda, documento.larghezzaScontrino);
    return inviaDocumentoXonXoff(configurazione, TipoStampante::xonXoffCustom,
                                 comandiMovimentoXONXOFFc(documento, intestazione));
}

EsitoStampa stampaMovimentoDravenol(const ConfigurazioneCassa& configurazione, const DocumentoMovimento& documento)
{
    const QString comando = comandoMovimentoDravenol(documento);
    // Returns before the port is used, so a caller does not take an opening float for a failed
    // print.
    if (comando.isEmpty()) return EsitoStampa::completo();
    return inviaDocumentoXonXoff(configurazione, TipoStampante::xonXoffDravenol, {comando});
}
