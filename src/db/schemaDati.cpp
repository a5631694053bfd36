// Base schema of dati.mdb: the till's own file and, for the tables it holds, the server's file.
//
// Types follow the engine's affinities: whole numbers INTEGER, amounts and quantities REAL, codes
// and texts TEXT, dates TEXT as "yyyy-MM-dd HH:mm:ss". Codes that keep leading zeros ("04", the
// card prefix "0000000") are TEXT so the engine never turns them into numbers.
// A key the program seeks by name ("codali", "keyean", "codcommesso") is a unique index of that
// name; a table's "primary" index is its PRIMARY KEY.

#include "db/schemaTesti.h"

namespace db::testiSchema {

// Comes first in both the till's and the server's script, so a change here reaches both files. The
// tables are created without IF NOT EXISTS, so the script suits an empty database only. `fatmo`
// rows belong to the `fatte` header with the same till, year, number and type, under other names
// (`codute`, `bannoc`, `bnumer`); no foreign key ties them, so code that deletes a header must
// delete its rows itself. VAT code "04" is text in `aliquote` and `fatmo` but the number 4 in
// `codean.ivart`, so matching them needs a conversion. Defaults fill only omitted columns: an
// explicit NULL stays NULL.
const char comune[] = R"sql(
-- VAT rates: two-character code, description, percent.
CREATE TABLE aliquote (
    codali    TEXT NOT NULL,
    dscaliquo TEXT,
    dscbreve  TEXT,
    perce     REAL,
    stat_t    TEXT
);
CREATE UNIQUE INDEX codali ON aliquote (codali);

-- Articles: EAN-13 code, description, prices of lists 01-03, VAT code as a number, department,
-- offer link, stock counters, loyalty and scale settings, PLU picture. Rows created by a form take
-- the defaults for what it does not write.
CREATE TABLE codean (
    eanare          TEXT NOT NULL,
    codare          INTEGER DEFAULT 0,
    desart          TEXT,
    ivart           INTEGER DEFAULT 0,
    codrep          INTEGER DEFAULT 0,
    tipart          INTEGER DEFAULT 0,
    przpub          REAL DEFAULT 0,
    prezzo2         REAL DEFAULT 0,
    prezzo3         REAL DEFAULT 0,
    numpro          INTEGER DEFAULT 0,
    codpro          INTEGER DEFAULT 0,
    datapro         TEXT,
    qlimite         INTEGER DEFAULT 0,
    colare          TEXT,
    tagliare        TEXT,
    giacenza        REAL DEFAULT 0,
    qtaEntrata      REAL DEFAULT 0,
    qtaUscita       REAL DEFAULT 0,
    egia            REAL DEFAULT 0,
    even            REAL DEFAULT 0,
    pezzi_app       REAL DEFAULT 0,
    valore_app      REAL DEFAULT 0,
    escludopunti    INTEGER DEFAULT 0,
    codrepsolopunti INTEGER DEFAULT 0,
    bilancia        INTEGER DEFAULT 0,
    codbil          TEXT,
    immagine        TEXT,
    posimage        INTEGER DEFAULT 0,
    unico           INTEGER DEFAULT 0,
    dataAgg         TEXT,
    flagAgg         TEXT
);
CREATE UNIQUE INDEX keyean ON codean (eanare);
CREATE INDEX codare ON codean (codare);
CREATE INDEX codean_reparto ON codean (codrep);
CREATE INDEX codean_bilancia ON codean (codbil);

-- Invoice headers: per till, year, number and document type; customer and branch, dates, the
-- seven VAT slots, three gift slots, stamp duty, expenses and totals.
CREATE TABLE fatte (
    codutente    INTEGER NOT NULL,
    anno         INTEGER NOT NULL,
    numero       INTEGER NOT NULL,
    codtipdoc    TEXT NOT NULL,
    codute       INTEGER,
    tipodoc      TEXT,
    dataor       TEXT,
    ora          TEXT,
    datafa       TEXT,
    annofa       INTEGER,
    numfa        INTEGER,
    codfat       INTEGER,
    datasco      TEXT,
    scontrino    INTEGER,
    dataus       TEXT,
    oraus        TEXT,
    cliente      INTEGER,
    dsccliente   TEXT,
    codsede      INTEGER,
    dscsede      TEXT,
    indsed       TEXT,
    capsed       TEXT,
    locsed       TEXT,
    prosed       TEXT,
    codlis       TEXT,
    codpagamento INTEGER,
    codpag       REAL,
    codtra       INTEGER,
    agente       INTEGER,
    acura        TEXT,
    causa        TEXT,
    porto        TEXT,
    colli        INTEGER,
    peso         INTEGER,
    commesso     INTEGER,
    operatore    INTEGER,
    note         TEXT,
    fl1ts        TEXT,
    regis        TEXT,
    imp01 REAL, imp02 REAL, imp03 REAL, imp04 REAL, imp05 REAL, imp06 REAL, imp07 REAL,
    ims01 REAL, ims02 REAL, ims03 REAL, ims04 REAL, ims05 REAL, ims06 REAL, ims07 REAL,
    iva01 TEXT, iva02 TEXT, iva03 TEXT, iva04 TEXT, iva05 TEXT, iva06 TEXT, iva07 TEXT,
    impom1 REAL, impom2 REAL, impom3 REAL,
    imsm1 REAL, imsm2 REAL, imsm3 REAL,
    ivam1 TEXT, ivam2 TEXT, ivam3 TEXT,
    ivabol       TEXT,
    imsbol       REAL,
    bolli        REAL,
    spese        REAL,
    imspes       REAL,
    sconto       REAL,
    totimp       REAL,
    totiva       REAL,
    totale       REAL,
    PRIMARY KEY (codutente, anno, numero, codtipdoc)
);
-- The invoice list: newest day first, highest number first, of every operator or of one.
CREATE INDEX fatte_data ON fatte (dataor, numero);
CREATE INDEX fatte_commesso ON fatte (commesso, dataor, numero);

-- Invoice rows: per till, year, number, document type and row number; article, quantities,
-- net price and total, gross total, VAT code, department, linked delivery note, note text.
CREATE TABLE fatmo (
    codute      INTEGER NOT NULL,
    bannoc      INTEGER NOT NULL,
    bnumer      INTEGER NOT NULL,
    codtipdoc   TEXT NOT NULL,
    bns         INTEGER NOT NULL,
    bflag1      TEXT,
    tipmov      TEXT,
    articoli    INTEGER,
    eanrig      TEXT,
    descrizione TEXT,
    unitam      TEXT,
    quantita    REAL,
    colli       REAL,
    prezzo      REAL,
    przpro      REAL,
    sconto      REAL,
    scopro      REAL,
    totrig      REAL,
    totaleivato REAL,
    iva         TEXT,
    codrep      INTEGER,
    commesso    INTEGER,
    bdator      TEXT,
    costof      REAL,
    cosmp       REAL,
    dsccolore   TEXT,
    taglia      TEXT,
    numbo       INTEGER,
    annobo      INTEGER,
    codtipdocbo TEXT,
    note        TEXT,
    tiporecord  INTEGER,
    tiposconto  TEXT,
    PRIMARY KEY (codute, bannoc, bnumer, codtipdoc, bns)
);

-- Document counters: the last number used per till, year and kind (RI, PG, FA, CR).
CREATE TABLE numeri (
    codutente   INTEGER NOT NULL,
    anno        INTEGER NOT NULL,
    tipo        TEXT NOT NULL,
    descrizione TEXT,
    ultnum      INTEGER,
    PRIMARY KEY (codutente, anno, tipo)
);

-- Kinds of document counter.
CREATE TABLE numtipo (
    tipo        TEXT PRIMARY KEY,
    descrizione TEXT
);
INSERT INTO numtipo (tipo, descrizione) VALUES
    ('RI', 'Riferimento interno'),
    ('PG', 'Progressivo giornaliero'),
    ('FA', 'Fattura immediata di vendita'),
    ('CR', 'Crediti Clienti');

-- Document types; "SI" in maga makes article rows move stock. An invoice made from a sale does
-- not: the receipt already moved the stock.
CREATE TABLE tipodoc (
    coddoc TEXT PRIMARY KEY,
    dscdoc TEXT,
    maga   TEXT,
    stafi  TEXT,
    archi  TEXT,
    bolli  TEXT
);
INSERT INTO tipodoc (coddoc, dscdoc, maga) VALUES ('FATTIMM', 'Fattura immediata di vendita', 'NO');
)sql";

