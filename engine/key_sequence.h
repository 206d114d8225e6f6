#pragma once

#include <optional>
#include <string>
#include <string_view>

// Runs a line of key captions separated by spaces on a fresh calculator and
// returns the display after each key, separated by single spaces; "!" follows
// the text of a key that failed and "?" that of a key that gave a notice.
// On an unknown caption, returns nothing and names it in `unknownCaption`.
std::optional<std::string> runKeySequence(std::string_view line, std::string* unknownCaption = nullptr);
