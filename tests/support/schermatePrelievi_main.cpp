// Renders the withdrawal and scale receipt forms over a small till to PNG files in the folder given as argument,
// at their designed sizes. Each form or panel is one entry of the list.

#include "db/database.h"
#include "history/lis05.h"
#include "history/ristampa05.h"
#include "support/baseTemporanea.h"
#include "support/pingerFinto.h"
#include "support/programmaSchermate.h"
#include "till/abilitazioni.h"
#include "till/contatoriAnno.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

// Sets up a till with an operator, today's movements and a scale receipt file, then renders the
// withdrawal and scale forms on them. Dates come from the current day, so the pictures change from
// one day to the next. Before any form is built, main points the share folder at a temporary
// directory and replaces the pinger with one that answers, so the scale window works without a
// real server. The ristampa05 entries start from the same new form and differ in the handlers and
// fields they then use.
void riempiCassa(const QSqlDatabase& dati)
{
    creaOperatoreMaster(dati, [] { return QStringLiteral("x"); });
    const int anno = QDate::currentDate().year();
    scriviContatore(dati, 1, anno, QStringLiteral("RI"), {}, 40);
    db::esegui(dati, QStringLiteral("UPDATE utenti SET fondocassa = 150 WHERE codutente = 1"));
    const QString oggi = db::testoData(QDate::currentDate());
    // The six rows all belong to receipt 39. They differ in type, state, amount and hour, and the
    // third column is stored both as price and as row total.
    const struct {
        int tipo;
        const char* stato;
        double totrig;
        const char* descrizione;
        int ora;
    } righe[] = {{17, "F", 84.5, "CONTANTI", 9},
                 {18, "F", 4.5, "RESTO", 9},
                 {16, "F", 32.9, "BANCOMAT", 10},
                 {13, "N", 12, "TOTALE", 11},
                 {19, "N", 100, "== BANCONOTE DA € 50", 12},
                 {19, "N", 12.3, "== ALTRO ", 12}};
    int bns = 0;
    // The values sit in a braced list, which C++ evaluates left to right, so ++bns takes effect
    // before 15 + bns is read: the first row gets bns 1 at 09:16, the last bns 6 at 12:21. The T
    // of the ISO format is replaced by a space.
    for (const auto& r : righe)
        db::esegui(dati,
                   QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, bflag1, bflag3, totrig, "
                                  "prezzo, quantita, operatore, descrizione, bdator, bora, progressivo) VALUES (?, 39, "
                                  "?, ?, ?, 'S', ?, ?, 1, 1, ?, ?, ?, 12)"),
                   {anno, ++bns, r.tipo, QString::fromLatin1(r.stato), r.totrig, r.totrig,
                    QString::fromUtf8(r.descrizione), oggi,
                    QDateTime(QDate::currentDate(), QTime(r.ora, 15 + bns)).toString(Qt::ISODate).replace(u'T', u' ')});
}

ristampa05* prelievi()
{
    auto* form = new ristampa05;
    // Closing must not delete the form, because the entries go on using the returned pointer.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    return form;
}

const Schermata schermate[] = {
    {"ristampa05", [] { return prelievi(); }},
    {"ristampa05_prelievo",
     [] {
         auto* form = prelievi();
         // Called before the fields are filled, so that nothing it does to them can overwrite the
         // values typed below.
         form->vedi_Click();
         form->pezziw(2)->setText(QStringLiteral("1"));
         form->pezziw(8)->setText(QStringLiteral("3"));
         form->importow(9)->setText(QStringLiteral("12,30"));
         return form;
     }},
    {"ristampa05_totali",
     [] {
         auto* form = prelievi();
         form->MyButton3_Click();
         return form;
     }},
    {"lis05",
     [] {
         auto* form = new lis05;
         form->setAttribute(Qt::WA_DeleteOnClose, false);
         // On an empty list item(0) is null, so the form is then shown with no file opened.
         if (form->File1()->count() > 0) form->mostraFile(form->File1()->item(0)->text());
         return form;
     }},
};

// A scale receipt file on the share's folder, for the scale window.
void scriviScontrinoBilancia(const QString& cartella)
{
    QDir().mkpath(cartella);
    QFile file(QDir(cartella).filePath(QStringLiteral("sco10007.dat")));
    // On failure no file is left for the scale window, whose entry copes with an empty list.
    if (!file.open(QIODevice::WriteOnly)) return;
    const char* const descrizioni[] = {"PROSCIUTTO CRUDO", "MORTADELLA BOLOGNA", "PARMIGIANO 24 MESI"};
    int i = 0;
    for (const char* descrizione : descrizioni) {
        // A record of 115 columns, filled with blanks first. Each replacement is exactly as long
        // as the columns it covers, otherwise all later fields would shift.
        QString r(115, QLatin1Char(' '));
        r.replace(0, 6, QStringLiteral("000007"));
        r.replace(13, 2, QStringLiteral("1 "));
        r.replace(15, 9, QStringLiteral("00000%1").arg(2201 + i));
        // The second article (i = 1) gets 000000625 here, that is 350 + 275, with code 000002202
        // above and time 10:41 below.
        r.replace(54, 9, QStringLiteral("%1").arg(350 + 275 * i, 9, 10, QLatin1Char('0')));
        r.replace(81, 6, QDate::currentDate().toString(QStringLiteral("ddMMyy")));
        r.replace(87, 5, QStringLiteral("10:4%1").arg(i));
        // Pads but does not cut: a description of more than 23 characters would lengthen the
        // record.
        r.replace(92, 23, QString::fromLatin1(descrizione).leftJustified(23));
        // Latin-1 gives one byte per character, so the columns are also byte positions in the
        // file.
        file.write(r.toLatin1() + "\r\n");
        ++i;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    scegliPiattaformaSchermate();
    QApplication app(argc, argv);
    const QString cartella = cartellaSchermate(argc, argv, "schermatePrelievi");
    if (cartella.isEmpty()) return 2;

    BaseTemporanea base;
    StatoCondiviso& stato = cassaSchermate(base);
    stato.annoLavoro = QDate::currentDate().year();
    stato.numeroCassa = 1;
    stato.nomeOperatore = QStringLiteral("MASTER").leftJustified(30);
    riempiCassa(base.dati());

    // The share lies in a folder of its own, and its server answers.
    QTemporaryDir condivisa;
    // Set before any form exists. The folder is a temporary one, removed when main returns.
    qputenv("VESK_SHARE_ROOT", QFile::encodeName(condivisa.path()));
    stato.esplosioneBilance = QStringLiteral("S");
    stato.percorsoServer = QStringLiteral("\\\\10.0.0.5\\condivisa");
    // The folder below the share root repeats the server and share names of percorsoServer, so the
    // two must be changed together.
    scriviScontrinoBilancia(condivisa.filePath(QStringLiteral("10.0.0.5/condivisa/bilance")));
    PingerFinto pinger;
    pinger.esito = EsitoEco::risposta;
    // The same four numbers as the server in percorsoServer, one byte each with the first in the
    // highest byte.
    pinger.rispostaData.indirizzo = 0x0A000005;
    // Declared after the pinger it is given, so it is destroyed before it.
    SostituzionePinger sostituzionePinger(pinger);

    const MessaggiSchermate messaggi;

    return salvaSchermate(schermate, cartella) ? 0 : 1;
}
