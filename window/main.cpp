#include "desktop_hints.h"
#include "font_config.h"
#include "frm_main.h"
#include "platform_start.h"
#include "session_signals.h"
#include "single_instance.h"
#include "translations.h"

#include <QApplication>
#include <QIcon>
#include <QWindow>

namespace {

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

// Gives the program its icon right after the window's first paint. The window
// manager reads the icon's images while it frames a new window, and loading
// them takes the image plugins; neither need hold up the window. The paint and
// the icon are both done in the handling of the first expose, before any
// click that follows it.
class IconAfterFirstPaint : public QObject {
public:
    explicit IconAfterFirstPaint(QWindow* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed())
            return false;
        watched->removeEventFilter(this);
        watched->event(event);
        QApplication::setWindowIcon(programIcon());
        return true;
    }
};

// The calculator, from the claim of its display to the end of its event loop;
// everything made here is gone when it returns.
int runCalculator(QApplication& application)
{
    // One calculator per user and display: a later start brings it to the
    // front, or opens its own where the running one does not answer.
    SingleInstance instance;
    if (instance.claim() == SingleInstance::Start::HandedOver)
        return 0;
    QApplication::setApplicationName(QString::fromLatin1(kProgramTitle));
    // setApplicationDisplayName is left out on purpose: Qt would append the
    // display name to every window title, the boxes' too.
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tovik.Calvora"));
    installTranslations(application);

    FrmMain window;
    instance.onRequest([&window](const QString& token) { bringToFront(window, token); });
    useFixedFrame(window);
    // Only after the claim, whose waits a signal's handler would cut short.
    closeOnSessionSignals(window);
    window.show();
    // fontconfig's configuration (about 6 ms), the largest cost of showing any
    // text, read once the map is asked for: the window manager frames the window
    // meanwhile. On a thread it slowed the window's creation as much as it saved.
    loadFontConfiguration();
    if (QWindow* native = window.windowHandle())
        new IconAfterFirstPaint(native);
    else
        QApplication::setWindowIcon(programIcon());
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    watchPlatformStart(argc, argv);
    QApplication application(argc, argv);
    platformStarted();
    return platformEnded(runCalculator(application));
}
