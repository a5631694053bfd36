// Renders the sale screen at its designed size, on its entry layout with a reloaded receipt of a few
// lines, to "ven02a.png" in the folder given as argument, its payment panel after the CONTANTI key
// to "pagamento.png", and its Totali panel with the figures of a shift to "totali.png", so that their
// layout can be looked at.

#include "db/database.h"
#include "platform/orologio.h"
#include "sale/ven02a.h"
#include "support/baseTemporanea.h"
#include "support/programmaSchermate.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

void scriviDatiDiEsempio(const QSqlDatabase& dati)
{
    db::esegui(dati, QStringLiteral("DELETE FROM reparti"));
    db::esegui(
        dati,
        QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, colore, flagAttiv, iva) VALUES "
                       "(1, 1, 'ORTOFRUTTA', NULL, 'S', '04'), (2, 2, 'SALUMI E FORMAGGI', '&H0080C0FF', 'S', '10'), "
                       "(3, 3, 'PANE', NULL, 'S', '04'), (4, 4, 'BEVANDE', '&H00FFC080', 'S', '22'), "
                       "(5, 5, 'DROGHERIA', NULL, 'S', '22'), (6, 6, 'SURGELATI', '&H00FFFF80', 'N', '10')"));
    db::esegui(dati,
               QStringLiteral("INSERT INTO numeri (anno, codutente, tipo, ultnum) VALUES "
                              "(2024, 1, 'RI', 41), (2024, 1, 'PG', 7)"));
    const struct {
        const char* codice;
        const char* descrizione;
        double quantita;
        double prezzo;
        int offerta;
    } righe[] = {
        {"8001234567895", "LATTE INTERO 1 L", 2, 1.29, 0},
        {"8009876543217", "PASTA DI SEMOLA 500 G", 3, 0.89, 7},
        {"0000000000002", "SALUMI E FORMAGGI", 1, 4.50, 0},
        {"8005555555550", "ACQUA MINERALE 6 X 1,5 L", 1, 2.35, 0},
    };
    int bns = 0;
    for (const auto& r : righe)
        db::esegui(
            dati,
            QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, progressivo, tiporecord, eanrig, descrizione, "
                           "quantita, prezzo, totrig, codofferta, codutente, bflag3, aggiornogiacenza) "
                           "VALUES (2024, 42, ?, 8, 3, ?, ?, ?, ?, ?, ?, 1, 'P', 'N')"),
            {++bns, QString::fromLatin1(r.codice), QString::fromLatin1(r.descrizione), r.quantita, r.prezzo,
             r.quantita * r.prezzo, r.offerta});

    // A shift of the operator behind the Totali panel: the till's float, two fiscal receipts paid in
    // cash and by card, a non-fiscal one, a withdrawal and a deposit.
    db::esegui(dati, QStringLiteral("UPDATE utenti SET fondocassa = 150 WHERE codutente = 1"));
    db::esegui(dati,
               QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, visualizza_totali) "
                              "VALUES (1, 'MASTER', '1')"));
    const struct {
        int numero;
        int tiporecord;
        double totrig;
        const char* stato;
    } turno[] = {
        {30, 13, 23.80, "F"}, {30, 17, 30.00, "F"}, {30, 18, 6.20, "F"},  {31, 13, 54.35, "F"},
        {31, 15, 54.35, "F"}, {32, 13, 12.00, "N"}, {33, 19, 80.00, "N"}, {34, 20, 25.00, "N"},
    };
    for (const auto& r : turno)
        db::esegui(dati,
                   QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, totrig, bflag1, bflag3, "
                                  "operatore, codutente) VALUES (2024, ?, ?, ?, ?, ?, 'S', 1, 1)"),
                   {r.numero, r.tiporecord, r.tiporecord, r.totrig, QString::fromLatin1(r.stato)});
}

}  // namespace

int main(int argc, char** argv)
{
    scegliPiattaformaSchermate();
    QApplication app(argc, argv);
    const QString cartella = cartellaSchermate(argc, argv, "schermataVendita");
    if (cartella.isEmpty()) return 2;

    BaseTemporanea base;
    scriviDatiDiEsempio(base.dati());
    const MessaggiSchermate messaggi;
    const OrologioFisso orologioFisso(QDateTime(QDate(2024, 5, 10), QTime(9, 30)));
    const ImpostazioneOrologio impostazione(orologioFisso);

    StatoCondiviso& c = statoCondiviso();
    c.percorsoDati = base.percorsoDati();
    c.codiceAzienda = 1;
    c.annoLavoro = 2024;
    c.codOperatore = 1;
    c.nomeOperatore = QStringLiteral("MASTER");
    c.tipoStampante = TipoStampante::xonXoffCustom;
    c.portaStampante = 1;
    c.portaScanner = 2;
    // No device behind the printer's port: the screen's display writes must not reach a real one.
    qputenv("VESK_COM1", (base.cartella() + QStringLiteral("/nessunaStampante")).toLocal8Bit());

    QWidget menu;
    ven02a* schermo = ven02a::apri(&menu);
    if (!schermo) return 1;
    const auto salva = [&](const QString& nome) { return salvaSchermata(schermo, cartella, nome); };
    bool salvate = salva(QStringLiteral("ven02a"));
    // The Totali panel as the TOTALI key of the function panel shows it, the drawer counted.
    schermo->findChild<PulsanteTouch*>(QStringLiteral("funz"))->click();
    schermo->findChild<PulsanteTouch*>(QStringLiteral("totale"))->click();
    schermo->findChild<QWidget*>(QStringLiteral("dichiaratow"))->setProperty("text", QStringLiteral("140,00"));
    salvate = salva(QStringLiteral("totali")) && salvate;
    schermo->mostraHome();
    // The payment panel with the whole amount due in contanti.
    schermo->findChild<PulsanteTouch*>(QStringLiteral("pagam"))->click();
    schermo->findChild<PulsanteTouch*>(QStringLiteral("pagCon"))->click();
    salvate = salva(QStringLiteral("pagamento")) && salvate;
    // The troubleshooting panel over the function keys.
    schermo->mostraInfo();
    salvate = salva(QStringLiteral("gestioneProblemi")) && salvate;
    return salvate ? 0 : 1;
}
