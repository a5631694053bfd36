// Renders the document forms over a small shop's customers and invoices to PNG files in the folder
// given as argument, at their designed sizes, so that their layout can be looked at. Each form is one
// entry of the list.

#include "db/database.h"
#include "documents/cli04.h"
#include "documents/cli05.h"
#include "documents/fat02.h"
#include "documents/pannelloIntestatario.h"
#include "documents/ristampa03.h"
#include "platform/orologio.h"
#include "support/baseTemporanea.h"
#include "support/programmaSchermate.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

// Fills a temporary database with invoices, customers, credits and one open receipt, then renders
// the document forms on them. The fill functions depend on their order: riempiRigheFattura updates
// an invoice that riempiFatture inserts, and riempiCrediti updates receipt rows that riempiClienti
// inserts. The helpers credito and fattura write the receipt's number and year into the shared
// state, open their form on it, pick the first row and bring one tab to the front. The clock is
// fixed at the evening of 5 March 2025, the date of the newest invoices.
void riempiFatture(const QSqlDatabase& dati)
{
    db::esegui(dati,
               QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso) VALUES (1, 'MARIA'), "
                              "(2, 'LUCA'), (3, 'GIOVANNA')"));
    const char* const clienti[] = {
        "ROSSI MARIO",     "BIANCHI SRL", "VERDI & FIGLI SNC", "ESPOSITO ANNA", "ROMANO COSTRUZIONI SPA",
        "COLOMBO GIUSEPPE"};
    for (int numero = 1; numero <= 16; ++numero) {
        // The minus applies before the division, which truncates towards zero, so invoices 14 to
        // 16 fall on 5 March, 11 to 13 on 4 March, and so on back to invoice 1 on 28 February (-15
        // / 3 = -5 days).
        const QDate giorno = QDate(2025, 3, 5).addDays(-(16 - numero) / 3);
        // Invoice 16 gets time 16:52 (9 + 7 hours, 112 % 60 minutes), clerk 1, the customer at
        // index 4 and total 12.5 * 256 + 0.9 = 3200.9. Hours stay between 9 and 17 and only the
        // minutes are padded, so invoice 9 reads 9:03. The totals grow with the square of the
        // number, which gives the amount column both short and long values.
        db::esegui(dati,
                   QStringLiteral("INSERT INTO fatte (codutente, anno, numero, codtipdoc, dataor, ora, commesso, "
                                  "dsccliente, totale) VALUES (1, 2025, ?, 'FA', ?, ?, ?, ?, ?)"),
                   {numero, db::testoData(giorno),
                    QStringLiteral("%1:%2").arg(9 + numero % 9).arg(numero * 7 % 60, 2, 10, QLatin1Char('0')),
                    numero % 3 == 0 ? 2 : 1, QString::fromLatin1(clienti[numero % 6]), 12.5 * numero * numero + 0.9});
    }
}

// The rows of invoice 16: three articles of two rates and a note.
void riempiRigheFattura(const QSqlDatabase& dati)
{
    // The two rates used by the article rows below; the note row has rate '0', which has no entry
    // here.
    db::esegui(dati,
               QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('22', 'IVA 22%', 22), "
                              "('10', 'IVA 10%', 10)"));
    // Needs riempiFatture to have run: with no invoice 16 in the table the update would change
    // nothing and report no error.
    db::esegui(dati,
               QStringLiteral("UPDATE fatte SET cliente = 2, fl1ts = 'F', regis = '', tipodoc = 'FATTIMM' "
                              "WHERE numero = 16"));
    // The rows are tied to the invoice by year, number and document type, and bns numbers them
    // from 1. Each totrig is quantity times price, as in 12 * 1.35 = 16.2. The third article
    // differs from the others in bflag1, and the note carries a short text in descrizione and a
    // longer one in note.
    db::esegui(dati,
               QStringLiteral("INSERT INTO fatmo (codute, bannoc, bnumer, codtipdoc, bns, tipmov, bflag1, articoli, "
                              "eanrig, descrizione, quantita, prezzo, totrig, iva, unitam, note) VALUES "
                              "(1, 2025, 16, 'FA', 1, 'AR', 'V', 1201, '8001234567890', 'PASTA DI SEMOLA 500G', 12, "
                              "1.35, 16.2, '10', 'PZ', NULL), "
                              "(1, 2025, 16, 'FA', 2, 'AR', 'V', 3307, '8009876543217', 'OLIO EXTRAVERGINE 1L', 3, "
                              "8.9, 26.7, '22', 'PZ', NULL), "
                              "(1, 2025, 16, 'FA', 3, 'AR', 'O', 4410, '8005555123451', 'BISCOTTI FROLLINI', 1, "
                              "2.1, 2.1, '10', 'PZ', NULL), "
                              "(1, 2025, 16, 'FA', 4, 'NO', 'V', 0, NULL, 'Consegna entro venerdì', 0, 0, 0, '0', "
                              "'PZ', 'Consegna entro venerdì al magazzino di via Roma, citofonare Bianchi')"));
}

