#pragma once

#include <QString>

// The Orvi control the build made (`VESK_LUMERA_DIR`), registered in the component registry of the
// till whose drive the test has set (a test that set none is refused: its registry would be the home
// folder's). Empty when registered, otherwise the reason; `manca` is set when the build's folder is not
// known, and the test then skips.
QString registraLumeraDellaBuild(bool& manca);
