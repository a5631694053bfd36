/*
 * Holds the current clock as a plain pointer, which nothing here owns, deletes or locks.
 */
#include "platform/orologio.h"

namespace {

const OrologioDiSistema orologioDiSistema;
const Orologio* orologioInUso = &orologioDiSistema;

}  // namespace

const Orologio& orologio() { return *orologioInUso; }

void impostaOrologio(const Orologio* nuovo) { orologioInUso = nuovo ? nuovo : &orologioDiSistema; }
