#include "desktop_hints.h"

#include "own_title_bar.h"
#include "wayland_decorations.h"
#include "x11_window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

constexpr char kKeeperName[] = "calvora_window_keeper";
constexpr Qt::WindowStates kStatesToUndo = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

void activate(QWidget& window)
{
    window.raise();
    window.activateWindow();
}

// The window's state as the widget knows it and as its native window does: a
// title bar that Qt draws itself (Wayland) changes only the latter.
Qt::WindowStates currentStates(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return window.windowState() | (handle ? handle->windowStates() : Qt::WindowStates());
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

// The window, or the box that holds it: what the user has to see.
QWidget& frontmost(QWidget& window)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? *modal : window;
}

// Brings one window to the front, on the workspace the user is on, and makes
// it active (activate) as the user's request of now.
void presentOne(QWidget& target, bool activate)
{
    target.show();
    if (!onWayland())
        moveToCurrentWorkspace(target);
    target.raise();
    if (!activate)
        return;
    if (onWayland() || !activateAsRequestedNow(target))
        target.activateWindow();
}

// Brings the window to the front, and above it the box that holds it, the
// box active.
void present(QWidget& window)
{
    // The calculator is not made active under its box: the box is.
    QWidget& target = frontmost(window);
    presentOne(window, &target == &window);
    if (&target != &window)
        presentOne(target, true);
}

// seen: the states the window was put in. Qt's Wayland shell integration
// reports a minimised window as no longer minimised right after it asked for
// it, as the compositor will never say; the surface is hidden all the same.
void bringBack(QWidget& window, Qt::WindowStates seen)
{
    const Qt::WindowStates state = seen | currentStates(window);
    if (!(state & kStatesToUndo) || !window.isVisible())
        return;
    // xdg-shell has no request that undoes a minimise. A maximised or full
    // screen size that the compositor sent (the widget's own state holds only
    // what it confirmed) binds the surface's next commit, which a window of
    // fixed size cannot meet: weston ends the program for it. Either way only
    // a new surface is shown again. A request the compositor refused needs no
    // new surface.
    const bool onlyAsNewSurface =
        onWayland() && ((state & Qt::WindowMinimized) ||
                        (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
    if (onlyAsNewSurface)
        window.hide();
    window.setWindowState(Qt::WindowNoState);
    if (QWindow* handle = window.windowHandle())
        handle->setWindowStates(Qt::WindowNoState);
    window.show();
    if (&frontmost(window) == &window)
        activate(window);
    else
        present(window);
}

// Watches the window for states it must not stay in.
class WindowKeeper : public QObject {
public:
    explicit WindowKeeper(QWidget& window) : QObject(&window), m_window(window)
    {
        setObjectName(QString::fromLatin1(kKeeperName));
        window.installEventFilter(this);
        watchNativeWindow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        if (event->type() == QEvent::WindowStateChange)
            bringBackLater();
        else if (event->type() == QEvent::Show)
            watchNativeWindow();
        else if (event->type() == QEvent::ActivationChange)
            bringBoxBack();
        return false;
    }

private:
    // The native window exists from the first show on, and outlives a hide.
    void watchNativeWindow()
    {
        QWindow* handle = m_window.windowHandle();
        if (!handle || m_watched)
            return;
        m_watched = true;
        connect(handle, &QWindow::windowStateChanged, this, [this, handle](Qt::WindowState state) {
            refuseAtOnce(*handle, state);
            bringBackLater();
        });
    }

    // Qt's own title bar on Wayland (weston, mutter) asks the compositor for a
    // maximise or full screen as it tells the window. The surface goes at
    // once, before the compositor can answer: a frame of the window's fixed
    // size committed in a state that binds the size is an error, for which
    // weston ends the program.
    void refuseAtOnce(QWindow& handle, Qt::WindowState state)
    {
        constexpr Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowFullScreen;
        if (!onWayland() || !(state & sized) || !m_window.isVisible())
            return;
        m_window.hide();
        m_window.setWindowState(Qt::WindowNoState);
        handle.setWindowStates(Qt::WindowNoState);
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_window.show();
                if (&frontmost(m_window) == &m_window)
                    activate(m_window);
                else
                    present(m_window);
            },
            Qt::QueuedConnection);
    }

    // The calculator made active while its box is not, as by a click on it: a
    // box minimised where the program cannot hear of it (KWin's own title
    // bar) would leave the calculator waiting on a box nobody sees.
    void bringBoxBack()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &m_window && m_window.isActiveWindow() && !modal->isActiveWindow())
            QMetaObject::invokeMethod(this, [this] { present(m_window); }, Qt::QueuedConnection);
    }

    // Undone once the state change is complete, not from inside it, and once
    // for the widget's and the native window's news of the same change.
    void bringBackLater()
    {
        const Qt::WindowStates seen = currentStates(m_window) & kStatesToUndo;
        if (!seen)
            return;
        const bool queued = m_seen != Qt::WindowStates();
        m_seen |= seen;
        if (!queued)
            QMetaObject::invokeMethod(
                this, [this] { bringBack(m_window, std::exchange(m_seen, Qt::WindowStates())); },
                Qt::QueuedConnection);
    }

    QWidget& m_window;
    Qt::WindowStates m_seen; // undone by the bringBack() already queued
    bool m_watched = false;
};

} // namespace

void keepAsOpened(QWidget& window)
{
    if (!window.findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly))
        new WindowKeeper(window);
}

void settleOnDesktop(QWidget& window)
{
    applyX11Hints(window);
    if (window.findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly))
        return;
    keepAsOpened(window);
    // Queued, so it comes after the show; Qt holds the request until the window
    // is mapped. A new window is on top already.
    QMetaObject::invokeMethod(&window, [&window] { window.activateWindow(); }, Qt::QueuedConnection);
}

void activateAfterBox(QWidget& window)
{
    if (!window.isVisible())
        return;
    // Never shown again on a new surface here: a compositor places that anew
    // (weston at random), and the calculator would jump from under the
    // user's pointer. weston offers no activation, but gives the keyboard
    // back to the window below once the box's surface is gone.
    if (onWayland() || !activateAsRequestedNow(window))
        window.activateWindow();
}

void bringToFront(QWidget& window, const QString& activationToken)
{
    // Qt's Wayland shell integration hands this to the compositor with its next
    // activation request (xdg-activation), and clears it; without one it asks
    // the compositor for a token of its own. Where the compositor offers no
    // activation (weston 10) or refuses it (KWin and mutter, for a start
    // without its launcher's token), the window stays as it is, below
    // another or minimised, and the compositor may mark it as asking for
    // attention: showing it again would take a new surface, which the
    // compositor places anew, and the calculator would jump.
    if (onWayland() && !activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    present(window);
}

void useFixedFrame(QWidget& window)
{
    if (onWayland() && !offersServerDecorations()) {
        useOwnTitleBar(window);
        return;
    }
#ifdef Q_OS_WIN
    if (window.parentWidget())
        return; // a box keeps the frame Qt gives it
    // Set on the native window: the widget's own flags would go through a new
    // parent and lose the window's quitting on close.
    window.winId();
    window.windowHandle()->setFlag(Qt::MSWindowsFixedSizeDialogHint);
#endif
}
