// Renders the back-office forms over a small shop to PNG files in the folder given as argument, at
// their designed sizes, so that their layout can be looked at. Each form, tab or panel is one entry of
// the list.

#include "db/database.h"
#include "documents/cli01.h"
#include "documents/cli02.h"
#include "documents/cli03.h"
#include "masterdata/ali04.h"
#include "masterdata/ali04a.h"
#include "masterdata/art06.h"
#include "masterdata/art06b.h"
#include "masterdata/art06c.h"
#include "masterdata/art06d.h"
#include "masterdata/art15.h"
#include "masterdata/info01.h"
#include "masterdata/iva01.h"
#include "masterdata/iva02.h"
#include "masterdata/lis01.h"
#include "masterdata/off01.h"
#include "masterdata/off02.h"
#include "masterdata/ope01.h"
#include "masterdata/ope02.h"
#include "masterdata/ute01.h"
#include "support/baseTemporanea.h"
#include "support/programmaSchermate.h"
#include "till/abilitazioni.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

// Fills a temporary database and picture folder with a small made-up shop, then renders forms that
// read from it. The rows come first because the entries of schermate hold builders, not forms:
// each form is built only when its function is called, after main has filled the tables. Builders
// that need a selected article, customer, operator, rate or department write it into the shared
// state just before they create the form. The codes they use must therefore exist among the rows
// inserted here, and a value set by one entry stays set for later ones.
void riempiNegozio(const QSqlDatabase& dati, const QString& cartellaBase)
{
    creaOperatoreMaster(dati, [] { return QStringLiteral("x"); });
    // Emptied first, so that the three departments below are the whole table and their fixed
    // numbers cannot meet rows already present.
    db::esegui(dati, QStringLiteral("DELETE FROM reparti"));
    // Department 3 leaves price, position, colour and both margin columns NULL, so the forms are
    // also drawn with missing values.
    db::esegui(dati,
               QStringLiteral("INSERT INTO reparti (reparto, descrizione, iva, prezzo, incasso, \"quantità\", "
                              "posizione, colore, FMarg, Marg) VALUES (1, 'ALIMENTARI', '04', 0, 1234.5, 120, 1, "
                              "'&H0000FF00', 'S', 0), (2, 'BEVANDE', '22', 2.5, 310, 124, 2, '&H00FF0000', 'N', 4), "
                              "(3, 'CASA', '22', NULL, 0, 0, NULL, NULL, NULL, NULL)"));
    db::esegui(dati, QStringLiteral("DELETE FROM aliquote"));
    db::esegui(dati,
               QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('04', 'IVA 4%', 4), "
                              "('10', 'IVA 10%', 10), ('22', 'IVA 22%', 22)"));
    // Offer 3 is the one off02 is opened on, and the number that CAFFE MACINATO 250G and BAGUETTE
    // carry in numpro.
    db::esegui(dati,
               QStringLiteral("INSERT INTO offerte (offerta, descrizione, prezzo, data_inizio, data_fine) "
                              "VALUES (3, 'SETTIMANA DEL CAFFE', 2.99, '2025-03-01 00:00:00', "
                              "'2025-03-08 00:00:00')"));
    // The order matters: the third name gets the offer and the barcode that the art15 entry
    // selects, and it must begin with CAFFE for the picture update further down to find it.
    const char* const nomi[] = {"ACQUA NATURALE 1,5L", "BISCOTTI FROLLINI", "CAFFE MACINATO 250G", "DETERSIVO PIATTI",
                                "FARINA 00 1KG",       "LATTE INTERO 1L",   "OLIO EXTRA VERGINE",  "PANE COMUNE",
                                "PASTA SPAGHETTI",     "RISO CARNAROLI",    "SUCCO ARANCIA",       "ZUCCHERO 1KG",
                                "TONNO ALL'OLIO",      "VINO ROSSO",        "YOGURT BIANCO",       "SALE FINO"};
    int i = 0;
    for (const char* nome : nomi) {
        ++i;
        // For i = 3 this gives barcode 8001234500003, department 3 % 3 + 1 = 1, price 0.5 + 3 *
        // 0.75 = 2.75, 3 pieces out and 21 in stock. Stock is always the 24 received minus the i
        // sold, so the sixteen names leave at least 8.
        db::esegui(dati,
                   QStringLiteral("INSERT INTO codean (eanare, desart, codrep, ivart, tipart, przpub, qtaEntrata, "
                                  "qtaUscita, giacenza, numpro, dataAgg) VALUES (?, ?, ?, 22, 1, ?, 24, ?, ?, ?, "
                                  "'2025-03-05 00:00:00')"),
                   {QStringLiteral("80012345%1").arg(i, 5, 10, QLatin1Char('0')), QString::fromUtf8(nome), i % 3 + 1,
                    0.5 + i * 0.75, i, 24 - i, i == 3 ? 3 : 0});
    }
    const char* const clienti[] = {"ROSSI", "BIANCHI", "VERDI", "ESPOSITO", "ROMANO", "COLOMBO"};
    int codice = 0;
    for (const char* cognome : clienti) {
        ++codice;
        // Customer 3 becomes VERDI with state S, VAT number 01234567893 and card 0000000000003.
        // The VAT number keeps its 11 digits only while the code has one digit, so a tenth
        // customer would make it longer.
        db::esegui(dati,
                   QStringLiteral("INSERT INTO clienti (codcliente, cognome, nome, indirizzo, citta, provincia, piva, "
                                  "stato, tessera, sconto, puntiaccum, punticalc, puntisal, dataagg) VALUES (?, ?, "
                                  "'MARIO', 'VIA ROMA 1', 'MILANO', 'MI', ?, ?, ?, 5, 10, 120, 130, "
                                  "'2025-03-05 00:00:00')"),
                   {codice, QString::fromLatin1(cognome), QStringLiteral("0123456789%1").arg(codice),
                    codice == 3 ? QStringLiteral("S") : QStringLiteral("A"),
                    QStringLiteral("%1").arg(codice, 13, 10, QLatin1Char('0'))});
    }
    QImage immagine(160, 160, QImage::Format_RGB32);
    immagine.fill(QColor(245, 209, 182));
    QPainter pittore(&immagine);
    pittore.setBrush(QColor(120, 70, 30));
    pittore.drawEllipse(30, 30, 100, 100);
    // The painter is ended before the image is written, so that nothing is still drawing on it
    // when it is saved.
    pittore.end();
    // QImage::save does not create folders, so without this step the pictures here and in the loop
    // below would not be written.
    QDir().mkpath(cartellaBase + QStringLiteral("/icone"));
    immagine.save(cartellaBase + QStringLiteral("/icone/caffe.png"));
    // The row holds a Windows path while the file lies under cartellaBase: only the icone folder
    // and the file name agree. Position 5 is also given to CIABATTA below, but that article is in
    // department 3 and the coffee in department 1.
    db::esegui(dati,
               QStringLiteral("UPDATE codean SET immagine = 'C:\\vesk\\icone\\caffe.png', posimage = 5 "
                              "WHERE desart LIKE 'CAFFE%'"));

    // The bakery's PLUs in department 3, each with its picture at a position of the picture picker.
    const char* const plu[] = {"ROSETTA", "CIABATTA", "BAGUETTE", "FOCACCIA", "GRISSINI", "PIZZA BIANCA"};
    // Matched to the names by index. A seventh article needs a colour here as well as a higher
    // bound in the loop, which is a fixed 6.
    const QColor colori[] = {QColor(222, 170, 90),  QColor(200, 150, 80), QColor(230, 190, 110),
                             QColor(240, 210, 120), QColor(210, 160, 70), QColor(250, 240, 220)};
    for (int i = 0; i < 6; ++i) {
        QImage figura(160, 160, QImage::Format_RGB32);
        figura.fill(Qt::white);
        QPainter pennello(&figura);
        pennello.setBrush(colori[i]);
        pennello.drawRoundedRect(20, 40, 120, 80, 30, 30);
        // The name goes in the strip from y = 130 to the bottom edge, clear of the rounded shape,
        // which ends at y = 120.
        pennello.drawText(QRect(0, 130, 160, 30), Qt::AlignCenter, QString::fromLatin1(plu[i]));
        pennello.end();
        const QString nome = QStringLiteral("plu%1.png").arg(i + 1);
        figura.save(cartellaBase + QStringLiteral("/icone/") + nome);
        // For i = 2, BAGUETTE gets code 2100000000003, price 0.8 + 2 * 0.45 = 1.70, offer 3,
        // picture plu3.png and position 2 * 3 + 2 = 8. The positions run 2, 5, 8, 11, 14, 17, so
        // the pictures are spread with gaps between them.
        db::esegui(dati,
                   QStringLiteral("INSERT INTO codean (eanare, desart, codrep, ivart, tipart, przpub, numpro, "
                                  "immagine, posimage) VALUES (?, ?, 3, 10, 4, ?, ?, ?, ?)"),
                   {QStringLiteral("21000000000%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString::fromLatin1(plu[i]),
                    0.8 + i * 0.45, i == 2 ? 3 : 0, QStringLiteral("C:\\vesk\\icone\\") + nome, i * 3 + 2});
    }
}

