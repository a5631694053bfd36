#include "db/connessioneSeparata.h"
#include "db/database.h"
#include "db/numeriDigitati.h"
#include "documents/cli01.h"
#include "documents/cli03.h"
#include "documents/cli04.h"
#include "documents/cli05.h"
#include "documents/fat02.h"
#include "documents/pannelloIntestatario.h"
#include "documents/ristampa03.h"
#include "exchange/art16o.h"
#include "exchange/art16t.h"
#include "exchange/art19.h"
#include "history/lis05.h"
#include "history/ristampa01.h"
#include "history/ristampa05.h"
#include "masterdata/ali04a.h"
#include "masterdata/art15.h"
#include "masterdata/info01.h"
#include "masterdata/iva02.h"
#include "masterdata/lis01.h"
#include "masterdata/off02.h"
#include "masterdata/ope01.h"
#include "masterdata/ope02.h"
#include "masterdata/ute01.h"
#include "platform/orologio.h"
#include "sale/regolePromozioni.h"
#include "sale/ven02a.h"
#include "shell/arc02.h"
#include "support/cassaDiProva.h"
#include "support/orviDellaBuild.h"
#include "support/tempiOrviBrevi.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/contatoriAnno.h"
#include "till/salvataggioCondiviso.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

// One form as the till opens it, and the boxes of it that take text (names, codes of digits, dates,
// hours, passwords, searches by name): every other box the operator types into takes a number and
// must be declared.
struct FormDaAprire {
    const char* nome;
    std::function<QWidget*()> apri;
    std::set<QString> testi;
};

std::set<QString> nomi(std::initializer_list<const char*> elenco)
{
    std::set<QString> insieme;
    for (const char* nome : elenco) insieme.insert(QString::fromLatin1(nome));
    return insieme;
}

const std::set<QString> caselleCliente = nomi({"cognomew", "nomew", "pivaw", "indirw", "cittaw", "capw", "provw",
                                               "codfiw", "dtnasw", "tel1w", "tel2w", "faxw", "emailw", "tesseraw",
                                               "ricw", "codicew"});

std::vector<FormDaAprire> forms()
{
    return {
        {"ali04a", [] { return new ali04a; }, nomi({"descw"})},
        {"art15",
         [] {
             statoCondiviso().modoEditorArticolo = QStringLiteral("N");
             return new art15;
         },
         nomi({"eanw", "desarw", "immaginew"})},
        {"off02", [] { return new off02(0, {}); }, nomi({"descw", "dat1w", "dat2w", "h1w", "h2w"})},
        {"iva02", [] { return new iva02; }, nomi({"codw", "descw", "dscbrevew"})},
        {"info01", [] { return new info01; },
         nomi({"artpercG1w", "artpercG2w", "artvalG1w", "artvalG2w", "chiusGw", "chiusHw", "datasco1w", "datasco2w",
               "quilbetGw", "quilbetHw", "sogliaG1w", "sogliaG2w", "totpercG1w", "totpercG2w", "totvalG1w",
               "totvalG2w", "veskGw", "veskHw"})},
        {"ute01",
         [] {
             auto* form = new ute01;
             form->carica();
             return form;
         },
         // Ports and serial settings are picked from their lists or typed as port names ("COM7"); the
         // save checks them with its own messages.
         nomi({"ragsocw", "ragsoc2w", "codfiw", "pivaw", "indirw", "capw", "cittaw", "provw", "tel1w", "tel2w", "faxw",
               "prepvw", "codpvw", "precartew", "indirizzoserverw", "ipportaw", "serverw", "porta1w", "porta2w",
               "porta3w", "p2Velw", "p2Parw", "p2Bitw", "p2Stopw", "p3velw", "p3parw", "p3bitw", "p3stopw"})},
        {"cli01", [] { return new cli01; }, caselleCliente},
        {"cli04", [] { return cli04::apriPerFattura(nullptr, {}); }, caselleCliente},
        {"cli05", [] { return cli05::apri(nullptr, {}); }, caselleCliente},
        {"ristampa05", [] { return new ristampa05; }, nomi({"dataw", "dichiaratow"})},
        {"fat02", [] { return fat02::apri(nullptr, 1, 2025, QStringLiteral("FA")); },
         nomi({"dataw", "descliw", "codarw", "eanw", "Ivaw", "umw", "Statow"})},
        {"ope01", [] { return new ope01; }, nomi({"ricw"})},
        {"ope02", [] { return new ope02(nullptr); }, nomi({"descw", "passwordw"})},
        {"lis01", [] { return new lis01; }, nomi({"eanw", "ricew", "dat1w", "dat2w"})},
        {"cli03", [] { return new cli03; }, nomi({"ricw", "pivaw", "indw", "codw"})},
        {"art19", [] { return new art19(1, 2025, QDate(2025, 1, 1), QDate(2025, 1, 31)); },
         nomi({"ricw", "Eanw", "gruw", "forw", "codw"})},
        {"art16t", [] { return new art16t; }, {}},
        {"art16o", [] { return new art16o; }, {}},
        {"arc02", [] { return new arc02; }, {}},
        {"ristampa01", [] { return ristampa01::apri(nullptr, tipoRecord::totale); }, nomi({"Text1"})},
        {"ristampa03", [] { return new ristampa03; }, nomi({"Text1"})},
        {"lis05", [] { return new lis05; }, {}},
        // The entry takes codes as well as amounts and is read by the sale's own steps; nothing reads
        // the boxes of the reprint by number and date, which has no action.
        {"ven02a", [] { return ven02a::apri(nullptr); },
         nomi({"eanw", "tessw", "riceanw", "appoggiow", "sogliaG1w", "sogliaG2w"})},
    };
}

// The boxes of a form the operator can type into: not read-only, not the line of a spin box; the
// line of a combo the operator types into is a box too.
QList<QLineEdit*> caselleScrivibili(QWidget* form)
{
    QList<QLineEdit*> elenco;
    for (QLineEdit* casella : form->findChildren<QLineEdit*>()) {
        if (casella->isReadOnly()) continue;
        if (qobject_cast<QAbstractSpinBox*>(casella->parentWidget())) continue;
        if (const auto* combo = qobject_cast<QComboBox*>(casella->parentWidget()); combo && !combo->isEditable())
            continue;
        elenco.append(casella);
    }
    return elenco;
}

// A box by its name (a combo's line by the combo's), or by the name the keyboards know it by.
QString nomeCasella(const QLineEdit* casella)
{
    if (!casella->objectName().isEmpty()) return casella->objectName();
    if (qobject_cast<const QComboBox*>(casella->parentWidget())) return casella->parentWidget()->objectName();
    QString chiave = casella->property("veskCasellaTastiera").toString();
    chiave = chiave.mid(chiave.indexOf(QLatin1Char('.')) + 1);
    return chiave.left(chiave.indexOf(QLatin1Char('(')) < 0 ? chiave.size() : chiave.indexOf(QLatin1Char('(')));
}

const RegolaNumero* regolaDi(const QWidget* form, const QLineEdit* casella)
{
    for (const CaselleNumeriche* dichiarate : CaselleNumeriche::di(form))
        if (const RegolaNumero* regola = dichiarate->regola(casella)) return regola;
    return nullptr;
}

// The table of texts and what each means by kind: amount or price, quantity, percent, whole number,
// and an amount typed on the sale screen, where digits alone count in cents (empty: no number of
// that kind).
struct Significato {
    const char* testo;
    const char* importo;
    const char* quantita;
    const char* percentuale;
    const char* intero;
    const char* centesimi;
};

const Significato tabella[] = {
    {"1.234", "1234", "1234", "", "1234", "1234"},
    {"1.234,5", "1234,5", "1234,5", "", "", "1234,5"},
    {"0.500", "", "", "", "", ""},
    {"12,345", "", "12,345", "12,345", "", ""},
    {"1,2,3", "", "", "", "", ""},
    {"-5", "-5", "-5", "", "-5", "-5"},
    {" 7 ", "7", "7", "7", "7", "0,07"},
    {"", "", "", "", "", ""},
    {"abc", "", "", "", "", ""},
    {"1e3", "", "", "", "", ""},
    {"0,005", "", "0,005", "0,005", "", ""},
    {"12.", "", "", "", "", ""},
    {"2,5", "2,5", "2,5", "2,5", "", "2,5"},
    {" -8 ", "-8", "-8", "", "-8", "-8"},
    {" 2025", "2025", "2025", "", "2025", "20,25"},
    {"12345678901234567890", "", "", "", "", ""},
};

using Colonna = const char* Significato::*;

// The meaning a box of this kind gives a text.
Colonna colonnaDelTipo(TipoNumero tipo)
{
    if (tipo == TipoNumero::quantita) return &Significato::quantita;
    if (tipo == TipoNumero::percentuale) return &Significato::percentuale;
    if (tipo == TipoNumero::intero) return &Significato::intero;
    return &Significato::importo;
}

// What a declared box must make of a text: its kind's meaning (or the column given), then its sign,
// blank, decimals and range; none when the box must refuse it.
LetturaCasella atteso(const RegolaNumero& regola, const Significato& s, Colonna colonna = nullptr)
{
    if (QString::fromUtf8(s.testo).trimmed().isEmpty())
        return regola.vuotaAmmessa ? LetturaCasella(regola.seVuota) : std::nullopt;
    const char* perTipo = s.*(colonna ? colonna : colonnaDelTipo(regola.tipo));
    if (!*perTipo) return std::nullopt;
    const Valuta valore = *leggiNumeroDiTipo(TipoNumero::quantita, QString::fromUtf8(perTipo));
    if (valore < Valuta() && !regola.conSegno) return std::nullopt;
    if (regola.decimali && valore != valore.arrotondata(*regola.decimali)) return std::nullopt;
    if ((regola.minimo && valore < *regola.minimo) || (regola.massimo && valore > *regola.massimo))
        return std::nullopt;
    return valore;
}

class CaselleNumericheDiOgniForm : public ::testing::Test {
protected:
    CassaDiProva cassa;
};

