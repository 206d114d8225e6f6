#include "number_text.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

ReadResult readPrefix(std::string_view text, std::size_t length, long precision)
{
    if (length == 0)
        return {Number(), {}};
    Number value = Number::fromDecimalText(text.substr(0, length), precision);
    if (!value.fitsDoubleRange())
        return {std::nullopt, ReadError::TooLarge};
    return {value.flushedBelowDoubleRange(), {}};
}

// Rounds by way of 40 correctly rounded digits: a tail of exactly "5000…" there
// is a tie between two neighbours, whichever side of it the binary value fell.
Number::Digits roundedToSignificantDigits(const Number& value, std::size_t count)
{
    constexpr std::size_t kGuardedDigits = 40;
    Number::Digits result = value.decimalDigits(kGuardedDigits);
    const std::string_view tail = std::string_view(result.digits).substr(count);
    const bool tie = tail.front() == '5' && tail.find_first_not_of('0', 1) == std::string_view::npos;
    const bool roundUp = tie ? (result.digits[count - 1] - '0') % 2 == 1 : tail.front() >= '5';
    result.digits.resize(count);
    if (roundUp) {
        std::size_t at = count;
        while (at > 0 && result.digits[at - 1] == '9')
            result.digits[--at] = '0';
        if (at == 0) {
            result.digits.insert(result.digits.begin(), '1');
            result.digits.pop_back();
            ++result.exponent;
        } else {
            ++result.digits[at - 1];
        }
    }
    return result;
}

} // namespace

std::size_t leadingNumberLength(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t wholeStart = at;
    at = skipDigits(text, at);
    std::size_t digitCount = at - wholeStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = at + 1;
        at = skipDigits(text, fractionStart);
        digitCount += at - fractionStart;
    }
    if (digitCount == 0)
        return 0;
    // An "E" only belongs to the number when exponent digits follow it.
    if (at < text.size() && text[at] == 'E') {
        std::size_t exponentAt = at + 1;
        if (exponentAt < text.size() && (text[exponentAt] == '+' || text[exponentAt] == '-'))
            ++exponentAt;
        const std::size_t exponentEnd = skipDigits(text, exponentAt);
        if (exponentEnd > exponentAt)
            at = exponentEnd;
    }
    return at;
}

ReadResult ReadLeadingNumber(std::string_view text, long precision)
{
    return readPrefix(text, leadingNumberLength(text), precision);
}

ReadResult ReadNumber(std::string_view text, long precision)
{
    const std::size_t length = leadingNumberLength(text);
    if (length == 0 || length != text.size())
        return {std::nullopt, ReadError::NotANumber};
    return readPrefix(text, length, precision);
}

Number RoundDecimals(const Number& value, int decimals)
{
    return value.scaledByPowerOfTen(decimals).roundedToInteger().scaledByPowerOfTen(-decimals);
}

std::string FormatNumber(const Number& value)
{
    constexpr std::size_t kSignificantDigits = 15;
    if (value.isZero())
        return "0";

    const Number::Digits rounded = roundedToSignificantDigits(value, kSignificantDigits);
    std::string digits = rounded.digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    const long exponent = rounded.exponent - 1; // of the first digit, as in d.ddd × 10^exponent

    std::string text = rounded.negative ? "-" : "";
    if (exponent < -4 || exponent >= static_cast<long>(kSignificantDigits)) {
        text += digits.front();
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += exponent < 0 ? "E-" : "E+";
        const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
        if (magnitude.size() < 2)
            text += '0';
        text += magnitude;
    } else if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= wholeDigits) {
            text += digits;
            text.append(wholeDigits - digits.size(), '0');
        } else {
            text.append(digits, 0, wholeDigits);
            text += '.';
            text.append(digits, wholeDigits);
        }
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

std::string FormatNumber(long value)
{
    return FormatNumber(Number(value));
}
