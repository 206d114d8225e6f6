#pragma once

#include <string>
#include <utility>

// What a key did, for the window to show. A failure has changed nothing.
struct Outcome {
    enum class Kind {
        Done,
        Notice,  // a message box to show; the calculator is unchanged
        Failure, // the key could not act; `text` says why, in words for the user
    };

    Kind kind = Kind::Done;
    std::string text;
    std::string title; // the notice's title

    static Outcome done() { return {}; }
    static Outcome notice(std::string text, std::string title)
    {
        return {Kind::Notice, std::move(text), std::move(title)};
    }
    static Outcome failure(std::string message) { return {Kind::Failure, std::move(message), {}}; }

    bool isDone() const { return kind == Kind::Done; }
    bool isNotice() const { return kind == Kind::Notice; }
    bool isFailure() const { return kind == Kind::Failure; }
};
