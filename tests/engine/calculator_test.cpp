/*
 * Drives the calculator by key captions separated by spaces and compares what comes out with
 * literal expectations. Two table-driven suites feed whole sequences through finalDisplay and look
 * only at the last display. The failure suite and the single tests hold a Calculator of their own,
 * press a setup, and then check its state, the last key's outcome or both. The closing tests cover
 * the lookup tables that turn captions into keys and symbols into operators. No test relies on a
 * calculator left behind by another.
 */
#include "calculator.h"
#include "key_sequence.h"
#include "keys.h"
#include "number_text.h"
#include "press_all.h"
#include "print_number.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The display after the last key, with "!" for a failure and "?" for a notice,
// as the key-sequence driver prints it.
std::string finalDisplay(std::string_view keys)
{
    // The trace holds one entry per key, separated by spaces. It is empty for a caption that is
    // not a key, and the text returned then matches no expected display, so a mistyped case fails
    // instead of passing.
    const auto trace = runKeySequence(keys);
    if (!trace)
        return "(unknown key)";
    // Displays contain no spaces, so whatever follows the last space is the last key's entry: a
    // trace ending in "4 9" gives "9". With a single key there is no space and the whole trace is
    // the answer.
    const auto lastSpace = trace->rfind(' ');
    return lastSpace == std::string::npos ? *trace : trace->substr(lastSpace + 1);
}

// One row of a table. The name becomes part of a GoogleTest test name, so it must consist of
// letters and digits and be unique within its instantiation. The pointers refer to string
// literals, which outlive the tests.
struct SequenceCase {
    const char* name;
    const char* keys;
    const char* shows;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SequenceCase. Without it a failing case would be reported as the raw bytes of the struct.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.keys << " -> " << c.shows; }

// Carries no state of its own; it gives the tables below a suite name to instantiate and a
// parameter type.
class Sequences : public testing::TestWithParam<SequenceCase> {};

// Intermediate displays are not checked, so a case that must pin one down needs a shorter sequence
// ending there.
TEST_P(Sequences, ShowTheExpectedDisplay)
{
    EXPECT_EQ(finalDisplay(GetParam().keys), GetParam().shows);
}

// Replaces GoogleTest's numeric suffix by the row's name, so a single row can be picked with a
// test filter and keeps its name when rows are inserted before it.
std::string caseName(const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; }

// Digits and backspace edit the text on the display, even a result: 9 followed by the key 1 is 91,
// and 1E+20 followed by 5 is 1E+205. Backspace never leaves a stub behind: "-0.5" loses two
// characters to become "-0", which turns into "0", and "1E-0" becomes "1", not "1E-". The ABS in
// those rows rewrites the typed 0.00001 as 1E-05, which gives backspace an exponent to work on.
INSTANTIATE_TEST_SUITE_P(NumberEntry, Sequences, testing::Values(
    SequenceCase{"FirstDigitReplacesZero", "7", "7"},
    SequenceCase{"DigitsAppend", "7 5", "75"},
    SequenceCase{"ZeroOnZeroStays", "0 0", "0"},
    SequenceCase{"ZeroAppendsToSeven", "7 0", "70"},
    SequenceCase{"PointOnZeroKeepsTheZero", ".", "0."},
    SequenceCase{"DigitAfterPoint", ". 5", "0.5"},
    SequenceCase{"SecondPointIsIgnored", "1 . . 5", "1.5"},
    SequenceCase{"NoPointInAnExponent", "1 0 X^Y 2 0 = .", "1E+20"},
    SequenceCase{"DigitsAppendToAResult", "5 + 4 = 1", "91"},
    SequenceCase{"DigitAfterZeroResultReplacesIt", "5 - 5 = 7", "7"},
    SequenceCase{"DigitsAppendToPi", "PI 1", "3.141592651"},
    SequenceCase{"ClearShowsZero", "1 . 5 ON/C", "0"},
    SequenceCase{"BackspaceDropsTheLastDigit", "1 2 3 <---", "12"},
    SequenceCase{"BackspaceOnZero", "<---", "0"},
    SequenceCase{"BackspaceToALoneMinus", "5 +<>- <---", "0"},
    SequenceCase{"BackspaceToMinusZero", ". 5 +<>- <--- <---", "0"},
    SequenceCase{"BackspaceIntoAnExponent", ". 0 0 0 0 1 ABS <---", "1E-0"},
    SequenceCase{"BackspaceDropsAnEmptyExponent", ". 0 0 0 0 1 ABS <--- <---", "1"},
    SequenceCase{"DigitsTypedBehindAnExponent", "1 0 X^Y 2 0 = 5", "1E+205"}),
    caseName);

