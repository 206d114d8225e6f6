/*
 * Checks the number engine's arithmetic, powers, roots, factorials and trigonometry against the
 * text the display must show. Tables pair a name and a computation with its expected outcome, and
 * parameterized tests run them row by row, reading operands with ReadNumber and comparing through
 * FormatNumber. Results also checks whether the value behind the text is exactly the decimal
 * shown, NearTies finds its computation by key caption, and FunctionFailures expects a reason in
 * place of a value. Many operands lie beside a rounding tie, a pole or an end of the range, where
 * a tiny error changes the outcome.
 */
#include "keys.h"
#include "near_ties.h"
#include "number.h"
#include "number_text.h"
#include "print_number.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// Found by argument lookup: NearTie lives outside the test's namespace.
void PrintTo(const NearTie& c, std::ostream* out) { *out << c.name << " -> " << c.shows; }

namespace {

// Reads an operand exactly, but within ReadNumber's range: "1E-400" would read as 0. Values with
// such small parts are therefore written out digit by digit, as in kOneAndATinyBit, or computed,
// as in 1E-200 * 1E-200.
Number n(const std::string& text)
{
    const Result read = ReadNumber(text);
    EXPECT_TRUE(read) << text;
    // EXPECT_TRUE records the failure and carries on, since googletest's ASSERT macros need a
    // function returning void. The zero keeps the empty result from being dereferenced.
    return read ? *read.value : Number();
}

// An exact fraction, not a rounded 0.333...: three of them add up to exactly 1, and 8 raised to it
// is exactly 2.
Number third() { return Number(1) / Number(3); }

// The number a function gives, where it must give one.
Number value(const Result& result)
{
    // The streamed message is evaluated only when the check fails, so the failure is read only
    // where there is one.
    EXPECT_TRUE(result) << failureName(result.failure);
    return result ? *result.value : Number();
}

// 1 + 1E-400 and 1E-300 written out, and a square exactly on a tie between
// two 15-digit decimals: 1.000000000000025 squared.
const std::string kOneAndATinyBit = "1." + std::string(399, '0') + "1";
// (1 + 2.5E-14)² = 1 + 5E-14 + 6.25E-28. The root 1.000000000000025 has sixteen digits and lies
// halfway between 1.00000000000002 and 1.00000000000003; as a true tie it shows the even one.
const std::string kSquareOfATie = "1.000000000000050000000000000625";
// 1.000000000000005 squared: its root is a tie of the fifteenth digit.
const std::string kSquareOfATieAtTheFifteenthDigit = "1.000000000000010000000000000025";

std::string zeros(std::size_t count) { return std::string(count, '0'); }

// One row of the Results tables. The rows differ in how the number is computed, and the test body
// is the same for all of them.
struct NumberCase {
    const char* name;
    // A plain function pointer, so the lambdas can capture nothing. The computation runs inside
    // the test, where a failed read or function is reported under the row's name, and not while
    // the table is being built.
    Number (*compute)();
    const char* shows;   // FormatNumber of the result
    bool isShownDecimal; // the result is exactly the decimal shown
};

// Lets googletest print a failing row as its name and expected text instead of the struct's raw
// bytes.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name << " -> " << c.shows; }

class Results : public testing::TestWithParam<NumberCase> {};

// A result that is not rational must be exactly its rounded decimal, so that
// nothing more than the display reaches the next key; an exact rational result
// shows its correctly rounded digits.
TEST_P(Results, ShowTheirCorrectlyRoundedDigits)
{
    const NumberCase& c = GetParam();
    // Computed once, so that both checks below look at the same value.
    const Number result = c.compute();
    EXPECT_EQ(FormatNumber(result), c.shows);
    // The text alone cannot tell a rounded value from one that keeps hidden digits, so the row
    // says which is right. 170! has 307 digits and must differ from the 15 shown; the square root
    // of 2 must equal 1.4142135623731 exactly.
    if (c.isShownDecimal)
        EXPECT_EQ(result, n(c.shows));
    else
        EXPECT_FALSE(result == n(c.shows)) << "the result keeps more than the digits shown";
}

// googletest needs these names to be unique within an instantiation and made of letters, digits
// and underscores, which the name in a new row must respect.
std::string caseName(const testing::TestParamInfo<NumberCase>& info) { return info.param.name; }

// The tie 1.000000000000025 would show ...02 by itself, so an addend of 1E-50 must survive to give
// ...03. The remainders are exact however large the quotient: 1E+300 is 10^376 times 1E-76, and
// 10^376 leaves 1 when divided by 3, hence 1E-76. Rounding to decimals sends ties to the even
// digit: 2.5 gives 2, and -1.5E-08 at eight decimals gives -2E-08.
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
    NumberCase{"FactorialOf170", [] { return value(Number(170).factorial()); }, "7.257415615308E+306", false},
    NumberCase{"RoundedToAWholeNumberTiesToEven", [] { return n("2.5").roundedToDecimals(0); }, "2", true},
    NumberCase{"RoundedToEightDecimals", [] { return n("-0.000000015").roundedToDecimals(8); }, "-2E-08", true}),
    caseName);

