// Prints the caption of every key, one a line, for the manual page's check.
#include "keys.h"

#include <iostream>

int main()
{
    for (const KeyInfo& info : allKeys())
        std::cout << info.caption << '\n';
}