// Used only in the till's script. `codcliente` is the one unique column: the index on `tessera`
// speeds up the search by card but lets two customers hold the same card, so a uniqueness check
// has to be made by the code that writes. No column has a default, so an insert that omits the
// points leaves them NULL, not 0. In SQL, NULL + 5 is still NULL, so an update that adds points to
// such a row must first turn the NULL into 0.
const char clientiCassa[] = R"sql(
-- Customers and loyalty card holders, as the till names their columns.
CREATE TABLE clienti (
    codcliente  INTEGER PRIMARY KEY,
    cognome     TEXT,
    nome        TEXT,
    indirizzo   TEXT,
    cap         TEXT,
    citta       TEXT,
    provincia   TEXT,
    codfis      TEXT,
    piva        TEXT,
    telefono1   TEXT,
    telefono2   TEXT,
    fax         TEXT,
    email       TEXT,
    note        TEXT,
    datanascita TEXT,
    tessera     TEXT,
    stato       TEXT,
    sel         TEXT,
    sconto      REAL,
    codlis      TEXT,
    punticalc   INTEGER,
    puntiutil   INTEGER,
    puntiaccum  INTEGER,
    puntisal    INTEGER,
    dataAgg     TEXT,
    flagAgg     TEXT
);
CREATE INDEX clienti_tessera ON clienti (tessera);
)sql";

