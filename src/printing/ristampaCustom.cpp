/*
 * Reprints a stored receipt by copying its data into a ScontrinoXonXoff, from which
 * comandiNonFiscaleXONXOFFc makes the commands under the reprint heading. ristampaCUSTOM sends
 * that list in one call and turns a failed send into a log entry, a message and false.
 */
#include "printing/ristampaCustom.h"

#include "platform/registro.h"
#include "printing/invioXonXoff.h"
#include "printing/stampaNonFiscaleXonXoff.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"

namespace {
constexpr int larghezzaDescrizioneRistampa = 20;
}

QStringList comandiRistampaCUSTOM(const ScontrinoRistampa& scontrino, int larghezzaScontrino)
{
    ScontrinoXonXoff s;
    s.righe = righeRistampate(scontrino.righe);
    s.larghezzaScontrino = larghezzaScontrino;
    s.larghezzaDescrizione = larghezzaDescrizioneRistampa;
    s.nomeOperatore = operatoreRistampa(scontrino);
    // first() needs a line to read: for an empty receipt both numbers keep the defaults of
    // ScontrinoXonXoff.
    if (!scontrino.righe.isEmpty()) {
        s.numeroCassa = scontrino.righe.first().numcassa;
        s.numeroDocumento = scontrino.righe.first().bnumer;
    }
    return comandiNonFiscaleXONXOFFc(s, QString::number(contaPezziRistampa(scontrino.righe, 10)),
                                     IntestazioneNonFiscale::ristampa);
}

bool ristampaCUSTOM(const ConfigurazioneCassa& configurazione, const ScontrinoRistampa& scontrino,
                    QWidget* proprietario)
{
    // Success leaves here without a message, so everything below handles only the failed send.
    if (inviaComandiXonXoff(configurazione, TipoStampante::xonXoffCustom,
                            comandiRistampaCUSTOM(scontrino, configurazione.larghezzaScontrino)))
        return true;
    qCWarning(logPrinting) << "ristampa non inviata sulla porta" << configurazione.portaStampante;
    ShowMsg(QStringLiteral("Stampante Fiscale non collegata,controllare lo stato della stampante"), stileMsg::errore,
            proprietario);
    return false;
}
