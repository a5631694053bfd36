#pragma once

#include "printing/controlloOrvi.h"
#include "printing/esitoStampa.h"
#include "printing/scontrinoOrvi.h"
#include "till/tabellaMovimenti.h"

#include <QList>
#include <QString>

class ControlloOrvi;
struct ConfigurazioneCassa;
class QWidget;

// The immediate invoice on an Orvi device through the invoice form's own control: the model Tamno
// ("K") with its command log `tamno.txt` in the base folder, any other model as Pel. The lines of the
// receipt reach the device so that its total, and each rate's, is the invoice's stored one.

// The holder as the customer register keeps it.
struct IntestatarioStampa {
    QString piva, cognome, nome, indirizzo, citta, cap, provincia;
};

struct FatturaOrvi {
    int numero = 0;
    QList<RigaMovimento> righe;  // the receipt rows below kind 10, in line order
    // The VAT code of each row as the invoice stored it (its summary's); none: each row's own.
    QList<QString> codici;
    QList<RepartoIva> reparti;   // Tamno: a sale line's department is the first of its VAT code
    IntestatarioStampa intestatario;
    int larghezzaScontrino = 0;
};

// What a command is in the invoice, which decides whether its refusal matters and whether Tamno logs it.
enum class RuoloComandoFattura {
    apertura,  // "3/F/OPEN...": refused, the device cannot make invoices
    numero,
    riga,       // sale, void or return
    sconto,     // never logged
    coda,       // holder
    pagamento,  // the closing payment: refused, the invoice waits for its retry
};

struct ComandoFattura {
    QString riga;
    RuoloComandoFattura ruolo = RuoloComandoFattura::coda;
};

// The goods lines are composed by the invoice's one composition (`vociNette`) at VAT-included prices: each
// rate's lines add up to the amount the stored summary holds for it (a discount on the total spread over
// the rates as a return of each rate's share, an article discount on the line before it, a take-off that
// does not fit there after the goods), no department's running total goes below zero and no discount is
// larger than what it takes off. Tamno prints each rate in its department; Pel takes every line in
// department 1, where a discount on the total goes on the subtotal. None, and the reason in `rifiuto`,
// when no commands print the stored amounts (an invoice below zero).
QList<ComandoFattura> comandiFatturaTamno(const FatturaOrvi& fattura, QString* rifiuto = nullptr);
QList<ComandoFattura> comandiFatturaPel(const FatturaOrvi& fattura, QString* rifiuto = nullptr);

// The two prints: each sets the link up and sends the commands in order, telling the operator
// (platform box) why the device did not take one. A command before the payment that the device
// answers and refuses for its content voids the invoice on the device ("+/"): nothing of it is left
// there and it can be printed again whole. A device that stops answering, or refuses the payment,
// leaves the invoice open there: the result carries the commands not taken, which only
// `riprendiFatturaOrvi` sends.
EsitoStampa stampaFatturaTamno(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                               const FatturaOrvi& fattura, QWidget* proprietario);
EsitoStampa stampaFatturaPel(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione, const FatturaOrvi& fattura,
                             QWidget* proprietario);
// The rest of an invoice the device holds in part, as the prints above kept it, for the configured
// model.
EsitoStampa riprendiFatturaOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                const QStringList& resto, QWidget* proprietario);
// Whether the commands kept of an invoice still open it: the device holds nothing of it before them.
bool apreLaFatturaOrvi(const QStringList& tenuti);
// Whether a command of an invoice, as kept, is its payment.
bool pagamentoDellaFatturaOrvi(const QString& tenuto);
// Whether a kept command makes the invoice's total: its opening, a sale, void, return or discount line.
bool importoDellaFatturaOrvi(const QString& tenuto);

inline const QString comandoAperturaFattura = QStringLiteral("3/F/OPEN//1/1/1//");
// The invoice probe as journaled: the invoice's opening and, when no invoice follows, its void.
inline QStringList sondaFattura() { return {comandoAperturaFattura, comandoAnnullaOrvi}; }
inline const QString messaggioStampanteNonCollegata =
    QStringLiteral("Stampante Fiscale non collegata,controllare lo stato della stampante");