// Every box of every form that takes a number is declared with its rule, and reads the table of texts
// as its rule says: the number meant, or a refusal with the box's own message at the form's check.
TEST_F(CaselleNumericheDiOgniForm, DichiarateELetteSecondoLaRegola)
{
    int dichiarate = 0;
    for (const FormDaAprire& f : forms()) {
        SCOPED_TRACE(f.nome);
        QPointer<QWidget> form = f.apri();
        ASSERT_TRUE(form);
        form->show();
        for (QLineEdit* casella : caselleScrivibili(form)) {
            const QString nome = nomeCasella(casella);
            const RegolaNumero* regola = regolaDi(form, casella);
            if (!regola) {
                EXPECT_TRUE(f.testi.contains(nome)) << "box not declared: " << f.nome << "." << nome.toStdString() << " in "
                                                    << casella->parentWidget()->metaObject()->className() << " "
                                                    << casella->text().toStdString();
                continue;
            }
            ++dichiarate;
            // The other declared boxes hold a number each of them takes.
            for (QLineEdit* altra : caselleScrivibili(form))
                if (altra != casella && regolaDi(form, altra)) altra->setText(QStringLiteral("1"));
            for (const Significato& s : tabella) {
                const QString testo = QString::fromUtf8(s.testo);
                const LetturaCasella letto = leggiCasella(*regola, testo);
                EXPECT_EQ(letto, atteso(*regola, s)) << f.nome << "." << nome.toStdString() << " '" << s.testo << "'";
                casella->setText(testo);
                // A text longer than the box holds is never in it; a form may answer the typing itself.
                if (casella->text() != testo) continue;
                const qsizetype prima = cassa.messaggi.mostrati().size();
                const bool accettata = CaselleNumeriche::controllaForm(form);
                if (!casella->isVisibleTo(form) || !casella->isEnabled()) continue;
                EXPECT_EQ(accettata, letto.has_value()) << f.nome << "." << nome.toStdString() << " '" << s.testo << "'";
                if (!letto) {
                    ASSERT_EQ(cassa.messaggi.mostrati().size(), prima + 1) << nome.toStdString();
                    EXPECT_EQ(cassa.messaggi.testi().last(), regola->messaggio) << nome.toStdString();
                } else {
                    EXPECT_EQ(cassa.messaggi.mostrati().size(), prima) << nome.toStdString();
                }
            }
        }
        delete form.data();
    }
    EXPECT_GT(dichiarate, 40);
}

// The columns a form saved unchanged must leave as they were, on a base of edge values that other
// paths wrote: percents of three decimals, stock moved by the sale (0,125 kg, a return of -1), the
// second screen at -100, a margin of 12,345 kept from before the margin box took two decimals.
QStringList valoriLimite(const QSqlDatabase& dati)
{
    const char* const interrogazioni[] = {
        "SELECT codice, quote(soglia), quote(sogliam), quote(punti), quote(soglia1), quote(sconto1), "
        "quote(soglia2), quote(sconto2) FROM funzioni ORDER BY codice",
        "SELECT reparto, quote(Marg), FMarg, quote(prezzo), quote(prezzomax), quote(incasso), quote(\"quantità\") "
        "FROM reparti ORDER BY reparto",
        "SELECT eanare, quote(przpub), quote(qtaEntrata), quote(qtaUscita), quote(giacenza), quote(qlimite), "
        "quote(valore_app) FROM codean ORDER BY eanare",
        "SELECT quote(Ytop), quote(Xleft), quote(altezza), quote(larghezza), quote(nrcassa), quote(fondocassa), "
        "codlis FROM utenti WHERE codutente = 1",
        "SELECT codcliente, quote(sconto), quote(puntiaccum), quote(punticalc), quote(puntiutil), quote(puntisal), "
        "cognome, piva, tessera, codlis FROM clienti ORDER BY codcliente",
        "SELECT numero, quote(cliente), quote(codsede), quote(bolli), quote(codtra), dataor FROM fatte ORDER BY numero",
        "SELECT offerta, descrizione, quote(prezzo), quote(sconto), quote(scoval), quote(soglia), quote(omaggio), "
        "quote(puntif), quote(pezzi_app), quote(sommavaloresoglia), soloclienti FROM offerte ORDER BY offerta",
        "SELECT codali, dscaliquo, quote(perce) FROM aliquote ORDER BY codali",
        "SELECT codcommesso, dsccommesso, password, quote(tot_scontrini), quote(tot_incasso), operatori_gestione, "
        "prelievo "
        "FROM commessi ORDER BY codcommesso",
        "SELECT codCom, quote(param2), quote(param3) FROM comunicazioni WHERE codCom IN (4, 5, 6) ORDER BY codCom",
        "SELECT anno, tipo, quote(ultnum) FROM numeri ORDER BY anno, tipo",
    };
    QStringList righe;
    for (const char* sql : interrogazioni) {
        QSqlQuery q = db::esegui(dati, QString::fromUtf8(sql));
        while (q.next()) {
            QStringList colonne;
            for (int k = 0; k < q.record().count(); ++k) colonne << q.value(k).toString();
            righe << colonne.join(u'|');
        }
    }
    return righe;
}

// A base of edge values other paths wrote: percents of three decimals, stock moved by the sale (0,125
// kg, a return of -1), the second screen at -100, a cash float of 150,555 kept from an older database, a
// margin of 12,345, a customer discount of 150.
void baseValoriLimite(CassaDiProva& cassa)
{
    const QSqlDatabase dati = cassa.dati();
    StatoCondiviso& stato = cassa.stato();
    stato.codOperatore = 1;
    db::esegui(dati, QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, dati, \"società\", "
                                    "\"società_gestione\", reparti_gestione, articoli_gestione, clienti_gestione, "
                                    "iva_gestione, offerte_gestione, operatori_gestione, prelievo, archivi, reparti, "
                                    "articoli, clienti, iva, offerte, operatori, vendita, tot_scontrini, tot_incasso) "
                                    "VALUES (1, 'MASTER', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 12.5)"));
    db::esegui(dati,
               QStringLiteral("UPDATE utenti SET dscutente = 'NEGOZIO', tipoporta = '2', Ytop = -100, "
                              "Xleft = 10000, altezza = 15000, larghezza = 22000, nrcassa = 3, "
                              "fondocassa = 150.555, codlis = '01', prepv = 12, codpv = 345, tessera = '2000000'"));
    db::esegui(dati, QStringLiteral("DELETE FROM funzioni"));
    db::esegui(dati, QStringLiteral("INSERT INTO funzioni (codice, soglia, punti, sogliam, data_in, data_fi) "
                                    "VALUES (1, 10, 1, 5, '2024-01-01 00:00:00', '2024-12-31 00:00:00')"));
    for (const auto& [codice, soglia] : {std::pair{2, 12.345}, {3, 2.5}, {4, 0.005}, {5, 1.25}})
        db::esegui(dati, QStringLiteral("INSERT INTO funzioni (codice, soglia, data_in, data_fi) "
                                        "VALUES (?, ?, '2024-01-01 00:00:00', '2024-12-31 00:00:00')"),
                   {codice, soglia});
    db::esegui(dati, QStringLiteral("INSERT INTO funzioni (codice, soglia1, sconto1, soglia2, sconto2, soglia3, "
                                    "sconto3, soglia4, sconto4, soglia5, sconto5, data_in, data_fi) VALUES (7, 10, "
                                    "12.345, 20, 0.005, 0, 0, 0, 0, 0, 0, '2024-01-01 00:00:00', "
                                    "'2024-12-31 00:00:00')"));
    db::esegui(dati, QStringLiteral("DELETE FROM aliquote"));
    db::esegui(dati, QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('22', 'IVA 22', 22)"));
    db::esegui(dati, QStringLiteral("DELETE FROM reparti"));
    db::esegui(dati, QStringLiteral("INSERT INTO reparti (reparto, descrizione, iva, FMarg, Marg, prezzo, prezzomax, "
                                    "posizione) VALUES (2, 'SALUMI', '22', 'N', 12.345, 0, 0, 2), "
                                    "(3, 'FORMAGGI', '22', 'S', 12.345, 1.5, 3, 3)"));
    db::esegui(dati, QStringLiteral("INSERT INTO codean (eanare, desart, codrep, tipart, przpub, ivart, qtaEntrata, "
                                    "qtaUscita, giacenza, qlimite, valore_app) VALUES ('8001234567890', 'FORMAGGIO', "
                                    "2, 1, 2.5, 22, 0.125, -1, 1.125, 0, 0)"));
    // A customer whose discount of 150 was stored before the customer form checked it, with points
    // of every sign, and an invoice of that customer with its stamp and carrier.
    db::esegui(dati, QStringLiteral("INSERT INTO clienti (codcliente, cognome, piva, indirizzo, citta, sconto, "
                                    "puntiaccum, punticalc, puntiutil, puntisal, tessera, stato, sel, codlis) VALUES "
                                    "(9, 'VERDI', '01234567890', 'VIA PO 2', 'TORINO', 150, 12.5, 3, -4, 11.5, "
                                    "'2000000000091', 'A', 'S', '01')"));
    db::esegui(dati, QStringLiteral("INSERT INTO fatte (codutente, anno, numero, codtipdoc, cliente, codsede, dataor, "
                                    "bolli, codtra, fl1ts, regis) VALUES (1, 2025, 7, 'FA', 9, 0, "
                                    "'2025-03-14 00:00:00', 2, 4, 'F', '')"));
    // A price cut the head office sent in thousandths; the counters of the receipts and of this year's
    // invoices and credits.
    db::esegui(dati, QStringLiteral("INSERT INTO offerte (offerta, descrizione, data_inizio, data_fine, ora_inizio, "
                                    "ora_fine, prezzo, sconto, scoval, soglia, omaggio, puntif, soloclienti) VALUES "
                                    "(5, 'TAGLIO', '2025-01-01 00:00:00', '2025-12-31 00:00:00', '00:00:00', "
                                    "'23:59:59', 2.555, 0, 0, 0, 0, 0, '0')"));
    stato.annoLavoro = 2025;
    const int anno = orologio().oggi().year();
    scriviContatore(dati, 1, stato.annoLavoro, QStringLiteral("RI"), {}, 41);
    scriviContatore(dati, 1, anno, QStringLiteral("FA"), {}, 3);
    scriviContatore(dati, 1, anno, QStringLiteral("CR"), {}, 0);
}

// What a receipt closed on this till or another writes while a form is open: the card's points of
// customer 9, a piece of the article sold, the department's takings, the operator's counts, the offer's
// running counts, the receipt counter and the counter of an invoice made from the receipt. And what other
// paths store meanwhile in columns a form shows: the offer's price (the head office's offers confirmed),
// the rate's description and the operator's name and a right (another till's editors).
struct ScritturaVendita {
    const char* sql;
    QVariantList prima;
    QVariantList dopo;
};

