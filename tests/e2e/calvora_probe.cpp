// Test helper for the end-to-end checks, never shipped: tells where a control of
// the window lies, and renders the window in-process as the reference picture
// for what the real program shows.
//
//   calvora_probe place CONTROL         prints "x y width height" in the window;
//                                       CONTROL is an object name or a key's caption
//   calvora_probe render TEXT OUT.png   the window with TEXT on the display

#include "display_label.h"
#include "frm_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTextStream>

#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: calvora_probe place CONTROL | render TEXT OUT.png\n", stderr);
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

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3)
        return usage();

    FrmMain window;
    // As the window is when it first paints: captions and all.
    window.ensurePolished();
    const QString& command = arguments.at(1);
    if (command == u"place" && arguments.size() == 3) {
        QWidget* control = findControl(window, arguments.at(2));
        if (!control) {
            std::fprintf(stderr, "no control named %s\n", qPrintable(arguments.at(2)));
            return 1;
        }
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        QTextStream(stdout) << place.x() << ' ' << place.y() << ' ' << place.width() << ' '
                            << place.height() << '\n';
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
    return usage();
}
