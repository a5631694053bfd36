/*
 * Runs the login window, from preparing the database to handing over to the main menu. carica must
 * come first: it sets the shared paths, updates the database, fills the operator list and reads
 * the access modes, and its false means the program cannot go on. Choosing an operator updates the
 * shared state and `operatoreTrovato_`; login checks the password against them, and completaLogin
 * opens the menu and hides this window. ritornaAlLogin brings the window back with empty boxes.
 * USCITA, F7 and closing the window all end in scarica, which quits the program.
 */
#include "shell/com02.h"

#include "db/aggiornamentoSchema.h"
#include "db/database.h"
#include "platform/orologio.h"
#include "platform/registro.h"
#include "shell/formShell.h"
#include "shell/main.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/chiaveBadge.h"
#include "till/contatoriAnno.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/passwordOperatore.h"
#include "till/percorsi.h"
#include "till/sessioneOperatore.h"
#include "till/statoCondiviso.h"
#include "till/tabellaUtenti.h"
#include "till/valoriCampo.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/ridimensionamento.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiera.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <stdexcept>

namespace {

constexpr quint32 coloreCornice = 16110006;
constexpr quint32 gialloFocus = 65535;
constexpr int slotPassword = 1;
constexpr int sinistraTastiera = 70;
constexpr int baseTastiera = 9000;

// Begins with a line break because it is appended to a complete message.
const QString chiusuraProgramma = QStringLiteral("\rIl programma verrà chiuso.");

QFont carattere(const char* nome, double punti)
{
    QFont font(QString::fromLatin1(nome));
    font.setPointSizeF(punti);
    font.setBold(true);
    return font;
}

QLabel* creaEtichetta(const QString& nome, const QString& testo, QPoint twips, QWidget* parent)
{
    auto* etichetta = new QLabel(testo, parent);
    etichetta->setObjectName(nome);
    etichetta->setFont(carattere("Consolas", 20.25));
    // Comes after setFont, since the size depends on the font.
    etichetta->adjustSize();
    etichetta->move(pixelDaTwips(twips.x()), pixelDaTwips(twips.y()));
    return etichetta;
}

// The picture of `ctasti`: a small keyboard.
QIcon iconaTastiera(QSize lato)
{
    QPixmap immagine(lato);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    // The body takes the middle half of the height and leaves 4 pixels at each side: in a picture
    // 80 high it runs from 20 to 60.
    const QRectF corpo = QRectF(immagine.rect()).adjusted(4, lato.height() * 0.25, -4, -lato.height() * 0.25);
    pittore.setPen(QPen(Qt::black, 2));
    pittore.setBrush(QColor(235, 235, 235));
    pittore.drawRoundedRect(corpo, 6, 6);
    // Eight steps for seven keys leave a margin at both ends: with a body 80 wide the step is 10,
    // the keys start at 6, 16 and so on to 66, each 7 wide, and the last ends at 73.
    const qreal passo = corpo.width() / 8;
    pittore.setBrush(Qt::white);
    for (int riga = 0; riga < 3; ++riga)
        for (int colonna = 0; colonna < 7; ++colonna)
            pittore.drawRect(QRectF(corpo.left() + passo * (colonna + 0.6),
                                    corpo.top() + 6 + riga * (corpo.height() - 12) / 3, passo * 0.7,
                                    (corpo.height() - 12) / 3 - 3));
    return QIcon(immagine);
}

void impostaSfondo(QWidget* elemento, const QColor& colore)
{
    // An invalid colour removes the style sheet, which gives the widget its normal look back;
    // chiaro relies on this.
    elemento->setStyleSheet(colore.isValid() ? QStringLiteral("background-color: %1;").arg(colore.name()) : QString());
}

}  // namespace

