#include "frm_main.h"
#include "translations.h"

#include <QApplication>
#include <QIcon>

#include <fontconfig/fontconfig.h>

#include <thread>

int main(int argc, char* argv[])
{
    // Reading fontconfig's configuration is the largest single cost of showing
    // any text; it can run while QApplication loads its plugins and connects to
    // the display. FcInit is safe to call from any thread, and once done Qt
    // finds the configuration loaded.
    std::thread fontSetUp([] { FcInit(); });
    QApplication application(argc, argv);
    fontSetUp.join();
    QApplication::setApplicationName(QString::fromLatin1(kProgramTitle));
    // No display name: Qt would add it to every window title, the boxes' too.
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tovik.Calvora"));
    installTranslations(application);

    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icon-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    FrmMain window;
    window.show();
    return QApplication::exec();
}
