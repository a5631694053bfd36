/*
 * Imports fixed-format promotion lines, keeping those meant for this shop and filling in article
 * data before storing them. `elabora` reads the shop's customer number from the supplier's
 * database, uses it to filter promotions, and completes each line from the till's price list or,
 * failing that, from the supplier's articles. The finished lines are gathered in memory, and the
 * promotion tables are replaced afterwards in one transaction. Database errors thrown on the way
 * end in a single catch that reports them as `erroreDati`.
 */
#include "exchange/importazioneOfferteFisse.h"

#include "db/database.h"
#include "exchange/rigaOffertaSedeFissa.h"
#include "exchange/tabellaListino.h"
#include "exchange/tabellaPromozioni.h"
#include "exchange/variazioniArticoli.h"
#include "till/tabellaArticoli.h"
#include "till/valoriCampo.h"

#include <QSet>
#include <QSqlQuery>

#include <utility>

namespace {

constexpr int ricaricoPredefinito = 25;

// The supplier's database is another program's file: read, then let go.
class DatiFornitore {
public:
    explicit DatiFornitore(QString percorso)
        : percorso_(std::move(percorso))
        , database_(db::apriDatabase(percorso_, db::Posizione::Condivisa))
    {}
    ~DatiFornitore()
    {
        // The handle is dropped first, so this object no longer holds the connection when it is
        // closed by its path.
        database_ = {};
        db::chiudiDatabase(percorso_);
    }
    // A copy would close the same path a second time, under the object still using it.
    DatiFornitore(const DatiFornitore&) = delete;
    DatiFornitore& operator=(const DatiFornitore&) = delete;

    qint64 clienteNegozio() const
    {
        QSqlQuery q = db::esegui(database_, QStringLiteral("SELECT codfat FROM clienti WHERE codcliente = 1"));
        // 0 stands for no row or no value, and makes `elabora` take the promotions of every
        // customer.
        return q.next() ? interoDaCampo(q.value(0)).value_or(0) : 0;
    }

    // Completes a line from the supplier's `articolo` by its supplier code; false when it has none.
    bool completa(LineaOffertaFissa& linea, const QString& codafo) const
    {
        QSqlQuery q = db::esegui(database_,
                                 QStringLiteral("SELECT desart, desgru, desfor, przart FROM articolo WHERE codart = ?"),
                                 {codafo});
        if (!q.next()) return false;
        // A null column leaves what the line already has, here the description from the promotion
        // file.
        if (!q.value(0).isNull()) linea.descrizione = testoFisso(q.value(0).toString(), 35);
        if (!q.value(1).isNull()) linea.desgru = testoFisso(q.value(1).toString(), 20);
        if (!q.value(2).isNull()) linea.desfor = testoFisso(q.value(2).toString(), 45);
        if (!q.value(3).isNull()) linea.cosmp = q.value(3).toDouble();
        return true;
    }

private:
    // Must stay before `database_`: members are built in declaration order, and the connection is
    // opened with this path.
    QString percorso_;
    QSqlDatabase database_;
};

// A looked-up column without a value leaves the line's value as it stood.
void completa(LineaOffertaFissa& linea, const VoceListino& voce)
{
    if (voce.desart) linea.descrizione = testoFisso(*voce.desart, 35);
    if (voce.desgru) linea.desgru = testoFisso(*voce.desgru, 20);
    if (voce.desfor) linea.desfor = testoFisso(*voce.desfor, 45);
    if (voce.cosmp) linea.cosmp = *voce.cosmp;
    // The price list can give a mark-up; the supplier's articles have none, so `elabora` sets the
    // default for them.
    if (voce.ricart) linea.ric = *voce.ricart;
}

}  // namespace

ImportazioneOfferteFisse::ImportazioneOfferteFisse(const QSqlDatabase& dati, TabellaArticoli& articoli)
    : dati_(dati)
    , articoli_(articoli)
{}