// Only builds the window: the operator list stays empty, and no database is opened, until carica
// runs.
com02::com02(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , frame1_(new QGroupBox(QStringLiteral("ACCEDI"), this))
    , dbCombo1_(new QComboBox(frame1_))
    , passw_(new QLineEdit(frame1_))
    , command4_(new PulsanteTouch(QStringLiteral("LOGIN"), this))
    , command1_(new PulsanteTouch(QStringLiteral("USCITA"), this))
    , ctasti_(new QToolButton(this))
{
    setObjectName(QStringLiteral("com02"));
    setWindowTitle(QStringLiteral("VESK - GESTIONE PUNTO VENDITA"));
    setFixedSize(rettangoloDaTwips(45, 360, 11895, 8835).size());
    move(rettangoloDaTwips(45, 360, 0, 0).topLeft());
    setAutoFillBackground(true);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, Qt::white);
    setPalette(tavolozza);

    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(rettangoloDaTwips(4320, 2040, 7455, 2295));
    frame1_->setFont(carattere("Book Antiqua", 18));
    frame1_->setAutoFillBackground(true);
    QPalette cornice = frame1_->palette();
    cornice.setColor(QPalette::Window, coloreVb(coloreCornice));
    frame1_->setPalette(cornice);

    creaEtichetta(QStringLiteral("Label1"), QStringLiteral("UTENTE"), {240, 660}, frame1_);
    creaEtichetta(QStringLiteral("Label2"), QStringLiteral("PASSWORD"), {240, 1425}, frame1_);

    dbCombo1_->setObjectName(QStringLiteral("DBCombo1"));
    dbCombo1_->setEditable(true);
    // Otherwise Enter would add the typed text to the list as an item without an operator code.
    dbCombo1_->setInsertPolicy(QComboBox::NoInsert);
    dbCombo1_->setGeometry(rettangoloDaTwips(2205, 480, 4995, 615));
    dbCombo1_->setFont(carattere("Arial", 16));
    // In an editable combo box the inner line edit receives the keys and clicks, so both objects
    // are watched.
    dbCombo1_->installEventFilter(this);
    dbCombo1_->lineEdit()->installEventFilter(this);
    // Fires for typed text as well as for a picked item, so an operator can be chosen either way.
    connect(dbCombo1_, &QComboBox::currentTextChanged, this, &com02::selezioneCambiata);

    passw_->setObjectName(QStringLiteral("passw"));
    passw_->setEchoMode(QLineEdit::Password);
    passw_->setFont(carattere("Arial Black", 20.25));
    passw_->setGeometry(rettangoloDaTwips(2200, 1320, 5000, 495));
    passw_->installEventFilter(this);
    connect(passw_, &QLineEdit::returnPressed, this, &com02::login);
    registraCasella(QStringLiteral("com02"), QStringLiteral("passw"), passw_);

    const QFont caratterePulsanti = carattere("Consolas", 15.75);
    command4_->setObjectName(QStringLiteral("Command4"));
    command4_->setFont(caratterePulsanti);
    command4_->setGeometry(rettangoloDaTwips(4320, 4800, 2895, 1695));
    connect(command4_, &QPushButton::clicked, this, &com02::login);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setFont(caratterePulsanti);
    command1_->setGeometry(rettangoloDaTwips(9000, 4800, 2775, 1695));
    connect(command1_, &QPushButton::clicked, this, &com02::chiediUscita);

    ctasti_->setObjectName(QStringLiteral("ctasti"));
    ctasti_->setGeometry(rettangoloDaTwips(7440, 5040, 1335, 1215));
    ctasti_->setIconSize(ctasti_->size() - QSize(8, 8));
    ctasti_->setIcon(iconaTastiera(ctasti_->iconSize()));
    ctasti_->setAutoRaise(true);
    // Stays hidden until carica has read the badge mode that decides whether it is shown.
    ctasti_->hide();
    connect(ctasti_, &QToolButton::clicked, this, &com02::apriTastiera);
}

int com02::messaggio(const QString& testo, int stile, int allineamento)
{
    return ShowMsg(testo, stile, titoloVesk, this, allineamento, -1, -1);
}

