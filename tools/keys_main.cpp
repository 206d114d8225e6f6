// Reads lines of key captions and prints, for each line, the display after
// every key: "5 / =" prints "5 0 0!". Exits with 2 on an unknown caption.
//
//   keys            the driver
//   keys --list     every key of the engine, one a line: caption, a tab, kind
#include "key_sequence.h"
#include "keys.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {

std::string_view kindName(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Digit: return "digit";
    case KeyKind::Point: return "point";
    case KeyKind::Clear: return "clear";
    case KeyKind::Backspace: return "backspace";
    case KeyKind::Operator: return "operator";
    case KeyKind::Equals: return "equals";
    case KeyKind::Function: return "function";
    }
    return "unknown";
}

int listKeys()
{
    for (const KeyInfo& info : allKeys())
        std::cout << info.caption << '\t' << kindName(info.kind) << '\n';
    return std::cout.flush() ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    std::ios::sync_with_stdio(false);
    if (argc == 2 && std::string_view(argv[1]) == "--list")
        return listKeys();
    if (argc != 1) {
        std::cerr << "usage: keys [--list]\n";
        return 2;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string unknown;
        if (!runKeySequence(line, std::cout, &unknown)) {
            std::cout.flush();
            std::cerr << "keys: unknown key \"" << unknown << "\"\n";
            return 2;
        }
        std::cout << '\n';
    }
    return std::cout.flush() ? 0 : 1;
}