// Takes the place of `clientiCassa` in the server's script. The columns stand in the same
// positions with the same types in both texts, so the thirteenth is `email` on the till and
// `nazione` here. A statement that names one of the four differing columns must choose the name by
// the database it runs on: asking for `cognome` here fails, as no such column exists. A column
// added to one text belongs in the other at the same position, or copies made by position would
// shift.
const char clientiServer[] = R"sql(
-- Customers on the server: the same register with four columns named otherwise
-- (dsccliente for cognome, nazione for email, punticum for puntiaccum, puntisca for puntiutil).
CREATE TABLE clienti (
    codcliente  INTEGER PRIMARY KEY,
    dsccliente  TEXT,
    nome        TEXT,
    indirizzo   TEXT,
    cap         TEXT,
    citta       TEXT,
    provincia   TEXT,
    codfis      TEXT,
    piva        TEXT,
    telefono1   TEXT,
    telefono2   TEXT,
    fax         TEXT,
    nazione     TEXT,
    note        TEXT,
    datanascita TEXT,
    tessera     TEXT,
    stato       TEXT,
    sel         TEXT,
    sconto      REAL,
    codlis      TEXT,
    punticalc   INTEGER,
    puntisca    INTEGER,
    punticum    INTEGER,
    puntisal    INTEGER,
    dataAgg     TEXT,
    flagAgg     TEXT
);
CREATE INDEX clienti_tessera ON clienti (tessera);
)sql";

// Follows `comune` and the till's `clienti` in the till's script; the server's file has none of
// these tables. `venmo` repeats `movimenti` without `tipart`, `escludopunti` and `percsconto`, so
// moving lines between them must name the columns: a plain SELECT * gives 34 values for 31
// columns. Neither table has a unique key, so the database does not stop the same line from being
// stored twice. `stampeinsospeso` takes one row per document kind, year and number: "S", 2025, 7
// and "FA", 2025, 7 can stand together, a second "S", 2025, 7 is refused. `commessi` starts empty.
const char soloCassa[] = R"sql(
-- The till's configuration: one row per till (codutente 1 is this till).
CREATE TABLE utenti (
    codutente                 INTEGER PRIMARY KEY,
    tipo                      TEXT,
    dscutente                 TEXT,
    ragsoc2                   TEXT,
    indirizzo                 TEXT,
    cap                       TEXT,
    "località"                TEXT,
    pr                        TEXT,
    codfis                    TEXT,
    piva                      TEXT,
    telefono1                 TEXT,
    telefono2                 TEXT,
    fax                       TEXT,
    "attività"                TEXT,
    note                      TEXT,
    codlis                    TEXT,
    nrcassa                   INTEGER,
    codcommesso               INTEGER,
    statocassa                TEXT,
    statoscontrino            TEXT,
    chius                     TEXT,
    tipoporta                 TEXT,
    tipoorvi                  TEXT,
    interfacciaporta          TEXT,
    ipporta                   TEXT,
    abilitacontrolloscontrino TEXT,
    escludid                  TEXT,
    esenz                     INTEGER,
    ditroniva                 TEXT,
    doveiva                   TEXT,
    cassetto                  INTEGER,
    lscontri                  TEXT,
    fondocassa                REAL,
    tessera                   TEXT,
    prefoff                   TEXT,
    prepv                     INTEGER,
    codpv                     INTEGER,
    gescli                    TEXT,
    indirizzoserver           TEXT,
    nomedbrete                TEXT,
    codneg                    INTEGER,
    esplosione                TEXT,
    modellobilancia           TEXT,
    faaa                      INTEGER,
    tipoallarme               INTEGER,
    tipoMonitor               INTEGER,
    video2                    INTEGER,
    Ytop                      INTEGER,
    Xleft                     INTEGER,
    altezza                   INTEGER,
    larghezza                 INTEGER,
    auto                      TEXT,
    badge                     TEXT,
    stat_t                    TEXT,
    percorsologo              TEXT
);
-- A new till: closed, no printer output until it is configured, login with password, drawer 1
-- (a device opens drawer 1 or 2 only).
INSERT INTO utenti (codutente, tipo, dscutente, indirizzo, cap, "località", codlis, nrcassa,
                    codcommesso, statocassa, statoscontrino, chius, tipoporta, gescli, auto, badge, cassetto)