// Equals stores the operand it read and keeps the operator, so a further equals computes stored
// operand, operator, display. For "7 - 2 = = =" that is 7 - 2 = 5, then 2 - 5 = -3, then 5 - (-3)
// = 8. An operator key does not evaluate a pending one: in "5 + * 2 =" the second operator stores
// the 0 on the display, giving 0 * 2. The remainder is exact, so 33 % 0.3 is 0, and 10^300 % 7 is
// 1 because 10^6 leaves 1 and 300 is a multiple of 6.
INSTANTIATE_TEST_SUITE_P(Operators, Sequences, testing::Values(
    SequenceCase{"EqualsAtStartDoesNothing", "=", "0"},
    SequenceCase{"EqualsAfterDigitsDoesNothing", "7 =", "7"},
    SequenceCase{"OperatorClearsTheDisplay", "5 +", "0"},
    SequenceCase{"Sum", "5 + 4 =", "9"},
    SequenceCase{"FirstOperandKeepsItsFraction", "2 . 5 + 1 =", "3.5"},
    SequenceCase{"BothOperandsKeepFractions", ". 5 + . 2 5 =", "0.75"},
    SequenceCase{"RepeatParksTheUnroundedOperand", "1 + 2 . 5 = =", "6"},
    SequenceCase{"Quotient", "1 0 / 4 =", "2.5"},
    SequenceCase{"RepeatedQuotient", "1 0 / 4 = = =", "1.5625"},
    SequenceCase{"OneThird", "1 / 3 =", "0.333333333333333"},
    SequenceCase{"NegativeDifference", "9 - 1 2 =", "-3"},
    SequenceCase{"RepeatedDifference", "7 - 2 = = =", "8"},
    SequenceCase{"Power", "2 X^Y 8 =", "256"},
    SequenceCase{"RepeatedPower", "2 X^Y 3 = =", "6561"},
    SequenceCase{"SquareRootOfTwoAsPower", "2 X^Y . 5 =", "1.4142135623731"},
    SequenceCase{"NegativeBaseWholeExponent", "2 +<>- X^Y 3 =", "-8"},
    SequenceCase{"SecondOperatorReplacesTheFirst", "5 + * 2 =", "0"},
    SequenceCase{"EqualsRightAfterOperator", "5 + =", "5"},
    SequenceCase{"OperatorAfterResult", "5 + 4 = * 2 =", "18"},
    SequenceCase{"RunOfEqualsAddsTheLastTwo", "2 + 3 = = =", "13"},
    SequenceCase{"RunOfProducts", "2 * 3 = = =", "108"},
    SequenceCase{"AppendedDigitsJoinTheOperand", "5 + 4 = 1 =", "95"},
    SequenceCase{"ClearKeepsThePendingSum", "5 + 4 ON/C 2 =", "7"},
    SequenceCase{"Remainder", "7 % 3 =", "1"},
    SequenceCase{"RemainderOfAFraction", "7 . 5 % 2 =", "1.5"},
    SequenceCase{"RemainderFollowsTheFirstSign", "7 +<>- % 3 =", "-1"},
    SequenceCase{"RemainderOfAnExactMultiple", "3 3 % . 3 =", "0"},
    SequenceCase{"RemainderOfAHugeDecimal", "1 0 X^Y 3 0 0 = % 7 =", "1"},
    SequenceCase{"LargestPowerOfTen", "1 0 X^Y 3 0 8 =", "1E+308"},
    SequenceCase{"TinyResultsBecomeZero", "1 0 X^Y 4 0 0 +<>- =", "0"},
    SequenceCase{"LargestResultThatReadsBack", "1 0 X^Y 3 0 8 = * 1 . 7 9 7 6 9 3 1 3 4 8 6 2 3 1 4 =", "1.79769313486231E+308"},
    SequenceCase{"SmallestFloatStillShows", "2 X^Y 1 0 7 4 +<>- =", "4.94065645841247E-324"}),
    caseName);

