#include "printing/scontrinoFileOrvi.h"

#include "db/numeriItaliani.h"
#include "printing/comandoOrvi.h"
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

QString comandoRiga(const RigaFiscaleOrvi& f, int larghezza)
{
    const QString& descrizione = f.riga->descrizione;
    switch (f.voce) {
    case VoceOrvi::vendita: {
        ComandoOrvi c(u"3/S");
        c.descrizione(descrizione, larghezza).vuoti().numero(f.quantita).importo(f.importo);
        chiudiRigaVendita(c);
        return c;
    }
    case VoceOrvi::storno:
    case VoceOrvi::reso: {
        // The driver program reads the quantity of a void or return as the till writes numbers,
        // with a decimal comma.
        ComandoOrvi c(f.voce == VoceOrvi::storno ? u"3/V" : u"3/R");
        c.descrizione(descrizione, larghezza).vuoti().campo(testoNumero(std::abs(f.riga->quantita)));
        c.importo(f.importo);
        chiudiRigaVendita(c);
        return c;
    }
    case VoceOrvi::sconto: break;
    }
    return comandoSconto(f.importo, descrizione, larghezza);
}

const RigaMovimento* prima(const QList<RigaMovimento>& righe, int tiporecord)
{
    for (const RigaMovimento& r : righe)
        if (r.tiporecord == tiporecord) return &r;
    return nullptr;
}

}  // namespace

QStringList comandiScontrinoFileOrvi(const ScontrinoOrvi& s)
{
    const int w = s.larghezzaDescrizione;
    QStringList comandi{ComandoOrvi(u"W")};
    for (const RigaFiscaleOrvi& f : righeFiscaliOrvi(s.righe)) comandi << comandoRiga(f, w);
    // Every discount on the total reaches the device, so the printed total is the stored one.
    for (const RigaMovimento& r : s.righe)
        if (scontoSulTotaleOrvi(r)) comandi << comandoSconto(importoRigaOrvi(r), r.descrizione, w);
    for (const RigaMovimento& r : s.righe)
        if (r.tiporecord == tipoRecord::scontoTotaleValore)
            comandi << comandoSconto(importoRigaOrvi(r), r.descrizione, w);
    comandi << comandoPiedeOrvi(s);
    comandi << righeTesseraOrvi(s, s.larghezzaScontrino);

    // The change is not sent: the device works it out. Tickets go as payment 5, bancomat as 3.
    const std::pair<int, const char*> pagamenti[] = {
        {tipoRecord::ticket, "5"}, {tipoRecord::carta, "4"}, {tipoRecord::bancomat, "3"}, {tipoRecord::contanti, "1"}};
    for (const auto& [tipo, codice] : pagamenti) {
        const RigaMovimento* r = prima(s.righe, tipo);
        if (!r) continue;
        comandi << ComandoOrvi(u"5").campo(QLatin1String(codice)).numero(r->prezzo).vuoti(3).riga();
        if (tipo == tipoRecord::contanti) comandi << ComandoOrvi(u"q").fine(QStringLiteral("2")).riga();
    }
    return comandi;
}