// 1E+300 is even and 1E+300 + 1 odd, so the sign of a power of -1 depends on the exponent's last
// digit surviving. 0.5^1075 is half the smallest float, 2^-1074, so flushing turns it into 0.
// 8^0.333333333333333 is about 1.9999999999999986, which becomes exactly 2 at fifteen digits,
// whereas 8^(1/3) is 2 without rounding.
INSTANTIATE_TEST_SUITE_P(Powers, Results, testing::Values(
    NumberCase{"ExactWholePower", [] { return value(n("1.5").pow(Number(40))); }, "11057332.32094", false},
    NumberCase{"NegativeBaseOddPower", [] { return value(Number(-8).pow(Number(3))); }, "-512", true},
    NumberCase{"NegativeBaseHugeOddExponent", [] { return value(Number(-1).pow(n("1E+300") + Number(1))); }, "-1", true},
    NumberCase{"NegativeBaseHugeEvenExponent", [] { return value(Number(-1).pow(n("1E+300"))); }, "1", true},
    NumberCase{"NegativePowerOfAFraction", [] { return value(n("0.5").pow(Number(-3))); }, "8", true},
    NumberCase{"ExactPowerAtTheSmallestFloat", [] { return value(n("0.5").pow(Number(1074))); }, "4.94065645841247E-324", false},
    NumberCase{"PowerBelowTheSmallestFloat", [] { return value(n("-0.5").pow(Number(1075))).flushedBelowRange(); }, "0",
               true},
    NumberCase{"PowerWithBillionsOfDigits", [] { return value(n("1.0000001").pow(n("1000000000"))); }, "2.68810370126492E+43", true},
    NumberCase{"LargeNegativePower", [] { return value(n("0.99").pow(Number(-70000))); }, "3.43857238854259E+305", true},
    NumberCase{"TinyBaseAboveOneHugeExponent", [] { return value(n(kOneAndATinyBit).pow(n("1E+300"))); }, "1", true},
    NumberCase{"SquareRootAsAPower", [] { return value(Number(2).pow(n("0.5"))); }, "1.4142135623731", true},
    NumberCase{"CubeRootIsExact", [] { return value(Number(8).pow(third())); }, "2", true},
    NumberCase{"RootOfAFractionIsExact", [] { return value(n("0.001").pow(third())); }, "0.1", true},
    NumberCase{"RationalPowerIsExact", [] { return value(Number(4).pow(n("1.5"))); }, "8", true},
    NumberCase{"RootOnATieStaysExact", [] { return value(n(kSquareOfATie).pow(n("0.5"))); }, "1.00000000000002", false},
    NumberCase{"PowerOfAThirdAsShown", [] { return value(Number(8).pow(n("0.333333333333333"))); }, "2", true},
    // (1234567890123445E+100² + 1)^0.5 lies above the tie by 2^-766 of itself,
    // as near as the 768 bits of its operands allow: the precision must grow
    // with them to their full size.
    NumberCase{"RootOfOnePastASquareNeedsTheOperandsBits",
               [] { return value((n("1234567890123445E+100").squared() + Number(1)).pow(n("0.5"))); },
               "1.23456789012345E+115", true}),
    caseName);