// The settings form on one of its tabs, the general-data form on one of its panels.
template <int scheda>
QWidget* impostazioni()
{
    auto* form = new ute01;
    // The pointer is handed to the caller, so closing the form must not delete it; with this
    // attribute set Qt would do so.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->carica();
    // The template argument is the tab's position, so the ute01 entries of the list depend on the
    // order of the tabs in the form. Being a template argument, it gives one plain function per
    // tab, which the list can hold without a lambda.
    form->schede()->setCurrentIndex(scheda);
    return form;
}

// The panel is an enum value, so a wrong name in the list fails to compile, whereas a wrong tab
// number in impostazioni would not.
template <info01::Pannello pannello>
QWidget* datiGenerali()
{
    auto* form = new info01;
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->mostraPannello(pannello);
    return form;
}

// The operator editor on operator 1, who holds every right: every tab shows. The list under it lives
// as long as the program.
QWidget* editorOperatore()
{
    static ope01* lista = nullptr;
    if (!lista) {
        lista = new ope01;
        // The static pointer is reused on later calls, so closing the list must not delete the
        // object it points to.
        lista->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Set before the editor is constructed, so that the selection is already in place whenever the
    // editor reads it.
    statoCondiviso().operatoreSelezionato = 1;
    auto* editor = new ope02(lista);
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    return editor;
}

// Each entry pairs a name with a function that builds the form. The lambdas capture nothing; what
// a form needs beyond its constructor arguments goes through statoCondiviso().
const Schermata schermate[] = {
    {"lis01", [] { return new lis01; }},
    {"art06", [] { return new art06({}); }},
    {"art06b", [] { return new art06b(4, {}); }},
    {"art15",
     [] {
         // The barcode of CAFFE MACINATO 250G, the article in department 1 that has a picture, so
         // the image panel opened below has one to show.
         statoCondiviso().codiceCorrente = QStringLiteral("8001234500003");
         statoCondiviso().modoEditorArticolo = QStringLiteral("L");
         auto* editor = new art15;
         editor->apriPannelloImmagine();
         return editor;
     }},
    {"off01",
     [] {
         auto* elenco = new off01;
         elenco->setAttribute(Qt::WA_DeleteOnClose, false);
         return elenco;
     }},
    {"off02",
     [] {
         // The number of the offer inserted by riempiNegozio.
         auto* editor = new off02(3, {});
         editor->setAttribute(Qt::WA_DeleteOnClose, false);
         return editor;
     }},
    {"art06c", [] { return new art06c(3); }},
    {"art06d", [] { return new art06d(3); }},
    {"cli02", [] { return new cli02; }},
    {"cli03", [] { return new cli03; }},
    {"cli01",
     [] {
         // Customer 1 is ROSSI, the first inserted.
         statoCondiviso().clienteSelezionato = 1;
         return new cli01;
     }},
    {"ute01_generale", impostazioni<0>},
    {"ute01_altriDati", impostazioni<1>},
    {"ute01_stampante", impostazioni<2>},
    {"ute01_scanner", impostazioni<3>},
    {"ute01_checkOut", impostazioni<4>},
    {"ute01_display", impostazioni<5>},
    {"info01_gen", datiGenerali<info01::Pannello::gen>},
    {"info01_agg", datiGenerali<info01::Pannello::agg>},
    {"info01_pun", datiGenerali<info01::Pannello::pun>},
    {"info01_sto", datiGenerali<info01::Pannello::sto>},
    {"info01_sar", datiGenerali<info01::Pannello::sar>},
    {"info01_impost", datiGenerali<info01::Pannello::impost>},
    {"info01_comand", datiGenerali<info01::Pannello::comand>},
    {"ope01",
     [] {
         auto* lista = new ope01;
         lista->setAttribute(Qt::WA_DeleteOnClose, false);
         return lista;
     }},
    {"ope02", editorOperatore},
    {"iva01", [] { return new iva01; }},
    {"iva02",
     [] {
         // Must be one of the three codes put in aliquote; this one is the 10% rate.
         statoCondiviso().codiceIvaCorrente = QStringLiteral("10");
         return new iva02;
     }},
    {"ali04", [] { return new ali04; }},
    {"ali04a",
     [] {
         // Department 2 is BEVANDE, which has price, position, colour and margin all filled in,
         // unlike department 3.
         statoCondiviso().repartoCorrente = 2;
         return new ali04a;
     }},
};

}  // namespace

// Exit code 2 means that no output folder was obtained, 1 that saving the pictures failed, 0 that
// it succeeded.
int main(int argc, char** argv)
{
    // Comes before QApplication because Qt loads its platform plugin while that object is
    // constructed.
    scegliPiattaformaSchermate();
    QApplication app(argc, argv);
    const QString cartella = cartellaSchermate(argc, argv, "schermateArchivi");
    if (cartella.isEmpty()) return 2;

    // Declared after the application and before everything that uses the database, so it is
    // destroyed after the message helper and before the application.
    BaseTemporanea base;
    StatoCondiviso& stato = cassaSchermate(base);
    stato.gestioneClienti = QStringLiteral("L");
    riempiNegozio(base.dati(), base.cartella());
    // A named object, so that it lives until main returns; an unnamed temporary would be gone
    // before the first form is built.
    const MessaggiSchermate messaggi;

    return salvaSchermate(schermate, cartella) ? 0 : 1;
}
