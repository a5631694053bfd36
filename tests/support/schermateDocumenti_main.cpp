// Renders the document forms over a small shop to PNG files in the folder given as argument, at their
// designed sizes: the invoice holder form on each of its tabs, a customer chosen.

#include "db/database.h"
#include "documents/cli04.h"
#include "documents/pannelloIntestatario.h"
#include "support/baseTemporanea.h"
#include "support/salvaSchermata.h"
#include "till/msgBox.h"
#include "till/percorsi.h"
#include "till/statoCondiviso.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTextStream>

#include <memory>

namespace {

void riempiNegozio(const QSqlDatabase& dati)
{
    const char* const clienti[] = {"ROSSI", "BIANCHI", "VERDI", "ESPOSITO", "ROMANO", "COLOMBO", "RICCI", "GRECO"};
    int codice = 0;
    for (const char* cognome : clienti) {
        ++codice;
        db::esegui(dati,
                   QStringLiteral("INSERT INTO clienti (codcliente, cognome, nome, indirizzo, cap, citta, provincia, "
                                  "piva, codfis, stato, tessera, sconto, puntiaccum, punticalc, puntisal, telefono1, "
                                  "email, note) VALUES (?, ?, 'MARIO', 'VIA ROMA 12/A', '00100', 'ROMA', 'RM', ?, ?, "
                                  "'A', ?, 5, 10, 120, 130, '06 555 1234', 'mario@example.it', 'Consegna al mattino')"),
                   {codice, QString::fromLatin1(cognome), QStringLiteral("0123456789%1").arg(codice),
                    QStringLiteral("%1").arg(codice * 1000001),
                    QStringLiteral("%1").arg(codice, 13, 10, QLatin1Char('0'))});
    }
    db::esegui(dati,
               QStringLiteral("INSERT INTO movimenti (bns, bannoc, bnumer, tiporecord, prezzo, quantita, totrig, "
                              "descrizione, iva) VALUES (1, 2026, 7, 3, 2.5, 2, 5, 'LATTE', '04'), "
                              "(2, 2026, 7, 3, 12.2, 1, 12.2, 'VINO ROSSO', '22')"));
}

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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: schermateDocumenti <output folder>\n";
        return 2;
    }
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(cartella);

    BaseTemporanea base;
    StatoCondiviso& stato = statoCondiviso();
    impostaPercorsi(stato, base.unita(), QCoreApplication::applicationDirPath());
    stato.codiceAzienda = 1;
    stato.codOperatore = 1;
    stato.gestioneClienti = QStringLiteral("L");
    riempiNegozio(base.dati());
    SostituzioneMsgBox risposte([](const RichiestaMsgBox& richiesta) {
        QTextStream(stderr) << "message: " << richiesta.prompt << "\n";
        return 1;
    });

    bool ok = true;
    const std::pair<const char*, int> schermate[] = {{"cli04_datiGenerali", 0}, {"cli04_altriDati", 1}};
    for (auto [file, scheda] : schermate) {
        std::unique_ptr<QWidget> finestra(fattura(scheda));
        finestra->show();
        ok = salvaSchermata(finestra.get(), cartella, QString::fromUtf8(file)) && ok;
    }
    return ok ? 0 : 1;
}
