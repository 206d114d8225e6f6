// The engine where the gamma function's module cannot be loaded: this program
// is built with no run path to it, as an installation that lost the file.
#include "calculator.h"
#include "keys.h"
#include "press_all.h"

#include <gtest/gtest.h>

namespace {

struct GammaCase {
    const char* name;
    const char* keys;
};

void PrintTo(const GammaCase& c, std::ostream* out) { *out << c.keys << " X!"; }

class WithoutTheGammaModule : public testing::TestWithParam<GammaCase> {};

TEST_P(WithoutTheGammaModule, FactorialOfANumberNotWholeSaysSoAndChangesNothing)
{
    Calculator calculator;
    pressAll(calculator, GetParam().keys);
    const CalculatorState before = calculator.state();

    EXPECT_EQ(press(calculator, Key::Factorial), Outcome::failed(Failure::GammaFunctionMissing));
    EXPECT_EQ(calculator.state(), before);
}

INSTANTIATE_TEST_SUITE_P(Gamma, WithoutTheGammaModule,
                         testing::Values(GammaCase{"Positive", "2 . 5"}, GammaCase{"Negative", "1 . 5 +<>-"}),
                         [](const testing::TestParamInfo<GammaCase>& info) { return std::string(info.param.name); });

TEST(WithoutTheGammaModuleStill, FactorialsOfWholeNumbersNeedNone)
{
    Calculator calculator;
    pressAll(calculator, "5");
    EXPECT_TRUE(press(calculator, Key::Factorial).isDone());
    EXPECT_EQ(calculator.display(), "120");
}

} // namespace
