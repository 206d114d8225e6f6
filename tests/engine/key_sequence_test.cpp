/*
 * A line of captions, parted by any whitespace, must become the displays shown after each key,
 * joined by single spaces, and one unknown caption must refuse the whole line.
 */
#include "key_sequence.h"

#include <gtest/gtest.h>

#include <sstream>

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

TEST(KeySequence, WritesNothingOfALineWithAnUnknownCaption)
{
    std::ostringstream out;
    std::string unknown;
    EXPECT_FALSE(runKeySequence("1 2 + 3 = FOO", out, &unknown));
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(unknown, "FOO");
}

TEST(KeySequence, WritesEachDisplayToTheStream)
{
    std::ostringstream out;
    // A digit typed after a result is appended to it: 0.333333333333333 becomes
    // 0.3333333333333330, its reciprocal shows 3, and 5 makes that 35.
    EXPECT_TRUE(runKeySequence("9 sqrt 1/X 0 1/X 5 / =", out));
    EXPECT_EQ(out.str(), "9 3 0.333333333333333 0.3333333333333330 3 35 0 0!");
    out.str("");
    EXPECT_TRUE(runKeySequence("0 1/X", out));
    EXPECT_EQ(out.str(), "0 0?");
}

} // namespace