const ScritturaVendita scrittureVendita[] = {
    {"UPDATE clienti SET puntiaccum = ?, punticalc = ?, puntisal = ? WHERE codcliente = 9", {12.5, 3, 11.5},
     {22.5, 13, 21.5}},
    {"UPDATE codean SET qtaUscita = ?, giacenza = ? WHERE eanare = '8001234567890'", {-1, 1.125}, {0, 0.125}},
    {"UPDATE reparti SET incasso = ?, \"quantità\" = ? WHERE reparto IN (2, 3)", {0, 0}, {6, 1}},
    {"UPDATE commessi SET tot_scontrini = ?, tot_incasso = ? WHERE codcommesso = 1", {4, 12.5}, {5, 18.5}},
    {"UPDATE offerte SET pezzi_app = ?, sommavaloresoglia = ? WHERE offerta = 5", {0, 0}, {1, 2.555}},
    {"UPDATE numeri SET ultnum = ? WHERE tipo = 'RI'", {41}, {42}},
    {"UPDATE numeri SET ultnum = ? WHERE tipo = 'FA'", {3}, {4}},
    {"UPDATE offerte SET prezzo = ? WHERE offerta = 5", {2.555}, {1.8}},
    {"UPDATE aliquote SET dscaliquo = ? WHERE codali = '22'", {QStringLiteral("IVA 22")},
     {QStringLiteral("IVA ORDINARIA")}},
    {"UPDATE commessi SET dsccommesso = ?, prelievo = ? WHERE codcommesso = 1",
     {QStringLiteral("MASTER"), 1},
     {QStringLiteral("CAPO"), 0}},
};

void scriveLaVendita(const QSqlDatabase& dati, bool venduto = true)
{
    for (const ScritturaVendita& s : scrittureVendita)
        db::esegui(dati, QString::fromUtf8(s.sql), venduto ? s.dopo : s.prima);
}

// Every form saved unchanged while the sale writes between its load and its save: the database holds
// the base and what the sale wrote, nothing the forms loaded.
TEST_F(CaselleNumericheDiOgniForm, SalvatiSenzaModificheLascianoIDatiComErano)
{
    baseValoriLimite(cassa);
    const QSqlDatabase dati = cassa.dati();
    StatoCondiviso& stato = cassa.stato();
    scriveLaVendita(dati);
    const QStringList prima = valoriLimite(dati);
    scriveLaVendita(dati, false);
    const auto vendita = [&dati] { scriveLaVendita(dati); };
    // After a save, the base and the sale's writes stand; then the base again for the next form.
    const auto venditaTenuta = [&dati, &prima](const char* form) {
        EXPECT_EQ(valoriLimite(dati).join(u'\n').toStdString(), prima.join(u'\n').toStdString()) << form;
        scriveLaVendita(dati, false);
    };

    const auto premi = [](QWidget* form, const char* nome) {
        QPushButton* pulsante = form->findChild<QPushButton*>(QString::fromLatin1(nome));
        for (QPushButton* p : form->findChildren<QPushButton*>())
            if (!pulsante && p->text() == QLatin1String(nome)) pulsante = p;
        ASSERT_NE(pulsante, nullptr) << nome;
        ASSERT_TRUE(pulsante->isEnabled()) << nome;
        pulsante->click();
    };
    {
        QPointer<QWidget> form = new info01;
        form->show();
        for (const auto& [pannello, conferma] : {std::pair{"punti", "confPunti"},
                                                 {"totale", "totConf"},
                                                 {"articolo", "artConf"},
                                                 {"varie", "confImp"}}) {
            premi(form, pannello);
            vendita();
            premi(form, conferma);
            venditaTenuta(pannello);
        }
        delete form.data();
    }
    for (int reparto : {2, 3}) {
        stato.repartoCorrente = reparto;
        QPointer<ali04a> form = new ali04a;
        form->show();
        vendita();
        form->conferma();
        venditaTenuta("ali04a");
        delete form.data();
    }
    {
        stato.codiceCorrente = QStringLiteral("8001234567890");
        stato.modoEditorArticolo = QStringLiteral("L");
        stato.articoloDaVendita = QStringLiteral("S");
        QPointer<art15> form = new art15;
        form->show();
        vendita();
        EXPECT_TRUE(form->agg_art());
        venditaTenuta("art15");
        delete form.data();
    }
    {
        QPointer<ute01> form = new ute01;
        form->carica();
        form->show();
        vendita();
        premi(form, "Command2");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        venditaTenuta("ute01");
        delete form.data();
    }
    {
        // The customer's record, loaded, confirmed as shown.
        stato.clienteSelezionato = 9;
        QPointer<cli01> form = new cli01;
        form->show();
        vendita();
        form->conferma();
        venditaTenuta("cli01");
        delete form.data();
    }
    // The holder panels of the invoice and of the credit, loaded with the customer and confirmed.
    for (const auto& apri : {std::function<PannelloIntestatario&()>([]() -> PannelloIntestatario& {
                                 return cli04::apriPerFattura(nullptr, {})->pannello();
                             }),
                             std::function<PannelloIntestatario&()>(
                                 []() -> PannelloIntestatario& { return cli05::apri(nullptr, {})->pannello(); })}) {
        PannelloIntestatario& pannello = apri();
        QPointer<QWidget> form = pannello.window();
        form->show();
        stato.clienteSelezionato = 9;
        pannello.caricaIntestatario();
        vendita();
        EXPECT_EQ(pannello.confermaIntestatario(), std::optional(9));
        venditaTenuta("intestatario");
        delete form.data();
    }
    {
        // The invoice head, loaded: Enter on the customer code stores the head as shown.
        QPointer<fat02> form = fat02::apri(nullptr, 7, 2025, QStringLiteral("FA"));
        ASSERT_TRUE(form);
        form->show();
        EXPECT_EQ(form->casella(QStringLiteral("codcliw"))->text(), u"9");
        vendita();
        QTest::keyClick(form->casella(QStringLiteral("codcliw")), Qt::Key_Return);
        venditaTenuta("fat02");
        delete form.data();
    }
    // The offer of a head-office price in thousandths, the rate 22 and the operator 1, confirmed as
    // loaded.
    const std::pair<const char*, std::function<QWidget*()>> archivi[] = {
        {"off02", [] { return new off02(5, {}); }},
        {"iva02",
         [&stato] {
             stato.codiceIvaCorrente = QStringLiteral("22");
             return new iva02;
         }},
        {"ope02",
         [&stato] {
             stato.operatoreSelezionato = 1;
             return new ope02(nullptr);
         }},
    };
    for (const auto& [nome, apri] : archivi) {
        QPointer<QWidget> form = apri();
        form->show();
        vendita();
        premi(form, "CONFERMA");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        venditaTenuta(nome);
        delete form.data();
    }
    // The last form's save is followed by no reset: the sale's writes stand.
    vendita();
    // No form refused what it loaded; a question may warn.
    for (const RichiestaMsgBox& m : cassa.messaggi.mostrati())
        EXPECT_FALSE(m.prompt.startsWith(QStringLiteral("ATTENZIONE")) && (m.stile & 0xF) != stileMsg::siNo)
            << m.prompt.toStdString();
    EXPECT_EQ(valoriLimite(dati).join(u'\n').toStdString(), prima.join(u'\n').toStdString());
}

}  // namespace

namespace {

// Every row of every table of the till's database, by table and rowid, each cell as stored.
using Istantanea = std::map<std::pair<QString, qint64>, QSqlRecord>;

Istantanea istantanea(const QSqlDatabase& dati)
{
    Istantanea righe;
    // The working year the settings' year combo sets is kept by the till, not in a table.
    QSqlRecord anno;
    anno.append(QSqlField(QStringLiteral("rowid_"), QMetaType(QMetaType::Int)));
    anno.append(QSqlField(QStringLiteral("annoLavoro"), QMetaType(QMetaType::Int)));
    anno.setValue(1, statoCondiviso().annoLavoro);
    righe[{QStringLiteral("stato"), 0}] = anno;
    for (const QString& tabella : dati.tables(QSql::Tables)) {
        QSqlQuery q(dati);
        if (!q.exec(QStringLiteral("SELECT rowid AS rowid_, * FROM \"%1\"").arg(tabella))) continue;
        while (q.next()) righe[{tabella, q.value(0).toLongLong()}] = q.record();
    }
    return righe;
}

// The cells a save changed, as "table.column: before -> after", and their new values.
struct Cambiamento {
    QString dove;
    QVariant valore;
};

QList<Cambiamento> cambiamenti(const Istantanea& prima, const Istantanea& dopo)
{
    QList<Cambiamento> elenco;
    for (const auto& [chiave, riga] : dopo) {
        const auto vecchia = prima.find(chiave);
        for (int k = 1; k < riga.count(); ++k) {
            const QVariant nuovo = riga.value(k);
            const QVariant vecchio = vecchia == prima.end() ? QVariant() : vecchia->second.value(k);
            if (vecchia != prima.end() && nuovo.isNull() == vecchio.isNull() && nuovo.toString() == vecchio.toString())
                continue;
            elenco.append({QStringLiteral("%1.%2: %3 -> %4")
                               .arg(chiave.first, riga.fieldName(k), vecchio.isNull() ? QStringLiteral("NULL") : vecchio.toString(),
                                    nuovo.isNull() ? QStringLiteral("NULL") : nuovo.toString()),
                           nuovo});
        }
    }
    for (const auto& [chiave, riga] : prima)
        if (!dopo.contains(chiave)) elenco.append({chiave.first + QStringLiteral(" row deleted"), QVariant()});
    return elenco;
}

bool contiene(const QList<Cambiamento>& elenco, const std::optional<Valuta>& atteso, double fattore = 1)
{
    for (const Cambiamento& c : elenco) {
        if (!atteso) {
            if (c.valore.isNull()) return true;
            continue;
        }
        bool numerico = false;
        const double letto = c.valore.toDouble(&numerico);
        if (numerico && std::fabs(letto - atteso->toDouble() * fattore) < 5e-7) return true;
    }
    return false;
}

// The cell a box stores into: a column of the row `dove` picks.
struct Cella {
    const char* tabella;
    const char* colonna;
    const char* dove;
};

QVariant valoreCella(const QSqlDatabase& dati, const Cella& c)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(QString::fromLatin1(c.colonna),
                                                                                  QString::fromLatin1(c.tabella),
                                                                                  QString::fromLatin1(c.dove)));
    return q.next() ? q.value(0) : QVariant();
}

// The cell holds the meaning (times `fattore`); a blank where blank is allowed is no value or 0.
bool cellaTiene(const QVariant& valore, const std::optional<Valuta>& atteso, double fattore)
{
    if (!atteso) return valore.isNull() || valore.toDouble() == 0;
    bool numerico = false;
    const double letto = valore.toDouble(&numerico);
    return numerico && std::fabs(letto - atteso->toDouble() * fattore) < 5e-7;
}

