#include "masterdata/salvataggioArticolo.h"

#include "db/numeriItaliani.h"
#include "till/valoriCampo.h"

#include <cmath>

namespace {

constexpr qsizetype lunghezzaCodice = 13;
constexpr qsizetype lunghezzaDescrizione = 50;

double aDueDecimali(double valore) { return std::round(valore * 100) / 100; }

RifiutoArticolo nonNumerico(const QString& casella, CasellaArticolo quale)
{
    return {QStringLiteral("ATTENZIONE!!! Il valore di %1 non è un numero valido...").arg(casella), quale};
}

}  // namespace

std::variant<SchedaArticolo, RifiutoArticolo> componiSchedaArticolo(const QSqlDatabase& dati, const CampiArticolo& c,
                                                                    bool nuovo, const QString& codiceAperto,
                                                                    const QDate& oggi)
{
    auto oZero = [](const QString& testo) { return testo.trimmed().isEmpty() ? QStringLiteral("0") : testo; };
    const QString prezzo = oZero(c.prezzo);
    const QString punti = oZero(c.punti);
    const QString entrata = oZero(c.entrata);

    SchedaArticolo s;
    if (nuovo) {
        // A blank box would store the code "0000000000000", which no article can carry.
        if (c.ean.trimmed().isEmpty())
            return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! Il codice EAN deve essere inserito..."),
                                   CasellaArticolo::ean};
        s.eanare = c.ean.trimmed().rightJustified(lunghezzaCodice, u'0');
        TabellaArticoli articoli;
        if (articoli.esiste(dati, s.eanare))
            return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! Codice EAN già presente in archivio..."),
                                   CasellaArticolo::ean};
    } else {
        s.eanare = codiceAperto;
    }
    if (c.descrizione.trimmed().isEmpty())
        return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! La Descrizione articolo deve essere inserita..."),
                               CasellaArticolo::descrizione};
    if (c.codiceIva.trimmed() == QStringLiteral("99"))
        return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! L'aliquota iva  non può essere nulla..."),
                               CasellaArticolo::iva};
    const std::optional<double> valorePrezzo = leggiNumeroDigitato(prezzo);
    if (!valorePrezzo) return nonNumerico(QStringLiteral("Prezzo al Pubblico"), CasellaArticolo::prezzo);
    const Valuta przpub = Valuta::daDouble(*valorePrezzo).arrotondataAiCentesimi();
    if (przpub == Valuta() && c.tipo != tipoRegalo)
        return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! Il Prezzo di vendita al pubblico non può essere zero..."),
                               CasellaArticolo::prezzo};
    if (c.reparto == 0)
        return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! Devi selezionare un reparto..."),
                               CasellaArticolo::reparto};
    const std::optional<double> valorePunti = leggiNumeroDigitato(punti);
    if (!valorePunti || (c.tipo == tipoRegalo && *valorePunti <= 0))
        return RifiutoArticolo{QStringLiteral("ATTENZIONE!!! Punti Carta Fidelity non valido ..."),
                               CasellaArticolo::punti};
    const std::optional<double> limite = leggiNumeroDigitato(oZero(c.limite));
    if (!limite) return nonNumerico(QStringLiteral("Limite Q.tà"), CasellaArticolo::limite);
    const std::optional<double> valoreEntrata = leggiNumeroDigitato(entrata);
    if (!valoreEntrata) return nonNumerico(QStringLiteral("Entrata"), CasellaArticolo::entrata);
    const std::optional<double> valoreUscita = leggiNumeroDigitato(oZero(c.uscita));
    if (!valoreUscita) return nonNumerico(QStringLiteral("Uscita"), CasellaArticolo::uscita);

    s.desart = c.descrizione.left(lunghezzaDescrizione);
    s.przpub = przpub;
    s.valoreApp = aDueDecimali(*valorePunti);
    s.codrep = c.reparto;
    s.ivart = c.codiceIva.trimmed().isEmpty() ? 0 : c.codiceIva.trimmed().toInt();
    s.ivaPresente = true;
    s.tipart = c.tipo;
    s.escludopunti = c.escludo ? 1 : 0;
    // A whole count, as every whole-number box stores a typed amount.
    s.qlimite = arrotondaAlPari(*limite);
    s.qtaEntrata = aDueDecimali(*valoreEntrata);
    s.qtaUscita = aDueDecimali(*valoreUscita);
    s.giacenza = aDueDecimali(static_cast<float>(s.qtaEntrata) - static_cast<float>(s.qtaUscita));
    s.dataagg = oggi;
    s.codrepsolopunti = c.repartoPunti;
    s.unico = c.unico ? 1 : 0;
    s.immagine = c.immagine.left(50);
    s.posimage = c.posizione;
    return s;
}
