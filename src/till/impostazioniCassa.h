#pragma once

#include "db/numeriDigitati.h"

#include <QSqlDatabase>
#include <QString>

struct ConfigurazioneCassa;

// What the settings form shows of the till's `utenti` row and of the `comunicazioni` rows 1, 2, 3
// and 7: the texts of its boxes, its check boxes and which option of each group is chosen (empty or
// -1: none). The options also set members of a working copy of the configuration (`applicaScelte`),
// which is what the save writes for them.
struct ImpostazioniCassa {
    // --- boxes, as shown ---
    QString ragsoc, ragsoc2, codfis, piva, indirizzo, cap, localita, provincia;
    QString email, note;  // `attività` (the "E-mail" box), `note`
    QString listino;      // `codlis`
    QString telefono1, telefono2, fax;
    QString fondoCassa;
    QString nomeDbRete;  // `serverw`
    QString indirizzoServer;
    QString prefissoTessera = QStringLiteral("0000000");
    QString prefissoPv = QStringLiteral("000");
    QString codicePv = QStringLiteral("000");
    QString ipPorta;
    QString top, left, altezza, larghezza;
    QString nrCassa;

    // --- check boxes ---
    bool abilitaPassword = false;
    bool stampaEsenzioni = false;
    bool aaa = false;
    bool controlloScontrino = false;
    bool ivaDitron = false;
    bool escludiDisplay = false;
    bool secondoVideo = false;
    bool monitor800 = false;
    bool monitor1024 = false;
    bool backup = true;  // "Back-up", always ticked

    // --- option groups ---
    QString tipoPorta;  // code of the chosen printer option; a stored code without option stays as read
    bool modelloOrviAbilitato = false;
    QString modelloOrvi;            // "K" Tamno, "O" Pel
    QString interfaccia;            // "USB", "SERIALE", "ETH"
    QString esplosione;             // "S", "N"
    int cassetto = 0;               // 1, 2; 0 or -1: none
    QString scontrinoChiusura;      // "C", "M", "L": `tipoScontrinoChiusura`
    QString origineIva;             // "A", "R"
    QString gestioneClienti;        // "L", "S"
    QString prefissoOfferta;        // "OS", "*"; none clicked shows "*" and keeps the stored prefix
    int allarme = -1;               // 0 from the program, 1 from a file
    int collegamentoScanner = 0;    // 0 USB, 1 to 3 the serial modes (`ModoScanner`), -1 none
    int collegamentoBilancia = -1;  // 0 none, 1 USB, 2 serial, 3 Ethernet
    QString modelloBilancia;        // "DIVA", "ARIVA"

    // --- serial groups: the port's `codPorta` as text ("" none) and the texts of the four combos ---
    QString portaStampante;
    QString portaScanner, velocitaScanner, paritaScanner, bitScanner, stopScanner;
    QString portaBilancia, velocitaBilancia, paritaBilancia, bitBilancia, stopBilancia;

    // The numbers the row held for the cash float and the window boxes, by box name: a box still
    // showing its loaded text stores that number again.
    NumeriCaricati caricati;

    bool scannerSeriale() const { return collegamentoScanner > 0; }
    bool bilanciaSeriale() const { return collegamentoBilancia == 2; }
};

// `leggo`: the boxes and options from the till's `utenti` row (`codutente` = `codiceAzienda` of the
// copy) and the `comunicazioni` rows, each box by its load rule; the chosen options are applied to
// `copia`, together with the name, the till number and the members read straight from the row.
// A missing row leaves the boxes as the clear step left them. Throws db::ErroreDatabase.
ImpostazioniCassa leggiImpostazioniCassa(const QSqlDatabase& dati, ConfigurazioneCassa& copia);

// What the chosen options set in the configuration: each group with an option chosen sets its member.
void applicaScelte(const ImpostazioniCassa& impostazioni, ConfigurazioneCassa& copia);

// "Valori di default" of the second display, in twips.
void impostaSecondoVideoPredefinito(ImpostazioniCassa& impostazioni);