// An exact tie keeps its sixteen-digit root and shows the even neighbour. Adding 1E-40 to the
// square must tip the result to ...03, while taking 1E-40 away must round it to exactly ...02. In
// JustAboveATieFarBehind the deciding digit is the 330,000th decimal: 30 from the square, 329,969
// zeros and the final 1.
INSTANTIATE_TEST_SUITE_P(SquareRoots, Results, testing::Values(
    NumberCase{"OfAPerfectSquare", [] { return value(n("2.25").squareRoot()); }, "1.5", true},
    NumberCase{"OfTwo", [] { return value(Number(2).squareRoot()); }, "1.4142135623731", true},
    NumberCase{"ExactlyOnATie", [] { return value(n(kSquareOfATie).squareRoot()); }, "1.00000000000002", false},
    NumberCase{"JustAboveATie", [] { return value(n(kSquareOfATie + "0000000001").squareRoot()); }, "1.00000000000003", true},
    NumberCase{"JustBelowATie", [] { return value(n("1.0000000000000500000000000006249999999999").squareRoot()); },
               "1.00000000000002", true},
    NumberCase{"JustAboveATieFarBehind",
               [] { return value(n(kSquareOfATieAtTheFifteenthDigit + zeros(330000 - 31) + "1").squareRoot()); },
               "1.00000000000001", true},
    NumberCase{"JustAboveATieOfALongRoot", [] { return value(n(kSquareOfATie + zeros(20000) + "1").squareRoot()); },
               "1.00000000000003", true},
    NumberCase{"OfTheSmallestFloat", [] { return value(n("4.9406564584124654E-324").squareRoot()); }, "2.22275874948508E-162",
               true}),
    caseName);

// x! is Γ(x + 1) here, so -0.5 gives the square root of π, and the negative whole numbers are
// poles. Close to a pole two effects compete: at 1E-401 past -200 the size is about 1E+401 / 199!,
// with 199! near 3.9E+372, giving 2.5E+28. At the same distance past -1000, dividing by 999!
// leaves far less than the smallest float, so 0.
INSTANTIATE_TEST_SUITE_P(Gamma, Results, testing::Values(
    NumberCase{"OfTwoAndAHalf", [] { return value(n("2.5").factorial()); }, "3.32335097044784", true},
    NumberCase{"OfMinusAHalf", [] { return value(n("-0.5").factorial()); }, "1.77245385090552", true},
    NumberCase{"OfMinusTwoAndAHalf", [] { return value(n("-2.5").factorial()); }, "2.36327180120735", true},
    NumberCase{"JustBelowOne", [] { return value(n("-0.0000001").factorial()); }, "1.00000005772158", true},
    NumberCase{"NearZero", [] { return value(n("-0.99999").factorial()); }, "99999.4227942256", true},
    NumberCase{"OfAManyDigitFraction", [] { return value(n("-0.123456789012").factorial()); }, "1.08830378701435", true},
    NumberCase{"NearATie", [] { return value(n("3.1415926505").factorial()); }, "7.18808270020286", true},
    NumberCase{"NearATieBelowZero", [] { return value(n("-0.9761536").factorial()); }, "41.3809177167512", true},
    NumberCase{"NearATieFarUp", [] { return value(n("149.4999999999999998750395341724216512175").factorial()); },
               "4.66107262709737E+261", true},
    NumberCase{"NearTheLargestFloat", [] { return value(n("170.5").factorial()); }, "9.4833675668248E+307", true},
    NumberCase{"NearAPole", [] { return value(n("-1.00000000000000000000000000000000000000001").factorial()); }, "-1E+41",
               true},
    NumberCase{"NearAFarPole", [] { return value(n("-200." + std::string(400, '0') + "1").factorial()); },
               "2.53595390696192E+28", true},
    NumberCase{"NearAFartherPole", [] { return value(n("-1000." + std::string(400, '0') + "1").factorial()); }, "0", true},
    NumberCase{"NearTheSmallestFloat", [] { return value(n("-170.5").factorial()); }, "5.64822088422333E-306", true},
    NumberCase{"JustAboveTheSmallestFloat", [] { return value(n("-178.5").factorial()); }, "6.72696188255098E-324",
               true},
    NumberCase{"JustBelowTheSmallestFloat", [] { return value(n("-179.5").factorial()); }, "0", true},
    NumberCase{"BelowTheSmallestFloat", [] { return value(n("-200.5").factorial()); }, "0", true},
    NumberCase{"FarBelowTheSmallestFloat", [] { return value(n("-3000.5").factorial()); }, "0", true},
    // Past -2000 a result is in the range only within 2^-15000 of a pole.
    NumberCase{"NearAPolePastMinus2000", [] { return value(n("-2001." + zeros(6030) + "1").factorial()); },
               "-3.01543138648678E+295", true},
    NumberCase{"NearAPoleFarPastMinus2000", [] { return value(n("-1" + zeros(300) + "." + zeros(4600) + "1").factorial()); },
               "0", true}),
    caseName);

