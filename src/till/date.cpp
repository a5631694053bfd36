/*
 * Turns what is typed in a date box into a day/month/year text or a QDate. The normalizzaData with
 * a given day does the work without touching the screen; the one with a widget adds the clock, the
 * message and the updating of the caller's two texts.
 */
#include "till/date.h"

#include "platform/orologio.h"
#include "till/msgBox.h"
#include "till/testi.h"

#include <QStringList>

namespace {

// A date written day/month/year with one or two digits for day and month and two or four for the
// year (two-digit years below 30 are this century, the others the last).
bool dataValida(const QString& testo)
{
    const QStringList parti = testo.split(QLatin1Char('/'));
    if (parti.size() != 3) return false;
    for (const QString& parte : parti) {
        if (parte.isEmpty() || !verificaSoloCifre(parte)) return false;
    }
    const QString& anno = parti[2];
    if (parti[0].size() > 2 || parti[1].size() > 2 || (anno.size() != 2 && anno.size() != 4)) return false;
    int annoPieno = anno.toInt();
    // So 29 is read as 2029 and 30 as 1930.
    if (anno.size() == 2) annoPieno += annoPieno < 30 ? 2000 : 1900;
    // QDate refuses days that do not exist, such as 31/02/2025.
    return QDate(annoPieno, parti[1].toInt(), parti[0].toInt()).isValid();
}

}  // namespace

DataNormalizzata normalizzaData(const QString& dataDigitata, const QDate& oggi)
{
    const qsizetype primaBarra = dataDigitata.indexOf(QLatin1Char('/'));
    if (primaBarra >= 0) {
        // Searching from index 3 passes a first slash at index 1 or 2 and still finds the second
        // one of "5/3/2025", which sits exactly there. If the first slash is itself at 3 or later,
        // both searches can meet the same one, hence the comparison.
        const qsizetype altraBarra = dataDigitata.indexOf(QLatin1Char('/'), 3);
        if (altraBarra >= 0 && altraBarra != primaBarra) return {true, dataDigitata};
    }
    QString riscritta =
        dataDigitata.mid(0, 2) + QLatin1Char('/') + dataDigitata.mid(2, 2) + QLatin1Char('/') + dataDigitata.mid(4, 4);
    // "05032025" is already "05/03/2025" and "050325" is "05/03/25", but "0503" has only become
    // "05/03/" and gets the year of `oggi`. A bare "05" ends as "05//2025", which dataValida
    // refuses for its empty month.
    if (riscritta.size() < 7 || riscritta.at(6) == QLatin1Char(' '))
        riscritta = riscritta.left(6) + QString::number(oggi.year()).rightJustified(4, QLatin1Char('0'));
    return {dataValida(riscritta), riscritta};
}

bool normalizzaData(QString& dataDigitata, QString& dataNormalizzata, QWidget* proprietario)
{
    const DataNormalizzata esito = normalizzaData(dataDigitata, orologio().oggi());
    if (!esito.accettata) {
        dataDigitata = esito.testo;
        ShowMsg(messaggioDataNonCorretta, stileMsg::informazione, proprietario);
        return false;
    }
    dataNormalizzata = esito.testo;
    dataDigitata.clear();
    return true;
}

std::optional<QDate> giornoDaTesto(const QString& testo)
{
    const QString t = testo.trimmed();
    for (const QString& formato : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy")}) {
        const QDate giorno = QDate::fromString(t, formato);
        if (giorno.isValid()) return giorno;
    }
    return std::nullopt;
}
