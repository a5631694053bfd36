#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vesk"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("VESK"));
    window.show();
    return QApplication::exec();
}