// Binary floats show these with wrong trailing digits (0.670000000000073 and
// 0.0999999999767169); every digit shown here is right.
INSTANTIATE_TEST_SUITE_P(ExactDigits, Sequences, testing::Values(
    SequenceCase{"CentsSurviveSubtraction", "1 2 3 4 5 . 6 7 - 1 2 3 4 5 =", "0.67"},
    SequenceCase{"TenthSurvivesSubtraction", "1 0 0 0 0 0 0 . 1 - 1 0 0 0 0 0 0 =", "0.1"},
    SequenceCase{"TenthPlusFifth", ". 1 + . 2 =", "0.3"},
    SequenceCase{"ThirdTimesThree", "1 / 3 = * 3 =", "0.999999999999999"},
    SequenceCase{"SixteenDigitTieRoundsDownToEven", "1 . 0 0 0 0 0 0 0 0 0 0 0 0 0 0 5 ABS", "1"},
    SequenceCase{"SixteenDigitTieRoundsUpToEven", "1 . 0 0 0 0 0 0 0 0 0 0 0 0 0 1 5 ABS", "1.00000000000002"},
    SequenceCase{"LargeProduct", "9 9 9 9 9 9 9 * 9 9 9 9 9 9 9 =", "99999980000001"}),
    caseName);

// Angles are in degrees, and sine, cosine and tangent show at most eight decimals. The angle is
// reduced exactly: 10^300 leaves 280 after whole turns, hence the sine -0.98480775. The square
// root of 2 shows 14 digits because its fifteenth, after rounding, is a 0 and is dropped. The
// factorial of a fraction x is gamma(x + 1), so 2.5 gives gamma(3.5), and those two rows need the
// gamma function to be available. 170 is the last whole number whose factorial fits the range.
INSTANTIATE_TEST_SUITE_P(Functions, Sequences, testing::Values(
    SequenceCase{"AbsoluteValue", "5 +<>- ABS", "5"},
    SequenceCase{"Negate", "5 +<>-", "-5"},
    SequenceCase{"NegateTwice", "5 +<>- +<>-", "5"},
    SequenceCase{"NegatedZeroShowsNoSign", "0 +<>-", "0"},
    SequenceCase{"Square", "1 . 5 X^2", "2.25"},
    SequenceCase{"SquareRoot", "1 6 sqrt", "4"},
    SequenceCase{"SquareRootOfTwo", "2 sqrt", "1.4142135623731"},
    SequenceCase{"Reciprocal", "4 1/X", "0.25"},
    SequenceCase{"ReciprocalOfThree", "3 1/X", "0.333333333333333"},
    SequenceCase{"ReciprocalOfZeroIsANotice", "0 1/X", "0?"},
    SequenceCase{"ReciprocalOfZeroPoint", "0 . 1/X", "0.?"},
    SequenceCase{"Pi", "5 PI", "3.14159265"},
    SequenceCase{"SineOf30", "3 0 SIN", "0.5"},
    SequenceCase{"SineOf90", "9 0 SIN", "1"},
    SequenceCase{"SineOf180", "1 8 0 SIN", "0"},
    SequenceCase{"SineOf360", "3 6 0 SIN", "0"},
    SequenceCase{"SineOf210", "2 1 0 SIN", "-0.5"},
    SequenceCase{"SineOf45", "4 5 SIN", "0.70710678"},
    SequenceCase{"SineOfAHugeAngle", "1 0 X^Y 3 0 0 = SIN", "-0.98480775"},
    SequenceCase{"CosineOf60", "6 0 COS", "0.5"},
    SequenceCase{"CosineOf90", "9 0 COS", "0"},
    SequenceCase{"CosineOf270", "2 7 0 COS", "0"},
    SequenceCase{"CosineOfOne", "1 COS", "0.9998477"},
    SequenceCase{"TangentOf45", "4 5 TAN", "1"},
    SequenceCase{"TangentOf135", "1 3 5 TAN", "-1"},
    SequenceCase{"TangentNearARightAngle", "8 9 . 9 9 9 9 TAN", "572957.79513024"},
    SequenceCase{"TangentOf90Fails", "9 0 TAN", "90!"},
    SequenceCase{"TangentOf270Fails", "2 7 0 TAN", "270!"},
    SequenceCase{"TangentOfMinus90Fails", "9 0 +<>- TAN", "-90!"},
    SequenceCase{"TangentOf450Fails", "4 5 0 TAN", "450!"},
    SequenceCase{"Factorial", "5 X!", "120"},
    SequenceCase{"FactorialOfZero", "0 X!", "1"},
    SequenceCase{"FactorialOfTwenty", "2 0 X!", "2.43290200817664E+18"},
    SequenceCase{"FactorialOf170", "1 7 0 X!", "7.257415615308E+306"},
    SequenceCase{"FactorialOf171Fails", "1 7 1 X!", "171!"},
    SequenceCase{"FactorialOfNegativeFails", "3 +<>- X!", "-3!"},
    SequenceCase{"FactorialOfAFractionIsGamma", "2 . 5 X!", "3.32335097044784"},
    SequenceCase{"FactorialOfMinusHalf", ". 5 +<>- X!", "1.77245385090552"},
    SequenceCase{"FunctionOnTheSecondOperand", "2 + 9 sqrt =", "5"}),
    caseName);

