#pragma once

#include "till/configurazioneCassa.h"

#include <QString>

// Image names of the auxiliary scanner programs, ended and restarted by the main menu.
inline constexpr QStringView nomeMastrigo3 = u"Mastrigo3.exe";
inline constexpr QStringView nomeMastrigo4 = u"Mastrigo4.exe";
inline constexpr QStringView nomeMastrigo6 = u"Mastrigo6.exe";

// Sets the paths and fixed keys of the configuration. The base folder is "vesk/" in the folder that
// stands for the start drive; the Ditron driver and the auxiliary programs always lie on drive C,
// which here is the same folder. `cartellaProgrammi` holds the till's own programs (the closing).
void impostaPercorsi(ConfigurazioneCassa& configurazione, const QString& cartellaUnita,
                     const QString& cartellaProgrammi);

// The file of an auxiliary program in the base folder of drive C ("mastrigo3.exe"...).
QString percorsoAusiliario(const ConfigurazioneCassa& configurazione, const QString& nomeFile);