// The expected sines and cosines stop at eight decimals: 45 degrees gives 0.70710678, and the
// cosine of 1 degree, 0.99984770, loses its last zero. Large angles must be reduced exactly:
// 1E+300 leaves 280 when divided by 360, whose sine is -0.98480775. The tangents at 1E-300 from a
// right angle are marked false because they keep more digits than the fifteen shown.
INSTANTIATE_TEST_SUITE_P(Trigonometry, Results, testing::Values(
    NumberCase{"SineOf30", [] { return value(Number(30).sineOfDegrees()); }, "0.5", true},
    NumberCase{"SineOf45", [] { return value(Number(45).sineOfDegrees()); }, "0.70710678", true},
    NumberCase{"SineOf360", [] { return value(Number(360).sineOfDegrees()); }, "0", true},
    NumberCase{"SineOf1E300", [] { return value(n("1E+300").sineOfDegrees()); }, "-0.98480775", true},
    NumberCase{"SineJustPast180", [] { return value((Number(180) + n("1E-300")).sineOfDegrees()); }, "0", true},
    NumberCase{"SineOfANegativeAngle", [] { return value(Number(-30).sineOfDegrees()); }, "-0.5", true},
    NumberCase{"CosineOf60", [] { return value(Number(60).cosineOfDegrees()); }, "0.5", true},
    NumberCase{"CosineOf90", [] { return value(Number(90).cosineOfDegrees()); }, "0", true},
    NumberCase{"CosineOf1", [] { return value(Number(1).cosineOfDegrees()); }, "0.9998477", true},
    NumberCase{"TangentOf135", [] { return value(Number(135).tangentOfDegrees()); }, "-1", true},
    NumberCase{"TangentNearARightAngle", [] { return value(n("89.9999").tangentOfDegrees()); }, "572957.79513024", true},
    NumberCase{"TangentNearerARightAngle", [] { return value((Number(90) - n("1E-300")).tangentOfDegrees()); },
               "5.72957795130823E+301", false},
    NumberCase{"TangentJustPastARightAngle", [] { return value((Number(-270) + n("1E-300")).tangentOfDegrees()); },
               "-5.72957795130823E+301", false}),
    caseName);

std::string nearTieName(const testing::TestParamInfo<NearTie>& info) { return info.param.name; }

// What the row's key gives for its display (X^Y: raised to its exponent).
Result pressed(const NearTie& row)
{
    const Number x = n(row.display);
    const std::string_view key = row.key;
    // Handled before the lookup because it takes two operands; the exponent is read for these rows
    // only.
    if (key == "X^Y")
        return x.pow(n(row.exponent));
    const std::optional<Key> found = keyFromCaption(key);
    // The order matters: an unknown caption leaves the optional empty, and it must not be
    // dereferenced to ask for the key's compute function. A key that exists but has none is
    // rejected as well.
    if (!found || !keyInfo(*found).compute) {
        ADD_FAILURE() << key << " is no key that computes from the number shown";
        // ADD_FAILURE does not leave the function, so something must be returned; the test is
        // already marked as failed.
        return x;
    }
    return keyInfo(*found).compute(x);
}

// Numbers placed by Newton's method within 10^-(their length) of a tie, up to
// 19,800 digits long, one pair for each branch that decides a shown digit: a
// precision that stopped short of their length, or bounds taken the wrong way
// round, would show the wrong neighbour.
class NearTies : public testing::TestWithParam<NearTie> {};

