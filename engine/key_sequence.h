#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Runs a line of key captions separated by spaces on a fresh calculator and
// writes the display after each key, separated by single spaces; "!" follows
// the text of a key that failed and "?" that of a key that gave a notice.
// Every caption is checked before the first key is pressed: on an unknown one
// nothing is written, the function returns false and names it in
// `unknownCaption`. Each display is written as it comes, so a line that grows
// a long display needs no more memory than the display itself.
bool runKeySequence(std::string_view line, std::ostream& out, std::string* unknownCaption = nullptr);

// The same, returning what it would write.
std::optional<std::string> runKeySequence(std::string_view line, std::string* unknownCaption = nullptr);
