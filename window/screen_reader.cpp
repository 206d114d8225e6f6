/*
 * Gives two widget classes their accessible roles through a factory, and announces text over the
 * accessibility bus. An announcement is two description changes sent for the focused widget, the
 * words first and its real description second. Built without AT-SPI support, announcing does
 * nothing.
 */
#include "screen_reader.h"

#include "frm_main.h"
#include "picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QString>

#ifdef CALVORA_HAVE_ATSPI
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

namespace {

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    // Asked with each class from the object's own up to QObject: only the
    // first, the most derived, decides.
    if (className == QLatin1String(FrmMain::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String(PictureBox::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    // Null passes the question on, in the end to a base class, so other widgets keep Qt's own
    // interfaces.
    return nullptr;
}

} // namespace

void useScreenReaderRoles()
{
    // A static's initialiser runs once, so repeated calls do not install the factory again.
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
    // The connection Qt's own accessibility bridge opened to the bus, so that
    // the change comes from the control itself.
    const QDBusConnection bus(QStringLiteral("a11y"));
    // The constructor only looks the connection up by name; it is unconnected if the bridge never
    // opened one.
    if (!accessible || !bus.isConnected())
        return;
    // The bridge's own path scheme, so that a reader matches the signal to the focused control.
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(accessible));
    const auto describe = [&](const QString& description) {
        QDBusMessage change = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                         QStringLiteral("PropertyChange"));
        change << QStringLiteral("accessible-description") << 0 << 0
               << QVariant::fromValue(QDBusVariant(description)) << QVariantMap();
        bus.send(change);
    };
    describe(words);
    describe(accessible->text(QAccessible::Description));
#else
    Q_UNUSED(words);
#endif
}
