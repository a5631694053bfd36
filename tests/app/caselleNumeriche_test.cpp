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
#include "db/database.h"
#include "masterdata/ali04a.h"
#include "masterdata/art15.h"
#include "masterdata/info01.h"
#include "masterdata/iva02.h"
#include "masterdata/lis01.h"
#include "masterdata/off02.h"
#include "masterdata/ope01.h"
#include "masterdata/ope02.h"
#include "masterdata/ute01.h"
#include "sale/ven02a.h"
#include "shell/arc02.h"
#include "support/cassaDiProva.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/pulsanteTouch.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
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

// The table of texts and what each means by kind: amount or price, quantity, percent, whole number
// (empty: no number of that kind).
struct Significato {
    const char* testo;
    const char* importo;
    const char* quantita;
    const char* percentuale;
    const char* intero;
};

const Significato tabella[] = {
    {"1.234", "1234", "1234", "", "1234"},
    {"1.234,5", "1234,5", "1234,5", "", ""},
    {"0.500", "", "", "", ""},
    {"12,345", "", "12,345", "12,345", ""},
    {"1,2,3", "", "", "", ""},
    {"-5", "-5", "-5", "", "-5"},
    {" 7 ", "7", "7", "7", "7"},
    {"", "", "", "", ""},
    {"abc", "", "", "", ""},
    {"1e3", "", "", "", ""},
    {"0,005", "", "0,005", "0,005", ""},
    {"12.", "", "", "", ""},
    {"12345678901234567890", "", "", "", ""},
};

// What a declared box must make of a text: its kind's meaning, then its sign, blank, decimals and
// range; none when the box must refuse it.
LetturaCasella atteso(const RegolaNumero& regola, const Significato& s)
{
    if (QString::fromUtf8(s.testo).trimmed().isEmpty())
        return regola.vuotaAmmessa ? LetturaCasella(std::optional<Valuta>()) : std::nullopt;
    const char* perTipo = s.importo;
    if (regola.tipo == TipoNumero::quantita) perTipo = s.quantita;
    if (regola.tipo == TipoNumero::percentuale) perTipo = s.percentuale;
    if (regola.tipo == TipoNumero::intero) perTipo = s.intero;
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
        "SELECT reparto, quote(Marg), FMarg, quote(prezzo), quote(prezzomax) FROM reparti ORDER BY reparto",
        "SELECT eanare, quote(przpub), quote(qtaEntrata), quote(qtaUscita), quote(giacenza), quote(qlimite), "
        "quote(valore_app) FROM codean ORDER BY eanare",
        "SELECT quote(Ytop), quote(Xleft), quote(altezza), quote(larghezza), quote(nrcassa), quote(fondocassa), "
        "codlis FROM utenti WHERE codutente = 1",
        "SELECT codcliente, quote(sconto), quote(puntiaccum), quote(punticalc), quote(puntiutil), quote(puntisal), "
        "cognome, piva, tessera, codlis FROM clienti ORDER BY codcliente",
        "SELECT numero, quote(cliente), quote(codsede), quote(bolli), quote(codtra), dataor FROM fatte ORDER BY numero",
    };
    QStringList righe;
    for (const char* sql : interrogazioni) {
        QSqlQuery q = db::esegui(dati, QString::fromLatin1(sql));
        while (q.next()) {
            QStringList colonne;
            for (int k = 0; k < q.record().count(); ++k) colonne << q.value(k).toString();
            righe << colonne.join(u'|');
        }
    }
    return righe;
}

TEST_F(CaselleNumericheDiOgniForm, SalvatiSenzaModificheLascianoIDatiComErano)
{
    const QSqlDatabase dati = cassa.dati();
    StatoCondiviso& stato = cassa.stato();
    stato.codOperatore = 1;
    db::esegui(dati, QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, dati, \"società\", "
                                    "\"società_gestione\", reparti_gestione, articoli_gestione) "
                                    "VALUES (1, 'MASTER', 1, 1, 1, 1, 1)"));
    db::esegui(dati, QStringLiteral("UPDATE utenti SET dscutente = 'NEGOZIO', tipoporta = '2', Ytop = -100, "
                                    "Xleft = 10000, altezza = 15000, larghezza = 22000, nrcassa = 3, "
                                    "fondocassa = 150.5, codlis = '01', prepv = 12, codpv = 345, tessera = '2000000'"));
    db::esegui(dati, QStringLiteral("DELETE FROM funzioni"));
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
    stato.annoLavoro = 2025;
    const QStringList prima = valoriLimite(dati);

    const auto premi = [](QWidget* form, const char* nome) {
        auto* pulsante = form->findChild<QPushButton*>(QString::fromLatin1(nome));
        ASSERT_NE(pulsante, nullptr) << nome;
        ASSERT_TRUE(pulsante->isEnabled()) << nome;
        pulsante->click();
    };
    {
        QPointer<QWidget> form = new info01;
        form->show();
        for (const auto& [pannello, conferma] :
             {std::pair{"punti", "confPunti"}, {"totale", "totConf"}, {"articolo", "artConf"}}) {
            premi(form, pannello);
            // The points rule is missing: its panel is saved with what it shows, and adds its row.
            if (QString::fromLatin1(pannello) == u"punti") continue;
            premi(form, conferma);
        }
        delete form.data();
    }
    for (int reparto : {2, 3}) {
        stato.repartoCorrente = reparto;
        QPointer<ali04a> form = new ali04a;
        form->show();
        form->conferma();
        delete form.data();
    }
    {
        stato.codiceCorrente = QStringLiteral("8001234567890");
        stato.modoEditorArticolo = QStringLiteral("L");
        stato.articoloDaVendita = QStringLiteral("S");
        QPointer<art15> form = new art15;
        form->show();
        EXPECT_TRUE(form->agg_art());
        delete form.data();
    }
    {
        QPointer<ute01> form = new ute01;
        form->carica();
        form->show();
        premi(form, "Command2");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
    }
    {
        // The customer's record, loaded, confirmed as shown.
        stato.clienteSelezionato = 9;
        QPointer<cli01> form = new cli01;
        form->show();
        form->conferma();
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
        EXPECT_EQ(pannello.confermaIntestatario(), std::optional(9));
        delete form.data();
    }
    {
        // The invoice head, loaded: Enter on the customer code stores the head as shown.
        QPointer<fat02> form = fat02::apri(nullptr, 7, 2025, QStringLiteral("FA"));
        ASSERT_TRUE(form);
        form->show();
        EXPECT_EQ(form->casella(QStringLiteral("codcliw"))->text(), u"9");
        QTest::keyClick(form->casella(QStringLiteral("codcliw")), Qt::Key_Return);
        delete form.data();
    }
    for (const QString& testo : cassa.messaggi.testi())
        EXPECT_FALSE(testo.startsWith(QStringLiteral("ATTENZIONE"))) << testo.toStdString();
    EXPECT_EQ(valoriLimite(dati), prima);
}

}  // namespace
