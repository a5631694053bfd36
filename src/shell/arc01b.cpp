/*
 * Keeps a drive box, a folder list and a file list on one folder, `cartella_`. A drive picked or a
 * folder touched goes to cambiaCartella, which stores the cleaned path and then refills both lists
 * from it. A touched file is announced by joining its name to `cartella_`, so that path and the
 * file list must change together. Folder rows carry their full path as item data, because the text
 * they show is indented and shortened.
 */
#include "shell/arc01b.h"

#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStorageInfo>
#include <QStyle>

QString percorsoFileScelto(const QString& cartella, const QString& nome)
{
    // A root such as "C:/" keeps its slash through QDir::cleanPath, other folders lose theirs:
    // "C:/" with "a.png" gives "C:/a.png", "C:/icone" gives "C:/icone/a.png".
    return cartella.endsWith(QLatin1Char('/')) ? cartella + nome : cartella + QLatin1Char('/') + nome;
}

arc01b::arc01b(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                  | Qt::CustomizeWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selezione Archivio"));
    setFixedSize(pixelDaTwips(7200), pixelDaTwips(6645));

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(new QLabel(QStringLiteral("Selezionare il percorso "), this), 0, 0);
    drive1_ = new QComboBox(this);
    // The drives of this system are its mounted file systems.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) drive1_->addItem(volume.rootPath());
    griglia->addWidget(drive1_, 1, 0);
    dir1_ = new QListWidget(this);
    griglia->addWidget(dir1_, 2, 0);

    griglia->addWidget(new QLabel(QStringLiteral("Selezionare l'archivio desiderato"), this), 0, 1);
    file1_ = new QListWidget(this);
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(14.25);
    carattere.setBold(true);
    file1_->setFont(carattere);
    griglia->addWidget(file1_, 1, 1, 2, 1);

    command1_ = new PulsanteTouch(this);
    command2_ = new PulsanteTouch(this);
    command1_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    command2_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (PulsanteTouch* pulsante : {command1_, command2_}) {
        pulsante->setMinimumSize(pixelDaTwips(1200), pixelDaTwips(900));
        connect(pulsante, &QPushButton::clicked, this, &QWidget::close);
    }
    griglia->addWidget(command1_, 3, 0, Qt::AlignLeft);
    griglia->addWidget(command2_, 3, 1, Qt::AlignRight);

    // `activated` fires only on a user's choice, so the setCurrentIndex in cambiaCartella does not
    // lead back here.
    connect(drive1_, &QComboBox::activated, this, [this](int indice) { cambiaCartella(drive1_->itemText(indice)); });
    // The path is copied out of the row before the call, since refilling the list deletes the row
    // that was touched.
    connect(dir1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* voce) { cambiaCartella(voce->data(Qt::UserRole).toString()); });
    connect(file1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* voce) { emit fileScelto(percorsoFileScelto(cartella_, voce->text())); });

    cambiaCartella(QDir(statoCondiviso().cartellaBase).filePath(QStringLiteral("icone")));
    if (const QScreen* schermo = screen()) move(schermo->availableGeometry().center() - rect().center());
}

void arc01b::cambiaCartella(const QString& cartella)
{
    cartella_ = QDir::cleanPath(cartella);
    // Selects the drive that holds the folder; when its root is not among the items the box keeps
    // its old choice.
    const int indiceUnita = drive1_->findText(QStorageInfo(cartella_).rootPath());
    if (indiceUnita >= 0) drive1_->setCurrentIndex(indiceUnita);
    riempiCartelle();
    riempiFile();
}

// Like a folder list box: the folders from the root down to the current one, then its subfolders.
void arc01b::riempiCartelle()
{
    dir1_->clear();
    QStringList percorso;
    // Climbs until cdUp fails at the root, putting each parent in front: "C:/a/b" gives "C:/",
    // "C:/a", "C:/a/b".
    for (QDir risalita(cartella_);;) {
        percorso.prepend(risalita.absolutePath());
        if (!risalita.cdUp()) break;
    }
    int livello = 0;
    for (const QString& antenato : percorso) {
        auto* voce = new QListWidgetItem(
            QString(livello * 2, QLatin1Char(' ')) + (livello == 0 ? antenato : QDir(antenato).dirName()), dir1_);
        voce->setData(Qt::UserRole, antenato);
        ++livello;
    }
    // Done before the subfolders are added, while the last row is still the current folder.
    dir1_->setCurrentRow(dir1_->count() - 1);
    const QFileInfoList sottocartelle =
        QDir(cartella_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& sottocartella : sottocartelle) {
        // `livello` now counts the folders of the path, so subfolders stand one step deeper: under
        // "C:/a/b" they get 6 spaces, "b" itself 4.
        auto* voce = new QListWidgetItem(QString(livello * 2, QLatin1Char(' ')) + sottocartella.fileName(), dir1_);
        voce->setData(Qt::UserRole, sottocartella.absoluteFilePath());
    }
}

void arc01b::riempiFile()
{
    file1_->clear();
    // The names go in undecorated because the touch handler uses the row's text as the file name.
    file1_->addItems(QDir(cartella_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name));
}