std::map<QString, Cella> celleDi(const char* tabella, const char* dove,
                                 std::initializer_list<std::pair<const char*, const char*>> caselle)
{
    std::map<QString, Cella> celle;
    for (const auto& [casella, colonna] : caselle) celle[QString::fromLatin1(casella)] = {tabella, colonna, dove};
    return celle;
}

// A form as the menus open it, one of its panels shown by its key (none: the form is one panel), and
// the save of that panel.
struct PannelloDaSalvare {
    const char* nome;
    std::function<QWidget*(StatoCondiviso&)> apri;
    const char* pannello;
    std::function<void(QWidget*)> salva;
    // The boxes this save stores, where the panel shows others that other keys read (all: empty).
    std::set<QString> salvate = {};
    // The boxes other keys of the panel read (the working year's combo sets the year on Enter).
    std::set<QString> altrove = {};
    // What the panel needs before a text is typed (other boxes of a row filled, codes the texts name).
    std::function<void(QWidget*, const QSqlDatabase&)> prepara = {};
    // A box that takes codes as well as numbers and is not declared: the key pressed reads it by this
    // rule (an empty message: the key's own), after `prefisso`, with the meaning of `colonna`; the
    // database then holds the meaning times `fattore`.
    const char* casellaTasto = nullptr;
    RegolaNumero regolaTasto = {};
    Colonna colonna = nullptr;
    const char* prefisso = "";
    double fattore = 1;
    // Where each box's value is stored: its own column of its own row. A value that stands anywhere
    // else in the database proves nothing.
    std::map<QString, Cella> celle = {};
    // A panel that prints its box's number rather than storing it: its cases run with the Orvi device,
    // and the number is read from what the device received at the save (none: nothing printed).
    std::function<QVariant(const QStringList& comandi)> stampato = {};
};

QAbstractButton* pulsanteVisibile(QWidget* form, const QString& nomeOTesto)
{
    for (QAbstractButton* p : form->findChildren<QAbstractButton*>())
        if ((p->objectName() == nomeOTesto || p->text() == nomeOTesto) && p->isVisibleTo(form)) return p;
    return nullptr;
}

std::function<void(QWidget*)> premi(const char* nomeOTesto)
{
    return [nomeOTesto](QWidget* form) {
        QAbstractButton* p = pulsanteVisibile(form, QString::fromUtf8(nomeOTesto));
        ASSERT_NE(p, nullptr) << nomeOTesto;
        ASSERT_TRUE(p->isEnabled()) << nomeOTesto;
        p->click();
    };
}

// Enter in a box of the form.
std::function<void(QWidget*)> invio(const char* nome)
{
    return [nome](QWidget* form) {
        auto* casella = form->findChild<QLineEdit*>(QString::fromLatin1(nome));
        ASSERT_NE(casella, nullptr) << nome;
        QTest::keyClick(casella, Qt::Key_Return);
    };
}

// The customer 9's discount and points.
const std::map<QString, Cella> celleCliente =
    celleDi("clienti", "codcliente = 9",
            {{"scontow", "sconto"}, {"accumulatiw", "puntiaccum"}, {"calcolatiw", "punticalc"},
             {"utilizzatiw", "puntiutil"}, {"saldow", "puntisal"}});

// Rules 2, 3 and 7 of the discounts on the total.
const std::map<QString, Cella> celleTotale = [] {
    std::map<QString, Cella> celle = celleDi("funzioni", "codice = 2", {{"totpercw", "soglia"}});
    celle.merge(celleDi("funzioni", "codice = 3", {{"totvalw", "soglia"}}));
    celle.merge(celleDi("funzioni", "codice = 7",
                        {{"soglia1w", "soglia1"}, {"soglia2w", "soglia2"}, {"soglia3w", "soglia3"},
                         {"soglia4w", "soglia4"}, {"soglia5w", "soglia5"}, {"sco1w", "sconto1"}, {"sco2w", "sconto2"},
                         {"sco3w", "sconto3"}, {"sco4w", "sconto4"}, {"sco5w", "sconto5"}}));
    return celle;
}();

// A holder panel opened on customer 9 and confirmed.
PannelloDaSalvare pannelloIntestatario(const char* nome, std::function<QWidget*()> apri)
{
    return {nome,
            [apri](StatoCondiviso& stato) -> QWidget* {
                QWidget* form = apri();
                stato.clienteSelezionato = 9;
                form->findChild<PannelloIntestatario*>()->caricaIntestatario();
                return form;
            },
            nullptr,
            [](QWidget* form) { form->findChild<PannelloIntestatario*>()->confermaIntestatario(); },
            {},
            {},
            {},
            nullptr,
            {},
            nullptr,
            "",
            1,
            celleCliente};
}

// The editor `F` opened on the record the shared state hands it (0 or empty: a new one).
template <typename F, typename Valore>
std::function<QWidget*(StatoCondiviso&)> apertoSu(Valore StatoCondiviso::*chiave, Valore valore)
{
    return [chiave, valore](StatoCondiviso& stato) -> QWidget* {
        stato.*chiave = valore;
        return new F;
    };
}

// The article editor on the base's article, as the sale opens it.
QWidget* articoloDellaBase(StatoCondiviso& stato)
{
    stato.codiceCorrente = QStringLiteral("8001234567890");
    stato.modoEditorArticolo = QStringLiteral("L");
    stato.articoloDaVendita = QStringLiteral("S");
    return new art15;
}

// The invoice 7 of the base in its editor.
QWidget* apriFattura(StatoCondiviso&) { return fat02::apri(nullptr, 7, 2025, QStringLiteral("FA")); }

// The sale screen of the base's till, opened for business: its departments active, the article's
// percent discount typed at its key, operator 1 with every right, the receipt counters of the year.
QWidget* apriVendita(StatoCondiviso& stato)
{
    const QSqlDatabase dati = datiCassa(stato);
    stato.codiceAzienda = 1;
    db::esegui(dati, QStringLiteral("UPDATE utenti SET chius = '1' WHERE codutente = 1"));
    db::esegui(dati, QStringLiteral("UPDATE reparti SET flagAttiv = 'S'"));
    db::esegui(dati,
               QStringLiteral("UPDATE funzioni SET soglia = 0, data_in = '2000-01-01 00:00:00', "
                              "data_fi = '2999-12-31 00:00:00' WHERE codice = ?"),
               {regolaArticoloPerc});
    db::esegui(dati, QStringLiteral("DELETE FROM commessi"));
    creaOperatoreMaster(dati, [] { return QStringLiteral("x"); });
    // The counters as a till that sold before has them; a reopening goes on from where they stand.
    for (const auto& [tipo, ultimo] : {std::pair{"RI", 41}, {"PG", 7}})
        if (!leggiContatore(dati, 1, stato.annoLavoro, QString::fromLatin1(tipo)))
            scriviContatore(dati, 1, stato.annoLavoro, QString::fromLatin1(tipo), {}, ultimo);
    return ven02a::apri(nullptr);
}

// A line of 1.000,00 on the department SALUMI: a percent typed is a discount of ten times it.
void preparaVendita(QWidget* vendita, const QSqlDatabase&)
{
    vendita->findChild<QLineEdit*>(QStringLiteral("eanw"))->setText(QStringLiteral("1.000,00"));
    vendita->findChild<QPushButton*>(QStringLiteral("rep2"))->click();
}

// The declared amount of the shift report the device received: the amount of its "DICHIARATO" line, 0
// for a report without one.
QVariant dichiaratoStampato(const QStringList& comandi)
{
    const QString riga = QStringLiteral("7/1/1/DICHIARATO:  ");
    bool stampato = false;
    for (const QString& comando : comandi) {
        if (comando.startsWith(riga))
            return leggiImporto(comando.mid(riga.size()).chopped(1)).value_or(Valuta()).toDouble();
        stampato = stampato || comando == u"m/";
    }
    return stampato ? QVariant(0.0) : QVariant();
}

// "Stampa" of a panel of the form, not the form's own key of that caption.
void premiStampaDelPannello(QWidget* form)
{
    for (QAbstractButton* p : form->findChildren<QAbstractButton*>())
        if (p->text() == u"Stampa" && p->parentWidget() != form && p->isVisibleTo(form)) {
            ASSERT_TRUE(p->isEnabled());
            p->click();
            return;
        }
    ADD_FAILURE() << "no Stampa on the panel";
}

// A box of the form by its name, declared or not.
QLineEdit* casellaChiamata(QWidget* form, const char* nome)
{
    for (QLineEdit* casella : form->findChildren<QLineEdit*>())
        if (nomeCasella(casella) == QLatin1String(nome)) return casella;
    return nullptr;
}

// The drawer holds more than any withdrawal of the table.
void fondoGrande(const QSqlDatabase& dati)
{
    db::esegui(dati, QStringLiteral("UPDATE utenti SET fondocassa = 100000000 WHERE codutente = 1"));
}

// A money document of the sale screen: its key pressed (once more first when the last one is still in
// progress, which ends it), the amount typed and taken by INVIO; digits alone count in cents.
PannelloDaSalvare documentoDiCassa(const char* tasto)
{
    return {"ven02a",
            apriVendita,
            nullptr,
            premi("ci"),
            {},
            {},
            // The operator holds the money rights; nothing is printed.
            [tasto](QWidget* vendita, const QSqlDatabase& dati) {
                fondoGrande(dati);
                statoCondiviso().tipoStampante = TipoStampante::senzaStampa;
                auto* schermo = static_cast<ven02a*>(vendita);
                AbilitazioniVendita& diritti = schermo->stato().abilitazioni;
                diritti.prelievo = diritti.versamento = diritti.fondoCassa = true;
                schermo->mostraFunzioni();
                auto* chiave = vendita->findChild<PulsanteTouch*>(QString::fromLatin1(tasto));
                for (int volta = 0; volta < 2 && !chiave->premuto(); ++volta) chiave->click();
                ASSERT_TRUE(chiave->premuto()) << tasto;
            },
            "eanw",
            {TipoNumero::importo, {}, false, false, Valuta::daDouble(0.01), {}, {}},
            &Significato::centesimi,
            "",
            1,
            celleDi("movimenti", "rowid = (SELECT max(rowid) FROM movimenti)", {{"eanw", "totrig"}})};
}