// The keys that type a number's text, one caption per character.
std::string typed(std::string_view text)
{
    // Meant for digits and the point: "1.5" becomes "1 . 5". A minus sign in the text would press
    // the subtraction key, so negative numbers are written with a separate "+<>-" after the
    // digits.
    std::string keys;
    for (const char c : text) {
        // The separator goes before every key but the first, which lets callers add their own
        // spaces around the result when they join it to other keys.
        if (!keys.empty())
            keys += ' ';
        keys += c;
    }
    return keys;
}

// Spells out the long runs: typed("2." + zeros(400) + "1") is a number just above 2 whose
// difference lies 401 places behind the point.
std::string zeros(std::size_t count) { return std::string(count, '0'); }

// Sequences whose numbers are too long to write out: the keys, and what the
// last one shows ("!" after the display for a failure).
struct LongCase {
    // Has to be unique and made of letters and digits, as it is used directly as the test's name.
    const char* name;
    // Owned strings, unlike in SequenceCase, because the rows are concatenated at run time and a
    // pointer into such a temporary would dangle once the table is built.
    std::string keys;
    std::string shows;
};

// Prints the name in place of the keys, which can run to hundreds of characters, and cuts the
// expected display at 40. A shorter one is printed whole, since substr stops at the end.
void PrintTo(const LongCase& c, std::ostream* out) { *out << c.name << " -> " << c.shows.substr(0, 40); }

// A separate suite because a fixture has one parameter type and these rows are LongCase.
class LongNumbers : public testing::TestWithParam<LongCase> {};

// Only 15 significant digits show, so many rows sit on a rounding tie to make a far smaller digit
// visible. 1.000000000000025 alone goes to the even 1.00000000000002, but with 10^-50 added it is
// above the tie and must show 1.00000000000003.
TEST_P(LongNumbers, ShowTheTrueValue)
{
    EXPECT_EQ(finalDisplay(GetParam().keys), GetParam().shows);
}

