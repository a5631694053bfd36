#pragma once

#include <QSqlRecord>
#include <QWidget>

class QLabel;
class PulsanteTouch;

// The status side panel of the main and administration menus: the owner's data (frame "SOCIETA'"),
// the printer type and its display mark (main menu only), the till number, the open/closed mark, the
// server link, the logged operator, date and time. The status keys are disabled: only indicators.
class PannelloStato : public QWidget {
public:
    explicit PannelloStato(bool conStampante, QWidget* parent = nullptr);

    // Label4 to Label8 from the till's `utenti` row.
    void impostaSocieta(const QSqlRecord& rigaCassa);
    void impostaStampante(const QString& descrizione);
    // Shape1: red when the printer's display is excluded, light green otherwise.
    void impostaDisplayEscluso(bool escluso);
    void impostaNumeroCassa(int numeroCassa);
    void impostaCassaAperta(bool aperta);
    void impostaServerCollegato(bool collegato);
    void impostaOperatore(const QString& nomeOperatore);
    void aggiornaData();
    void aggiornaOra();

    // The administration menu repeats what the main menu shows.
    void copiaDa(const PannelloStato& altro);

    QLabel* etichetta(const QString& nome) const;  // Label3..Label8, commessow, datw, oraw
    PulsanteTouch* pv() const { return pv_; }
    PulsanteTouch* pvo() const { return pvo_; }
    PulsanteTouch* pvc() const { return pvc_; }
    QColor coloreDisplay() const;

private:
    QLabel* creaEtichetta(const QString& nome, QWidget* contenitore);
    void impostaIndicatore(PulsanteTouch* pulsante, const QString& caption, quint32 coloreVbFaccia);

    QWidget* shape1_ = nullptr;
    PulsanteTouch* pv_ = nullptr;
    PulsanteTouch* pvo_ = nullptr;
    PulsanteTouch* pvc_ = nullptr;
};

// Colours of the status keys.
inline constexpr quint32 coloreVerdeStato = 62720;
inline constexpr quint32 coloreRossoStato = 245;
