// Test helper for the end-to-end checks, never shipped: tells where a control of
// the window lies, and renders the window in-process as the reference picture
// for what the real program shows.
//
//   calvora_probe place CONTROL         prints "x y width height" in the window;
//                                       CONTROL is an object name or a key's caption
//   calvora_probe focusable             prints "name x y width height" of each
//                                       control the keyboard can focus
//   calvora_probe render TEXT OUT.png   the window with TEXT on the display
//   calvora_probe box KEY OUT.png       the box that KEY brings up in a new
//                                       calculator, as shown; prints where its
//                                       OK button is in it, "x y width height"
//   calvora_probe cover TITLE [SIZE]    another program's window, open until it
//                                       is closed: 500 x 600, or with SIZE
//                                       "screen" maximised, with "fullscreen"
//                                       full screen. Prints a line for what it
//                                       sees of itself, for the tests to wait
//                                       on: "shown WIDTH HEIGHT" when it paints
//                                       at a new size, "active" and "inactive"
//                                       as it gains and loses the keyboard, and
//                                       "pressed KEY" (Space, A, ...)

#include "display_label.h"
#include "frm_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QTextStream>

#include <memory>
#include <optional>

#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: calvora_probe place CONTROL | focusable | render TEXT OUT.png | box KEY OUT.png | cover TITLE [screen|fullscreen]\n",
               stderr);
    return 2;
}

QWidget* findControl(const FrmMain& window, const QString& nameOrCaption)
{
    if (auto* named = window.findChild<QWidget*>(nameOrCaption))
        return named;
    for (QAbstractButton* key : window.findChildren<QAbstractButton*>())
        if (key->text() == nameOrCaption)
            return key;
    return nullptr;
}

void printPlace(const QWidget& control, const QWidget& window)
{
    const QRect place(control.mapTo(&window, QPoint(0, 0)), control.size());
    QTextStream(stdout) << place.x() << ' ' << place.y() << ' ' << place.width() << ' ' << place.height() << '\n';
}

// Another program's window, telling what happens to it as it happens.
class Cover : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (size() != m_shown) {
            m_shown = size();
            say(QStringLiteral("shown %1 %2").arg(m_shown.width()).arg(m_shown.height()));
        }
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange)
            say(isActiveWindow() ? QStringLiteral("active") : QStringLiteral("inactive"));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        say(QStringLiteral("pressed ") + QKeySequence(event->key()).toString());
        QWidget::keyPressEvent(event);
    }

private:
    static void say(const QString& line)
    {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }

    QSize m_shown;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2)
        return usage();

    if (arguments.at(1) == u"cover" && (arguments.size() == 3 || arguments.size() == 4)) {
        const QString size = arguments.value(3);
        Cover cover;
        cover.setWindowTitle(arguments.at(2));
        if (size == u"fullscreen")
            cover.showFullScreen();
        else if (size == u"screen")
            cover.showMaximized();
        else {
            cover.resize(500, 600);
            cover.show();
        }
        return QApplication::exec();
    }

    FrmMain window;
    // As the window is when it first paints: captions and all.
    window.ensurePolished();
    const QString& command = arguments.at(1);
    if (command == u"focusable" && arguments.size() == 2) {
        for (const QWidget* control : window.findChildren<QWidget*>())
            if (control->focusPolicy() & Qt::TabFocus) {
                QTextStream(stdout) << control->objectName() << ' ';
                printPlace(*control, window);
            }
        return 0;
    }
    if (command == u"place" && arguments.size() == 3) {
        QWidget* control = findControl(window, arguments.at(2));
        if (!control) {
            std::fprintf(stderr, "no control named %s\n", qPrintable(arguments.at(2)));
            return 1;
        }
        printPlace(*control, window);
        return 0;
    }
    if (command == u"render" && arguments.size() == 4) {
        window.findChild<DisplayLabel*>(QStringLiteral("LblOutPut"))->setDisplayText(arguments.at(2));
        if (!window.grab().save(arguments.at(3))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(3)));
            return 1;
        }
        return 0;
    }
    if (command == u"box" && arguments.size() == 4) {
        std::optional<BoxMessage> message;
        window.setShowBox([&message](const BoxMessage& shown) { message = shown; });
        auto* key = qobject_cast<QAbstractButton*>(findControl(window, arguments.at(2)));
        if (key)
            key->click();
        if (!message) {
            std::fprintf(stderr, "%s brings up no box\n", qPrintable(arguments.at(2)));
            return 1;
        }
        const std::unique_ptr<QMessageBox> box = createMessageBox(*message, &window);
        // Laid out as on the screen, without a window there.
        box->setAttribute(Qt::WA_DontShowOnScreen);
        box->show();
        if (!box->grab().save(arguments.at(3))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(3)));
            return 1;
        }
        const QList<QAbstractButton*> buttons = box->buttons();
        if (buttons.size() != 1) {
            std::fprintf(stderr, "the box has %d buttons, not only OK\n", int(buttons.size()));
            return 1;
        }
        printPlace(*buttons.front(), *box);
        return 0;
    }
    return usage();
}