VALUES (1, '', '', '', '', '', '01', 1, 0, 'C', 'C', '0', '2', 'L', '1', 'N', 1);

-- Device and limit settings of the till, one row per code: 1 printer port, 2 scanner link,
-- 3 scanner serial settings, 4 display width, 5 receipt width, 6 largest amount, 7 scale.
CREATE TABLE comunicazioni (
    codCom INTEGER PRIMARY KEY,
    descom TEXT,
    param1 TEXT,
    param2 INTEGER,
    param3 REAL,
    param4 TEXT,
    param5 TEXT,
    param6 INTEGER,
    param7 INTEGER,
    param8 INTEGER,
    param9 INTEGER
);
INSERT INTO comunicazioni (codCom, descom, param1, param2, param3, param6, param7, param8, param9) VALUES
    (1, 'porta seriale stampante', '', 1, 0, NULL, NULL, NULL, NULL),
    (2, 'flag seriale scanner', 'N', 1, 0, NULL, NULL, NULL, NULL),
    (3, 'porta seriale scanner', '', 0, 0, 9600, 0, 8, 0),
    (4, 'dimensione display', '', 20, 0, NULL, NULL, NULL, NULL),
    (5, 'dimensione scontrino', '', 40, 0, NULL, NULL, NULL, NULL),
    (6, 'importo massimo', '', 0, 0, NULL, NULL, NULL, NULL),
    (7, 'porta seriale bilancia', '', 0, 0, 9600, 0, 8, 0);

-- Serial ports offered by the settings form.
CREATE TABLE porte (
    codPorta  INTEGER PRIMARY KEY,
    descPorta TEXT
);
INSERT INTO porte (codPorta, descPorta) VALUES
    (1, 'COM1'), (2, 'COM2'), (3, 'COM3'), (4, 'COM4'), (5, 'COM5'), (6, 'COM6'), (7, 'COM7'),
    (8, 'COM8'), (9, 'COM9'), (10, 'COM10'), (11, 'COM11'), (12, 'COM12'), (13, 'COM13'),
    (14, 'COM14'), (15, 'COM15'), (16, 'COM16');

-- Working years offered by the settings form.
CREATE TABLE anni (
    anno INTEGER PRIMARY KEY
);
INSERT INTO anni (anno) VALUES
    (2020), (2021), (2022), (2023), (2024), (2025), (2026), (2027), (2028), (2029), (2030),
    (2031), (2032), (2033), (2034), (2035), (2036), (2037), (2038), (2039), (2040);

-- Operators: code, name, salted password hash, running totals and the 41 rights (1 = granted).
-- Every column but the code, the name, the password and the tot_ counters is a right.
CREATE TABLE commessi (
    codcommesso             INTEGER NOT NULL,
    dsccommesso             TEXT,
    password                TEXT,
    tot_scontrini           INTEGER,
    tot_scontrini_annullati INTEGER,
    tot_incasso             REAL,
    archivi            INTEGER,
    articoli           INTEGER,
    articoli_gestione  INTEGER,
    iva                INTEGER,
    iva_gestione       INTEGER,
    clienti            INTEGER,
    clienti_gestione   INTEGER,
    dati               INTEGER,
    dati_punti         INTEGER,
    dati_totale        INTEGER,
    dati_articolo      INTEGER,
    dati_impost        INTEGER,
    offerte            INTEGER,
    offerte_gestione   INTEGER,
    operatori          INTEGER,
    operatori_gestione INTEGER,
    operatori_stampa   INTEGER,
    reparti            INTEGER,
    reparti_gestione   INTEGER,
    reparti_stampa     INTEGER,
    "società"          INTEGER,
    "società_gestione" INTEGER,
    vendita            INTEGER,
    storno             INTEGER,
    sconto_articoli    INTEGER,
    sconto_totale      INTEGER,
    prelievo           INTEGER,
    versamento         INTEGER,
    fondo_cassa        INTEGER,
    annulla_scontrino  INTEGER,
    sospendi_scontrino INTEGER,
    acconti            INTEGER,
    reso_merce         INTEGER,
    test_cassa         INTEGER,
    apri_cassetto      INTEGER,
    chiusura_fiscale   INTEGER,
    cancella_riga      INTEGER,
    ristampa_scontrino INTEGER,
    visualizza_totali  INTEGER,
    preco              INTEGER,
    nofisca            INTEGER
);
CREATE UNIQUE INDEX codcommesso ON commessi (codcommesso);

