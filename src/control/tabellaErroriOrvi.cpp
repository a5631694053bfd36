/*
 * Turns the hexadecimal error field of a device reply into a number, and a number plus a printer
 * model into a message and a post-action code. leggiCampo does the first step and cercaErrore the
 * second; neither calls the other and they share no mutable state, so the caller carries the
 * number across. The lookup picks one of two constant tables by model and searches it from the
 * top. A code or model without a row gets a fixed catch-all row, so a lookup always yields a
 * message.
 */
#include "control/tabellaErroriOrvi.h"

#include "control/enumOrvi.h"

#include <algorithm>
#include <iterator>

namespace tabellaErroriOrvi {
namespace {

// The texts are zero-terminated UTF-16 literals, so the tables are plain constant data and the
// accented letters and curly quotes in them need no decoding on the way to a QString.
struct RigaErrore {
    // The key within one table only: the same code can carry a different message and post-action
    // in the other.
    qint32 codice;
    const char16_t* messaggio;
    // In both tables 0 stands only on the row for code 0x00 and 1 only on the busy row 0x1A; the
    // rows for paper out and open cover have 4, and the rest have 2 or 9.
    qint16 postAction;
};

// The codes have gaps: 0x48 to 0x4F and 0x51 to 0x63 have no row. Position and code therefore part
// after 0x47 (0x50 sits at index 72, not 80), which is why rows are found by searching and not by
// indexing.
const RigaErrore righePel[] = {
    {0x00, u"Comando Elaborato correttamente", 0},
    {0x01, u"Campi del comando insufficienti", 2},
    {0x02, u"Presente campo/i comando in eccesso", 2},
    {0x03, u"Un campo del comando e' troppo corto", 2},
    {0x04, u"Controllare i campi del comando", 2},
    {0x05, u"Controllare i campi del comando", 2},
    {0x06, u"Comando non supportato", 2},
    {0x07, u"Il PLU non esiste", 2},
    {0x08, u"Il reparto non esiste", 2},
    {0x09, u"Aliquota IVA errata", 2},
    {0x0A, u"Numero operatore inesistente", 2},
    {0x0B, u"Password operatore errata", 2},
    {0x0C, u"Pagamento inesistente", 2},
    {0x0D, u"The requested Fiscal record doesn’t exist", 2},
    {0x0E, u"The requested Fiscal record type doesn’t exist", 2},
    {0x0F, u"Printing type error", 2},
    {0x10, u"Giornata aperta, effettuare azzeramento Z1", 2},
    {0x11, u"Disconnect Jumpers first", 2},
    {0x12, u"Data-Ora errata", 2},
    {0x13, u"CAN NOT PERFORM SALES", 2},
    {0x14, u"Scontrino fiscale aperto", 2},
    {0x15, u"Pagamento non valido", 2},
    {0x16, u"Entrate - Prelievi in corso", 2},
    {0x17, u"Aliquota IVA errata, controllare corrispondenza IVA-Reparto", 2},
    {0x18, u"Errore prezzo", 2},
    {0x19, u"Protocollo ONLINE attivo", 2},
    {0x1A, u"Busy, reinvia il comando", 1},
    {0x1B, u"Operazione di vendita non valida", 2},
    {0x1C, u"Sconto - Aumento non valido", 2},
    {0x1D, u"Raggiunto limite massimo Intestazioni scontrino", 9},
    {0x1E, u"A user’s report is open", 2},
    {0x1F, u"A user’s report is open", 2},
    {0x20, u"The Fiscal Memory has no transactions", 2},
    {0x21, u"Numero Sconto - Aumento non valido", 2},
    {0x22, u"Raggiunto limite massimo PLU registrabili", 2},
    {0x23, u"Errore nell'invio dei dati BMP", 2},
    {0x24, u"The BMP index number doesn’t exist", 2},
    {0x25, u"Numero categoria inesistente", 2},
    {0x26, u"Printer ID index error", 2},
    {0x27, u"Error printing type", 2},
    {0x28, u"Unit ID index error", 2},
    {0x29, u"Impossibile effettuare ulteriori vendite", 2},
    {0x2A, u"Errore tastiera - Tastiera scollegata", 9},
    {0x2B, u"Raggiunto limite massimo aliquote IVA programmabili", 9},
    {0x2C, u"Errore Giornale elettronico", 9},
    {0x2D, u"giornale elettronico scollegato", 9},
    {0x2E, u"Giornale elettronico non formattato", 9},
    {0x2F, u"Compact Flash Serial Number mismatch error", 9},
    {0x30, u"Compact Flash Index Number mismatch error", 9},
    {0x31, u"Carta finita", 4},
    {0x32, u"Portello rotolo aperto", 4},
    {0x33, u"There is a printer’s timeout", 2},
    {0x34, u"Stampante scollegata", 9},
    {0x35, u"Errore taglierina", 9},
    {0x36, u"Memoria fiscale scollegata", 9},
    {0x37, u"Fatal error", 9},
    {0x38, u"Posizionare la chiave in EMISSIONE RICEVUTA", 2},
    {0x39, u"Problema batteria tampone", 9},
    {0x3A, u"Jumpers ancora inseriti. Rimuovere jumpers", 9},
    {0x3B, u"Errore giornale elettronico", 9},
    {0x3C, u"Giornale elettronico pieno", 9},
    {0x3D, u"Data - ora errate", 9},
    {0x3E, u"Barcode errato", 2},
    {0x3F, u"Bonus index error (>20)", 2},
    {0x40, u"Client can not have credit and balance amount", 2},
    {0x41, u"Invalid add/delete parameter", 2},
    {0x42, u"Cliente non trovato", 2},
    {0x43, u"Database clienti pieno", 2},
    {0x44, u"Errore database clienti", 2},
    {0x45, u"Cliente rimosso", 2},
    {0x46, u"Tastiera errata", 2},
    {0x47, u"Stampante surriscaldata", 9},
    {0x50, u"Parola (TOTALE) non ammessa", 2},
    {0x64, u"Quantità superiore al consentito", 2},
    {0x65, u"Importo superiore al consentito", 2},
    {0x66, u"PLU inesistente", 2},
    {0x67, u"Reparto inesistente", 2},
    {0x68, u"Scontrino aperto", 2},
    {0x69, u"Entrata di cassa in corso", 2},
    {0x6A, u"Prelievo di cassa in corso", 2},
    {0x6B, u"Importo IVA negativo", 2},
    {0x6C, u"Nessuno scontrino aperto", 2},
    {0x6D, u"No transactions in the receipt .", 2},
    {0x6E, u"Action is not allowed", 2},
    {0x6F, u"The total payment amount must be inserted first", 2},
    {0x70, u"Totale negativo non permesso", 2},
    {0x71, u"Richiesto SUBTOTALE prima", 2},
    {0x72, u"Modifica non consentita", 2},
    {0x73, u"Scontrino aperto", 2},
    {0x74, u"There is an open VESK IN/OUT.", 2},
    {0x75, u"There is not an open VESK IN.", 2},
    {0x76, u"There is not an open VESK OUT.", 2},
    {0x77, u"Codice pagamento errato", 2},
    {0x78, u"Codice reparto errato", 2},
    {0x79, u"Ticket’s decimal quantity is not allowed.", 2},
    {0x7A, u"Sconto - aumento a zero non consentito", 2},
    {0x7B, u"Raggiunto limite sconto - aumento", 2},
    {0x7C, u"Vendita con importo zero non permessa", 2},
    {0x7D, u"Reparto - PLU non attivi", 2},
    {0x7E, u"Raggiunto l'importo massimo per totale scontrino", 2},
    {0x7F, u"Raggiunto l'importo massimo", 2},
    {0x80, u"Coupon discount in subtotal is not allowed.", 2},
};

// Runs without gaps from 0x00 to 0x59. Up to 0x2A its post-actions match those of the other table,
// but from 0x2B the meanings diverge: 0x31 is "Fatal error" with 9 here and "Carta finita" with 4
// there. A row must not be copied from one table to the other by its code alone.
const RigaErrore righeZir[] = {
    {0x00, u"Comando Elaborato correttamente", 0},
    {0x01, u"Campi del comando insufficienti", 2},
    {0x02, u"Presente campo/i comando in eccesso o troppo lungo", 2},
    {0x03, u"Un campo del comando e' troppo corto", 2},
    {0x04, u"Controllare i campi del comando", 2},
    {0x05, u"Controllare i campi del comando", 2},
    {0x06, u"Comando non supportato", 2},
    {0x07, u"Il PLU non esiste", 2},
    {0x08, u"Il reparto non esiste", 2},
    {0x09, u"Aliquota IVA errata, controllare corrispondenza IVA-Reparto", 2},
    {0x0A, u"Numero operatore inesistente", 2},
    {0x0B, u"Password operatore errata", 2},
    {0x0C, u"Pagamento inesistente", 2},
    {0x0D, u"The requested Fiscal record doesn’t exist", 2},
    {0x0E, u"The requested Fiscal record type doesn’t exist", 2},
    {0x0F, u"Printing type error", 2},
    {0x10, u"Giornata aperta, effettuare azzeramento Z1", 2},
    {0x11, u"Disconnect Jumpers first", 2},
    {0x12, u"Data-Ora errata", 2},
    {0x13, u"CAN NOT PERFORM SALES", 2},
    {0x14, u"Scontrino fiscale aperto, chiudere scontrino.", 2},
    {0x15, u"Pagamento non valido", 2},
    {0x16, u"Entrate - Prelievi in corso", 2},
    {0x17, u"Aliquota IVA errata, controllare corrispondenza IVA-Reparto", 2},
    {0x18, u"Errore prezzo", 2},
    {0x19, u"Protocollo ONLINE attivo", 2},
    {0x1A, u"Stampante Busy, reinviare il comando", 1},
    {0x1B, u"Operazione di vendita non valida", 2},
    {0x1C, u"Sconto - Aumento non valido", 2},
    {0x1D, u"Raggiunto limite massimo Programmazione Intestazioni scontrino", 9},
    {0x1E, u"Un report utente e' aperto", 2},
    {0x1F, u"Un report utente e' aperto", 2},
    {0x20, u"The Fiscal Memory has no transactions", 2},
    {0x21, u"Numero Sconto-Aumento non valido", 2},
    {0x22, u"Raggiunto limite massimo PLU registrabili", 2},
    {0x23, u"Errore nell'invio dei dati BMP", 2},
    {0x24, u"The BMP index number doesn’t exist", 2},
    {0x25, u"Numero categoria inesistente", 2},
    {0x26, u"Printer ID index error", 2},
    {0x27, u"Error printing type", 2},
    {0x28, u"Unit ID index error", 2},
    {0x29, u"Impossibile effettuare ulteriori vendite", 2},
    {0x2A, u"Errore tastiera - Tastiera scollegata", 9},
    {0x2B, u"Problema batteria tampone", 9},
    {0x2C, u"Carta finita", 4},
    {0x2D, u"Errore taglierina", 9},
    {0x2E, u"Stampante scollegata", 9},
    {0x2F, u"Stampante surriscaldata", 9},
    {0x30, u"Memoria fiscale scollegata", 9},
    {0x31, u"Fatal error", 9},
    {0x32, u"Jumpers ancora inseriti. Rimuovere jumpers", 9},
    {0x33, u"Portello rotolo aperto", 4},
    {0x34, u"Raggiunto limite massimo aliquote IVA programmabili", 9},
    {0x35, u"No More Lines", 2},
    {0x36, u"Tastiera errata", 2},
    {0x37, u"No Ticket Discount", 2},
    {0x38, u"Not Supported", 2},
    {0x39, u"Access not allowed for current clerk", 2},
    {0x3A, u"Wrong Baud Rate", 2},
    {0x3B, u"PLU Inattivo", 2},
    {0x3C, u"Giornale elettronico pieno", 9},
    {0x3D, u"Valore troppo grande", 2},
    {0x3E, u"Invalid add/delete parameter", 2},
    {0x3F, u"Dipartimento Inattivo", 2},
    {0x40, u"Cannot open Drawer.", 2},
    {0x41, u"There is not an open receipt.", 2},
    {0x42, u"Error in SD reports.", 2},
    {0x43, u"Discount/Markup limit is exceeded.", 2},
    {0x44, u"Zero Discount/Markup.", 2},
    {0x45, u"Description is blank.", 2},
    {0x46, u"Wrong Key code.", 2},
    {0x47, u"Client index error", 2},
    {0x48, u"Wrong Client code.", 2},
    {0x49, u"Out of limits bonus.", 2},
    {0x4A, u"Wrong Promotion link index.", 2},
    {0x4B, u"WORD NOT ALLOWED (TOTALE)", 2},
    {0x4C, u"Error in barcode data.", 2},
    {0x4D, u"Change is not allowed for this Payment type.", 2},
    {0x4E, u"Must insert the payment amount.", 2},
    {0x4F, u"Same Header lines.", 2},
    {0x50, u"In Error Message.", 2},
    {0x51, u"Not found SD data.", 2},
    {0x52, u"There is no more data to read from SD.", 2},
    {0x53, u"Set the limit to read SD data.", 2},
    {0x54, u"Negative Receipt total.", 2},
    {0x55, u"Receipt sales amount exceeded.", 2},
    {0x56, u"Daily sales amount exceeded.", 2},
    {0x57, u"The SD is full.", 9},
    {0x58, u"The SD is old.", 9},
    {0x59, u"Out of SD limit.", 9},
};

// The -1 matches no row and does not reach the caller, because cercaErrore returns the code it was
// asked for.
const RigaErrore rigaSconosciuta{-1, u"Codice non riconosciuto", 2};
// Chosen before the code is looked at, so with an undeclared model even code 0x00 comes back with
// this message and post-action 9.
const RigaErrore rigaModelloSconosciuto{-1, u"Dispositivo non Dichiarato", 9};

// N is deduced from the array, so rows can be added to either table without a count to keep in
// step.
template <std::size_t N>
const RigaErrore& trovaRiga(const RigaErrore (&righe)[N], qint32 codice)
{
    // The first match wins, so a second row with the same code would never be reached.
    const auto riga =
        std::find_if(std::begin(righe), std::end(righe), [codice](const RigaErrore& r) { return r.codice == codice; });
    // Both possible results live as long as the program, so the returned reference cannot dangle.
    return riga == std::end(righe) ? rigaSconosciuta : *riga;
}

// Value 0 to 15 of one digit, or -1 for any other character, which leggiCampo takes as the sign to
// refuse the field.
int valoreCifraEsadecimale(QChar c)
{
    // Only the ASCII ranges are compared, so digits of other scripts, which Qt's own digit tests
    // accept, are refused here.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

}  // namespace

// On success errore is left untouched, so it has a meaning only when the result is empty. Signs, a
// "0x" prefix and blanks between digits are refused, since each character left after trimming must
// be a digit.
std::optional<qint32> leggiCampo(const QString& campo, ErroreConversione& errore)
{
    // Emptiness is tested before trimming: an empty field reads as 0, while a field of blanks only
    // is trimmed to nothing and fails just below.
    const QString testo = campo.isEmpty() ? QStringLiteral("0") : campo.trimmed();
    if (testo.isEmpty()) {
        errore = ErroreConversione::tipoNonCorrispondente;
        return std::nullopt;
    }
    // 64 bits leave room for one step past the limit: the value is at most 0xFFFFFFFF before a
    // digit is added, so the multiplication cannot wrap before the check sees it.
    quint64 valore = 0;
    for (const QChar c : testo) {
        const int cifra = valoreCifraEsadecimale(c);
        if (cifra < 0) {
            errore = ErroreConversione::tipoNonCorrispondente;
            return std::nullopt;
        }
        // For "1A" the value goes 0, 1, then 1 * 16 + 10 = 26.
        valore = valore * 16 + static_cast<quint64>(cifra);
        // The value is checked and not the length, so leading zeros do no harm: "000000001A" is
        // still 26, while "100000000" overflows at its ninth digit. Characters after that point
        // are not looked at, so "100000000G" reports an overflow and not a type mismatch.
        if (valore > 0xFFFFFFFFull) {
            errore = ErroreConversione::overflow;
            return std::nullopt;
        }
    }
    // Going through 32 unsigned bits keeps the bit pattern: "7FFFFFFF" gives 2147483647 and
    // "FFFFFFFF" gives -1.
    return static_cast<qint32>(static_cast<quint32>(valore));
}

// The result owns its text and repeats the requested code even when a catch-all row supplied the
// message, so the caller can still report the number the device sent.
EsitoErrore cercaErrore(qint32 codice, qint32 modello)
{
    // The two models are tested by name and anything else falls to the last branch, so a new model
    // needs its own branch here as well as a table.
    const RigaErrore& riga = modello == orviOCX::OrviPel ? trovaRiga(righePel, codice)
        : modello == orviOCX::OrviZir                    ? trovaRiga(righeZir, codice)
                                                         : rigaModelloSconosciuto;
    return {codice, QString::fromUtf16(riga.messaggio), riga.postAction};
}

}  // namespace tabellaErroriOrvi
