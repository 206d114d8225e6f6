// Reads lines of key captions and prints, for each line, the display after
// every key: "5 / =" prints "5 0 0!". Exits with 2 on an unknown caption.
#include "key_sequence.h"

#include <iostream>
#include <string>

int main()
{
    std::ios::sync_with_stdio(false);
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