// Adds eight customers and the two rows of receipt 7 of 2026, on which both the credit and the
// invoice forms are opened.
void riempiClienti(const QSqlDatabase& dati)
{
    const char* const clienti[] = {"ROSSI", "BIANCHI", "VERDI", "ESPOSITO", "ROMANO", "COLOMBO", "RICCI", "GRECO"};
    int codice = 0;
    for (const char* cognome : clienti) {
        ++codice;
        // Customer 3 gets tax code 3 * 1000001 = 3000003, VAT number 01234567893 and card
        // 0000000000003. The codes of one digit keep the VAT number at 11 characters.
        db::esegui(dati,
                   QStringLiteral("INSERT INTO clienti (codcliente, cognome, nome, indirizzo, cap, citta, provincia, "
                                  "piva, codfis, stato, tessera, sconto, puntiaccum, punticalc, puntisal, telefono1, "
                                  "email, note) VALUES (?, ?, 'MARIO', 'VIA ROMA 12/A', '00100', 'ROMA', 'RM', ?, ?, "
                                  "'A', ?, 5, 10, 120, 130, '06 555 1234', 'mario@example.it', 'Consegna al mattino')"),
                   {codice, QString::fromLatin1(cognome), QStringLiteral("0123456789%1").arg(codice),
                    QStringLiteral("%1").arg(codice * 1000001),
                    QStringLiteral("%1").arg(codice, 13, 10, QLatin1Char('0'))});
    }
    // The two rows add up to 5 + 12.2 = 17.2 and use two different rates. Number and year must
    // stay equal to those set in credito and fattura.
    db::esegui(dati,
               QStringLiteral("INSERT INTO movimenti (bns, bannoc, bnumer, tiporecord, prezzo, quantita, totrig, "
                              "descrizione, iva) VALUES (1, 2026, 7, 3, 2.5, 2, 5, 'LATTE', '04'), "
                              "(2, 2026, 7, 3, 12.2, 1, 12.2, 'VINO ROSSO', '22')"));
}

// Open credits of three customers and the receipt in progress still open.
void riempiCrediti(const QSqlDatabase& dati)
{
    // Customer 2 has three credits over two years, 48.9 + 12.5 + 7.2 = 68.6 in all, and the other
    // two customers one each. Codes and names follow the order of riempiClienti, where every first
    // name is MARIO.
    const struct {
        int anno, numero, cliente;
        const char* nome;
        double totale;
        const char* data;
    } crediti[] = {{2024, 12, 2, "BIANCHI MARIO", 48.9, "2024-11-28"},
                   {2025, 3, 2, "BIANCHI MARIO", 12.5, "2025-01-15"},
                   {2025, 7, 2, "BIANCHI MARIO", 7.2, "2025-02-20"},
                   {2025, 5, 1, "ROSSI MARIO", 30, "2025-02-02"},
                   {2025, 6, 3, "VERDI MARIO", 15.75, "2025-02-10"}};
    for (const auto& c : crediti)
        db::esegui(dati,
                   QStringLiteral("INSERT INTO crete (codutente, anno, numero, codtipdoc, cliente, dsccliente, "
                                  "totale, dataor, fl1ts) VALUES (1, ?, ?, 'CR', ?, ?, ?, ?, 'N')"),
                   {c.anno, c.numero, c.cliente, QString::fromLatin1(c.nome), c.totale,
                    QString::fromLatin1(c.data) + QStringLiteral(" 00:00:00")});
    // Runs after riempiClienti, since it marks both rows of receipt 7; on an empty table it would
    // silently do nothing.
    db::esegui(dati, QStringLiteral("UPDATE movimenti SET bflag3 = 'P' WHERE bnumer = 7"));
}

