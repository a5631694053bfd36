#pragma once

#include <QLabel>
#include <QString>

// The large centred heading of the receipt history windows.
inline QLabel* intestazioneStorico(const QString& testo, QWidget* form)
{
    auto* titolo = new QLabel(testo, form);
    QFont grande = titolo->font();
    grande.setPointSize(16);
    grande.setBold(true);
    titolo->setFont(grande);
    titolo->setAlignment(Qt::AlignCenter);
    return titolo;
}
