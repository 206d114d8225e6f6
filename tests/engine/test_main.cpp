#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <iostream>
#include <string_view>

// The tests run once in the environment's locale and once in a comma-decimal
// one (--expect-decimal-comma); the second run must really have a comma, or it
// proves nothing.
int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    const auto expectComma = std::find(argv + 1, argv + argc, std::string_view("--expect-decimal-comma"));
    if (expectComma != argv + argc) {
        std::rotate(expectComma, expectComma + 1, argv + argc);
        --argc;
        const char* point = std::localeconv()->decimal_point;
        if (std::strcmp(point, ",") != 0) {
            std::cerr << "expected a comma-decimal locale, got decimal point \"" << point << "\"\n";
            return 1;
        }
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
