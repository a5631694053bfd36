/*
 * Turns a review query into printable lines and paints the paginated list on a printer, a PDF
 * writer or an image. `Pittore` ties layout and painting together: it gives the paginator the line
 * heights measured on the real device, then draws the steps that come back with the same fonts.
 * Pagination and painting must therefore use the same device, or the text would not fit the places
 * computed for it.
 */
#include "exchange/stampaOfferte.h"

#include "db/database.h"
#include "exchange/tabellaListino.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSqlQuery>

namespace {

// Null and blank become none, so that a missing value stays distinct from a zero: "0" gives 0.0, "
// " gives none. Other text that is not a number gives 0.0.
std::optional<double> numero(const QVariant& valore)
{
    return valore.isNull() || valore.toString().trimmed().isEmpty() ? std::nullopt
                                                                    : std::optional<double>(valore.toDouble());
}

// Paints the steps of a page over the whole device: 450 by 650 units, fonts kept at their size in
// points whatever the device's resolution, line widths in device dots.
class Pittore {
public:
    // The scale is device dots per page unit, taken from the height: 6500 dots over 650 units give
    // 10, and a 12 point font is then set at 1.2 points.
    explicit Pittore(QPaintDevice& dispositivo)
        : dispositivo_(dispositivo)
        , scala_(static_cast<double>(dispositivo.height()) / altezzaPagina)
    {}

    QFont font(const CarattereStampa& c) const
    {
        QFont f = c.predefinito ? QFont() : QFont(QStringLiteral("Times New Roman"));
        // The hint lets a system without the named family choose another serif one.
        if (!c.predefinito) f.setStyleHint(QFont::Serif);
        // The painter scales fonts with the page: the size is set so that it comes out in points.
        f.setPointSizeF(c.punti / scala_);
        f.setBold(c.grassetto);
        return f;
    }

    // The heights come out in page units, because the font measured is already reduced by the
    // scale. The returned function holds `this`, so it must not outlive the painter object.
    AltezzaRiga altezzaRiga() const
    {
        return [this](const CarattereStampa& c) { return QFontMetricsF(font(c), &dispositivo_).lineSpacing(); };
    }

    void dipingi(QPainter& pittore, const PaginaStampa& pagina)
    {
        pittore.setWindow(0, 0, larghezzaPagina, altezzaPagina);
        pittore.setViewport(0, 0, dispositivo_.width(), dispositivo_.height());
        pittore.setBrush(Qt::NoBrush);
        double xCorrente = 0;
        double yCorrente = 0;
        for (const PassoStampa& passo : pagina) {
            if (passo.tipo == PassoStampa::Tipo::riquadro) {
                QPen penna(Qt::black, passo.spessore);
                // A cosmetic pen ignores the window scaling, which keeps the width in device dots.
                penna.setCosmetic(true);
                pittore.setPen(penna);
                // Normalizing allows corners given in swapped order.
                pittore.drawRect(QRectF(passo.riquadro.topLeft(), passo.riquadro.bottomRight()).normalized());
                continue;
            }
            const QFont f = font(passo.carattere);
            const QFontMetricsF misure(f, &dispositivo_);
            // A step marked as following starts where the last text ended: after a text at x 20
            // that is 35 wide, it starts at 55. A frame in between does not move that point.
            if (!passo.aSeguire) {
                xCorrente = passo.posizione.x();
                yCorrente = passo.posizione.y();
            }
            pittore.setPen(Qt::black);
            pittore.setFont(f);
            // The step's position is the top of the text while `drawText` wants the baseline,
            // hence the ascent.
            pittore.drawText(QPointF(xCorrente, yCorrente + misure.ascent()), passo.testo);
            xCorrente += misure.horizontalAdvance(passo.testo);
        }
    }

private:
    QPaintDevice& dispositivo_;
    double scala_;
};

}  // namespace

std::vector<RigaElencoOfferte> righeElencoOfferte(const QSqlDatabase& dati, const QueryRevisione& query)
{
    std::vector<RigaElencoOfferte> righe;
    QSqlQuery q = db::esegui(dati, query.sql(), query.valori);
    while (q.next()) {
        RigaElencoOfferte r;
        r.ean = q.value(QStringLiteral("Ean")).toString();
        r.descrizione = q.value(QStringLiteral("Descrizione")).toString();
        r.costo = numero(q.value(QStringLiteral("Costo")));
        r.przVen = numero(q.value(QStringLiteral("PrzVen")));
        r.marg = numero(q.value(QStringLiteral("Marg")));
        // A null code reads as 0 and so falls through to the supplier's code. A nonzero code that
        // finds no row is not tried again by the supplier's code.
        const qint64 articolo = q.value(QStringLiteral("Cod_Int")).toLongLong();
        const QString codafo = q.value(QStringLiteral("CodFor")).toString().trimmed();
        std::optional<VoceListino> voce;
        if (articolo != 0)
            voce = TabellaListino::perCodice(dati, articolo);
        else if (!codafo.isEmpty())
            voce = TabellaListino::perCodiceFornitore(dati, codafo);
        // Without a price list row the line is still listed, just without these values.
        if (voce) {
            r.umart = voce->umart.value_or(QString());
            r.imbart = voce->imbart;
            r.cofart = voce->cofart;
            r.ivart = voce->ivart.value_or(QString());
            r.ricart = voce->ricart;
        }
        righe.push_back(std::move(r));
    }
    return righe;
}

bool dipingiOfferte(QPagedPaintDevice& dispositivo, const ElencoOfferte& elenco)
{
    Pittore pittore(dispositivo);
    const auto pagine = impaginaOfferte(elenco, pittore.altezzaRiga());
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    for (std::size_t i = 0; i < pagine.size(); ++i) {
        // The device opens with its first page ready, so a new one is asked for only from the
        // second on.
        if (i > 0 && !dispositivo.newPage()) return false;
        pittore.dipingi(p, pagine.at(i));
    }
    return p.end();
}

QImage immagineOfferte(const ElencoOfferte& elenco, int pagina, QSize dimensione)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    Pittore pittore(immagine);
    const auto pagine = impaginaOfferte(elenco, pittore.altezzaRiga());
    // Pages count from 1, the vector from 0: with 3 pages, 0 and 4 give a null image and 3 paints
    // index 2.
    if (pagina < 1 || pagina > static_cast<int>(pagine.size())) return {};
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    pittore.dipingi(p, pagine.at(static_cast<std::size_t>(pagina - 1)));
    return immagine;
}

bool stampaOfferteSuStampantePredefinita(const ElencoOfferte& elenco)
{
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (predefinita.isNull()) return false;
    QPrinter stampante(predefinita);
    return dipingiOfferte(stampante, elenco);
}
