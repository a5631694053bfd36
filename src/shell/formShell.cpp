/*
 * Builds the shared window registry at the first call and returns that same object afterwards.
 */
#include "shell/formShell.h"

FormShell& formShell()
{
    static FormShell form;
    return form;
}
