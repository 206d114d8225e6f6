#include "number.h"
#include "number_text.h"
#include "print_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Number n(const std::string& text)
{
    const ReadResult read = ReadNumber(text);
    EXPECT_TRUE(read) << text;
    return read ? *read.value : Number();
}

Number third() { return Number(1) / Number(3); }

// 1 + 1E-400 and 1E-300 written out, and a square exactly on a tie between
// two 15-digit decimals: 1.000000000000025 squared.
const std::string kOneAndATinyBit = "1." + std::string(399, '0') + "1";
const std::string kSquareOfATie = "1.000000000000050000000000000625";

struct NumberCase {
    const char* name;
    Number (*compute)();
    const char* shows;   // FormatNumber of the result
    bool isShownDecimal; // the result is exactly the decimal shown
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name << " -> " << c.shows; }

class Results : public testing::TestWithParam<NumberCase> {};

// A result that is not rational must be exactly its rounded decimal, so that
// nothing more than the display reaches the next key; an exact rational result
// shows its correctly rounded digits.
TEST_P(Results, ShowTheirCorrectlyRoundedDigits)
{
    const NumberCase& c = GetParam();
    const Number result = c.compute();
    EXPECT_EQ(FormatNumber(result), c.shows);
    if (c.isShownDecimal)
        EXPECT_EQ(result, n(c.shows));
    else
        EXPECT_FALSE(result == n(c.shows)) << "the result keeps more than the digits shown";
}

std::string caseName(const testing::TestParamInfo<NumberCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Exact, Results, testing::Values(
    NumberCase{"TinyAddendTipsATie", [] { return n("1.000000000000025") + n("1E-50"); }, "1.00000000000003", false},
    NumberCase{"TinySubtrahendTipsATie", [] { return n("1.000000000000025") - n("1E-300"); }, "1.00000000000002", false},
    NumberCase{"ThirdsAddUp", [] { return third() + third() + third(); }, "1", true},
    NumberCase{"RemainderOfAHugeQuotient", [] { return n("1E+300").remainder(n("3E-76")); }, "1E-76", true},
    NumberCase{"RemainderOfAHugerQuotient", [] { return n("1E+300").remainder(n("3E-86")); }, "1E-86", true},
    NumberCase{"RemainderAtTheRangesEnds", [] { return n("1E+308").remainder(n("3E-300")); }, "1E-300", true},
    NumberCase{"RemainderOfAHugeWholeNumber", [] { return n("1E+300").remainder(Number(7)); }, "1", true},
    NumberCase{"RemainderOfAnExactDecimalMultiple", [] { return n("33").remainder(n("0.3")); }, "0", true},
    NumberCase{"RemainderTakesTheDividendsSign", [] { return n("-7.5").remainder(Number(2)); }, "-1.5", true},
    NumberCase{"RemainderIgnoresTheDivisorsSign", [] { return n("7.5").remainder(Number(-2)); }, "1.5", true},
    NumberCase{"FactorialOf170", [] { return Number(170).factorial(); }, "7.257415615308E+306", false},
    NumberCase{"RoundedToAWholeNumberTiesToEven", [] { return n("2.5").roundedToDecimals(0); }, "2", true},
    NumberCase{"RoundedToEightDecimals", [] { return n("-0.000000015").roundedToDecimals(8); }, "-2E-08", true}),
    caseName);

