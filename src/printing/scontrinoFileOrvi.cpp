#include "printing/scontrinoFileOrvi.h"

#include "db/numeriItaliani.h"
#include "printing/comandoOrvi.h"
#include "printing/righeFiscali.h"
#include "till/valoriNominati.h"

#include <cmath>

namespace {

// Every line goes to department 1 with the field "4"; the driver program maps them.
void chiudiRigaVendita(ComandoOrvi& c) { c.campo(QStringLiteral("1")).fine(QStringLiteral("4")); }

QString comandoSconto(Valuta importo, const QString& descrizione, int larghezza)
{
    ComandoOrvi c(u"4");
    c.numero((-importo).arrotondataAiCentesimi()).descrizione(descrizione, larghezza).vuoti();
    return c.campo(QStringLiteral("4")).campo(QStringLiteral("1")).fine(QStringLiteral("1"));
}

QString comandoRiga(const RigaFiscale& f, int larghezza)
{
    const QString& descrizione = f.riga->descrizione;
    switch (f.voce) {
    case VoceFiscale::vendita: {
        ComandoOrvi c(u"3/S");
        c.descrizione(descrizione, larghezza).vuoti().numero(f.quantita).importo(f.prezzo);
        chiudiRigaVendita(c);
        return c;
    }
    case VoceFiscale::storno:
    case VoceFiscale::reso: {
        // The driver program reads the quantity of a void or return as the till writes numbers,
        // with a decimal comma.
        ComandoOrvi c(f.voce == VoceFiscale::storno ? u"3/V" : u"3/R");
        c.descrizione(descrizione, larghezza).vuoti().campo(testoNumero(f.quantita));
        c.importo(f.prezzo);
        chiudiRigaVendita(c);
        return c;
    }
    case VoceFiscale::scontoArticolo: break;
    }
    return comandoSconto(f.importo, descrizione, larghezza);
}

}  // namespace

QStringList comandiScontrinoFileOrvi(const ScontrinoOrvi& s)
{
    const int w = s.larghezzaDescrizione;
    const DocumentoFiscale documento = leggiDocumentoFiscale(s.righe);
    QStringList comandi{ComandoOrvi(u"W")};
    for (const RigaFiscale& f : documento.merci) comandi << comandoRiga(f, w);
    // Every discount on the total reaches the device, so the printed total is the stored one.
    for (const RigaFiscale& f : documento.scontiTotale) comandi << comandoSconto(f.importo, f.riga->descrizione, w);
    comandi << comandoPiedeOrvi(s);
    comandi << righeTesseraOrvi(s, s.larghezzaScontrino);

    // The change is not sent: the device works it out. Tickets go as payment 5, bancomat as 3.
    const std::pair<const RigaMovimento*, const char*> pagamenti[] = {
        {documento.ticket, "5"}, {documento.carta, "4"}, {documento.bancomat, "3"}, {documento.contanti, "1"}};
    for (const auto& [r, codice] : pagamenti) {
        if (!r) continue;
        comandi << ComandoOrvi(u"5").campo(QLatin1String(codice)).numero(r->prezzo).vuoti(3).riga();
        if (r == documento.contanti) comandi << ComandoOrvi(u"q").fine(QStringLiteral("2")).riga();
    }
    return comandi;
}