// Builds a new cli05 on each call, so the three entries that differ only in the tab do not share a
// form.
QWidget* credito(int scheda)
{
    StatoCondiviso& stato = statoCondiviso();
    // Number and year are set before apri, so that the form finds receipt 7 of 2026 from the
    // moment it is created.
    stato.numeroDocumento = 7;
    stato.annoLavoro = 2026;
    cli05* form = cli05::apri(nullptr, {});
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->pannello().scegliRiga(0);
    form->mostraCreditiAperti();
    // The tab is chosen last, so that neither picking the customer row nor showing the open
    // credits can leave another tab in front.
    form->pannello().tab1()->setCurrentIndex(scheda);
    return form;
}

// The counterpart of credito for cli04. It opens on the same receipt, but passes it through two
// other fields of the shared state, so a change of receipt has to be made in both functions.
QWidget* fattura(int scheda)
{
    StatoCondiviso& stato = statoCondiviso();
    stato.numeroScontrinoFattura = 7;
    stato.annoScontrinoFattura = 2026;
    cli04* form = cli04::apriPerFattura(nullptr, {});
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->pannello().scegliRiga(0);
    form->pannello().tab1()->setCurrentIndex(scheda);
    return form;
}

// The lambdas fix the tab number for each entry, because the list holds functions without
// arguments.
const Schermata schermate[] = {
    // Every day of the logged operator.
    {"ristampa03",
     [] {
         auto* elenco = new ristampa03;
         // Text1 is emptied after construction, which removes whatever the form put there itself.
         elenco->Text1()->clear();
         return elenco;
     }},
    {"cli04_datiGenerali", [] { return fattura(0); }},
    {"cli04_altriDati", [] { return fattura(1); }},
    {"cli05_datiGenerali", [] { return credito(0); }},
    {"cli05_altriDati", [] { return credito(1); }},
    {"cli05_situazione", [] { return credito(2); }},
    // Invoice 16 with its rows, a note row picked: the notes frame shows its text.
    {"fat02",
     [] {
         fat02* editor = fat02::apri(nullptr, 16, 2025, QStringLiteral("FA"));
         // Rows count from 0 here, so 3 is the row stored with bns 4, the note.
         editor->scegliRiga(3);
         return editor;
     }},
};

}  // namespace

int main(int argc, char** argv)
{
    scegliPiattaformaSchermate();
    QApplication app(argc, argv);
    const QString cartella = cartellaSchermate(argc, argv, "schermateDocumenti");
    // Leaves before the temporary database is created when there is no folder to write to.
    if (cartella.isEmpty()) return 2;

    BaseTemporanea base;
    StatoCondiviso& stato = cassaSchermate(base);
    // Padded with spaces to 30 characters: MARIA is followed by 25 of them.
    stato.nomeOperatore = QStringLiteral("MARIA").leftJustified(30);
    const OrologioFisso orologioFisso{QDateTime(QDate(2025, 3, 5), QTime(18, 0))};
    // Declared after the clock it is given, so it is destroyed first and never outlives that
    // clock. Both stay alive while the forms are drawn.
    const ImpostazioneOrologio impostazioneOrologio{orologioFisso};
    stato.gestioneClienti = QStringLiteral("L");
    // The order of these four calls matters: the third and fourth update rows inserted by the
    // second and first.
    riempiFatture(base.dati());
    riempiClienti(base.dati());
    riempiCrediti(base.dati());
    riempiRigheFattura(base.dati());
    const MessaggiSchermate messaggi;

    return salvaSchermate(schermate, cartella) ? 0 : 1;
}
