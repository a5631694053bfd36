/*
 * Stores one operator, as a new row or over the one that was opened. `salva` first makes the
 * checks that need no database, then reads whether the code exists inside the same write
 * transaction that stores it, so that the choice between insert and update and the write belong
 * together. Each refusal returns before `conferma`; a failed commit becomes an exception.
 */
#include "masterdata/salvataggioOperatore.h"

#include "db/database.h"
#include "masterdata/dirittiOperatore.h"
#include "till/chiaveBadge.h"
#include "till/configurazioneCassa.h"
#include "till/passwordOperatore.h"
#include "till/salvataggioCondiviso.h"
#include "till/tabellaCommessi.h"

#include <limits>

// The switch has no default, so a compiler can warn when a new outcome is left without a text.
QString messaggioSalvataggioOperatore(EsitoSalvataggioOperatore esito)
{
    switch (esito) {
    case EsitoSalvataggioOperatore::salvato: return {};
    case EsitoSalvataggioOperatore::codiceNonValido:
        return QStringLiteral("ATTENZIONE!!! Codice operatore non valido...");
    case EsitoSalvataggioOperatore::nomeVuoto:
        return QStringLiteral("ATTENZIONE!!! Descrizione operatore non può essere vuota...");
    case EsitoSalvataggioOperatore::codiceGiaPresente:
        return QStringLiteral("ATTENZIONE!!! Codice operatore già presente...");
    case EsitoSalvataggioOperatore::passwordNonValida:
        return QStringLiteral("ATTENZIONE!!! Password operatore non valida...");
    case EsitoSalvataggioOperatore::eliminato: return messaggioEliminatoAltrove;
    }
    return {};
}

// The configuration is kept as a reference: it must outlive this object, and a change of its badge
// mode counts from the next `salva`.
SalvataggioOperatore::SalvataggioOperatore(QSqlDatabase dati, const ConfigurazioneCassa& configurazione)
    : dati_(std::move(dati))
    , configurazione_(configurazione)
{}

const RegolaNumero SalvataggioOperatore::regolaCodice{TipoNumero::intero,
                                                      QStringLiteral("ATTENZIONE!!! Codice operatore non valido..."),
                                                      false,
                                                      false,
                                                      Valuta::daUnita(1),
                                                      Valuta::daUnita(std::numeric_limits<qint16>::max()),
                                                      {}};

int SalvataggioOperatore::leggiCodice(const QString& testo)
{
    const LetturaCasella codice = leggiCasella(regolaCodice, testo);
    if (!codice) return 0;
    // The inner optional is read without a test, which relies on `regolaCodice` refusing an empty
    // box. 0 can stand for a refusal because accepted codes start at 1.
    return int((*codice)->decimillesimi() / Valuta::decimillesimiPerUnita);
}

EsitoSalvataggioOperatore SalvataggioOperatore::salva(int operatoreAperto, const OperatoreDigitato& operatore,
                                                      const std::optional<OperatoreDigitato>& caricato,
                                                      const std::optional<QVariant>& timbro)
{
    const int codice = leggiCodice(operatore.codice);
    if (codice == 0) return EsitoSalvataggioOperatore::codiceNonValido;
    const QString nome = operatore.nome.trimmed();
    if (nome.isEmpty()) return EsitoSalvataggioOperatore::nomeVuoto;
    const QString password = normalizzaPassword(operatore.password);

    TabellaCommessi commessi(dati_);
    db::Transazione transazione(dati_, db::ModoTransazione::scrittura);
    const bool esiste = commessi.leggiOperatore(codice).has_value();
    // With operator 5 opened: code 5 no longer in the table ends here, code 7 of somebody else is
    // refused next, and a free code 8 goes on to be inserted as a new operator, which needs a
    // password, while row 5 is left alone.
    if (!esiste && operatoreAperto != 0 && codice == operatoreAperto) return EsitoSalvataggioOperatore::eliminato;
    // A code typed over another operator's would overwrite his name, password and rights.
    if (esiste && codice != operatoreAperto) return EsitoSalvataggioOperatore::codiceGiaPresente;
    if (!esiste && password.isEmpty()) return EsitoSalvataggioOperatore::passwordNonValida;
    // The order of the tests matters: the badge key is made only when a password was typed and the
    // badge mode is on, so a key that cannot be made does not stop other saves.
    if (!password.isEmpty() && configurazione_.modoBadge == u"S"
        && commessi.passwordInUso(chiaveBadge(configurazione_.cartellaBase), password, codice))
        return EsitoSalvataggioOperatore::passwordNonValida;

    const QStringList colonne = colonneDiritti();
    if (esiste) {
        std::optional<QVariantList> caricati;
        // The loaded name is trimmed like the new one, so that outer blanks alone do not count as
        // a change. It stands before the rights in the list.
        if (caricato) caricati = QVariantList{caricato->nome.trimmed()} + caricato->diritti;
        if (!commessi.aggiorna(
                codice, nome, password.isEmpty() ? std::nullopt : std::optional<QString>(calcolaHashPassword(password)),
                colonne, operatore.diritti, caricati, timbro))
            return EsitoSalvataggioOperatore::eliminato;
    } else {
        commessi.inserisci(codice, nome, calcolaHashPassword(password), colonne, operatore.diritti);
    }
    if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("commessi: commit failed"));
    return EsitoSalvataggioOperatore::salvato;
}
