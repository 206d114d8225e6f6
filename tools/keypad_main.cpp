// Prints the keypad table's keys for the documents built from it, one a line,
// in tab order: caption, a tab, the spoken name in English.
#include "keypad.h"

#include <algorithm>
#include <iostream>
#include <vector>

int main()
{
    std::vector<const ControlRow*> keys;
    for (const ControlRow& row : kKeypad)
        if (row.key)
            keys.push_back(&row);
    std::ranges::sort(keys, {}, &ControlRow::tabPosition);
    for (const ControlRow* row : keys)
        std::cout << keyInfo(*row->key).caption << '\t' << row->accessibleName << '\n';
    return std::cout.flush() ? 0 : 1;
}