bool com02::carica(const QString& cartellaUnita, const QString& cartellaProgrammi)
{
    // Records the controls as designed; resizeEvent scales them only once this is set.
    layout_ = memorizzaLayout(this);
    StatoCondiviso& stato = statoCondiviso();
    formShell().formCom02 = this;
    // Has to precede the steps below, which take the base folder and the database paths from the
    // shared state.
    impostaPercorsi(stato, cartellaUnita, cartellaProgrammi);

    // A folder that cannot be made is reported by the database step, which names it and its cause.
    if (!QDir().mkpath(stato.cartellaBase))
        qCWarning(logShell).noquote() << "cannot create the base folder" << stato.cartellaBase;
    const RisultatoAggiornamento schema = aggiornaStrutturaDatabase(stato.percorsoDati, stato.percorsoCaselle);
    if (!schema.riuscito) {
        messaggio(messaggioErroreDatabase(*schema.errore,
                                          QStringLiteral("ATTENZIONE!!! Impossibile aprire o aggiornare l'archivio ")
                                              + schema.percorso + QStringLiteral(".\r"))
                      + chiusuraProgramma,
                  stileMsg::errore);
        return false;
    }
    const QString operatoriNonPronti = QStringLiteral("ATTENZIONE!!! Impossibile preparare gli operatori della cassa.");
    try {
        const QSqlDatabase dati = datiCassa();
        // The hash is passed as a function, so its cost is paid only if creaOperatoreMaster calls
        // it. This step comes before the list is filled, so that an operator created here appears
        // in it.
        creaOperatoreMaster(dati, [] { return calcolaHashPassword(passwordMasterIniziale()); });
        normalizzaAbilitazioni(dati);
        riempiElencoOperatori();
        // Sets the access and badge modes that the lines after the try block test.
        leggiModiAccesso(stato, cercaRigaUtenti(dati, stato.codiceAzienda));
    } catch (const db::ErroreDatabase& errore) {
        messaggio(messaggioErroreDatabase(errore, operatoriNonPronti + u'\r') + chiusuraProgramma, stileMsg::errore);
        return false;
    } catch (const std::exception& errore) {
        // The password hashing library: nothing the operator can act on, the log says what failed.
        qCWarning(logShell) << "operators not prepared:" << errore.what();
        messaggio(operatoriNonPronti + chiusuraProgramma, stileMsg::errore);
        return false;
    }
    ctasti_->setVisible(stato.modoBadge == u"S");
    // A blank access mode means entering without the login window. When loginAutomatico gives up,
    // no main menu exists and the window is shown after all.
    if (stato.modoAccesso.trimmed().isEmpty()) loginAutomatico();
    if (!formShell().formMain) show();
    return true;
}

void com02::riempiElencoOperatori()
{
    // Read before the box is touched: if this throws, the old list is still whole.
    const auto operatori = elencaOperatori(datiCassa());
    {
        // Clearing and filling change the current text; with signals on, selezioneCambiata would
        // run for them and could choose an operator nobody picked.
        const QSignalBlocker blocco(dbCombo1_);
        dbCombo1_->clear();
        for (const Operatore& operatore : operatori) dbCombo1_->addItem(operatore.nome, operatore.codice);
        dbCombo1_->setCurrentIndex(-1);
        dbCombo1_->clearEditText();
    }
    // Reset by hand, because the blocked signals kept selezioneCambiata from doing it.
    operatoreTrovato_ = false;
}

