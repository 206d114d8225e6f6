/*
 * Turns a line of captions into key presses on a new calculator and writes the display after each
 * one. The line is walked twice by the same splitter: the first walk only looks the captions up,
 * the second presses the keys. The overload that returns a string runs the stream one into a
 * buffer.
 */
#include "key_sequence.h"

#include "calculator.h"
#include "keys.h"

#include <algorithm>
#include <sstream>

namespace {

// Calls `visit` with each caption of the line; stops when it returns false.
template <typename Visit>
bool forEachCaption(std::string_view line, Visit visit)
{
    constexpr std::string_view kBlanks = " \t\r";
    for (;;) {
        const std::size_t start = line.find_first_not_of(kBlanks);
        if (start == std::string_view::npos)
            return true;
        line.remove_prefix(start);
        // The last caption may have no blank after it; the search then gives npos, and the line's
        // size takes its place.
        const std::size_t end = std::min(line.find_first_of(kBlanks), line.size());
        if (!visit(line.substr(0, end)))
            return false;
        line.remove_prefix(end);
    }
}

} // namespace

bool runKeySequence(std::string_view line, std::ostream& out, std::string* unknownCaption)
{
    const bool known = forEachCaption(line, [&](std::string_view caption) {
        if (keyFromCaption(caption))
            return true;
        if (unknownCaption)
            *unknownCaption = caption;
        return false;
    });
    if (!known)
        return false;

    Calculator calculator;
    bool first = true;
    // The first walk found a key for each caption, so the lookup is dereferenced without a check
    // here.
    forEachCaption(line, [&](std::string_view caption) {
        const Outcome outcome = press(calculator, *keyFromCaption(caption));
        if (!first)
            out << ' ';
        first = false;
        out << calculator.display();
        if (outcome.isFailure())
            out << '!';
        else if (outcome.isNotice())
            out << '?';
        return true;
    });
    return true;
}

std::optional<std::string> runKeySequence(std::string_view line, std::string* unknownCaption)
{
    std::ostringstream out;
    if (!runKeySequence(line, out, unknownCaption))
        return std::nullopt;
    return std::move(out).str();
}
