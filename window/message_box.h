#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// A box the window has to show after a key.
struct BoxMessage {
    enum class Kind {
        Notice,  // the engine's own message, with its own title
        Failure, // a key that could not act, under the program's name
    };

    Kind kind = Kind::Notice;
    QString title;
    QString text;

    bool operator==(const BoxMessage&) const = default;
};

// The modal box for the message, with a single OK button, not yet shown. Once
// shown it is wide enough for its title bar to show the whole title.
std::unique_ptr<QMessageBox> createMessageBox(const BoxMessage& message, QWidget* parent);
