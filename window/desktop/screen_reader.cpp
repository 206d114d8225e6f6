#include "screen_reader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QString>
#include <QWidget>

#include <utility>

#ifdef CALVORA_HAVE_ATSPI
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

namespace {

class BridgeWatch : public QObject, public QAccessible::ActivationObserver {
public:
    BridgeWatch(QObject& context, std::function<void()> connected)
        : QObject(&context), m_connected(std::move(connected))
    {
        QAccessible::installActivationObserver(this);
    }
    ~BridgeWatch() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        // Told before Qt sets up what sends its events to the bus.
        if (active)
            QMetaObject::invokeMethod(this, m_connected, Qt::QueuedConnection);
    }

private:
    std::function<void()> m_connected;
};

#ifdef CALVORA_HAVE_ATSPI
// An event of the object's on the connection Qt's accessibility bridge opened
// to the bus, so that it comes from the object itself.
void sendEvent(QAccessibleInterface& object, const QString& interface, const QString& name, const QString& detail,
               const QString& data)
{
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QDBusMessage event = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(&object)), interface, name);
    event << detail << 0 << 0 << QVariant::fromValue(QDBusVariant(data)) << QVariantMap();
    bus.send(event);
}
#endif

// The classes whose widgets get a role of their own; a factory takes no data
// of its own, so they are kept here.
struct Roles {
    const char* window = nullptr;
    const char* panel = nullptr;
};
Roles& roles()
{
    static Roles roles;
    return roles;
}

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    // Asked with each class from the object's own up to QObject: only the
    // first, the most derived, decides.
    if (roles().window && className == QLatin1String(roles().window))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (roles().panel && className == QLatin1String(roles().panel))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    return nullptr;
}

} // namespace

void useScreenReaderRoles(const QMetaObject& window, const QMetaObject& panel)
{
    roles() = {window.className(), panel.className()};
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}

void sayBesideFocus(const QString& words)
{
#ifdef CALVORA_HAVE_ATSPI
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !QAccessible::isActive())
        return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focused);
    if (!accessible)
        return;
    const auto describe = [&](const QString& description) {
        sendEvent(*accessible, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"),
                  QStringLiteral("accessible-description"), description);
    };
    describe(words);
    describe(accessible->text(QAccessible::Description));
#else
    Q_UNUSED(words);
#endif
}

void whenScreenReaderConnects(QObject& context, std::function<void()> connected)
{
    new BridgeWatch(context, std::move(connected));
}

void presentActiveWindow(QWidget& window)
{
    if (!QAccessible::isActive())
        return;
#ifdef CALVORA_HAVE_ATSPI
    // Qt's bridge sends this only for the window system's own activation.
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window))
        sendEvent(*accessible, QStringLiteral("org.a11y.atspi.Event.Window"), QStringLiteral("Activate"), QString(),
                  accessible->text(QAccessible::Name));
#endif
    if (QWidget* focused = window.focusWidget()) {
        QAccessibleEvent focus(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}
