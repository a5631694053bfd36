#include "shell/stampaProva.h"

#include "shell/configurazioneCassa.h"

void stampaProvaAvvio(const ConfigurazioneCassa&)
{
}
