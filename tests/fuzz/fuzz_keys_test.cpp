// The fuzzer presses every key and its exact model knows each one: run by
// ctest in every build, where the fuzzer itself needs clang and scripts/fuzz.
#include "fuzz_keys.h"

#include <gtest/gtest.h>

TEST(FuzzerKeys, CoverTheEngineKeyTable)
{
    EXPECT_EQ(keysTheFuzzerMisses(), "");
}
