#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>

// The tests run once in the environment's locale and once in a comma-decimal
// one; the second run must really have a comma, or it proves nothing.
int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    if (std::getenv("CALVORA_EXPECT_DECIMAL_COMMA")) {
        const char* point = std::localeconv()->decimal_point;
        if (std::strcmp(point, ",") != 0) {
            std::cerr << "expected a comma-decimal locale, got decimal point \"" << point << "\"\n";
            return 1;
        }
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