void com02::selezioneCambiata()
{
    // The setEditText below raises the same signal again; the flag stops that second pass.
    if (inSelezione_) return;
    const QString testo = dbCombo1_->currentText();
    int indice = dbCombo1_->currentIndex();
    // While the user types, the current index can still point to the item picked before, so it
    // counts only if its text matches. Otherwise the whole text is searched without regard to
    // case: "mario" finds "MARIO", but "MAR" finds nothing and the code becomes 0.
    if (indice < 0 || dbCombo1_->itemText(indice) != testo) indice = dbCombo1_->findText(testo, Qt::MatchFixedString);
    const int codice = indice >= 0 ? dbCombo1_->itemData(indice).toInt() : 0;
    std::optional<Operatore> operatore;
    try {
        operatore = selezionaOperatore(statoCondiviso(), datiCassa(), testo, codice);
    } catch (const db::ErroreDatabase&) {
        // An operator that cannot be read is not chosen; the login then asks for one.
    }
    // login and loginAutomatico read this flag, so it follows each change of the text, also back
    // to false.
    operatoreTrovato_ = operatore.has_value();
    // Replaces what was typed with the stored spelling of the name, for example "mario" with
    // "MARIO".
    if (operatore && testo != operatore->nome) {
        inSelezione_ = true;
        dbCombo1_->setEditText(operatore->nome);
        inSelezione_ = false;
    }
}

void com02::chiaro() { impostaSfondo(dbCombo1_, QColor()); }

void com02::login()
{
    StatoCondiviso& stato = statoCondiviso();
    // A password box filled with no operator chosen is taken as a badge reading, and the operator
    // is looked up from it. setCurrentIndex then runs selezioneCambiata at once, so
    // `operatoreTrovato_` is up to date for the check below.
    if (dbCombo1_->currentText().trimmed().isEmpty() && !passw_->text().trimmed().isEmpty()) {
        try {
            if (const auto operatore =
                    cercaOperatoreDaBadge(datiCassa(), chiaveBadge(stato.cartellaBase), passw_->text()))
                dbCombo1_->setCurrentIndex(dbCombo1_->findData(operatore->codice));
        } catch (const db::ErroreDatabase&) {
            // No badge match: the login asks for an operator.
        } catch (const std::runtime_error& errore) {
            qCWarning(logShell) << "badge lookup not available:" << errore.what();
        }
    }
    stato.nomeOperatore = testoFisso(dbCombo1_->currentText(), 30);
    // A refusal leaves the window open with the focus on the box to correct; only an accepted
    // login goes on.
    switch (verificaAccesso(stato, operatoreTrovato_, dbCombo1_->currentText(), passw_->text())) {
    case EsitoAccesso::operatoreNonSelezionato:
        messaggio(QStringLiteral("ATTENZIONE!!! Selezionare l'operatore desiderato..."), stileMsg::errore);
        dbCombo1_->setFocus();
        return;
    case EsitoAccesso::passwordErrata:
        messaggio(QStringLiteral("ATTENZIONE!!! La Password inserita non è corretta..."), stileMsg::errore);
        passw_->setFocus();
        return;
    case EsitoAccesso::accettato:
        // Its failures are caught inside, so a badge value that cannot be saved does not hold up
        // the login.
        registraBadge(passw_->text());
        completaLogin();
        return;
    }
}

// A proven password gives its operator the badge lookup value (rows older than it have none).
void com02::registraBadge(const QString& password)
{
    const StatoCondiviso& stato = statoCondiviso();
    // Without a stored password there is nothing the typed text was proved against, so it must not
    // be recorded.
    if (stato.passwordOperatore.isEmpty()) return;
    try {
        registraImprontaBadge(datiCassa(), chiaveBadge(stato.cartellaBase), stato.codOperatore, password);
    } catch (const db::ErroreDatabase&) {
        // The badge still works through the slow check; the next login tries again.
    } catch (const std::runtime_error& errore) {
        qCWarning(logShell) << "badge lookup not available:" << errore.what();
    }
}

void com02::loginAutomatico()
{
    StatoCondiviso& stato = statoCondiviso();
    stato.codOperatore = 1;
    const int indice = dbCombo1_->findData(1);
    // Without operator 1 in the list there is no automatic entry, and carica shows the login
    // window.
    if (indice < 0) return;
    // Runs selezioneCambiata before returning, because the list was left with no current item; the
    // next two tests rely on what it set.
    dbCombo1_->setCurrentIndex(indice);
    if (!operatoreTrovato_) return;
    // No password is typed on this path, but one must be stored for operator 1; if not, the normal
    // login is left to the user.
    if (stato.passwordOperatore.isEmpty()) {
        messaggio(QStringLiteral("ATTENZIONE!!! La Password inserita non è corretta..."), stileMsg::errore);
        passw_->setFocus();
        return;
    }
    completaLogin();
}