-- Receipt lines of the open fiscal period, keyed by year, receipt number and line number.
-- Not a unique key: lines are renumbered in place when one is removed.
CREATE TABLE movimenti (
    codutente        INTEGER,
    tiporecord       INTEGER,
    numcassa         INTEGER,
    bannoc           INTEGER,
    bnumer           INTEGER,
    bns              INTEGER,
    bdator           TEXT,
    bora             TEXT,
    prezzo           REAL,
    quantita         REAL,
    bflag1           TEXT,
    bflag2           TEXT,
    bflag3           TEXT,
    operatore        INTEGER,
    descrizione      TEXT,
    totrig           REAL,
    eanrig           TEXT,
    sconto           REAL,
    codrep           INTEGER,
    desrep           TEXT,
    codofferta       INTEGER,
    desoff           TEXT,
    tessera          TEXT,
    progressivo      INTEGER,
    iva              TEXT,
    codcam           INTEGER,
    descam           TEXT,
    turno            INTEGER,
    valorenom        REAL,
    tipart           INTEGER,
    escludopunti     INTEGER,
    aggiornogiacenza TEXT,
    tiposconto       TEXT,
    percsconto       REAL
);
CREATE INDEX movimenti_scontrino ON movimenti (bannoc, bnumer, bns);
-- The open lines (bflag3 "P") are few among the day's: the receipt numbering finds them directly.
CREATE INDEX movimenti_aperte ON movimenti (bflag3, bannoc, bnumer, bns);
-- The till totals sum one operator's total, payment and movement lines from the index alone.
CREATE INDEX movimenti_operatore ON movimenti (operatore, tiporecord, bflag1, totrig);

