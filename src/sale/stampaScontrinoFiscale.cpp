#include "sale/stampaScontrinoFiscale.h"

#include "printing/stampaCustom.h"
#include "printing/stampaDitron.h"
#include "printing/stampaDravenol.h"
#include "printing/stampaFP81.h"
#include "printing/stampaNonFiscaleXonXoff.h"
#include "printing/stampaOrviControllo.h"
#include "printing/stampaOrviFile.h"
#include "sale/statoVendita.h"
#include "sale/tessera.h"
#include "till/basiDati.h"
#include "till/statoCondiviso.h"

#include <cmath>

namespace {

constexpr int larghezzaNomeOperatore = 30;

// The points the receipt's lines 23 and 24 book, as the footers print them.
double puntiRiga(const QList<RigaMovimento>& righe, int tiporecord)
{
    for (const RigaMovimento& riga : righe)
        if (riga.tiporecord == tiporecord) return riga.quantita;
    return 0;
}

ScontrinoXonXoff scontrinoXonXoff(const StatoCondiviso& c, const StatoVendita& v, QList<RigaMovimento> righe)
{
    ScontrinoXonXoff s;
    s.righe = std::move(righe);
    s.larghezzaScontrino = c.larghezzaScontrino;
    s.larghezzaDescrizione = v.larghezzaDescrizione;
    s.nomeOperatore = c.nomeOperatore.leftJustified(larghezzaNomeOperatore, QLatin1Char(' '), true);
    s.numeroCassa = c.numeroCassa;
    s.numeroDocumento = c.numeroDocumento;
    s.tesseraScontrino = v.tesseraScontrino;
    s.stampaNomeCliente = v.stampaNomeCliente;
    if (const auto cliente = cercaTitolareTessera(datiCassa(c), v.tesseraScontrino))
        s.cliente =
            ClienteScontrino{cliente->cognome, cliente->nome, qint64(std::llround(cliente->puntisal.toDouble()))};
    return s;
}

VenditaDitron venditaDitron(const StatoVendita& v, const QList<RigaMovimento>& righe)
{
    VenditaDitron vendita;
    vendita.larghezzaDescrizione = v.larghezzaDescrizione;
    vendita.tesseraScontrino = v.tesseraScontrino;
    vendita.stampaNomeCliente = v.stampaNomeCliente;
    vendita.puntiScontrino = puntiRiga(righe, tipoRecord::puntiCalcolati);
    vendita.puntiUsatiScontrino = puntiRiga(righe, tipoRecord::puntiUtilizzati);
    vendita.totaleScontrino = v.totali.totale();
    vendita.totalePromozioni = v.totali.promozioni();
    vendita.pezzi = v.totali.pezzi();
    return vendita;
}

std::optional<TitolareTessera> titolareTessera(const StatoCondiviso& c, const QString& tessera)
{
    const auto cliente = cercaTitolareTessera(datiCassa(c), tessera);
    if (!cliente) return std::nullopt;
    return TitolareTessera{cliente->cognome, cliente->nome, cliente->puntisal.toDouble()};
}

// The Ditron writer of the sale screen's driver, finding card holders in the local customers.
StampaDitron stampaDitron(const StatoCondiviso& c, DriverDitron& driver, TabellaMovimenti& movimenti,
                          QWidget* proprietario)
{
    return StampaDitron(
        c, driver, movimenti, [&c](const QString& tessera) { return titolareTessera(c, tessera); }, proprietario);
}

ScontrinoDaStampare scontrinoOrvi(const StatoCondiviso& c, const StatoVendita& v, const QList<RigaMovimento>& righe)
{
    ScontrinoDaStampare s;
    s.anno = c.annoLavoro;
    s.numeroDocumento = c.numeroDocumento;
    s.nomeOperatore = c.nomeOperatore.leftJustified(larghezzaNomeOperatore, QLatin1Char(' '), true);
    s.larghezzaDescrizione = v.larghezzaDescrizione;
    s.tessera = v.tesseraScontrino;
    s.stampaNomeCliente = v.stampaNomeCliente;
    s.puntiScontrino = puntiRiga(righe, tipoRecord::puntiCalcolati);
    s.puntiUtilizzati = puntiRiga(righe, tipoRecord::puntiUtilizzati);
    return s;
}

}  // namespace

bool stampaScontrinoFiscale(const StatoCondiviso& c, const StatoVendita& v, TabellaMovimenti& movimenti,
                            const StampantiVendita& stampanti, Valuta importoContanti, QString& codiceIvaCorrente)
{
    const auto righe = [&] { return movimenti.righeDocumento(datiCassa(c), c.annoLavoro, c.numeroDocumento); };
    switch (c.tipoStampante) {
    case TipoStampante::xonXoffCustom: return stampaCUSTOM(c, scontrinoXonXoff(c, v, righe()), codiceIvaCorrente);
    case TipoStampante::xonXoffDravenol: return stampaDRAVENOL(c, scontrinoXonXoff(c, v, righe()), importoContanti);
    case TipoStampante::ditron: {
        if (!stampanti.ditron) return false;
        return stampaDitron(c, *stampanti.ditron, movimenti, stampanti.proprietario)
            .stampaDITRON(venditaDitron(v, righe()));
    }
    case TipoStampante::orviControllo:
        return StampaOrviControllo(c, stampanti.orvi).stampaORVIZIR(scontrinoOrvi(c, v, righe()));
    case TipoStampante::orviDriver: return StampaOrviFile(c).stampaORVI(scontrinoOrvi(c, v, righe()));
    case TipoStampante::senzaStampa: return stampaFP81();
    case TipoStampante::nessuna: return true;
    }
    return true;
}

bool stampaNonFiscale(const StatoCondiviso& c, const StatoVendita& v, TabellaMovimenti& movimenti,
                      const StampantiVendita& stampanti)
{
    const auto righe = [&] { return movimenti.righeDocumento(datiCassa(c), c.annoLavoro, c.numeroDocumento); };
    const QString pezzi = v.totali.testoPezzi();
    switch (c.tipoStampante) {
    case TipoStampante::xonXoffCustom: return stampaNonFiscaleXONXOFFc(c, scontrinoXonXoff(c, v, righe()), pezzi);
    case TipoStampante::ditron: {
        if (!stampanti.ditron) return false;
        VenditaDitron vendita = venditaDitron(v, righe());
        return stampaDitron(c, *stampanti.ditron, movimenti, stampanti.proprietario).stampaNonFiscaleDITRON(vendita);
    }
    case TipoStampante::orviControllo:
        return StampaOrviControllo(c, stampanti.orvi).stampaNonFiscaleORVIZIR(scontrinoOrvi(c, v, righe()), pezzi);
    case TipoStampante::orviDriver: return StampaOrviFile(c).stampaNonFiscaleORVI(scontrinoOrvi(c, v, righe()), pezzi);
    case TipoStampante::xonXoffDravenol:
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: return true;
    }
    return true;
}