// The offer editor on the head office's price cut, one kind chosen: the boxes of that kind.
PannelloDaSalvare pannelloOfferta(const char* tipo, std::set<QString> salvate)
{
    return {"off02",
            [](StatoCondiviso&) -> QWidget* { return new off02(5, {}); },
            tipo,
            premi("CONFERMA"),
            std::move(salvate),
            {},
            // Every open amount holds a number its box takes.
            [](QWidget* form, const QSqlDatabase&) {
                auto* editor = static_cast<off02*>(form);
                for (int i = 0; i < numeroCaselleImporto; ++i)
                    if (!editor->importo(CasellaImporto(i))->isReadOnly())
                        editor->importo(CasellaImporto(i))->setText(QStringLiteral("1"));
            },
            nullptr,
            {},
            nullptr,
            "",
            1,
            celleDi("offerte", "offerta = 5",
                    {{"przw", "prezzo"},
                     {"sogliaw", "soglia"},
                     {"omaggiow", "omaggio"},
                     {"percw", "sconto"},
                     {"valw", "scoval"},
                     {"puntifw", "puntif"}})};
}

std::vector<PannelloDaSalvare> pannelliDaSalvare()
{
    const auto info = [](StatoCondiviso&) -> QWidget* { return new info01; };
    const auto ute = [](StatoCondiviso&) -> QWidget* {
        auto* form = new ute01;
        form->carica();
        return form;
    };
    // The row boxes of the invoice editor, stored by Enter on the price.
    const std::set<QString> caselleRiga = nomi({"quanw", "prezzow", "scow"});
    const RegolaNumero percentualeVendita{TipoNumero::percentuale,  {}, false, false, Valuta::daDouble(0.001),
                                          Valuta::daDouble(99.999), {}};
    const RegolaNumero importoVendita{TipoNumero::importo, {}, false, false, Valuta::daDouble(0.01), {}, {}};
    return {
        {"info01", info, "punti", premi("confPunti"), {}, {}, {}, nullptr, {}, nullptr, "", 1,
         celleDi("funzioni", "codice = 1", {{"sogliaw", "soglia"}, {"puntiw", "punti"}, {"SogliaMw", "sogliam"}})},
        {"info01", info, "totale", premi("totConf"), {}, {}, {}, nullptr, {}, nullptr, "", 1, celleTotale},
        {"info01", info, "articolo", premi("artConf"), {}, {}, {}, nullptr, {}, nullptr, "", 1,
         []() {
             std::map<QString, Cella> celle = celleDi("funzioni", "codice = 4", {{"artpercw", "soglia"}});
             celle.merge(celleDi("funzioni", "codice = 5", {{"artvalw", "soglia"}}));
             return celle;
         }()},
        {"info01", info, "varie", premi("confImp"), {}, {}, {}, nullptr, {}, nullptr, "", 1,
         []() {
             std::map<QString, Cella> celle = celleDi("comunicazioni", "codCom = 4", {{"dimDisplayw", "param2"}});
             celle.merge(celleDi("comunicazioni", "codCom = 5", {{"dimScontrw", "param2"}}));
             celle.merge(celleDi("comunicazioni", "codCom = 6", {{"importoMaxw", "param3"}}));
             celle.merge(celleDi("numeri", "tipo = 'FA'", {{"ultnumFattw", "ultnum"}}));
             return celle;
         }()},
        pannelloOfferta(nullptr, nomi({"przw"})),
        pannelloOfferta("sow", nomi({"sogliaw", "omaggiow"})),
        pannelloOfferta("pfw", nomi({"puntifw"})),
        pannelloOfferta("spw", nomi({"percw"})),
        pannelloOfferta("svw", nomi({"valw"})),
        {"iva02",
         apertoSu<iva02>(&StatoCondiviso::codiceIvaCorrente, QStringLiteral("22")),
         nullptr, premi("CONFERMA"), {}, {}, {}, nullptr, {}, nullptr, "", 1,
         celleDi("aliquote", "codali = '22'", {{"percw", "perce"}})},
        // A new operator: named, with a password, the code typed.
        {"ope02",
         [](StatoCondiviso& stato) -> QWidget* {
             stato.operatoreSelezionato = 0;
             return new ope02(nullptr);
         },
         nullptr, premi("CONFERMA"), {}, {},
         [](QWidget* form, const QSqlDatabase&) {
             casellaChiamata(form, "descw")->setText(QStringLiteral("PROVA"));
             casellaChiamata(form, "passwordw")->setText(QStringLiteral("1234"));
         },
         nullptr, {}, nullptr, "", 1,
         celleDi("commessi", "rowid = (SELECT max(rowid) FROM commessi)", {{"codw", "codcommesso"}})},
        // The withdrawal counted by the pieces of a denomination or as another amount.
        {"ristampa05",
         [](StatoCondiviso& stato) -> QWidget* {
             fondoGrande(datiCassa(stato));
             return new ristampa05;
         },
         "PRELIEVO", premi("Conferma e Stampa Prelievo"), nomi({"pezziw", "importow"}), {}, {}, nullptr, {}, nullptr,
         "", 1,
         celleDi("movimenti", "rowid = (SELECT max(rowid) FROM movimenti)",
                 {{"pezziw", "quantita"}, {"importow", "prezzo"}})},
        documentoDiCassa("versamento"),
        documentoDiCassa("fondo"),
        documentoDiCassa("prelievo"),
        // "Dichiarato" of the withdrawals' totals and of the sale screen's, printed by the shift report.
        {"ristampa05", [](StatoCondiviso&) -> QWidget* { return new ristampa05; }, "TOTALI", premiStampaDelPannello,
         nomi({"dichiaratow"}), {}, {}, nullptr, {}, nullptr, "", 1, {}, dichiaratoStampato},
        {"ven02a",
         [](StatoCondiviso& stato) -> QWidget* {
             auto* vendita = static_cast<ven02a*>(apriVendita(stato));
             vendita->cal_saldo();
             vendita->mostraTotali();
             return vendita;
         },
         nullptr, premi("Command8"), nomi({"dichiaratow"}), {}, {}, nullptr, {}, nullptr, "", 1, {},
         dichiaratoStampato},
        {"ute01", ute, nullptr, premi("Command2"), {}, nomi({"DBCombo3"}), {}, nullptr, {}, nullptr, "", 1,
         celleDi("utenti", "codutente = 1",
                 {{"fondocassaw", "fondocassa"}, {"codliw", "codlis"}, {"topw", "Ytop"}, {"leftw", "Xleft"},
                  {"altezzaw", "altezza"}, {"larghezzaw", "larghezza"}, {"nrcassaw", "nrcassa"}})},
        // The working year is set by Enter in its combo.
        {"ute01", ute, nullptr, invio("DBCombo3"), nomi({"DBCombo3"})},
        {"ali04a",
         apertoSu<ali04a>(&StatoCondiviso::repartoCorrente, 3),
         nullptr, premi("CONFERMA"), {}, {}, {}, nullptr, {}, nullptr, "", 1,
         celleDi("reparti", "reparto = 3", {{"przw", "prezzo"}, {"przmaxw", "prezzomax"}, {"margw", "Marg"}})},
        {"art15",
         articoloDellaBase,
         nullptr, premi("CONFERMA"), {}, {}, {}, nullptr, {}, nullptr, "", 1,
         celleDi("codean", "eanare = '8001234567890'",
                 {{"przpuw", "przpub"}, {"valore_appw", "valore_app"}, {"qlimitew", "qlimite"},
                  {"qtaEntrataw", "qtaEntrata"}})},
        {"cli01",
         [](StatoCondiviso& stato) -> QWidget* {
             stato.clienteSelezionato = 9;
             return new cli01;
         },
         nullptr, premi("CONFERMA"), {}, {}, {}, nullptr, {}, nullptr, "", 1, celleCliente},
        pannelloIntestatario("cli04", [] { return cli04::apriPerFattura(nullptr, {}); }),
        pannelloIntestatario("cli05", [] { return cli05::apri(nullptr, {}); }),
        // The head of the invoice is stored by Enter on the customer code; the customers the texts
        // name exist.
        {"fat02",
         apriFattura,
         nullptr,
         invio("codcliw"),
         {},
         caselleRiga,
         [](QWidget*, const QSqlDatabase& dati) {
             for (int codice : {7, 1234, 2025})
                 db::esegui(dati,
                            QStringLiteral(
                                "INSERT OR IGNORE INTO clienti (codcliente, cognome, stato) VALUES (?, 'ROSSI', 'A')"),
                            {codice});
         },
         nullptr,
         {},
         nullptr,
         "",
         1,
         celleDi("fatte", "numero = 7 AND anno = 2025",
                 {{"codtraw", "codtra"}, {"codcliw", "cliente"}, {"codsedw", "codsede"}, {"bolliw", "bolli"}})},
        // A row of the invoice: an article's line filled, the text typed into one of its numbers.
        {"fat02",
         apriFattura,
         nullptr,
         invio("prezzow"),
         caselleRiga,
         {},
         [](QWidget* form, const QSqlDatabase&) {
             auto* editor = static_cast<fat02*>(form);
             QTest::keyClicks(editor->casella(QStringLiteral("eanw")), QStringLiteral("8001234567890"));
             for (const auto& [nome, testo] : {std::pair{"descrw", "FORMAGGIO"},
                                               {"quanw", "1"},
                                               {"prezzow", "2,50"},
                                               {"scow", ""},
                                               {"Ivaw", "22"},
                                               {"umw", "PZ"},
                                               {"Statow", "V"}})
                 editor->casella(QString::fromLatin1(nome))->setText(QString::fromLatin1(testo));
         },
         nullptr,
         {},
         nullptr,
         "",
         1,
         celleDi("fatmo", "bns = (SELECT max(bns) FROM fatmo)",
                 {{"quanw", "quantita"}, {"prezzow", "prezzo"}, {"scow", "sconto"}})},
        // The sale's keys read the entry box: "Sconto %" a percent of the last line, a department key
        // after "1x" an amount in cents where it is digits alone.
        {"ven02a",
         apriVendita,
         nullptr,
         premi("scontoPerc1"),
         {},
         {},
         preparaVendita,
         "eanw",
         percentualeVendita,
         &Significato::percentuale,
         "",
         -10,
         celleDi("movimenti", "bns = (SELECT max(bns) FROM movimenti)", {{"eanw", "totrig"}})},
        {"ven02a",
         apriVendita,
         nullptr,
         premi("rep2"),
         {},
         {},
         preparaVendita,
         "eanw",
         importoVendita,
         &Significato::centesimi,
         "1x",
         1,
         celleDi("movimenti", "bns = (SELECT max(bns) FROM movimenti)", {{"eanw", "totrig"}})},
    };
}

// The box in the form just opened that stands where `nome` stood in the first one.
QLineEdit* casellaDiNome(QWidget* form, const QString& nome)
{
    for (QLineEdit* casella : caselleScrivibili(form))
        if (regolaDi(form, casella) && nomeCasella(casella) == nome) return casella;
    return nullptr;
}

