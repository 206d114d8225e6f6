// The least a Qt Widgets program can show: the yardstick for Calvora's start-up
// time and memory. Same size as Calvora's window, nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(265, 487);
    window.show();
    return application.exec();
}