TEST_P(NearTies, ShowTheirTrueValue)
{
    // Compares the shown digits only. A function that fails is reported by value() with its
    // reason, and the comparison then runs against 0.
    EXPECT_EQ(FormatNumber(value(pressed(GetParam()))), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Functions, NearTies, testing::ValuesIn(kNearTies), nearTieName);

// Like NumberCase, but the computation returns the Result itself, since the failure inside it is
// what gets checked.
struct FailureCase {
    const char* name;
    Result (*compute)();
    Failure failure;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name << " -> " << failureName(c.failure); }

std::string failureCaseName(const testing::TestParamInfo<FailureCase>& info) { return info.param.name; }

class FunctionFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(FunctionFailures, SayWhy)
{
    const Result result = GetParam().compute();
    // Fatal, because the reason below means nothing when there is a value. The message
    // dereferences the value only when this check fails, which is exactly when one exists.
    ASSERT_FALSE(result) << FormatNumber(*result.value);
    // Compares names, not enumerators, so that a mismatch prints both reasons as words.
    EXPECT_EQ(failureName(result.failure), failureName(GetParam().failure));
}

// Beyond the range, decided without building the result.
INSTANTIATE_TEST_SUITE_P(Range, FunctionFailures, testing::Values(
    FailureCase{"PowerOfAHugeExponent", [] { return n("1.0000001").pow(n("1E+300")); }, Failure::ResultTooLarge},
    FailureCase{"NegativeBaseHugeOddExponent", [] { return n("-2").pow(n("1E+300") + Number(1)); }, Failure::ResultTooLarge},
    FailureCase{"PowerJustPastTheRange", [] { return n("1.000000000001").pow(n("1E+305")); }, Failure::ResultTooLarge},
    FailureCase{"PowerPastTheRangeByItsBounds", [] { return n("1.5").pow(n("1751.5")); }, Failure::ResultTooLarge},
    FailureCase{"FactorialOf171", [] { return Number(171).factorial(); }, Failure::ResultTooLarge},
    FailureCase{"GammaPastTheRange", [] { return n("170.9").factorial(); }, Failure::ResultTooLarge},
    FailureCase{"GammaFarPastTheRange", [] { return n("1E+300").factorial(); }, Failure::ResultTooLarge},
    FailureCase{"TangentNearestARightAngle", [] { return (Number(90) - n("1E-310")).tangentOfDegrees(); },
                Failure::ResultTooLarge},
    FailureCase{"TangentFarPastTheRange", [] { return (Number(90) - n("1E-200") * n("1E-200")).tangentOfDegrees(); },
                Failure::ResultTooLarge}),
    failureCaseName);

// Inputs with no answer, as opposed to one too large. The exponent 2 + 1E-301 must not pass for 2,
// which would give 64. Nine followed by 300 zeros is 90 times 10^299, an even multiple of 90;
// adding 90 makes it odd, so the tangent is undefined only if that last 90 is not lost.
INSTANTIATE_TEST_SUITE_P(Domain, FunctionFailures, testing::Values(
    FailureCase{"NegativeBaseFractionalPower", [] { return Number(-8).pow(n("0.5")); }, Failure::NegativeBaseFractionalPower},
    FailureCase{"NegativeBaseAlmostWholePower", [] { return Number(-8).pow(n("2." + std::string(300, '0') + "1")); },
                Failure::NegativeBaseFractionalPower},
    FailureCase{"ZeroToANegativePower", [] { return Number(0).pow(Number(-1)); }, Failure::DivisionByZero},
    FailureCase{"SquareRootOfANegative", [] { return Number(-1).squareRoot(); }, Failure::SquareRootOfNegative},
    FailureCase{"FactorialOfANegativeWhole", [] { return Number(-3).factorial(); }, Failure::FactorialOfNegativeWhole},
    FailureCase{"TangentOf90", [] { return Number(90).tangentOfDegrees(); }, Failure::TangentUndefined},
    FailureCase{"TangentOf270", [] { return Number(270).tangentOfDegrees(); }, Failure::TangentUndefined},
    FailureCase{"TangentOfMinus90", [] { return Number(-90).tangentOfDegrees(); }, Failure::TangentUndefined},
    FailureCase{"TangentOfAHugeOddMultiple", [] { return (n("9" + std::string(300, '0')) + Number(90)).tangentOfDegrees(); },
                Failure::TangentUndefined}),
    failureCaseName);

// Can share the name Results with the parameterized suite, whose tests are registered under a
// prefix, as in Exact/Results.
TEST(Results, WholenessIsExact)
{
    // 2 + 1E-301, a difference from 2 that a double could not hold.
    const Number almostTwo = n("2." + std::string(300, '0') + "1");
    EXPECT_FALSE(almostTwo.isWhole());
    // Taking the same 1E-301 away must leave exactly 2, which shows that the sum and the
    // difference drop nothing.
    EXPECT_TRUE((almostTwo - n("0." + std::string(300, '0') + "1")).isWhole());
}

} // namespace
