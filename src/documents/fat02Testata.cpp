// The editor's header: the load of the invoice, the customer and branch, the header store and the
// date box.
#include "documents/fat02.h"

#include "documents/aperturaEditorFattura.h"
#include "documents/fat02Caselle.h"
#include "platform/orologio.h"
#include "till/basiDati.h"
#include "till/date.h"
#include "till/formAperti.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"

#include <QLineEdit>

using namespace fat02Caselle;

namespace {

// An invalid date, such as a default-built QDate, becomes an empty text and leaves its box blank;
// 5 March 2024 becomes 05/03/2024.
QString testoData(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

// Starts from an empty document and row, so nothing of the invoice shown before survives, then
// reads the new one and fills the boxes. anagr and caltot come last because they work on the
// document and boxes set here.
void fat02::caricaDocumento(int numero, int anno, const QString& codtipdoc, const QString& tipoPrecedente)
{
    const StatoCondiviso& stato = statoCondiviso();
    documento_ = {};
    documento_.tipoDocumento = tipoPrecedente;
    // The last key field is "FA" for type "F1" in 2005 and empty otherwise: "F1" in 2006 gets an
    // empty one.
    documento_.chiave = {stato.codiceAzienda, anno, numero, codtipdoc,
                         codtipdoc == QLatin1String("F1") && anno == 2005 ? QStringLiteral("FA") : QString()};
    riga_ = {};
    numeroRiga_ = 0;
    // While this flag is set passoData returns at once, so a date written by the load is not
    // checked as if it had been typed.
    riempimento_ = true;
    casella(QStringLiteral("tipnumw"))->setText(codtipdoc);
    casella(QStringLiteral("Statow"))->setText(QStringLiteral("V"));
    const bool letto = conDatabase([&] {
        dati_ = datiCassa(stato);
        ArchivioFattura& archivio = righe().archivio();
        archivio.carica(documento_);
        archivio.applicaAnagrafica(documento_);
    });
    casella(QStringLiteral("numerw"))->setText(QString::number(numero));
    // A new document shows today's date from the clock, a stored one its own.
    casella(QStringLiteral("dataw"))->setText(testoData(documento_.nuovo ? orologio().oggi() : documento_.data));
    // Taken back from the box rather than from the document, so that passoData compares the next
    // text with exactly what is shown.
    ultimaData_ = casella(QStringLiteral("dataw"))->text();
    casella(QStringLiteral("bolliw"))->setText(documento_.bolli);
    casella(QStringLiteral("codtraw"))->setText(documento_.codtra);
    casella(QStringLiteral("tipdocw"))->setText(documento_.descrizioneTipo);
    riempimento_ = false;
    abilitaRigaScelta(false);
    segnaFormAperto(formApertoCli03);
    setWindowTitle(QStringLiteral("Gestione Documenti  %1  %2  %3")
                       .arg(stato.codiceAzienda)
                       .arg(stato.ragioneSociale.leftJustified(30).left(30))
                       .arg(stato.annoLavoro));
    // After a failed read the form is still filled, titled and marked open; the two steps that go
    // back to the database are skipped.
    if (!letto) return;
    anagr();
    caltot();
}

TestataDigitata fat02::testataDigitata() const
{
    return {casella(QStringLiteral("numerw"))->text(),  casella(QStringLiteral("dataw"))->text(),
            casella(QStringLiteral("codsedw"))->text(), casella(QStringLiteral("desedew"))->text(),
            casella(QStringLiteral("bolliw"))->text(),  casella(QStringLiteral("codtraw"))->text()};
}

// Applies the customer and branch codes of documento_ and shows what was found. A failed read
// leaves the boxes untouched. The descriptions are cleared before the fill: passoAnagrafica takes
// an empty one afterwards as the sign that the code was not found.
void fat02::anagr()
{
    AnagraficaFattura a;
    if (!conDatabase([&] { a = righe().archivio().applicaAnagrafica(documento_); })) return;
    riempimento_ = true;
    casella(QStringLiteral("descliw"))->clear();
    casella(QStringLiteral("desedew"))->clear();
    casella(QStringLiteral("indisew"))->clear();
    if (a.stato == AnagraficaFattura::Stato::sospeso) {
        // Lowered here too, because this branch leaves early: left set, it would make passoData
        // ignore the dates typed later.
        riempimento_ = false;
        mostraMsgBoxDiSistema(messaggioClienteSospeso, stileMsg::informazione, QString(), this);
        return;
    }
    if (a.stato == AnagraficaFattura::Stato::attivo) {
        casella(QStringLiteral("codcliw"))->setText(QString::number(documento_.cliente));
        casella(QStringLiteral("descliw"))->setText(a.cognome);
    }
    if (a.sedeTrovata) {
        casella(QStringLiteral("desedew"))->setText(a.descrizioneSede);
        casella(QStringLiteral("indisew"))->setText(a.indirizzoSede);
        casella(QStringLiteral("codsedw"))->setText(QString::number(documento_.sede));
    }
    riempimento_ = false;
}

// Stores the header from the typed boxes. The number is checked against the other open editors
// first, and on success the box shows the stamp amount the document now holds.
void fat02::creot()
{
    if (!numeroLibero()) return;
    RifiutoTestata rifiuto = RifiutoTestata::nessuno;
    // Kept because the store can change the number inside documento_; seguiNumero needs the old
    // one to see the change.
    const int numeroPrima = documento_.chiave.numero;
    if (!conDatabase(
            [&] { rifiuto = righe().archivio().creot(documento_, testataDigitata(), statoCondiviso().codOperatore); }))
        return;
    if (rifiuto == RifiutoTestata::nessuno) {
        casella(QStringLiteral("bolliw"))->setText(documento_.bolli);
        seguiNumero(numeroPrima);
        return;
    }
    // A header still without a customer ends here with no message.
    if (rifiuto == RifiutoTestata::senzaCliente) return;
    messaggio(messaggioRifiutoTestata(rifiuto), {}, rifiuto == RifiutoTestata::dataNonValida);
}

void fat02::passoData()
{
    if (riempimento_) return;
    QLineEdit* dataw = casella(QStringLiteral("dataw"));
    // The leading :: picks the free function; without it the name would resolve to this member.
    const PassoData passo = ::passoData(dataw->text(), ultimaData_, orologio().oggi());
    if (!passo.cambiata) return;
    // A refused date leaves ultimaData_ as it was, while the text handed back goes into the box in
    // both cases.
    if (passo.rifiutata)
        mostraMsgBoxDiSistema(messaggioDataNonCorretta, stileMsg::informazione, QString(), this);
    else
        ultimaData_ = passo.testo;
    dataw->setText(passo.testo);
}

// Takes the code typed in a customer or branch box: "codsedw" means the branch, another name the
// customer. An unreadable code stops before documento_ changes.
void fat02::passoAnagrafica(const QString& nome)
{
    const bool sede = nome == QLatin1String("codsedw");
    const std::optional<int> codice = leggiInteroCasella(regolaCodiceFattura, casella(nome)->text());
    if (!codice) {
        messaggio(messaggioDatiNonValidi, nome);
        return;
    }
    (sede ? documento_.sede : documento_.cliente) = *codice;
    anagr();
    casella(sede ? QStringLiteral("codarw") : QStringLiteral("codsedw"))->setFocus();
    // Code 0 stands for no customer and is not reported. Typing 120 with no such customer leaves
    // descliw empty, so the message appears and creot is not reached.
    if (casella(QStringLiteral("descliw"))->text().isEmpty() && documento_.cliente != 0) {
        messaggio(messaggioClienteNonTrovato, QStringLiteral("codcliw"));
    } else if (sede && casella(QStringLiteral("desedew"))->text().isEmpty() && documento_.sede != 0) {
        messaggio(QStringLiteral("ATTENZIONE !!!! Codice Sede non esistente in Archivio ..."), nome);
    } else {
        creot();
    }
}

// True when the typed number may go on to the store, which includes an unreadable one and the
// document's own. If invoice 15 is retyped as 18 while another editor holds 18, the box goes back
// to 15 and the answer is false.
bool fat02::numeroLibero()
{
    const ChiaveFattura& k = documento_.chiave;
    QLineEdit* numerw = casella(QStringLiteral("numerw"));
    const std::optional<int> numero = leggiInteroCasella(regolaNumeroFattura, numerw->text());
    if (!numero || *numero == k.numero || editorFatturaLibero(this, *numero, k.anno, k.codtipdoc)) return true;
    riempimento_ = true;
    numerw->setText(QString::number(k.numero));
    riempimento_ = false;
    messaggio(messaggioFatturaInAltroEditor(*numero), QStringLiteral("numerw"));
    return false;
}

// Called after the store, when the key already holds the new number; an unchanged number needs no
// move.
void fat02::seguiNumero(int numeroPrima)
{
    const ChiaveFattura& k = documento_.chiave;
    // Checked before the store: only an editor that no longer holds its window could be refused here.
    if (k.numero != numeroPrima && !editorFatturaSpostato(this, k.numero, k.anno, k.codtipdoc))
        messaggio(messaggioFatturaInAltroEditor(k.numero));
}