-- The journal of the documents for the printer (`documento` "S" a receipt, "M" a money document, "FA"
-- an invoice, "C" the copy of the previous receipt, "R" a report, list, test print or the drawer,
-- numbered `bnumer` of the year `bannoc`), written before the first byte: `intero` is the whole
-- document as composed, `comandi` the commands the device has not taken, which the retry sends
-- (`primocomando` 0: the device stopped there; -2: the document was on its way, how far it went is
-- unknown; -1: printed whole, only the booking is left; -3: its forced close was on its way; -4: a
-- receipt printed while selling, its live lines `intero` taken and open on the printer; -5: the door's
-- void of it was on its way; -6: the first of `comandi` was on its way, every command before it taken;
-- -7: an invoice on the server printed whole, its sale booked, only the invoice's correction left), with the
-- printer type `tipostampante` that took it and the sale its end books (`annovendita`, `numerovendita`:
-- a receipt's or money document's own, an invoice's invoiced receipt). A document its forced close ended
-- before the device took all of it keeps in `tagliati` the commands the device never took, so that its
-- booking leaves out the lines they print. A removal of lines from the Dravenol receipt open on the
-- printer keeps in `rimozione` its commands with the line each takes back, until the store follows them.
-- An invoice that began over the invoice probe's open invoice keeps in `sonda` the probe's row it took the
-- place of, which the journal holds again when the device takes nothing of the invoice.
-- A receipt's lines take
-- `statoriga` ("F", "N", "P") once it is ended, with the cash of the quick contanti key
-- `importocontanti` (0: none), and until then it cannot be changed (but for its live lines while open).
-- While a row is on the device the printer takes nothing else.
CREATE TABLE stampeinsospeso (
    bannoc          INTEGER NOT NULL,
    bnumer          INTEGER NOT NULL,
    primocomando    INTEGER NOT NULL,
    statoriga       TEXT NOT NULL,
    importocontanti REAL NOT NULL DEFAULT 0,
    documento       TEXT,
    comandi         TEXT,
    intero          TEXT,
    tipostampante   TEXT,
    annovendita     INTEGER,
    numerovendita   INTEGER,
    tagliati        TEXT,
    rimozione       TEXT,
    sonda           TEXT
);
CREATE UNIQUE INDEX stampeinsospeso_documento ON stampeinsospeso (documento, bannoc, bnumer);

-- Receipt lines of closed fiscal periods: what the daily closing moves out of movimenti.
CREATE TABLE venmo (
    codutente        INTEGER,
    tiporecord       INTEGER,
    numcassa         INTEGER,
    bannoc           INTEGER,
    bnumer           INTEGER,
    bns              INTEGER,
    bdator           TEXT,
    bora             TEXT,
    prezzo           REAL,
    quantita         REAL,
    bflag1           TEXT,
    bflag2           TEXT,
    bflag3           TEXT,
    operatore        INTEGER,
    descrizione      TEXT,
    totrig           REAL,
    eanrig           TEXT,
    sconto           REAL,
    codrep           INTEGER,
    desrep           TEXT,
    codofferta       INTEGER,
    desoff           TEXT,
    tessera          TEXT,
    progressivo      INTEGER,
    iva              TEXT,
    codcam           INTEGER,
    descam           TEXT,
    turno            INTEGER,
    valorenom        REAL,
    aggiornogiacenza TEXT,
    tiposconto       TEXT
);
CREATE INDEX venmo_scontrino ON venmo (bannoc, bnumer, bns);
CREATE INDEX venmo_data ON venmo (bdator);

-- Running totals of the current period per till: payments, money movements, drawer balance.
CREATE TABLE totali (
    nrcassa            INTEGER PRIMARY KEY,
    apertura           REAL,
    bancomat           REAL,
    carte              REAL,
    tickets            REAL,
    contanti           REAL,
    prelievi           REAL,
    versamenti         REAL,
    acconti            REAL,
    saldo              REAL,
    saldoc             REAL,
    dataultimachiusura TEXT
);

-- Departments: sale key caption, position, colour and picture mode, VAT code, fixed and highest
-- price, running takings and quantity of the period.
CREATE TABLE reparti (
    reparto       INTEGER PRIMARY KEY,
    descrizione   TEXT,
    iva           TEXT,
    prezzo        REAL,
    prezzomax     REAL,
    "quantità"    REAL,
    incasso       REAL,
    codalt        INTEGER,
    gruppo        INTEGER,
    Marg          REAL,
    FMarg         TEXT,
    note          TEXT,
    flagAttiv     TEXT,
    colore        TEXT,
    icona         TEXT,
    posizione     INTEGER,
    nostampafisca TEXT,
    icone         INTEGER,
    escludopunti  INTEGER
);

-- Key colours offered for departments: "&H" and eight hex digits (00, blue, green, red).
CREATE TABLE colori (
    codice      TEXT,
    descrizione TEXT
);
INSERT INTO colori (codice, descrizione) VALUES
    ('&H00000000', 'Nero'),
    ('&H000000FF', 'Rosso'),
    ('&H0000FF00', 'Verde'),
    ('&H00FF0000', 'Blu'),
    ('&H0000FFFF', 'Giallo'),
    ('&H000080FF', 'Arancione'),
    ('&H00FFFF00', 'Celeste'),
    ('&H00FF00FF', 'Viola'),
    ('&H00C0C0C0', 'Grigio');

-- Offers: number, validity, price or discount, thresholds in pieces or value, points, and the
-- counters of the receipt in progress. Rows created by a form take the defaults.
CREATE TABLE offerte (
    offerta           INTEGER PRIMARY KEY,
    progressivo       INTEGER DEFAULT 0,
    descrizione       TEXT,
    tipo              INTEGER DEFAULT 0,
    flag              TEXT,
    operazione        TEXT,
    data_inizio       TEXT,
    data_fine         TEXT,
    ora_inizio        TEXT,
    ora_fine          TEXT,
    prezzo            REAL DEFAULT 0,
    sconto            REAL DEFAULT 0,
    scoval            REAL DEFAULT 0,
    soglia            REAL DEFAULT 0,
    sogliav           REAL,  -- left empty: no form writes it
    omaggio           REAL DEFAULT 0,
    puntif            REAL DEFAULT 0,
    pezzi_app         REAL DEFAULT 0,
    valore_app        REAL DEFAULT 0,
    sommavaloresoglia REAL DEFAULT 0,
    soloclienti       TEXT,
    bdator            TEXT,
    bdat_lett         TEXT
);

-- Quantity of an article bought with a loyalty card, for the per-card limit.
CREATE TABLE qartlimite (
    ean      TEXT NOT NULL,
    tessera  TEXT NOT NULL,
    quantita INTEGER,
    PRIMARY KEY (ean, tessera)
);

-- Loyalty and discount rules: 1 points, 2 and 3 total discount, 4 and 5 article discount,
-- 7 tiered total discount. A missing rule is switched off.
CREATE TABLE funzioni (
    codice           INTEGER PRIMARY KEY,
    descrizione      TEXT,
    data_in          TEXT,
    data_fi          TEXT,
    soglia           REAL,
    punti            INTEGER,
    sogliam          REAL,
    lun TEXT, mar TEXT, mer TEXT, gio TEXT, ven TEXT, sab TEXT, dom TEXT,
    esclusoofferte   INTEGER,
    scontoautomatico INTEGER,
    sconto1 REAL, sconto2 REAL, sconto3 REAL, sconto4 REAL, sconto5 REAL,
    soglia1 REAL, soglia2 REAL, soglia3 REAL, soglia4 REAL, soglia5 REAL
);

-- Status rows: 1 last fiscal closing, 2 last program update, 3-11 last imports and their counts.
CREATE TABLE info (
    codInfo     INTEGER PRIMARY KEY,
    descrizione TEXT,
    dataOra     TEXT,
    par1        INTEGER
);
INSERT INTO info (codInfo, descrizione, par1) VALUES
    (1, 'CHIUSURA FISCALE', 0),
    (2, 'AGGIORN. VESK', 0),
    (3, 'ARTICOLI', 0),
    (4, 'OFFERTE', 0),
    (5, 'REPARTI', 0),
    (6, 'COMMESSI', 0),
    (7, 'TESSERE', 0),
    (8, 'ALIQUOTE', 0),
    (9, 'UTENTE', 0),
    (10, 'INFO', 0),
    (11, 'COMANDI', 0);

-- Customer credit headers, laid out like invoice headers.
CREATE TABLE crete (
    codutente    INTEGER NOT NULL,
    anno         INTEGER NOT NULL,
    numero       INTEGER NOT NULL,
    codtipdoc    TEXT NOT NULL,
    codute       INTEGER,
    tipodoc      TEXT,
    dataor       TEXT,
    ora          TEXT,
    datafa       TEXT,
    annofa       INTEGER,
    numfa        INTEGER,
    codfat       INTEGER,
    datasco      TEXT,
    scontrino    INTEGER,
    dataus       TEXT,
    oraus        TEXT,
    cliente      INTEGER,
    dsccliente   TEXT,
    indsed       TEXT,
    capsed       TEXT,
    locsed       TEXT,
    prosed       TEXT,
    codpagamento INTEGER,
    acura        TEXT,
    causa        TEXT,
    porto        TEXT,
    colli        INTEGER,
    peso         INTEGER,
    commesso     INTEGER,
    note         TEXT,
    fl1ts        TEXT,
    imp01 REAL, imp02 REAL, imp03 REAL, imp04 REAL, imp05 REAL, imp06 REAL, imp07 REAL,
    ims01 REAL, ims02 REAL, ims03 REAL, ims04 REAL, ims05 REAL, ims06 REAL, ims07 REAL,
    iva01 TEXT, iva02 TEXT, iva03 TEXT, iva04 TEXT, iva05 TEXT, iva06 TEXT, iva07 TEXT,
    totimp       REAL,
    totiva       REAL,
    totale       REAL,
    PRIMARY KEY (codutente, anno, numero, codtipdoc)
);

-- Customer credit rows.
CREATE TABLE cremo (
    codute      INTEGER NOT NULL,
    bannoc      INTEGER NOT NULL,
    bnumer      INTEGER NOT NULL,
    codtipdoc   TEXT NOT NULL,
    bns         INTEGER NOT NULL,
    bflag1      TEXT,
    tipmov      TEXT,
    articoli    INTEGER,
    eanrig      TEXT,
    descrizione TEXT,
    quantita    REAL,
    colli       REAL,
    prezzo      REAL,
    totrig      REAL,
    iva         TEXT,
    commesso    INTEGER,
    bdator      TEXT,
    PRIMARY KEY (codute, bannoc, bnumer, codtipdoc, bns)
);

-- Branches of a customer.
CREATE TABLE sedi (
    codcliente INTEGER NOT NULL,
    codsed     INTEGER NOT NULL,
    desede     TEXT,
    indirizzo  TEXT,
    PRIMARY KEY (codcliente, codsed)
);

-- Carriers named on invoices.
CREATE TABLE trasportatori (
    codtra INTEGER PRIMARY KEY,
    destra TEXT
);

-- Last price and discount per till, customer and article, read by the invoice editor.
CREATE TABLE uprezzo (
    codute      INTEGER NOT NULL,
    codcli      INTEGER NOT NULL,
    articoli    TEXT NOT NULL,
    prezzo      REAL,
    sconto      REAL,
    bdator      TEXT,
    quantita    REAL,
    colli       REAL,
    descrizione TEXT,
    iva         TEXT,
    eanrig      TEXT,
    unitam      TEXT,
    imballo     REAL,
    costof      REAL,
    PRIMARY KEY (codute, codcli, articoli)
);

-- Delivery notes an invoice row may come from; flagfa "B" once that invoice is deleted.
CREATE TABLE bolle (
    codutente INTEGER NOT NULL,
    anno      INTEGER NOT NULL,
    numero    INTEGER NOT NULL,
    codtipdoc TEXT NOT NULL DEFAULT '',
    flagfa    TEXT,
    PRIMARY KEY (codutente, anno, numero, codtipdoc)
);

-- Supplier price list: internal article code, supplier's code, descriptions, price, VAT, costs.
CREATE TABLE listi01 (
    codart INTEGER PRIMARY KEY,
    codafo TEXT,
    desart TEXT,
    desgru TEXT,
    desfor TEXT,
    przart REAL,
    ivart  TEXT,
    umart  TEXT,
    imbart REAL,
    cofart REAL,
    cosmp  REAL,
    ricart REAL
);
CREATE INDEX codafo ON listi01 (codafo);

-- Head-office promotion headers: per till, number and year.
CREATE TABLE locte (
    codutente  INTEGER NOT NULL,
    numero     INTEGER NOT NULL,
    anno       INTEGER NOT NULL,
    dataor     TEXT,
    data1      TEXT,
    data2      TEXT,
    tipo       TEXT,
    cliente    INTEGER,
    dsccliente TEXT,
    PRIMARY KEY (codutente, numero, anno)
);

-- Head-office promotion lines under review; rows created by the import take the defaults.
CREATE TABLE locmo (
    bnumer      INTEGER NOT NULL,
    bannoc      INTEGER NOT NULL,
    bns         INTEGER NOT NULL,
    codute      INTEGER DEFAULT 0,
    bdator      TEXT,
    tipmov      TEXT,
    articoli    INTEGER DEFAULT 0,
    eanrig      TEXT,
    descrizione TEXT,
    unitam      TEXT,
    imballo     REAL DEFAULT 0,
    iva         TEXT,
    codrep      INTEGER DEFAULT 0,
    codafo      TEXT,
    codfor      INTEGER DEFAULT 0,
    desfor      TEXT,
    desgru      TEXT,
    dsccolore   TEXT,
    taglia      TEXT,
    costof      REAL DEFAULT 0,
    cosmp       REAL DEFAULT 0,
    przpro      REAL DEFAULT 0,
    przpub      REAL DEFAULT 0,
    prezzo      REAL DEFAULT 0,
    marg        REAL,
    ric         REAL DEFAULT 0,
    sconto      REAL DEFAULT 0,
    scopro      REAL DEFAULT 0,
    quantita    REAL DEFAULT 0,
    colli       REAL DEFAULT 0,
    commesso    INTEGER DEFAULT 0,
    codpro      INTEGER DEFAULT 0,
    bflag1      TEXT,
    bflag2      TEXT,
    sel         TEXT,
    data1       TEXT,
    data2       TEXT,
    PRIMARY KEY (bnumer, bannoc, bns)
);

-- Lines of the scale receipt file being viewed; emptied for each file.
CREATE TABLE movbil (
    codutente   INTEGER,
    numcassa    INTEGER,
    bannoc      INTEGER,
    bnumer      TEXT,
    bdator      TEXT,
    bora        TEXT,
    eanrig      TEXT,
    descrizione TEXT,
    totrig      REAL
);
)sql";

}  // namespace db::testiSchema