// Near-ties from long typed numbers and tiny addends, remainders with huge
// quotients, negative bases with long exponents, and numbers hundreds of
// digits long at both ends of the range: each decided on the exact value.
INSTANTIATE_TEST_SUITE_P(Exact, LongNumbers, testing::Values(
    LongCase{"TinyAddendTipsATie", "1 0 X^Y 5 0 +<>- = + " + typed("1.000000000000025") + " =", "1.00000000000003"},
    LongCase{"TinySubtrahendTipsATie", "1 0 X^Y 3 0 0 +<>- = +<>- + " + typed("1.000000000000025") + " =",
             "1.00000000000002"},
    LongCase{"TypedTieGoesToEven", typed("1.000000000000025") + " ABS", "1.00000000000002"},
    LongCase{"DigitFarBehindATie", typed("1.000000000000025" + zeros(300) + "1") + " ABS", "1.00000000000003"},
    LongCase{"NinesFarBelowATie", typed("1.000000000000024" + std::string(300, '9')) + " ABS", "1.00000000000002"},
    LongCase{"RemainderOfAHugeQuotient", "1 0 X^Y 3 0 0 = % " + typed("0." + zeros(75) + "3") + " =", "1E-76"},
    LongCase{"RemainderOfAHugerQuotient", "1 0 X^Y 3 0 0 = % " + typed("0." + zeros(85) + "3") + " =", "1E-86"},
    LongCase{"RemainderOfALongWholeNumber", typed(std::string(301, '9')) + " % 7 =", "2"},
    LongCase{"NegativeBaseLongFractionalExponent", "8 +<>- X^Y " + typed("2." + zeros(400) + "1") + " =",
             "2." + zeros(400) + "1!"},
    LongCase{"PositiveBaseLongFractionalExponent", "8 X^Y " + typed("2." + zeros(400) + "1") + " =", "64"},
    LongCase{"NegativeBaseLongOddExponent", "1 +<>- X^Y " + typed("1" + zeros(299) + "1") + " =", "-1"},
    LongCase{"NegativeBaseLongEvenExponent", "1 +<>- X^Y " + typed("1" + zeros(300)) + " =", "1"},
    LongCase{"NegativeBaseLongExponentTooLarge", "2 +<>- X^Y " + typed("1" + zeros(299) + "1") + " =",
             "1" + zeros(299) + "1!"},
    LongCase{"LongestNumberThatShows", typed("1797693134862310" + zeros(293) + "." + zeros(200) + "1") + " + 0 =",
             "1.79769313486231E+308"},
    LongCase{"LargestDecimalAndATenthIsTooLarge", typed("17976931348623157" + zeros(292) + ".1") + " +",
             "17976931348623157" + zeros(292) + ".1!"},
    LongCase{"SmallestDecimalShows", typed("0." + zeros(323) + "49406564584124654") + " ABS", "4.94065645841247E-324"},
    LongCase{"JustBelowTheSmallestDecimalIsZero", typed("0." + zeros(323) + "49406564584124653") + " ABS", "0"},
    LongCase{"LongThirdTimesThree", typed("0." + std::string(300, '3')) + " * 3 =", "1"},
    LongCase{"SquareRootOfALongSquare", typed("1." + zeros(300) + "2" + zeros(299) + "1") + " sqrt", "1"},
    LongCase{"SineOfAHugeAngleJustPastAWholeTurn", typed("36" + zeros(298) + "." + zeros(290) + "1") + " SIN", "0"}),
    [](const testing::TestParamInfo<LongCase>& info) { return std::string(info.param.name); });

// The setup brings the calculator to the state under test and the key is the one press that must
// fail, for the reason given in the last field.
struct FailureCase {
    const char* name;
    const char* setup;
    const char* key;
    Failure failure;
};

// Shows the setup and the failing key apart, so a report can be replayed by hand.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.setup << " then " << c.key; }

// Unlike the display suites, these cases need the Outcome and the full state, which the "!" in a
// trace does not tell.
class Failures : public testing::TestWithParam<FailureCase> {};

