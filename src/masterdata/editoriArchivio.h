#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QWidget>

#include <functional>

// What the VAT rate and department editors share around their own work: a record opened from its
// list, stored or left, and the list shown again.
class EditoreArchivio : public QWidget {
    Q_OBJECT

protected:
    explicit EditoreArchivio(QWidget* parent);

    // What a store found: the record written, a new record's code taken, or the record opened gone
    // (another till deleted it while the editor was open).
    enum class Salvataggio { salvato, codiceOccupato, eliminato };

    // CONFERMA's store: runs `salva` on the till's database and tells the operator the outcome:
    // "Operazione eseguita con successo..." and back to the list when it stored, `codiceOccupato`
    // with the focus on `codice` when the code is taken, that the record is gone when it is; the
    // database's error when it failed. Whatever is not stored stays in the boxes.
    void salvaETorna(const std::function<Salvataggio(const QSqlDatabase&)>& salva, const QString& codiceOccupato,
                     QWidget* codice);
    // ANNULLA: a new record leaves only when the operator confirms; an existing one at once.
    void annullaETorna(bool nuovo);
    // Clears the hand-over key, shows the list and closes the editor.
    virtual void tornaAllElenco() = 0;

    void closeEvent(QCloseEvent* evento) override;
};
