// Prints the failure table for the documents built from it, one failure a
// line, in the engine's order: its name, a tab, the message in English.
#include "failure_text.h"

#include <iostream>
#include <limits>
#include <type_traits>

int main()
{
    // The failures are numbered from 0 without a gap, and failureName, whose
    // switch the compiler checks, names every one of them.
    using Value = std::underlying_type_t<Failure>;
    for (unsigned value = 0; value <= std::numeric_limits<Value>::max(); ++value) {
        const auto failure = static_cast<Failure>(value);
        const std::string_view name = failureName(failure);
        if (name == "?")
            break;
        std::cout << name << '\t' << failureText(failure).toStdString() << '\n';
    }
    return std::cout.flush() ? 0 : 1;
}
