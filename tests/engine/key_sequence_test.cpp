#include "key_sequence.h"

#include <gtest/gtest.h>

namespace {

TEST(KeySequence, TracesTheDisplayAfterEveryKey)
{
    EXPECT_EQ(runKeySequence("5 / ="), "5 0 0!");
    EXPECT_EQ(runKeySequence("0 1/X"), "0 0?");
    EXPECT_EQ(runKeySequence("2 + 3 = ="), "2 0 3 5 8");
    EXPECT_EQ(runKeySequence("  7   X^2\t"), "7 49");
    EXPECT_EQ(runKeySequence(""), "");
}

TEST(KeySequence, NamesAnUnknownCaption)
{
    std::string unknown;
    EXPECT_EQ(runKeySequence("1 + FOO 2", &unknown), std::nullopt);
    EXPECT_EQ(unknown, "FOO");
    EXPECT_EQ(runKeySequence("sin"), std::nullopt) << "captions are matched exactly";
}

} // namespace