EsitoImportazione ImportazioneOfferteFisse::elabora(const ImpostazioniOfferteFisse& impostazioni)
{
    using Stato = EsitoImportazione::Stato;
    EsitoImportazione esito;
    const auto nonLeggibile = [&](const QString& file) {
        esito.stato = Stato::nonLeggibile;
        esito.errore = QStringLiteral("file non leggibile: ") + file;
        return esito;
    };
    try {
        // Stays open until the try block is left, by whichever return, because lines are completed
        // from it along the way.
        const DatiFornitore fornitore(impostazioni.percorsoDatiFornitore);
        clienteNegozio_ = fornitore.clienteNegozio();

        const auto testo = leggiRigheFile(impostazioni.filePromozioniFisse);
        if (!testo) return nonLeggibile(impostazioni.filePromozioniFisse);
        // The promotions of the shop, read once.
        QSet<std::pair<int, int>> promozioniNegozio;
        if (clienteNegozio_ != 0) {
            const auto clienti = leggiRigheFile(impostazioni.fileClientiPromozione);
            if (!clienti) return nonLeggibile(impostazioni.fileClientiPromozione);
            for (const QString& riga : *clienti) {
                const RigaClienteOfferta c = leggiRigaClienteOfferta(riga);
                // The key is year, then number; the lookup below must use the same order, as both
                // are plain integers and a swap would compile.
                if (c.cliente == clienteNegozio_) promozioniNegozio.insert({c.anno, c.numero});
            }
        }

        std::vector<LineaOffertaFissa> linee;
        const QString zeri = QStringLiteral("0000000000000");
        for (qsizetype i = 0; i < testo->size(); ++i) {
            auto letta = leggiRigaOffertaSedeFissa(testo->at(i));
            if (!letta) continue;
            // Checked before the shop filter, so an invalid line stops the import even if its
            // promotion is for another shop.
            if (auto* errata = std::get_if<RigaOffertaNonValida>(&*letta)) {
                esito.stato = Stato::rigaErrata;
                esito.riga = static_cast<int>(i + 1);
                esito.errore = errata->motivo;
                return esito;
            }
            LineaOffertaFissa linea;
            linea.riga = std::move(std::get<RigaOffertaSedeFissa>(*letta));
            const RigaOffertaSedeFissa& r = linea.riga;
            if (clienteNegozio_ != 0 && !promozioniNegozio.contains({r.anno, r.numero})) continue;
            linea.descrizione = testoFisso(r.descrizione, 35);
            // A line with thirteen zeros has no article to look up: it keeps the file's
            // description and gets the default mark-up.
            if (r.eanrig != zeri) {
                const QString codafo = r.codafo.trimmed();
                // Three sources in turn: the till's article by its code, the price list by
                // supplier code, then the supplier's own articles. The first hit decides, and a
                // known article missing from the price list is not sought further.
                if (const auto codare = articoli_.codiceArticolo(dati_, r.eanrig.trimmed())) {
                    linea.articoli = *codare;
                    if (const auto voce = TabellaListino::perCodice(dati_, *codare)) completa(linea, *voce);
                } else {
                    linea.nuovoEan = true;
                    if (const auto voce = TabellaListino::perCodiceFornitore(dati_, codafo)) {
                        linea.articoli = voce->codart;
                        completa(linea, *voce);
                    } else if (fornitore.completa(linea, codafo)) {
                        linea.ric = ricaricoPredefinito;
                    }
                }
            }
            // Catches lines that no source completed, and also a price list whose mark-up is 0 or
            // absent.
            if (linea.ric == 0) linea.ric = ricaricoPredefinito;
            linee.push_back(std::move(linea));
        }
        // Returns before the tables are emptied: when no line is for this shop, the stored
        // promotions stay and the result is `importato` with 0 lines.
        if (linee.empty()) return esito;

        db::Transazione transazione(dati_);
        TabellaPromozioni promozioni;
        promozioni.svuota(dati_);
        NumerazioneRighe numerazione;
        for (const LineaOffertaFissa& linea : linee) {
            const auto posto = numerazione.prossima(linea.riga.numero, linea.riga.anno);
            if (posto.nuovaPromozione) promozioni.inserisciTestata(dati_, linea.riga);
            promozioni.inserisciRiga(dati_, linea, posto.bns);
        }
        // Thrown so that a failed commit takes the same way out as other database errors.
        if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("commit non riuscito"));
        // Filled in after the commit, so the result never names lines that were not stored.
        esito.righe = static_cast<int>(linee.size());
        esito.numero = linee.back().riga.numero;
        esito.anno = linee.back().riga.anno;
    } catch (const db::ErroreDatabase& e) {
        esito.stato = Stato::erroreDati;
        esito.errore = e.testo();
        esito.righe = 0;
    }
    return esito;
}
