#pragma once

#include "frm_main.h"
#include "message_box.h"

#include <QtTest>

#include <memory>
#include <vector>

// A shown FrmMain whose boxes are recorded instead of opened, so no modal
// loop blocks a test, and so is what it has a screen reader say.
struct OpenWindow {
    std::unique_ptr<FrmMain> window;
    std::vector<BoxMessage> boxes;
    QStringList said;

    bool open()
    {
        window = std::make_unique<FrmMain>();
        window->setShowBox([this](const BoxMessage& message) { boxes.push_back(message); });
        window->setSay([this](const QString& words) { said << words; });
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    void close()
    {
        window.reset();
        boxes.clear();
        said.clear();
    }
};

// The pointer comes over the widget, as a user's would before a press: the
// display becomes selectable only then.
inline void pointAt(QWidget* widget)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(widget, &enter);
}
