// Renders the head-office exchange forms after a run against a real FTP server on loopback, to PNG
// files in the folder given as argument, shown as the operator sees them: the article changes (two files, one bad line)
// the sales upload of a day with lines in both the current and the closed period, and the promotions
// downloaded, listed and reviewed (marks, a negative margin); then pages 1 and 2 of the offer list
// printout of a promotion of 60 lines, as PNG files and one PDF.

#include "db/database.h"
#include "exchange/art16o.h"
#include "exchange/art16t.h"
#include "exchange/art19.h"
#include "exchange/art21.h"
#include "exchange/impostazioniSede.h"
#include "exchange/stampaOfferte.h"
#include "exchange/tabellaPromozioni.h"
#include "support/baseTemporanea.h"
#include "support/impostazioniServerFtp.h"
#include "support/programmaSchermate.h"
#include "support/rigaOffertaDiProva.h"
#include "support/rigaVariazione.h"
#include "support/serverFtp.h"
#include "till/statoCondiviso.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPdfWriter>
#include <QTextStream>

namespace {

// Takes each exchange form through a run against a local FTP server: the input is placed on the
// server or in the database, the form is shown, its handler is called and the window is saved.
// There is no list of entries because the steps build on one another, the review in particular
// needing the promotions just downloaded. The offer list printout comes last, on rows of its own.
// A failed picture clears ok without stopping the later steps, while missing settings or a missing
// review end the program at once.
QByteArray rigaVariazione(const QString& codice, const QString& descrizione, const QString& prezzo)
{
    // One price is passed for both price arguments, so a test line never has two different ones.
    return rigaVariazioneDiProva(codice, descrizione, prezzo, prezzo);
}

// Writes one sales line to either venmo or movimenti, which must share all the columns named here.
void rigaVendita(const QSqlDatabase& dati, const char* tabella, const QDate& giorno, const QString& ora,
                 const QString& descrizione, double prezzo)
{
    // A placeholder cannot stand for a table name, so the name is put into the text and only the
    // values are bound. The price is used for the row total as well, since the quantity is 1.
    db::esegui(dati,
               QStringLiteral("INSERT INTO %1 (codutente, numcassa, bannoc, bnumer, bns, tiporecord, bdator, bora, "
                              "eanrig, descrizione, prezzo, quantita, iva, totrig, codrep) "
                              "VALUES (1, 1, 2024, 7, 1, 3, ?, ?, '8001234567890', ?, ?, 1, '22', ?, 3)")
                   .arg(QString::fromLatin1(tabella)),
               {db::testoData(giorno), ora, descrizione, prezzo, prezzo});
}

// A promotion of 60 lines, half of them with their article in the price list, printed.
bool salvaStampaOfferte(const QSqlDatabase& dati, const QString& cartella)
{
    for (int i = 1; i <= 60; ++i) {
        if (i % 2 == 0)
            db::esegui(dati,
                       QStringLiteral("INSERT INTO listi01 (codart, codafo, umart, imbart, cofart, ivart, ricart) "
                                      "VALUES (?, ?, 'PZ', 6, ?, '22', 30)"),
                       {1000 + i, QStringLiteral("F%1").arg(i), 0.85 * i});
        db::esegui(dati,
                   QStringLiteral("INSERT INTO locmo (bnumer, bannoc, bns, articoli, codafo, eanrig, descrizione, "
                                  "costof, przpub, marg, sel) VALUES (8, 2024, ?, ?, ?, ?, ?, ?, ?, ?, 'X')"),
                   {i, i % 2 == 0 ? 1000 + i : 0, QStringLiteral("F%1").arg(i),
                    QStringLiteral("80012345%1").arg(i, 5, 10, QLatin1Char('0')),
                    QStringLiteral("ARTICOLO IN OFFERTA NUMERO %1").arg(i), 0.75 * i, i == 7 ? 1234.5 : 1.5 * i,
                    i == 9 ? QVariant() : QVariant(12.5 - i * 0.125)});
    }
    ElencoOfferte elenco;
    elenco.numero = 8;
    elenco.dal = QDate(2024, 5, 1);
    elenco.al = QDate(2024, 5, 31);
    elenco.ragioneSociale = QStringLiteral("ALIMENTARI ROSSI E FIGLI DI MARIO");
    elenco.oggi = QDate(2024, 4, 20);
    // Number 8 and year 2024 are those written in the rows above; the query has to run after the
    // loop.
    elenco.righe = righeElencoOfferte(dati, queryRevisione(8, 2024, {}));
    bool ok = true;
    for (int pagina : {1, 2}) {
        const QString file = QDir(cartella).filePath(QStringLiteral("stampa2_pagina%1.png").arg(pagina));
        const bool salvata = immagineOfferte(elenco, pagina, {900, 1300}).save(file);
        QTextStream(stdout) << file << (salvata ? " " : " NOT ") << "written\n";
        // The page has already been saved when the flag is updated, so page 2 is attempted even if
        // page 1 failed.
        ok = salvata && ok;
    }
    const QString pdf = QDir(cartella).filePath(QStringLiteral("stampa2.pdf"));
    QPdfWriter scrittore(pdf);
    // Draws the whole list with one call, whereas the images above are made one page at a time.
    const bool scritto = dipingiOfferte(scrittore, elenco);
    QTextStream(stdout) << pdf << (scritto ? " " : " NOT ") << "written\n";
    return scritto && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    scegliPiattaformaSchermate();
    QApplication app(argc, argv);
    const QString cartella = cartellaSchermate(argc, argv, "schermateScambio");
    if (cartella.isEmpty()) return 2;

    BaseTemporanea base;
    ServerFtp server;
    const MessaggiSchermate messaggi;
    StatoCondiviso& stato = statoCondiviso();
    // Puts every field back to its default; the reference still refers to the shared object, so
    // the assignments below reach the forms.
    stato = StatoCondiviso{};
    stato.percorsoDati = base.percorsoDati();
    stato.cartellaBase = base.cartella() + QLatin1Char('/');
    // The numbers 1 and 23 return as 001 and 023 in the names of the files placed on the server,
    // so they must be changed together.
    db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET prepv = 1, codpv = 23 WHERE codutente = 1"));

    if (!scriviImpostazioniSede(base.cartella(), impostazioniServerFtp(server, QStringLiteral("sede")))) return 1;

    // No file placed below goes into this folder, so it has to be made here; an FTP store command
    // does not create missing folders.
    QDir(server.radice()).mkpath(QStringLiteral("sede/clienti/vendite"));
    server.scrivi(
        QStringLiteral("sede/clienti/articoli/001023A.txt"),
        rigaVariazione(QStringLiteral("8001234567890"), QStringLiteral("PANE INTEGRALE"), QStringLiteral("2,10"))
            + "\r\n"
            + rigaVariazione(QStringLiteral("8009876543210"), QStringLiteral("LATTE FRESCO"), QStringLiteral("1,45"))
            + "\r\n");
    // The bad line comes first, so the picture also shows what happens to a good line after it.
    // That line has a short code, and no line end is added after it here.
    server.scrivi(
        QStringLiteral("sede/clienti/articoli/001023B.txt"),
        QByteArray("RIGA;NON;VALIDA\r\n")
            + rigaVariazione(QStringLiteral("123"), QStringLiteral("OLIO EXTRA VERGINE"), QStringLiteral("7,90")));

    art21 articoli;
    // The limits are set before the handler starts the transfer, so they apply to the whole run.
    articoli.ftp().impostaTempiMassimi(5, 5);
    articoli.show();
    articoli.Command1_Click();
    // The picture is taken as soon as the handler returns, so the exchange has to be complete by
    // then.
    bool ok = salvaSchermata(&articoli, cartella, QStringLiteral("art21"));

    const QDate giorno(2024, 5, 10);
    // The description contains a semicolon, the character that divides the fields of the bad line
    // above. The two sales fall on the same day in different tables, so the upload has to read
    // both.
    rigaVendita(base.dati(), "venmo", giorno, QStringLiteral("2024-05-10 09:12:00"), QStringLiteral("PANE; FRESCO"),
                1.2);
    rigaVendita(base.dati(), "movimenti", giorno, QStringLiteral("2024-05-10 18:40:00"), QStringLiteral("LATTE FRESCO"),
                1.45);
    art16o vendite;
    vendite.FTP().impostaTempiMassimi(5, 5);
    vendite.show();
    // Typed as 10/05/2024 before the handler runs; it must be the day of the two rows above for
    // them to be found.
    vendite.data1w()->setText(giorno.toString(QStringLiteral("dd/MM/yyyy")));
    vendite.command2_Click();
    // Saving stands on the left of &&, so the picture is taken even after an earlier failure.
    ok = salvaSchermata(&vendite, cartella, QStringLiteral("art16o")) && ok;

    // Sets only these four fields; the others keep the defaults of RigaOffertaDiProva.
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
    // Done between the download and the opening of the review, so that the review starts from
    // marks that are not all alike.
    TabellaPromozioni::invertiSelezione(base.dati(), 5, 2024, 3);
    promozioni.Command2_Click();
    // Without a review there is no window to save, and going on would use a null pointer; the
    // printout is skipped too.
    if (!promozioni.revisione()) return 1;
    ok = salvaSchermata(promozioni.revisione(), cartella, QStringLiteral("art19")) && ok;
    // The printout is called first, so it is produced even when an earlier picture failed.
    return salvaStampaOfferte(base.dati(), cartella) && ok ? 0 : 1;
}