// Shows the page of every tab that holds the box.
void mostraPagine(QLineEdit* casella)
{
    for (QWidget* w = casella; w; w = w->parentWidget())
        if (auto* schede = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (schede->indexOf(w) >= 0) schede->setCurrentWidget(w);
}

QWidget* apriPannello(const PannelloDaSalvare& p, StatoCondiviso& stato)
{
    QWidget* form = p.apri(stato);
    if (!form) return nullptr;
    form->show();
    if (p.pannello) premi(p.pannello)(form);
    return form;
}

// The panels, made once: a test of each is one of their index.
const std::vector<PannelloDaSalvare>& pannelli()
{
    static const std::vector<PannelloDaSalvare> tutti = pannelliDaSalvare();
    return tutti;
}

// A panel's test is named after its form, its panel and its place in the list (a form may have several saves).
std::string nomePannello(const ::testing::TestParamInfo<std::size_t>& info)
{
    const PannelloDaSalvare& p = pannelli().at(info.param);
    std::string nome = std::string(p.nome) + (p.pannello ? std::string("_") + p.pannello : std::string()) + "_"
        + std::to_string(info.param);
    for (char& c : nome)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return nome;
}

class CaselleNumerichePerPannello : public ::testing::TestWithParam<std::size_t> {};

}  // namespace

