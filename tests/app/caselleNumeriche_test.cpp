#include "db/numeriDigitati.h"
#include "documents/cli01.h"
#include "documents/cli03.h"
#include "documents/cli04.h"
#include "documents/cli05.h"
#include "documents/fat02.h"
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
#include "sale/ven02a.h"
#include "shell/arc02.h"
#include "support/cassaDiProva.h"
#include "till/statoCondiviso.h"
#include "till/tabellaMovimenti.h"
#include "widgets/caselleNumeriche.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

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
        {"ute01", [] { return new ute01; },
         nomi({"ragsocw", "ragsoc2w", "codfiw", "pivaw", "indirw", "capw", "cittaw", "provw", "tel1w", "tel2w", "faxw",
               "prepvw", "codpvw", "precartew", "indirizzoserverw", "ipportaw", "serverw"})},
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

// The boxes of a form the operator can type into: not read-only, not the line of a list or a
// spin box.
QList<QLineEdit*> caselleScrivibili(QWidget* form)
{
    QList<QLineEdit*> elenco;
    for (QLineEdit* casella : form->findChildren<QLineEdit*>()) {
        if (casella->isReadOnly()) continue;
        if (qobject_cast<QComboBox*>(casella->parentWidget())
            || qobject_cast<QAbstractSpinBox*>(casella->parentWidget()))
            continue;
        elenco.append(casella);
    }
    return elenco;
}

// A box by its name, or by the name the keyboards know it by.
QString nomeCasella(const QLineEdit* casella)
{
    if (!casella->objectName().isEmpty()) return casella->objectName();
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

}  // namespace
