// The least a Qt Widgets program can show: the yardsticks for Calvora's
// start-up time and memory. Same size as Calvora's window, nothing in it; with
// --label, one label showing "0" in the default font, made after the window's
// map request as Calvora makes its controls: what showing any text costs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(265, 487);
    window.show();
    if (QApplication::arguments().contains(QStringLiteral("--label"))) {
        auto* label = new QLabel(QStringLiteral("0"), &window);
        label->move(40, 90);
        label->show();
    }
    return application.exec();
}
