// Renders the back-office forms of a new till to PNG files in the folder given as argument, one file
// per form, tab or panel, so that their layout can be looked at.

#include "masterdata/info01.h"
#include "masterdata/ute01.h"
#include "support/baseTemporanea.h"
#include "till/percorsi.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTextStream>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A form ready to be grabbed, and what to do to it before (a tab or panel to show).
using Schermata = std::function<std::unique_ptr<QWidget>()>;

template <int scheda>
std::unique_ptr<QWidget> impostazioni()
{
    auto form = std::make_unique<ute01>();
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->carica();
    form->schede()->setCurrentIndex(scheda);
    return form;
}

template <info01::Pannello pannello>
std::unique_ptr<QWidget> datiGenerali()
{
    auto form = std::make_unique<info01>();
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->mostraPannello(pannello);
    return form;
}

const std::vector<std::pair<const char*, Schermata>> schermate = {
    {"ute01_generale", impostazioni<0>},
    {"ute01_altriDati", impostazioni<1>},
    {"ute01_stampante", impostazioni<2>},
    {"ute01_scanner", impostazioni<3>},
    {"ute01_checkOut", impostazioni<4>},
    {"ute01_display", impostazioni<5>},
    {"info01_gen", datiGenerali<info01::Pannello::gen>},
    {"info01_agg", datiGenerali<info01::Pannello::agg>},
    {"info01_pun", datiGenerali<info01::Pannello::pun>},
    {"info01_sto", datiGenerali<info01::Pannello::sto>},
    {"info01_sar", datiGenerali<info01::Pannello::sar>},
    {"info01_impost", datiGenerali<info01::Pannello::impost>},
    {"info01_comand", datiGenerali<info01::Pannello::comand>},
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: schermateArchivi <output folder>\n";
        return 2;
    }
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(cartella);

    BaseTemporanea base;
    SostituzioneMsgBox risposte([](const RichiestaMsgBox& richiesta) {
        QTextStream(stderr) << "message: " << richiesta.prompt << "\n";
        return 1;
    });
    impostaPercorsi(statoCondiviso(), base.unita(), QCoreApplication::applicationDirPath());
    statoCondiviso().codiceAzienda = 1;
    statoCondiviso().codOperatore = 1;

    bool ok = true;
    for (const auto& [nome, crea] : schermate) {
        std::unique_ptr<QWidget> form = crea();
        const QString file = QDir(cartella).filePath(QString::fromLatin1(nome) + QStringLiteral(".png"));
        const bool salvata = form->grab().save(file);
        QTextStream(stdout) << file << (salvata ? " " : " NOT ") << "written\n";
        ok = ok && salvata;
    }
    return ok ? 0 : 1;
}
