#include "printing/ristampaDitron.h"

#include "db/numeriItaliani.h"
#include "platform/driverDitron.h"
#include "platform/fileComandi.h"
#include "platform/registro.h"
#include "printing/codificaDitron.h"
#include "printing/nonFiscaleDitron.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/testi.h"
#include "till/valoriNominati.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Narrower, the heading, the card block and a description beside its amount do not fit.
constexpr int larghezzaMinima = 18;

QString riga(const QString& testo) { return CodificaDitron::rigaNonFiscale(testo); }

// The description cut to leave a tenth of its room free (rounded up), blanks, then the amount ending
// at the width. Both are counted before the apostrophes are doubled.
QString rigaMerce(const RigaMovimento& r, int larghezza)
{
    const QString importo = formattaImporto(r.totrig);
    const int spazio = larghezza - int(importo.size());
    const int taglio = spazio > 0 ? spazio - (spazio + 9) / 10 : 0;
    const QString descrizione = togliCaratteriControllo(r.descrizione).left(std::max(0, taglio));
    return riga(descrizione + ripetiTesto(QStringLiteral(" "), spazio - int(descrizione.size())) + importo);
}

bool eseguiFile(DriverDitron& driver, const StatoCondiviso& cassa, QWidget* proprietario)
{
    if (const int esito = driver.ecrApriPorta(DriverDitron::testoPorta(cassa.portaStampante)); esito != ditronOk) {
        qCWarning(logPrinting) << "ristampa: porta" << cassa.portaStampante << "non aperta, esito" << esito;
        ShowMsg(QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."), stileMsg::avviso,
                proprietario);
        return false;
    }
    const QString comando = DriverDitron::comandoFile(cassa.fileComandiDitron, cassa.fileLogDitron);
    QString risposta;
    int esito = driver.ecrEsegui(comando, risposta);
    if (esito != ditronOk) {
        qCWarning(logPrinting) << "ristampa: file comandi non eseguito, esito" << esito << risposta;
        if (ShowMsg(QStringLiteral("Errore stampa scontrino. Appena pronti cliccare su SI ?"), stileMsg::siNo,
                    proprietario)
            == rispostaMsg::si) {
            risposta.clear();
            esito = driver.ecrEsegui(comando, risposta);
            if (esito != ditronOk) {
                qCWarning(logPrinting) << "ristampa: nuovo tentativo fallito, esito" << esito << risposta;
                ShowMsg(QStringLiteral("ATTENZIONE!!! Stampa non effettuata..."), stileMsg::errore, proprietario);
            }
        }
    }
    driver.ecrChiudiPorta();
    return esito == ditronOk;
}

}  // namespace

QStringList righeRistampaDITRON(const ScontrinoRistampa& scontrino, int larghezza, const QString& nomeOperatore,
                                int numeroCassa)
{
    const QList<RigaMovimento>& righe = scontrino.righe;
    const QString trattini = ripetiTesto(QStringLiteral("-"), larghezza);
    QStringList comandi{QStringLiteral("RESPRN")};
    comandi << aperturaNonFiscaleDitron(larghezza);
    for (const RigaMovimento& r : righe) {
        if (r.tiporecord >= tipoRecord::totale) continue;
        if (r.quantita > 1)
            comandi << riga(CodificaDitron::quantita(r.quantita) + QStringLiteral(" X ") + formattaImporto(r.prezzo));
        comandi << rigaMerce(r, larghezza);
    }
    comandi << riga(trattini) << riga(QStringLiteral("OPERATORE: ") + nomeOperatore.trimmed())
            << riga(QStringLiteral("CASSA NUM. ") + QString::number(numeroCassa))
            << riga(QStringLiteral("RIFERIMENTO NUM. ") + QString::number(scontrino.numeroRiferimento))
            << riga(trattini);

    VenditaDitron vendita;
    prendiTesseraDalleRighe(vendita, righe);
    vendita.stampaNomeCliente = scontrino.stampaNomeCliente;
    if (scontrino.titolare && !vendita.tesseraScontrino.trimmed().isEmpty())
        for (const QString& testo : testiTessera(*scontrino.titolare, vendita, larghezza, etichetteTesseraNonFiscale()))
            comandi << riga(testo);

    comandi << totaliNonFiscaleDitron(righe, larghezza)
            << riga(QStringLiteral("N. PEZZI ") + QString::number(contaPezziRistampa(righe, tipoRecord::totale)))
            << QStringLiteral("NOFIS CHIUDI") << QStringLiteral("RESPRN");
    return comandi;
}

bool ristampaDITRON(DriverDitron& driver, const StatoCondiviso& cassa, const ScontrinoRistampa& scontrino,
                    QWidget* proprietario)
{
    if (cassa.larghezzaScontrino < larghezzaMinima) {
        qCWarning(logPrinting) << "ristampa: larghezza scontrino" << cassa.larghezzaScontrino << "troppo piccola";
        ShowMsg(QStringLiteral("ATTENZIONE!!! Larghezza dello scontrino non valida, controllare la configurazione..."),
                stileMsg::avviso, proprietario);
        return false;
    }
    const QStringList righe =
        righeRistampaDITRON(scontrino, cassa.larghezzaScontrino, cassa.nomeOperatore, cassa.numeroCassa);
    QDir().mkpath(QFileInfo(cassa.fileComandiDitron).path());
    if (!scriviFileComandi(cassa.fileComandiDitron, righe)) {
        qCWarning(logPrinting) << "ristampa: file comandi non scritto:" << cassa.fileComandiDitron;
        ShowMsg(QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ..."), stileMsg::avviso,
                proprietario);
        return false;
    }
    return eseguiFile(driver, cassa, proprietario);
}
