#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("chiusura"));
    // Nothing is closed yet: a non-zero status tells the till the closing did not happen.
    return 1;
}
