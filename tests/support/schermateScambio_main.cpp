// Renders the head-office exchange forms after a run against a real FTP server on loopback, to PNG
// files in the folder given as argument, shown as the operator sees them: the article changes (two files, one bad line)
// the sales upload of a day with lines in both the current and the closed period, and the promotions
// downloaded, listed and reviewed (marks, a negative margin).

#include "db/database.h"
#include "exchange/art16o.h"
#include "exchange/art16t.h"
#include "exchange/art19.h"
#include "exchange/art21.h"
#include "exchange/impostazioniSede.h"
#include "exchange/tabellaPromozioni.h"
#include "support/baseTemporanea.h"
#include "support/impostazioniServerFtp.h"
#include "support/rigaOffertaDiProva.h"
#include "support/rigaVariazione.h"
#include "support/salvaSchermata.h"
#include "support/serverFtp.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>

namespace {

QByteArray rigaVariazione(const QString& codice, const QString& descrizione, const QString& prezzo)
{
    return rigaVariazioneDiProva(codice, descrizione, prezzo, prezzo);
}

void rigaVendita(const QSqlDatabase& dati, const char* tabella, const QDate& giorno, const QString& ora,
                 const QString& descrizione, double prezzo)
{
    db::esegui(dati,
               QStringLiteral("INSERT INTO %1 (codutente, numcassa, bannoc, bnumer, bns, tiporecord, bdator, bora, "
                              "eanrig, descrizione, prezzo, quantita, iva, totrig, codrep) "
                              "VALUES (1, 1, 2024, 7, 1, 3, ?, ?, '8001234567890', ?, ?, 1, '22', ?, 3)")
                   .arg(QString::fromLatin1(tabella)),
               {db::testoData(giorno), ora, descrizione, prezzo, prezzo});
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: schermateScambio <output folder>\n";
        return 2;
    }
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(cartella);

    BaseTemporanea base;
    ServerFtp server;
    SostituzioneMsgBox risposte([](const RichiestaMsgBox& richiesta) {
        QTextStream(stderr) << "message: " << richiesta.prompt << "\n";
        return 1;
    });
    StatoCondiviso& stato = statoCondiviso();
    stato = StatoCondiviso{};
    stato.percorsoDati = base.percorsoDati();
    stato.cartellaBase = base.cartella() + QLatin1Char('/');
    db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET prepv = 1, codpv = 23 WHERE codutente = 1"));

    if (!scriviImpostazioniSede(base.cartella(), impostazioniServerFtp(server, QStringLiteral("sede")))) return 1;

    QDir(server.radice()).mkpath(QStringLiteral("sede/clienti/vendite"));
    server.scrivi(
        QStringLiteral("sede/clienti/articoli/001023A.txt"),
        rigaVariazione(QStringLiteral("8001234567890"), QStringLiteral("PANE INTEGRALE"), QStringLiteral("2,10"))
            + "\r\n"
            + rigaVariazione(QStringLiteral("8009876543210"), QStringLiteral("LATTE FRESCO"), QStringLiteral("1,45"))
            + "\r\n");
    server.scrivi(
        QStringLiteral("sede/clienti/articoli/001023B.txt"),
        QByteArray("RIGA;NON;VALIDA\r\n")
            + rigaVariazione(QStringLiteral("123"), QStringLiteral("OLIO EXTRA VERGINE"), QStringLiteral("7,90")));

    art21 articoli;
    articoli.ftp().impostaTempiMassimi(5, 5);
    articoli.show();
    articoli.Command1_Click();
    bool ok = salvaSchermata(&articoli, cartella, QStringLiteral("art21"));

    const QDate giorno(2024, 5, 10);
    rigaVendita(base.dati(), "venmo", giorno, QStringLiteral("2024-05-10 09:12:00"), QStringLiteral("PANE; FRESCO"),
                1.2);
    rigaVendita(base.dati(), "movimenti", giorno, QStringLiteral("2024-05-10 18:40:00"), QStringLiteral("LATTE FRESCO"),
                1.45);
    art16o vendite;
    vendite.FTP().impostaTempiMassimi(5, 5);
    vendite.show();
    vendite.data1w()->setText(giorno.toString(QStringLiteral("dd/MM/yyyy")));
    vendite.command2_Click();
    ok = salvaSchermata(&vendite, cartella, QStringLiteral("art16o")) && ok;

    const auto offerta = [](const char* ean, const char* descrizione, const char* przpub, const char* przpro) {
        RigaOffertaDiProva r;
        r.ean = QString::fromLatin1(ean);
        r.descrizione = QString::fromLatin1(descrizione);
        r.przpub = QString::fromLatin1(przpub);
        r.przpro = QString::fromLatin1(przpro);
        return r.riga();
    };
    server.scrivi(QStringLiteral("sede/clienti/offerte/001023A.txt"),
                  offerta("8001234567897", "PASTA DI SEMOLA 500 G", "250", "1800")
                      + offerta("8009876543217", "SUGO AL POMODORO", "199", "1900")
                      + offerta("8001234567890", "OLIO EXTRA VERGINE 1 L", "790", "5500"));
    art16t promozioni;
    promozioni.FTP().impostaTempiMassimi(5, 5);
    promozioni.show();
    promozioni.scarica_offerta();
    ok = salvaSchermata(&promozioni, cartella, QStringLiteral("art16t")) && ok;
    TabellaPromozioni::invertiSelezione(base.dati(), 5, 2024, 3);
    promozioni.Command2_Click();
    if (!promozioni.revisione()) return 1;
    ok = salvaSchermata(promozioni.revisione(), cartella, QStringLiteral("art19")) && ok;
    return ok ? 0 : 1;
}
