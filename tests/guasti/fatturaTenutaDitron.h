#pragma once

#include "till/msgBox.h"

#include <functional>

namespace giroGuasti {

class CassaGuasti;
class Guasti;

// An operator who declines the retry and the invoice's forced close, and tells the truth about the
// printer: whether it still holds the document; a document's end it never saw.
std::function<int(const RichiestaMsgBox&)> operatoreCheNonRiprova(Guasti& guasti);

// The invoice of the sale in progress to the first customer, from the payment panel, CONFERMA pressed: false,
// nothing pressed, when its form or a customer is missing.
bool fatturaAlPrimoCliente(CassaGuasti& cassa);

// The same invoice held on the Ditron
// printer at its sale line: the printer silent there until the operator's first box. Whether the printer
// then holds the invoice open; its form stays open on it.
bool fatturaTenutaSuDitron(CassaGuasti& cassa, Guasti& guasti);

}  // namespace giroGuasti
