// The least a Qt Widgets program can show: the yardstick for Calvora's start-up
// time and memory. Same size as Calvora's window, nothing in it; with --label,
// one label showing "0" in the default font, which is what showing any text at
// all costs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(265, 487);
    if (QApplication::arguments().contains(QStringLiteral("--label")))
        (new QLabel(QStringLiteral("0"), &window))->move(40, 90);
    window.show();
    return application.exec();
}
