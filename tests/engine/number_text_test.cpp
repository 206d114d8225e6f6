/*
 * Checks the way from text to number and back. ReadNumber accepts a text only as a whole, while
 * ReadLeadingNumber takes the longest number at its start and gives 0 where there is none; both
 * fail on a number that is too large. FormatNumber writes at most fifteen significant digits, with
 * ties to even, and what it writes must read back to the same display. Reading must keep all
 * digits, however many, since one far behind a tie decides the rounding.
 */
#include "number_text.h"
#include "print_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>

namespace {

// For texts known to be readable: the value is dereferenced without a check, so one that fails to
// read has no place here.
Number decimal(const char* text) { return *ReadNumber(text).value; }

std::string repeated(std::string_view text, std::size_t times)
{
    std::string result;
    for (std::size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

struct ReadCase {
    const char* name;
    // Owns its characters, as many rows build their text from temporaries that are gone before the
    // test runs.
    std::string text;
    const char* leading; // FormatNumber of ReadLeadingNumber, or nullptr when it fails
    const char* whole;   // FormatNumber of ReadNumber, or nullptr when it fails
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << '"' << c.text.substr(0, 60) << (c.text.size() > 60 ? "…\"" : "\""); }

// Turns a failure into text as well, so a single comparison covers both outcomes and a mismatch
// prints the number read by mistake.
std::string shown(const Result& read) { return read ? FormatNumber(*read.value) : "(fails)"; }

class Reads : public testing::TestWithParam<ReadCase> {};

TEST_P(Reads, LeadingAndWhole)
{
    // Both readers get the same text, which shows where they part: "1.2.3" starts with 1.2 but is
    // not a number as a whole.
    const ReadCase& c = GetParam();
    EXPECT_EQ(shown(ReadLeadingNumber(c.text)), c.leading ? c.leading : "(fails)");
    EXPECT_EQ(shown(ReadNumber(c.text)), c.whole ? c.whole : "(fails)");
}

std::string readCaseName(const testing::TestParamInfo<ReadCase>& info) { return info.param.name; }

// An exponent counts only if it has digits: "1E+" starts with the number 1 and leaves "E+" unread,
// so reading it whole fails. A point needs a digit on one side at least, which lets "5." and ".5"
// pass but not ".". Zero has no sign, so "-0" shows as 0.
INSTANTIATE_TEST_SUITE_P(Grammar, Reads, testing::Values(
    ReadCase{"SecondPointEndsTheNumber", "1.2.3", "1.2", nullptr},
    ReadCase{"TrailingPoint", "5.", "5", "5"},
    ReadCase{"Empty", "", "0", nullptr},
    ReadCase{"LeadingPoint", ".5", "0.5", "0.5"},
    ReadCase{"LonePoint", ".", "0", nullptr},
    ReadCase{"LoneMinus", "-", "0", nullptr},
    ReadCase{"PlusSign", "+7", "7", "7"},
    ReadCase{"ExponentThenText", "-2.5E+3x", "-2500", nullptr},
    ReadCase{"ExponentMarkWithoutDigits", "1E", "1", nullptr},
    ReadCase{"ExponentSignWithoutDigits", "1E+", "1", nullptr},
    ReadCase{"NegativeExponent", "1E-05", "1E-05", "1E-05"},
    ReadCase{"ExponentWithoutSign", "2E3", "2000", "2000"},
    ReadCase{"CommaIsNoPoint", "1,5", "1", nullptr},
    ReadCase{"Letters", "abc", "0", nullptr},
    ReadCase{"NegativeZero", "-0", "0", "0"}),
    readCaseName);

// The limits are the decimals 1.7976931348623157E+308 and 4.9406564584124654E-324 themselves, both
// included. Anything above the first fails, if only by a tenth on a number of 309 digits; anything
// below the second reads as 0, which is a success. The limits hold for the value and not the
// spelling, so the same numbers written without an exponent must behave alike.
INSTANTIATE_TEST_SUITE_P(Range, Reads, testing::Values(
    ReadCase{"LargestDecimal", "1.7976931348623157E+308", "1.79769313486232E+308", "1.79769313486232E+308"},
    ReadCase{"JustBeyondTheLargestDecimal", "1.79769313486231570000000000000000001E+308", nullptr, nullptr},
    ReadCase{"LargestDecimalInFull", "17976931348623157" + std::string(292, '0'), "1.79769313486232E+308",
             "1.79769313486232E+308"},
    ReadCase{"LargestDecimalInFullAndATenth", "17976931348623157" + std::string(292, '0') + ".1", nullptr, nullptr},
    ReadCase{"SmallestDecimal", "4.9406564584124654E-324", "4.94065645841247E-324", "4.94065645841247E-324"},
    ReadCase{"JustBelowTheSmallestDecimal", "4.94065645841246539999999E-324", "0", "0"},
    ReadCase{"SmallestDecimalInFull", "0." + std::string(323, '0') + "49406564584124654", "4.94065645841247E-324",
             "4.94065645841247E-324"},
    ReadCase{"FarBelowTheRange", "1E-400", "0", "0"}),
    readCaseName);

// Exponents of any length: their size is decided from the digits, before any
// power of ten is built.
INSTANTIATE_TEST_SUITE_P(LongTexts, Reads, testing::Values(
    ReadCase{"ExponentWithManyLeadingZeros", "1E-" + std::string(1000, '0') + "5", "1E-05", "1E-05"},
    ReadCase{"HugeNegativeExponent", "1E-99999999999999999999", "0", "0"},
    ReadCase{"NineteenDigitExponent", "1E+9999999999999999999", nullptr, nullptr},
    ReadCase{"NineteenDigitNegativeExponent", "1E-9999999999999999999", "0", "0"},
    ReadCase{"NineteenDigitExponentOfATinyNumber", "0.000001E+1000000000000000000", nullptr, nullptr},
    ReadCase{"HugeExponentOfZero", "0.000E+99999999999999999999", "0", "0"},
    ReadCase{"DigitsOutweighTheExponent", "0." + std::string(400, '0') + "1E+401", "1", "1"},
    ReadCase{"ManyDigitsBeforeANegativeExponent", "1" + std::string(400, '0') + "E-400", "1", "1"},
    ReadCase{"LongFraction", "0." + repeated("3", 1000), "0.333333333333333", "0.333333333333333"},
    ReadCase{"LongFractionThenASecondPoint", "0." + repeated("6", 1000) + ".5", "0.666666666666667", nullptr}),
    readCaseName);

TEST(Reads, NumbersBeyondTheFloatRangeFailAsTooLarge)
{
    // The size comes from digits and exponent together: in the last text four decimal places do
    // not outweigh an exponent of 23 digits. The sign makes no difference.
    for (const char* text : {"1E+485", "1.8E+308", "-1E+309", "1E+99999999999999999999999",
                             "0.0001E+99999999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadNumber(text).failure, Failure::NumberTooLarge);
        EXPECT_FALSE(ReadNumber(text));
        EXPECT_EQ(ReadLeadingNumber(text).failure, Failure::NumberTooLarge);
    }
    // A malformed text has a failure of its own, so a caller can tell it from a number out of
    // range.
    EXPECT_EQ(ReadNumber("1..").failure, Failure::NotANumber);
}

TEST(Reads, KeepEveryDigitTyped)
{
    // 2^53 + 1 is the first whole number a 64-bit float cannot hold.
    EXPECT_EQ(*ReadNumber("9007199254740993").value - *ReadNumber("9007199254740992").value, Number(1));
}

TEST(Reads, AHundredThousandDigitsExactly)
{
    std::string digits = "0.";
    // The digits run 1 to 9 over and over. The last index, 99999, is a multiple of 9, so the text
    // ends in 1, and the 2 put there later really changes the number, by 1E-100000.
    for (std::size_t i = 0; i < 100000; ++i)
        digits += static_cast<char>('1' + i % 9);
    const Result read = ReadNumber(digits);
    ASSERT_TRUE(read);
    EXPECT_EQ(FormatNumber(*read.value), "0.123456789123457");
    // Only an exact read makes the last digit count.
    digits.back() = '2';
    EXPECT_FALSE(*ReadNumber(digits).value == *read.value);
}

// A tie goes to the neighbour whose last digit is even, so 0.125 falls to 0.12 while 0.375 rises
// to 0.38. The sign does not matter: -2.5 becomes -2. Off a tie the nearer neighbour wins, as with
// 2.6.
TEST(RoundedToDecimals, TiesGoToEven)
{
    const struct {
        const char* value;
        unsigned decimals;
        const char* rounded;
    } cases[] = {
        {"2.5", 0, "2"},   {"3.5", 0, "4"},    {"-2.5", 0, "-2"}, {"0.5", 0, "0"},
        {"1.5", 0, "2"},   {"0.125", 2, "0.12"}, {"0.375", 2, "0.38"}, {"2.6", 0, "3"},
        {"-0.000000015", 8, "-2E-08"}, {"0.123456789", 8, "0.12345679"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatNumber(decimal(c.value).roundedToDecimals(c.decimals)), c.rounded);
    }
}

// The exponent form is used below 0.0001 and from 1E+15 up, with at least two exponent digits. The
// form is chosen after rounding: 9999999999999995 is a tie that carries all the way to 1E+16, and
// 99999.9999999999999 becomes a plain 100000. Trailing zeros are dropped, and zero never shows a
// minus.
TEST(FormatNumber, FollowsTheFifteenDigitGeneralForm)
{
    const struct {
        Number value;
        const char* text;
    } cases[] = {
        {Number(0), "0"},
        {-Number(0), "0"},
        {Number(1) / Number(3), "0.333333333333333"},
        {Number(2) / Number(3), "0.666666666666667"},
        {Number(-42), "-42"},
        {decimal("123.456"), "123.456"},
        {decimal("0.0001"), "0.0001"},
        {decimal("0.00001"), "1E-05"},
        {decimal("0.00000015"), "1.5E-07"},
        {decimal("999999999999999"), "999999999999999"},
        {decimal("1E+15"), "1E+15"},
        {decimal("9999999999999995"), "1E+16"},
        {decimal("99999.9999999999999"), "100000"},
        {decimal("1E+100"), "1E+100"},
        {decimal("-1.5E-300"), "-1.5E-300"},
        {decimal("1.7976931348623157E+308"), "1.79769313486232E+308"},
        {decimal("4.9406564584124654E-324"), "4.94065645841247E-324"},
        {decimal("0.1") + decimal("0.2"), "0.3"},
        {Number(100), "100"},
        {decimal("0.2092050209205025"), "0.209205020920502"},
        {decimal("8.485281374238575"), "8.48528137423858"},
        {decimal("-9.999999999999995"), "-10"},
        // Only a true tie goes to even: one digit far behind it decides.
        {decimal("1.000000000000025"), "1.00000000000002"},
        {decimal("1.000000000000025000000000000000000000000000000000001"), "1.00000000000003"},
        {decimal("1.000000000000024999999999999999999999999999999999999"), "1.00000000000002"},
        {decimal("1.000000000000025") + decimal("1E-300"), "1.00000000000003"},
        {decimal("1.000000000000025") - decimal("1E-300"), "1.00000000000002"},
        {decimal("1.000000000000035"), "1.00000000000004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatNumber(c.value), c.text);
    }
    EXPECT_EQ(FormatNumber(7L), "7");
}

TEST(FormatNumber, ReadsBackToTheValueShown)
{
    // These texts have at most fifteen significant digits and are already in the form FormatNumber
    // writes; any other spelling, such as 1000000000000000 for 1E+15, would not come back
    // unchanged.
    for (const char* text : {"0.333333333333333", "-1.5E-300", "1E+15", "123456789012345", "0.0001",
                             "7.257415615308E+306", "-0.98480775"}) {
        SCOPED_TRACE(text);
        const Result read = ReadNumber(text);
        ASSERT_TRUE(read);
        EXPECT_EQ(FormatNumber(*read.value), text);
    }
}

TEST(Conversions, IgnoreTheCLocale)
{
    // Whatever locale the process runs in (the suite also runs in de_DE), the
    // point stays '.', and a comma is no decimal separator.
    EXPECT_EQ(FormatNumber(decimal("1.5")), "1.5");
    EXPECT_EQ(shown(ReadNumber("1.5")), "1.5");
    EXPECT_EQ(shown(ReadLeadingNumber("1,5")), "1");
    EXPECT_FALSE(ReadNumber("1,5"));
}

} // namespace