INSTANTIATE_TEST_SUITE_P(Powers, Results, testing::Values(
    NumberCase{"ExactWholePower", [] { return n("1.5").pow(Number(40)); }, "11057332.32094", false},
    NumberCase{"NegativeBaseOddPower", [] { return Number(-8).pow(Number(3)); }, "-512", true},
    NumberCase{"NegativeBaseHugeOddExponent", [] { return Number(-1).pow(n("1E+300") + Number(1)); }, "-1", true},
    NumberCase{"NegativeBaseHugeEvenExponent", [] { return Number(-1).pow(n("1E+300")); }, "1", true},
    NumberCase{"NegativePowerOfAFraction", [] { return n("0.5").pow(Number(-3)); }, "8", true},
    NumberCase{"ExactPowerAtTheSmallestFloat", [] { return n("0.5").pow(Number(1074)); }, "4.94065645841247E-324", false},
    NumberCase{"PowerBelowTheSmallestFloat", [] { return n("-0.5").pow(Number(1075)).flushedBelowDoubleRange(); }, "0",
               true},
    NumberCase{"PowerWithBillionsOfDigits", [] { return n("1.0000001").pow(n("1000000000")); }, "2.68810370126492E+43", true},
    NumberCase{"LargeNegativePower", [] { return n("0.99").pow(Number(-70000)); }, "3.43857238854259E+305", true},
    NumberCase{"TinyBaseAboveOneHugeExponent", [] { return n(kOneAndATinyBit).pow(n("1E+300")); }, "1", true},
    NumberCase{"SquareRootAsAPower", [] { return Number(2).pow(n("0.5")); }, "1.4142135623731", true},
    NumberCase{"CubeRootIsExact", [] { return Number(8).pow(third()); }, "2", true},
    NumberCase{"RootOfAFractionIsExact", [] { return n("0.001").pow(third()); }, "0.1", true},
    NumberCase{"RationalPowerIsExact", [] { return Number(4).pow(n("1.5")); }, "8", true},
    NumberCase{"RootOnATieStaysExact", [] { return n(kSquareOfATie).pow(n("0.5")); }, "1.00000000000002", false},
    NumberCase{"PowerOfAThirdAsShown", [] { return Number(8).pow(n("0.333333333333333")); }, "2", true}),
    caseName);

INSTANTIATE_TEST_SUITE_P(SquareRoots, Results, testing::Values(
    NumberCase{"OfAPerfectSquare", [] { return n("2.25").squareRoot(); }, "1.5", true},
    NumberCase{"OfTwo", [] { return Number(2).squareRoot(); }, "1.4142135623731", true},
    NumberCase{"ExactlyOnATie", [] { return n(kSquareOfATie).squareRoot(); }, "1.00000000000002", false},
    NumberCase{"JustAboveATie", [] { return n(kSquareOfATie + "0000000001").squareRoot(); }, "1.00000000000003", true},
    NumberCase{"JustBelowATie", [] { return n("1.0000000000000500000000000006249999999999").squareRoot(); },
               "1.00000000000002", true},
    NumberCase{"OfTheSmallestFloat", [] { return n("4.9406564584124654E-324").squareRoot(); }, "2.22275874948508E-162",
               true}),
    caseName);

INSTANTIATE_TEST_SUITE_P(Gamma, Results, testing::Values(
    NumberCase{"OfTwoAndAHalf", [] { return n("2.5").factorial(); }, "3.32335097044784", true},
    NumberCase{"OfMinusAHalf", [] { return n("-0.5").factorial(); }, "1.77245385090552", true},
    NumberCase{"OfMinusTwoAndAHalf", [] { return n("-2.5").factorial(); }, "2.36327180120735", true},
    NumberCase{"JustBelowOne", [] { return n("-0.0000001").factorial(); }, "1.00000005772158", true},
    NumberCase{"NearZero", [] { return n("-0.99999").factorial(); }, "99999.4227942256", true},
    NumberCase{"OfAManyDigitFraction", [] { return n("-0.123456789012").factorial(); }, "1.08830378701435", true},
    NumberCase{"NearATie", [] { return n("3.1415926505").factorial(); }, "7.18808270020286", true},
    NumberCase{"NearTheLargestFloat", [] { return n("170.5").factorial(); }, "9.4833675668248E+307", true},
    NumberCase{"NearAPole", [] { return n("-1.00000000000000000000000000000000000000001").factorial(); }, "-1E+41",
               true},
    NumberCase{"NearAFarPole", [] { return n("-200." + std::string(400, '0') + "1").factorial(); },
               "2.53595390696192E+28", true},
    NumberCase{"NearAFartherPole", [] { return n("-1000." + std::string(400, '0') + "1").factorial(); }, "0", true},
    NumberCase{"NearTheSmallestFloat", [] { return n("-170.5").factorial(); }, "5.64822088422333E-306", true},
    NumberCase{"BelowTheSmallestFloat", [] { return n("-200.5").factorial(); }, "0", true},
    NumberCase{"FarBelowTheSmallestFloat", [] { return n("-3000.5").factorial(); }, "0", true}),
    caseName);

