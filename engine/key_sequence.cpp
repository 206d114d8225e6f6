#include "key_sequence.h"

#include "calculator.h"
#include "keys.h"

#include <algorithm>

std::optional<std::string> runKeySequence(std::string_view line, std::string* unknownCaption)
{
    Calculator calculator;
    std::string trace;
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos)
            break;
        line.remove_prefix(start);
        const std::size_t end = std::min(line.find_first_of(" \t\r"), line.size());
        const std::string_view caption = line.substr(0, end);
        line.remove_prefix(end);

        const std::optional<Key> key = keyFromCaption(caption);
        if (!key) {
            if (unknownCaption)
                *unknownCaption = caption;
            return std::nullopt;
        }
        const Outcome outcome = press(calculator, *key);
        if (!trace.empty())
            trace += ' ';
        trace += calculator.display();
        if (outcome.isFailure())
            trace += '!';
        else if (outcome.isNotice())
            trace += '?';
    }
    return trace;
}