// A failing key must leave the display, the stored operand and the pending
// operator exactly as they were, and say why.
TEST_P(Failures, LeaveTheCalculatorAsItWas)
{
    // A reference is enough, as GoogleTest keeps the parameter alive for the whole test.
    const FailureCase& c = GetParam();
    Calculator calculator;
    pressAll(calculator, c.setup);
    // Taken by value, after the setup and before the key under test; a reference to the live state
    // could follow the very change this test looks for.
    const CalculatorState before = calculator.state();

    // The key must be exactly one known caption, because the lookup's result is dereferenced at
    // once. A whole sequence belongs in the setup.
    const Outcome outcome = press(calculator, *keyFromCaption(c.key));

    // Compares the kind and the reason together. The name printed on a mismatch is the actual
    // reason and means something only if the key failed: a key that succeeded prints NotANumber,
    // the default of that field.
    EXPECT_EQ(outcome, Outcome::failed(c.failure)) << failureName(outcome.failure);
    EXPECT_EQ(calculator.state(), before);
}

// NumberTooLarge concerns reading the display, ResultTooLarge the computed value: 1E+300 with two
// zeros typed behind it reads as 1E+30000 and fails before any operator acts. A result must also
// fit after rounding to 15 digits. 1.797693134862315E+308 lies within the range, but its tie
// rounds up to 1.79769313486232E+308, which lies beyond it.
INSTANTIATE_TEST_SUITE_P(Keys, Failures, testing::Values(
    FailureCase{"DivisionByZero", "5 /", "=", Failure::DivisionByZero},
    FailureCase{"RemainderByZero", "7 % 0", "=", Failure::DivisionByZero},
    FailureCase{"ZeroToANegativePower", "0 X^Y 1 +<>-", "=", Failure::DivisionByZero},
    FailureCase{"NegativeBaseFractionalPower", "2 +<>- X^Y . 5", "=", Failure::NegativeBaseFractionalPower},
    FailureCase{"PowerBeyondTheRange", "1 0 X^Y 3 0 9", "=", Failure::ResultTooLarge},
    FailureCase{"ProductBeyondTheRange", "1 0 X^Y 2 0 0 = * 1 0 X^Y 2 0 0 = =", "=", Failure::ResultTooLarge},
    FailureCase{"OperatorOnTooLargeANumber", "1 0 X^Y 3 0 0 = 0 0", "+", Failure::NumberTooLarge},
    FailureCase{"EqualsOnTooLargeANumber", "1 0 X^Y 3 0 0 = 0 0", "=", Failure::NumberTooLarge},
    FailureCase{"AbsoluteValueOfTooLargeANumber", "1 0 X^Y 3 0 0 = 0 0", "ABS", Failure::NumberTooLarge},
    FailureCase{"ResultRoundedPastTheLargestFloat", "1 0 X^Y 3 0 8 = * 1 . 7 9 7 6 9 3 1 3 4 8 6 2 3 1 5", "=",
                Failure::ResultTooLarge},
    FailureCase{"SquareBeyondTheRange", "1 0 X^Y 2 0 0 =", "X^2", Failure::ResultTooLarge},
    FailureCase{"SquareRootOfANegative", "4 +<>-", "sqrt", Failure::SquareRootOfNegative},
    FailureCase{"ReciprocalBeyondTheRange", "1 0 X^Y 3 0 8 +<>- = / 1 0 0 =", "1/X", Failure::ResultTooLarge},
    FailureCase{"TangentAtARightAngle", "9 0", "TAN", Failure::TangentUndefined},
    FailureCase{"FactorialBeyondTheRange", "1 7 1", "X!", Failure::ResultTooLarge},
    FailureCase{"FactorialOfANegativeWhole", "3 +<>-", "X!", Failure::FactorialOfNegativeWhole}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(Calculator, StartsShowingZeroWithNothingPending)
{
    Calculator calculator;
    EXPECT_EQ(calculator.display(), "0");
    // The stored operand starts as a real 0, not as an absent value; only the operator can be
    // missing.
    EXPECT_EQ(calculator.state().StoredOperand, Number(0));
    EXPECT_EQ(calculator.state().PendingOperator, std::nullopt);
}

// The divisor here is the 0 that the operator key put on the display. As 5 and the division both
// survive, typing another divisor and pressing equals again can still complete it.
TEST(Calculator, FailedDivisionKeepsOperandAndOperator)
{
    Calculator calculator;
    pressAll(calculator, "5 / =");
    EXPECT_EQ(calculator.display(), "0");
    EXPECT_EQ(calculator.state().StoredOperand, Number(5));
    EXPECT_EQ(calculator.state().PendingOperator, Operator::Divide);
}

// What is stored is the second operand, 2.5, and neither the first one nor the result. The next
// equals would therefore compute 2.5 - 4.5.
TEST(Calculator, EqualsParksTheNumberItRead)
{
    Calculator calculator;
    pressAll(calculator, "7 - 2 . 5 =");
    EXPECT_EQ(calculator.display(), "4.5");
    // The expected value is read from text because it is a fraction, and the comparison is between
    // exact values, not between rounded displays.
    EXPECT_EQ(calculator.state().StoredOperand, *ReadNumber("2.5").value);
    EXPECT_EQ(calculator.state().PendingOperator, Operator::Subtract);
}

// Clearing empties the entry only: the typed 4 is gone, while the base and the power operator wait
// for a new exponent.
TEST(Calculator, ClearKeepsOperandAndOperator)
{
    Calculator calculator;
    pressAll(calculator, "3 0 0 0 0 0 0 0 0 0 X^Y 4");
    pressAll(calculator, "ON/C");
    EXPECT_EQ(calculator.display(), "0");
    // Read from text, as 3000000000 does not fit a long of 32 bits, whose largest value is
    // 2147483647.
    EXPECT_EQ(calculator.state().StoredOperand, *ReadNumber("3000000000").value);
    EXPECT_EQ(calculator.state().PendingOperator, Operator::Power);
}

TEST(Calculator, ReciprocalOfZeroGivesTheNoticeAndChangesNothing)
{
    Calculator calculator;
    // Leaves 8 stored, an addition pending and "0." on the display, so a change to any of the
    // three, even the loss of the trailing point, would show.
    pressAll(calculator, "8 + 0 .");
    const CalculatorState before = calculator.state();
    // Called directly, not through a caption, and expected to be a notice: a zero here is not
    // reported as DivisionByZero, unlike a zero divisor at equals.
    const Outcome outcome = calculator.reciprocal();
    EXPECT_TRUE(outcome.isNotice());
    EXPECT_EQ(Outcome::kNoticeText, "R U Dumb?");
    EXPECT_EQ(Outcome::kNoticeTitle, "Fuck!");
    EXPECT_EQ(calculator.state(), before);
}

// EnterDigit takes a number, so a caller can pass more than the ten digit keys do. 10 and -1 are
// the nearest values outside 0 to 9, and refusing them must leave the state of a new calculator.
TEST(Calculator, RejectsWhatNoKeySends)
{
    Calculator calculator;
    EXPECT_TRUE(calculator.EnterDigit(10).isFailure());
    EXPECT_TRUE(calculator.EnterDigit(-1).isFailure());
    EXPECT_EQ(calculator.state(), CalculatorState{});
}

TEST(Keys, EveryKeyHasItsOwnCaption)
{
    std::set<std::string_view> captions;
    for (const KeyInfo& info : allKeys()) {
        // The insertion reports false for a caption already seen. Two keys sharing one would make
        // a written key sequence ambiguous.
        EXPECT_TRUE(captions.insert(info.caption).second) << info.caption;
        // Checks the way back as well, since the sequences in these tests reach their keys by
        // caption.
        EXPECT_EQ(keyFromCaption(info.caption), info.key);
    }
}

TEST(Operators, SymbolsReadBack)
{
    // The operators are listed by hand, so a new one is covered only once it is added here.
    for (Operator op : {Operator::Add, Operator::Subtract, Operator::Multiply, Operator::Divide, Operator::Power,
                        Operator::Remainder})
        EXPECT_EQ(operatorFromSymbol(operatorSymbol(op)), op) << operatorSymbol(op);
    // A symbol that belongs to no operator must give an empty result, not some default operator.
    EXPECT_EQ(operatorFromSymbol("&"), std::nullopt);
}

} // namespace
