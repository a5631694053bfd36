#pragma once

#include <QWidget>

class PulsanteTouch;
class QComboBox;
class QListWidget;

// "Selezione Archivio": the drive, folder and file browser the article editor opens to choose an
// article's picture. It starts in the picture folder "icone" of the base folder; every file touched
// is handed to the editor through `fileScelto`, and the picker stays open until one of its two keys
// closes it.
class arc01b : public QWidget {
    Q_OBJECT

public:
    explicit arc01b(QWidget* parent = nullptr);

    // The folder shown and its files; a folder change lists that folder's files.
    QString cartella() const { return cartella_; }
    void cambiaCartella(const QString& cartella);

    QComboBox* Drive1() const { return drive1_; }
    QListWidget* Dir1() const { return dir1_; }
    QListWidget* File1() const { return file1_; }
    PulsanteTouch* Command1() const { return command1_; }
    PulsanteTouch* Command2() const { return command2_; }

signals:
    // The full path of the file touched: the folder, a separator unless the folder ends with one, the name.
    void fileScelto(const QString& percorso);

private:
    void riempiCartelle();
    void riempiFile();

    QString cartella_;
    QComboBox* drive1_;
    QListWidget* dir1_;
    QListWidget* file1_;
    PulsanteTouch* command1_;
    PulsanteTouch* command2_;
};

// The path of file `nome` in `cartella`, with one separator between them.
QString percorsoFileScelto(const QString& cartella, const QString& nome);