void com02::completaLogin()
{
    if (tastiera* finestra = tastieraCaricata()) finestra->close();
    try {
        const StatoCondiviso& stato = statoCondiviso();
        // Done before the menu opens. On failure the method returns without hiding the login
        // window, and a new login tries again.
        preparaContatoriAnno(datiCassa(), stato.codiceAzienda, orologio().oggi());
    } catch (const db::ErroreDatabase& errore) {
        messaggio(messaggioErroreDatabase(
                      errore, QStringLiteral("ATTENZIONE!!! Impossibile preparare i contatori dell'anno.\r")),
                  stileMsg::errore);
        return;
    }
    // Handles waiting events, such as those of the keyboard just closed, before the menu is built.
    QCoreApplication::processEvents();
    mostraMenuPrincipale();
    // Hidden and not closed: closing would go through closeEvent to scarica and quit the program.
    hide();
}

void com02::ritornaAlLogin()
{
    passw_->clear();
    // Emptied here too, since riempiElencoOperatori throws before its own clearing when the
    // operators cannot be read; the previous user's name goes away in either case.
    dbCombo1_->setCurrentIndex(-1);
    dbCombo1_->clearEditText();
    try {
        riempiElencoOperatori();
    } catch (const db::ErroreDatabase& errore) {
        messaggio(messaggioErroreDatabase(errore), stileMsg::errore);
    }
    show();
    repaint();
}

void com02::apriTastiera()
{
    if (!usaTastieraVideo(statoCondiviso().tipoStampante)) return;
    // The third value is the keyboard's top: subtracting its height from `baseTastiera` keeps its
    // lower edge at 9000 twips whatever the height.
    impostaTastiera(slotPassword, sinistraTastiera, baseTastiera - altezzaTastieraTwips, this);
    mostraTastiera();
}

void com02::chiediUscita()
{
    // Only USCITA asks for confirmation; F7 and closing the window go straight to scarica.
    if (messaggio(QStringLiteral("Uscita dal programma Vesk.\rSei sicuro di voler procedere?"), stileMsg::siNo, 2)
        == rispostaMsg::si)
        scarica();
}

void com02::scarica()
{
    // Quitting can close this window, and closeEvent calls scarica again. The flag is set before
    // anything is closed, so the second call returns at once.
    if (scaricato_) return;
    scaricato_ = true;
    chiudiTastiereCaricate();
    QCoreApplication::quit();
}

bool com02::eventFilter(QObject* oggetto, QEvent* evento)
{
    const bool elenco = oggetto == dbCombo1_ || oggetto == dbCombo1_->lineEdit();
    const bool password = oggetto == passw_;
    if (!elenco && !password) return QWidget::eventFilter(oggetto, evento);

    switch (evento->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F7) {
            scarica();
            // The key is consumed here and does not reach the box.
            return true;
        }
        break;
    case QEvent::FocusIn:
        chiaro();
        // The cast gives both branches one pointer type, as the conditional operator needs.
        impostaSfondo(elenco ? static_cast<QWidget*>(dbCombo1_) : passw_, coloreVb(gialloFocus));
        break;
    case QEvent::MouseButtonPress:
        // With badge mode "N" a touch on the password box opens the keyboard; with "S" the
        // `ctasti` button is there for it.
        if (password && statoCondiviso().modoBadge == u"N") apriTastiera();
        break;
    default: break;
    }
    // Passing the event on lets the box still handle its focus, clicks and other keys.
    return QWidget::eventFilter(oggetto, evento);
}

void com02::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (layout_.form) ridimensionaControlli(layout_);
}

void com02::closeEvent(QCloseEvent* evento)
{
    scarica();
    evento->accept();
}