// The form as the operator has it: opened as the menus open it, on the base of edge values, its panel
// shown; each text of the table typed into each declared box it shows, then its save pressed. The
// database holds what the box's rule meant, or nothing changed and the box's message was shown. One panel
// a test, so that ctest runs them side by side.
TEST_P(CaselleNumerichePerPannello, OgniTestoInOgniCasellaFinoAlSalvataggio)
{
    const PannelloDaSalvare& p = pannelli().at(GetParam());
    SCOPED_TRACE(std::string(p.nome) + (p.pannello ? std::string(" ") + p.pannello : std::string()));
    // The boxes of the panel, by name, from a first opening.
    QStringList nomiCaselle;
    {
        CassaDiProva cassa;
        baseValoriLimite(cassa);
        QPointer<QWidget> form = apriPannello(p, cassa.stato());
        ASSERT_TRUE(form);
        if (p.casellaTasto) nomiCaselle << QString::fromLatin1(p.casellaTasto);
        for (QLineEdit* casella : p.casellaTasto ? QList<QLineEdit*>() : caselleScrivibili(form)) {
            mostraPagine(casella);
            if (regolaDi(form, casella) && casella->isVisibleTo(form) && casella->isEnabled()
                && (p.salvate.empty() || p.salvate.contains(nomeCasella(casella)))
                && !p.altrove.contains(nomeCasella(casella)))
                nomiCaselle << nomeCasella(casella);
        }
        // The rows of a count share their box's name: the first stands for them.
        nomiCaselle.removeDuplicates();
        EXPECT_FALSE(nomiCaselle.isEmpty()) << "no box to type into";
        delete form.data();
    }
    for (const QString& nome : nomiCaselle) {
        // Each box on a base of its own: what one box stored never stands in another's way.
        int casi = 0;
        CassaDiProva cassa;
        baseValoriLimite(cassa);
        // A panel that prints: the till's Orvi device, the simulator, on COM 3.
        std::optional<OrviDellaBuild> dispositivo;
        std::optional<OrviDellaCassa> collegamento;
        if (p.stampato) {
            dispositivo.emplace();
            if (!dispositivo->avviaSuPty()) return;
            collegamento.emplace(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
            StatoCondiviso& stato = cassa.stato();
            stato.tipoStampante = TipoStampante::orviControllo;
            stato.interfacciaStampante = QStringLiteral("SERIALE");
            stato.portaStampante = 3;
            stato.larghezzaScontrino = 32;
        }
        for (const Significato& s : tabella) {
            const QString testo = QString::fromUtf8(s.testo);
            const std::string traccia = nome.toStdString() + " '" + s.testo + "'";
            QPointer<QWidget> form = apriPannello(p, cassa.stato());
            ASSERT_TRUE(form);
            if (p.prepara) p.prepara(form, cassa.dati());
            QLineEdit* casella = p.casellaTasto ? form->findChild<QLineEdit*>(nome) : casellaDiNome(form, nome);
            ASSERT_NE(casella, nullptr) << traccia;
            mostraPagine(casella);
            const RegolaNumero regola = p.casellaTasto ? p.regolaTasto : *regolaDi(form, casella);
            const QString digitato = QString::fromLatin1(p.prefisso) + testo;
            casella->setFocus();
            casella->clear();
            QTest::keyClicks(casella, digitato);
            if (casella->text() != digitato) casella->setText(digitato);
            // A text longer than the box holds is never in it.
            if (casella->text() != digitato) {
                delete form.data();
                continue;
            }
            const Istantanea prima = istantanea(cassa.dati());
            const qsizetype messaggi = cassa.messaggi.mostrati().size();
            if (dispositivo) dispositivo->azzeraRegistrazioni();
            p.salva(form);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // What reached the device but the customer display, which is no document.
            QStringList stampati;
            for (const QString& comando : dispositivo ? dispositivo->comandi() : QStringList())
                if (!comando.startsWith(QStringLiteral("7/0/"))) stampati << comando;
            const QList<Cambiamento> fatti = cambiamenti(prima, istantanea(cassa.dati()));
            QStringList scritti;
            for (const Cambiamento& c : fatti) scritti << c.dove;
            const QStringList nuovi = cassa.messaggi.testi().mid(messaggi);
            const LetturaCasella significato = atteso(regola, s, p.colonna);
            ++casi;
            const auto cella = p.celle.find(nome);
            if (significato && p.stampato) {
                // Accepted: the device printed it.
                const QVariant letto = p.stampato(stampati);
                EXPECT_TRUE(cellaTiene(letto, *significato, p.fattore))
                    << traccia << " not printed: " << letto.toString().toStdString() << "; printed: "
                    << stampati.join(u"; ").toStdString() << "; messages: " << nuovi.join(u" / ").toStdString();
            } else if (significato && cella != p.celle.end()) {
                // Accepted: its own column of its own row holds it. A blank is no value or states 0:
                // stored as none or 0, or nothing written (the form's own check keeps the row as it
                // was, a count of nothing books no line).
                const bool vuotaNonScritta = testo.trimmed().isEmpty() && fatti.isEmpty();
                EXPECT_TRUE(vuotaNonScritta
                            || cellaTiene(valoreCella(cassa.dati(), cella->second), *significato, p.fattore))
                    << traccia << " not in " << cella->second.tabella << "." << cella->second.colonna << ": "
                    << valoreCella(cassa.dati(), cella->second).toString().toStdString()
                    << "; written: " << scritti.join(u"; ").toStdString()
                    << "; messages: " << nuovi.join(u" / ").toStdString();
            } else if (significato) {
                // Accepted: the value is written, or the row held it already and nothing moved.
                // A blank box where blank is allowed is no value, or 0 in a column of whole numbers.
                QList<Cambiamento> tenuti;
                for (const auto& [chiave, riga] : prima)
                    for (int k = 1; k < riga.count(); ++k) tenuti.append({QString(), riga.value(k)});
                const bool scritto = contiene(fatti, *significato, p.fattore)
                    || contiene(tenuti, *significato, p.fattore) || (!*significato && contiene(fatti, Valuta()));
                EXPECT_TRUE(scritto)
                    << traccia << " not stored; written: " << scritti.join(u"; ").toStdString()
                    << "; messages: " << nuovi.join(u" / ").toStdString();
            } else {
                EXPECT_TRUE(fatti.isEmpty()) << traccia << " refused, yet written: " << scritti.join(u"; ").toStdString();
                EXPECT_TRUE(stampati.isEmpty())
                    << traccia << " refused, yet printed: " << stampati.join(u"; ").toStdString();
                EXPECT_TRUE(regola.messaggio.isEmpty() ? !nuovi.isEmpty() : nuovi.contains(regola.messaggio))
                    << traccia << " messages: " << nuovi.join(u" / ").toStdString();
            }
            delete form.data();
        }
        EXPECT_GT(casi, 0) << nome.toStdString() << ": no text of the table reached the save";
    }
}

INSTANTIATE_TEST_SUITE_P(Salvate, CaselleNumerichePerPannello, ::testing::Range(std::size_t(0), pannelli().size()),
                         nomePannello);

namespace {

// A form of the till open while another till writes the same database, on a connection of its own.
struct FormConAltraCassa {
    const char* nome;
    std::function<QWidget*(StatoCondiviso&)> apri;
    // What the other till does between the load and the save: inserts a record under the number the form
    // holds (a new record) or deletes the form's record (one it loaded).
    const char* altraCassa;
    // The boxes the operator types into, the first of them kept on the form when the save is told.
    std::vector<std::pair<const char*, const char*>> digitate;
    std::function<void(QWidget*)> salva;
    // What the form tells the operator.
    QString messaggio;
    // The form's values stored under another number: a count of 1 (none: nothing may be written).
    const char* altrove = nullptr;
};

// A box of the form by its name, of one line or of several.
QWidget* casellaDiTesto(QWidget* form, const char* nome)
{
    if (QLineEdit* riga = casellaChiamata(form, nome)) return riga;
    return form->findChild<QPlainTextEdit*>(QString::fromLatin1(nome));
}

// Every row the other till left, as it left it: none changed or gone.
QStringList righeToccate(const Istantanea& prima, const Istantanea& dopo)
{
    QStringList toccate;
    for (const auto& [chiave, riga] : prima) {
        const auto nuova = dopo.find(chiave);
        if (nuova == dopo.end()) {
            toccate << chiave.first + QStringLiteral(" row deleted");
            continue;
        }
        for (int k = 1; k < riga.count(); ++k)
            if (riga.value(k).isNull() != nuova->second.value(k).isNull()
                || riga.value(k).toString() != nuova->second.value(k).toString())
                toccate << chiave.first + u'.' + riga.fieldName(k) + QStringLiteral(": ") + riga.value(k).toString()
                        + QStringLiteral(" -> ") + nuova->second.value(k).toString();
    }
    return toccate;
}

std::vector<FormConAltraCassa> formConAltraCassa()
{
    const auto premiConferma = [](QWidget* form) { premi("CONFERMA")(form); };
    return {
        {"off02 nuova", [](StatoCondiviso&) -> QWidget* { return new off02(6, {}); },
         "INSERT INTO offerte (offerta, progressivo, descrizione, prezzo, data_inizio, data_fine) VALUES (6, 6, "
         "'SEDE', 2.49, '2025-01-01 00:00:00', '2025-12-31 00:00:00')",
         {{"descw", "CASSA A"}, {"przw", "0,99"}}, premiConferma,
         QStringLiteral("ATTENZIONE!!! Il numero 6 è stato usato da un'altra postazione: l'offerta è stata salvata "
                        "con il numero 7."),
         "SELECT count(*) FROM offerte WHERE offerta = 7 AND descrizione = 'CASSA A' AND prezzo = 0.99"},
        {"off02", [](StatoCondiviso&) -> QWidget* { return new off02(5, {}); },
         "DELETE FROM offerte WHERE offerta = 5", {{"przw", "3,10"}}, premiConferma, messaggioEliminatoAltrove},
        {"art15",
         articoloDellaBase,
         "DELETE FROM codean WHERE eanare = '8001234567890'", {{"przpuw", "3,10"}}, premiConferma,
         messaggioEliminatoAltrove},
        {"cli01",
         apertoSu<cli01>(&StatoCondiviso::clienteSelezionato, 9),
         "DELETE FROM clienti WHERE codcliente = 9", {{"tel1w", "011 555"}}, premiConferma, messaggioEliminatoAltrove},
        {"cli01 nuovo",
         apertoSu<cli01>(&StatoCondiviso::clienteSelezionato, 10),
         "INSERT INTO clienti (codcliente, cognome, stato) VALUES (10, 'SEDE', 'A')", {{"cognomew", "ROSSI"}},
         premiConferma,
         messaggioCodiceClienteCambiato(10, 11),
         "SELECT count(*) FROM clienti WHERE codcliente = 11 AND cognome = 'ROSSI'"},
        {"cli04",
         [](StatoCondiviso& stato) -> QWidget* {
             QWidget* form = cli04::apriPerFattura(nullptr, {});
             stato.clienteSelezionato = 9;
             form->findChild<PannelloIntestatario*>()->caricaIntestatario();
             return form;
         },
         "DELETE FROM clienti WHERE codcliente = 9", {{"tel1w", "011 555"}},
         [](QWidget* form) { form->findChild<PannelloIntestatario*>()->confermaIntestatario(); },
         messaggioEliminatoAltrove},
        {"cli04 nuovo",
         [](StatoCondiviso&) -> QWidget* {
             QWidget* form = cli04::apriPerFattura(nullptr, {});
             form->findChild<PannelloIntestatario*>()->nuovo();
             return form;
         },
         "INSERT INTO clienti (codcliente, cognome, stato) VALUES (10, 'SEDE', 'A')",
         {{"cognomew", "ROSSI"}, {"pivaw", "01234567890"}, {"indirw", "VIA PO 3"}, {"cittaw", "TORINO"}},
         [](QWidget* form) { form->findChild<PannelloIntestatario*>()->confermaIntestatario(); },
         messaggioCodiceClienteCambiato(10, 11), "SELECT count(*) FROM clienti WHERE codcliente = 11 AND cognome = 'ROSSI'"},
        {"iva02",
         apertoSu<iva02>(&StatoCondiviso::codiceIvaCorrente, QStringLiteral("22")),
         "DELETE FROM aliquote WHERE codali = '22'", {{"descw", "IVA NUOVA"}}, premiConferma,
         messaggioEliminatoAltrove},
        {"iva02 nuova",
         apertoSu<iva02>(&StatoCondiviso::codiceIvaCorrente, QString()),
         "INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('10', 'SEDE', 10)",
         {{"codw", "10"}, {"descw", "DIECI"}, {"percw", "10"}}, premiConferma,
         QStringLiteral("ATTENZIONE!!! Codice aliquota già presente in archivio...")},
        {"ali04a",
         apertoSu<ali04a>(&StatoCondiviso::repartoCorrente, 3),
         "DELETE FROM reparti WHERE reparto = 3", {{"przw", "1,60"}}, premiConferma, messaggioEliminatoAltrove},
        {"ali04a nuovo",
         [](StatoCondiviso& stato) -> QWidget* {
             QWidget* form = apertoSu<ali04a>(&StatoCondiviso::repartoCorrente, 0)(stato);
             // The rate is chosen in its combo, the one that lists the base's rate.
             for (QComboBox* combo : form->findChildren<QComboBox*>())
                 if (const int riga = combo->findText(QStringLiteral("IVA 22")); riga >= 0) combo->setCurrentIndex(riga);
             return form;
         },
         "INSERT INTO reparti (reparto, descrizione, iva, posizione) VALUES (4, 'SEDE', '22', 4)",
         {{"descw", "PANE"}}, premiConferma, QStringLiteral("ATTENZIONE!!! Codice reparto già presente in archivio...")},
        {"ope02",
         [](StatoCondiviso& stato) -> QWidget* {
             db::esegui(datiCassa(stato),
                        QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, vendita) VALUES (2, 'ANNA', 1)"));
             stato.operatoreSelezionato = 2;
             return new ope02(nullptr);
         },
         "DELETE FROM commessi WHERE codcommesso = 2", {{"descw", "ANNA B"}}, premiConferma,
         messaggioEliminatoAltrove},
        {"ope02 nuovo",
         [](StatoCondiviso& stato) -> QWidget* {
             stato.operatoreSelezionato = 0;
             return new ope02(nullptr);
         },
         "INSERT INTO commessi (codcommesso, dsccommesso) VALUES (5, 'SEDE')",
         {{"codw", "5"}, {"descw", "PROVA"}, {"passwordw", "1234"}}, premiConferma,
         QStringLiteral("ATTENZIONE!!! Codice operatore già presente...")},
        {"fat02", apriFattura, "DELETE FROM fatte WHERE numero = 7 AND anno = 2025", {{"codcliw", "9"}},
         invio("codcliw"), messaggioEliminatoAltrove},
        {"fat02 nuova", [](StatoCondiviso&) -> QWidget* { return fat02::apri(nullptr, 8, 2025, QStringLiteral("FA")); },
         "INSERT INTO fatte (codutente, anno, numero, codtipdoc, cliente, fl1ts, regis) VALUES (1, 2025, 8, 'FA', 9, "
         "'F', '')",
         {{"codcliw", "9"}}, invio("codcliw"),
         QStringLiteral("Operazione interrotta !!! :--> Numero di fattura gia utilizzato.")},
    };
}

}  // namespace

// Two tills on one database: between a form's load and its save the other till inserts a record under
// the number the form holds, or deletes the form's record, and the sale writes other columns. Every
// form keeps what the other till wrote, stores its own values only under a number still free, and tells
// what it could not save, keeping what was typed.
TEST(CaselleNumericheSalvate, DueCasseSullaStessaBase)
{
    for (const FormConAltraCassa& f : formConAltraCassa()) {
        SCOPED_TRACE(f.nome);
        CassaDiProva cassa;
        baseValoriLimite(cassa);
        const QSqlDatabase altra =
            db::apriConnessioneSeparata(cassa.dati(), db::Posizione::Locale, QStringLiteral("altraCassa"));
        QPointer<QWidget> form = f.apri(cassa.stato());
        ASSERT_TRUE(form);
        form->show();
        db::esegui(altra, QString::fromUtf8(f.altraCassa));
        scriveLaVendita(altra);
        for (const auto& [nome, testo] : f.digitate) {
            ASSERT_NE(casellaDiTesto(form, nome), nullptr) << nome;
            impostaTestoCasella(casellaDiTesto(form, nome), QString::fromUtf8(testo));
        }
        const Istantanea prima = istantanea(cassa.dati());
        const qsizetype mostrati = cassa.messaggi.mostrati().size();
        f.salva(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const Istantanea dopo = istantanea(cassa.dati());
        const QStringList nuovi = cassa.messaggi.testi().mid(mostrati);

        EXPECT_EQ(righeToccate(prima, dopo).join(u"; ").toStdString(), "");
        EXPECT_TRUE(nuovi.contains(f.messaggio)) << nuovi.join(u" / ").toStdString();
        for (const QString& m : nuovi) EXPECT_FALSE(m.contains(QStringLiteral("successo"))) << m.toStdString();
        if (f.altrove) {
            QSqlQuery q = db::esegui(cassa.dati(), QString::fromUtf8(f.altrove));
            EXPECT_TRUE(q.next() && q.value(0).toInt() == 1) << f.altrove;
        } else {
            QStringList scritti;
            for (const Cambiamento& c : cambiamenti(prima, dopo)) scritti << c.dove;
            EXPECT_EQ(scritti.join(u"; ").toStdString(), "") << "written though told";
            // Told, not closed: what the operator typed is still there.
            ASSERT_TRUE(form && form->isVisible());
            EXPECT_EQ(testoCasella(casellaDiTesto(form, f.digitate.front().first)),
                      QString::fromUtf8(f.digitate.front().second));
        }
        delete form.data();
    }
}

namespace {

// A form's record deleted by the other till and stored again by it under the same number, with values
// of its own, between the form's load and its save.
struct FormSuRecordRicreato {
    const char* nome;
    std::function<QWidget*(StatoCondiviso&)> apri;
    std::vector<const char*> altraCassa;
    std::pair<const char*, const char*> digitata;
    std::function<void(QWidget*)> salva;
    // The other till's record, as it stored it: a count of 1.
    const char* ricreato;
};

}  // namespace

// The record the form loaded is gone, though a record of the same number is there: the other till's.
// The form saves into no row it did not load: the other till's record keeps every value it stored, and
// the operator is told that the record was deleted elsewhere, never of a success, with what he typed
// still on the form.
TEST(CaselleNumericheSalvate, RecordRicreatoDallAltraCassaNonVieneSovrascritto)
{
    const auto premiConferma = [](QWidget* form) { premi("CONFERMA")(form); };
    const std::vector<FormSuRecordRicreato> forms = {
        {"off02", [](StatoCondiviso&) -> QWidget* { return new off02(5, {}); },
         {"DELETE FROM offerte WHERE offerta = 5",
          "INSERT INTO offerte (offerta, progressivo, descrizione, prezzo, data_inizio, data_fine) VALUES (5, 5, "
          "'SEDE', 4.2, '2025-01-01 00:00:00', '2025-12-31 00:00:00')"},
         {"przw", "3,10"}, premiConferma,
         "SELECT count(*) FROM offerte WHERE offerta = 5 AND descrizione = 'SEDE' AND prezzo = 4.2"},
        {"art15", articoloDellaBase,
         {"DELETE FROM codean WHERE eanare = '8001234567890'",
          "INSERT INTO codean (eanare, desart, codrep, tipart, przpub, ivart) VALUES ('8001234567890', 'LATTE', 3, "
          "1, 9.9, 22)"},
         {"przpuw", "3,10"}, premiConferma,
         "SELECT count(*) FROM codean WHERE eanare = '8001234567890' AND desart = 'LATTE' AND przpub = 9.9"},
        {"cli01", apertoSu<cli01>(&StatoCondiviso::clienteSelezionato, 9),
         {"DELETE FROM clienti WHERE codcliente = 9",
          "INSERT INTO clienti (codcliente, cognome, telefono1, stato) VALUES (9, 'BIANCHI', '02 111', 'A')"},
         {"tel1w", "011 555"}, premiConferma,
         "SELECT count(*) FROM clienti WHERE codcliente = 9 AND cognome = 'BIANCHI' AND telefono1 = '02 111'"},
        {"cli04",
         [](StatoCondiviso& stato) -> QWidget* {
             QWidget* form = cli04::apriPerFattura(nullptr, {});
             stato.clienteSelezionato = 9;
             form->findChild<PannelloIntestatario*>()->caricaIntestatario();
             return form;
         },
         {"DELETE FROM clienti WHERE codcliente = 9",
          "INSERT INTO clienti (codcliente, cognome, telefono1, stato) VALUES (9, 'BIANCHI', '02 111', 'A')"},
         {"tel1w", "011 555"}, [](QWidget* form) { form->findChild<PannelloIntestatario*>()->confermaIntestatario(); },
         "SELECT count(*) FROM clienti WHERE codcliente = 9 AND cognome = 'BIANCHI' AND telefono1 = '02 111'"},
        {"iva02", apertoSu<iva02>(&StatoCondiviso::codiceIvaCorrente, QStringLiteral("22")),
         {"DELETE FROM aliquote WHERE codali = '22'",
          "INSERT INTO aliquote (codali, dscaliquo, perce) VALUES ('22', 'IVA SEDE', 22)"},
         {"descw", "IVA NUOVA"}, premiConferma,
         "SELECT count(*) FROM aliquote WHERE codali = '22' AND dscaliquo = 'IVA SEDE'"},
        {"ali04a", apertoSu<ali04a>(&StatoCondiviso::repartoCorrente, 3),
         {"DELETE FROM reparti WHERE reparto = 3",
          "INSERT INTO reparti (reparto, descrizione, iva, FMarg, Marg, prezzo, prezzomax, posizione) VALUES (3, "
          "'LATTE', '22', 'N', 0, 7, 0, 3)"},
         {"przw", "1,60"}, premiConferma,
         "SELECT count(*) FROM reparti WHERE reparto = 3 AND descrizione = 'LATTE' AND prezzo = 7"},
        {"ope02",
         [](StatoCondiviso& stato) -> QWidget* {
             db::esegui(datiCassa(stato),
                        QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, vendita) VALUES (2, 'ANNA', 1)"));
             stato.operatoreSelezionato = 2;
             return new ope02(nullptr);
         },
         {"DELETE FROM commessi WHERE codcommesso = 2",
          "INSERT INTO commessi (codcommesso, dsccommesso, vendita) VALUES (2, 'MARCO', 0)"},
         {"descw", "ANNA B"}, premiConferma,
         "SELECT count(*) FROM commessi WHERE codcommesso = 2 AND dsccommesso = 'MARCO'"},
        {"fat02", apriFattura,
         {"DELETE FROM fatte WHERE numero = 7 AND anno = 2025",
          "INSERT INTO clienti (codcliente, cognome, stato) VALUES (12, 'NERI', 'A')",
          "INSERT INTO fatte (codutente, anno, numero, codtipdoc, cliente, codsede, dataor, bolli, codtra, fl1ts, "
          "regis) VALUES (1, 2025, 7, 'FA', 12, 0, '2025-03-15 00:00:00', 0, 0, 'F', '')"},
         {"codcliw", "9"}, invio("codcliw"),
         "SELECT count(*) FROM fatte WHERE numero = 7 AND anno = 2025 AND cliente = 12 AND bolli = 0"},
        // A row of the invoice picked in the grid, stored again by the other till under its row number
        // (at the same total, so that the invoice's totals stand).
        {"fat02 riga",
         [](StatoCondiviso& stato) -> QWidget* {
             db::esegui(datiCassa(stato),
                        QStringLiteral("INSERT INTO fatmo (codute, bannoc, bnumer, codtipdoc, bns, tipmov, bflag1, "
                                       "articoli, eanrig, descrizione, quantita, colli, prezzo, totrig, iva, unitam) "
                                       "VALUES (1, 2025, 7, 'FA', 1, 'AR', 'V', 0, '8001234567890', 'FORMAGGIO', 1, "
                                       "1, 2.05, 2.05, '22', 'PZ')"));
             fat02* form = fat02::apri(nullptr, 7, 2025, QStringLiteral("FA"));
             form->scegliRiga(0);
             return form;
         },
         {"DELETE FROM fatmo WHERE bnumer = 7 AND bannoc = 2025 AND bns = 1",
          "INSERT INTO fatmo (codute, bannoc, bnumer, codtipdoc, bns, tipmov, bflag1, articoli, eanrig, descrizione, "
          "quantita, colli, prezzo, totrig, iva, unitam) VALUES (1, 2025, 7, 'FA', 1, 'AR', 'V', 0, '', 'PANE', 5, 5, "
          "0.41, 2.05, '22', 'PZ')"},
         {"quanw", "2"}, invio("prezzow"),
         "SELECT count(*) FROM fatmo WHERE bnumer = 7 AND bns = 1 AND descrizione = 'PANE' AND quantita = 5"},
    };
    for (const FormSuRecordRicreato& f : forms) {
        SCOPED_TRACE(f.nome);
        CassaDiProva cassa;
        baseValoriLimite(cassa);
        const QSqlDatabase altra =
            db::apriConnessioneSeparata(cassa.dati(), db::Posizione::Locale, QStringLiteral("altraCassa"));
        QPointer<QWidget> form = f.apri(cassa.stato());
        ASSERT_TRUE(form);
        form->show();
        for (const char* sql : f.altraCassa) db::esegui(altra, QString::fromUtf8(sql));
        ASSERT_NE(casellaDiTesto(form, f.digitata.first), nullptr) << f.digitata.first;
        impostaTestoCasella(casellaDiTesto(form, f.digitata.first), QString::fromUtf8(f.digitata.second));
        const Istantanea prima = istantanea(cassa.dati());
        const qsizetype mostrati = cassa.messaggi.mostrati().size();
        f.salva(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const Istantanea dopo = istantanea(cassa.dati());
        const QStringList nuovi = cassa.messaggi.testi().mid(mostrati);

        QStringList scritti;
        for (const Cambiamento& c : cambiamenti(prima, dopo)) scritti << c.dove;
        EXPECT_EQ(scritti.join(u"; ").toStdString(), "") << "written over the other till's record";
        QSqlQuery q = db::esegui(cassa.dati(), QString::fromUtf8(f.ricreato));
        EXPECT_TRUE(q.next() && q.value(0).toInt() == 1) << f.ricreato;
        EXPECT_TRUE(nuovi.contains(messaggioEliminatoAltrove)) << nuovi.join(u" / ").toStdString();
        for (const QString& m : nuovi) EXPECT_FALSE(m.contains(QStringLiteral("successo"))) << m.toStdString();
        EXPECT_TRUE(form && form->isVisible()) << "closed as after a save";
        if (form) {
            EXPECT_EQ(testoCasella(casellaDiTesto(form, f.digitata.first)), QString::fromUtf8(f.digitata.second));
        }
        delete form.data();
    }
}

namespace {

// A form that stays open after its save, saved twice: what the second save types, and the row it
// must have written (a count of 1).
struct FormSalvatoDueVolte {
    const char* nome;
    std::function<QWidget*(StatoCondiviso&)> apri;
    std::vector<std::pair<const char*, const char*>> prima;
    std::pair<const char*, const char*> dopo;
    std::function<void(QWidget*)> salva;
    const char* scritto;
};

}  // namespace

// After its save a form holds the row it stored, the one it loaded or the one it added: its next save
// writes there again, and is not told as a record deleted elsewhere.
TEST(CaselleNumericheSalvate, SecondoSalvataggioNelRecordDelPrimo)
{
    const std::vector<FormSalvatoDueVolte> forms = {
        {"art15",
         articoloDellaBase,
         {{"przpuw", "3,10"}},
         {"przpuw", "3,20"},
         [](QWidget* form) { static_cast<art15*>(form)->agg_art(); },
         "SELECT count(*) FROM codean WHERE eanare = '8001234567890' AND przpub = 3.2"},
        {"cli04 nuovo",
         [](StatoCondiviso&) -> QWidget* {
             QWidget* form = cli04::apriPerFattura(nullptr, {});
             form->findChild<PannelloIntestatario*>()->nuovo();
             return form;
         },
         {{"cognomew", "ROSSI"}, {"pivaw", "01234567890"}, {"indirw", "VIA PO 3"}, {"cittaw", "TORINO"}},
         {"tel1w", "011 555"},
         [](QWidget* form) { form->findChild<PannelloIntestatario*>()->confermaIntestatario(); },
         "SELECT count(*) FROM clienti WHERE cognome = 'ROSSI' AND telefono1 = '011 555'"},
        {"fat02 nuova",
         [](StatoCondiviso&) -> QWidget* { return fat02::apri(nullptr, 8, 2025, QStringLiteral("FA")); },
         {{"codcliw", "9"}},
         {"codtraw", "4"},
         invio("codcliw"),
         "SELECT count(*) FROM fatte WHERE numero = 8 AND anno = 2025 AND cliente = 9 AND codtra = 4"},
    };
    for (const FormSalvatoDueVolte& f : forms) {
        SCOPED_TRACE(f.nome);
        CassaDiProva cassa;
        baseValoriLimite(cassa);
        QPointer<QWidget> form = f.apri(cassa.stato());
        ASSERT_TRUE(form);
        form->show();
        for (const auto& [nome, testo] : f.prima)
            impostaTestoCasella(casellaDiTesto(form, nome), QString::fromUtf8(testo));
        f.salva(form);
        if (!form || !form->isVisible()) {
            ADD_FAILURE() << "closed by its save";
            delete form.data();
            continue;
        }
        const qsizetype mostrati = cassa.messaggi.mostrati().size();
        impostaTestoCasella(casellaDiTesto(form, f.dopo.first), QString::fromUtf8(f.dopo.second));
        f.salva(form);
        const QStringList nuovi = cassa.messaggi.testi().mid(mostrati);
        EXPECT_FALSE(nuovi.contains(messaggioEliminatoAltrove)) << nuovi.join(u" / ").toStdString();
        QSqlQuery q = db::esegui(cassa.dati(), QString::fromUtf8(f.scritto));
        EXPECT_TRUE(q.next() && q.value(0).toInt() == 1) << f.scritto;
        delete form.data();
    }
}