INSTANTIATE_TEST_SUITE_P(Trigonometry, Results, testing::Values(
    NumberCase{"SineOf30", [] { return Number(30).sineOfDegrees(); }, "0.5", true},
    NumberCase{"SineOf45", [] { return Number(45).sineOfDegrees(); }, "0.70710678", true},
    NumberCase{"SineOf360", [] { return Number(360).sineOfDegrees(); }, "0", true},
    NumberCase{"SineOf1E300", [] { return n("1E+300").sineOfDegrees(); }, "-0.98480775", true},
    NumberCase{"SineJustPast180", [] { return (Number(180) + n("1E-300")).sineOfDegrees(); }, "0", true},
    NumberCase{"SineOfANegativeAngle", [] { return Number(-30).sineOfDegrees(); }, "-0.5", true},
    NumberCase{"CosineOf60", [] { return Number(60).cosineOfDegrees(); }, "0.5", true},
    NumberCase{"CosineOf90", [] { return Number(90).cosineOfDegrees(); }, "0", true},
    NumberCase{"CosineOf1", [] { return Number(1).cosineOfDegrees(); }, "0.9998477", true},
    NumberCase{"TangentOf135", [] { return Number(135).tangentOfDegrees(); }, "-1", true},
    NumberCase{"TangentNearARightAngle", [] { return n("89.9999").tangentOfDegrees(); }, "572957.79513024", true},
    NumberCase{"TangentNearerARightAngle", [] { return (Number(90) - n("1E-300")).tangentOfDegrees(); },
               "5.72957795130823E+301", false},
    NumberCase{"TangentJustPastARightAngle", [] { return (Number(-270) + n("1E-300")).tangentOfDegrees(); },
               "-5.72957795130823E+301", false}),
    caseName);

TEST(Results, BeyondTheRangeAreMarkedWithoutBeingBuilt)
{
    EXPECT_TRUE(n("1.0000001").pow(n("1E+300")).isBeyondRange());
    EXPECT_TRUE(n("-2").pow(n("1E+300") + Number(1)).isBeyondRange());
    EXPECT_TRUE(n("-2").pow(n("1E+300") + Number(1)).isNegative());
    EXPECT_TRUE(n("1.000000000001").pow(n("1E+305")).isBeyondRange());
    EXPECT_TRUE(Number(171).factorial().isBeyondRange());
    EXPECT_TRUE(n("170.9").factorial().isBeyondRange());
    EXPECT_TRUE((Number(90) - n("1E-310")).tangentOfDegrees().isBeyondRange());
    EXPECT_FALSE(n("1E+300").pow(Number(2)).fitsDoubleRange());
}

TEST(Results, WithoutARealValue)
{
    EXPECT_TRUE((Number(1) / Number(0)).isNaN());
    EXPECT_TRUE(Number(-8).pow(n("0.5")).isNaN());
    EXPECT_TRUE(Number(0).pow(Number(-1)).isNaN());
    EXPECT_TRUE(Number(-1).squareRoot().isNaN());
    EXPECT_TRUE(Number(-3).factorial().isNaN());
    EXPECT_TRUE(Number(90).tangentOfDegrees().isNaN());
    EXPECT_TRUE(Number(5).remainder(Number(0)).isNaN());
}

TEST(Results, WholenessIsExact)
{
    const Number almostTwo = n("2." + std::string(300, '0') + "1");
    EXPECT_FALSE(almostTwo.isWhole());
    EXPECT_TRUE(Number(-8).pow(almostTwo).isNaN());
    EXPECT_TRUE((almostTwo - n("0." + std::string(300, '0') + "1")).isWhole());
    EXPECT_TRUE(n("270").isOddMultipleOfRightAngle());
    EXPECT_TRUE(n("-90").isOddMultipleOfRightAngle());
    EXPECT_FALSE(n("180").isOddMultipleOfRightAngle());
    EXPECT_FALSE((Number(90) + n("1E-300")).isOddMultipleOfRightAngle());
    EXPECT_FALSE(n("9" + std::string(300, '0')).isOddMultipleOfRightAngle());
    EXPECT_TRUE((n("9" + std::string(300, '0')) + Number(90)).isOddMultipleOfRightAngle());
}

} // namespace
