#include "number_text.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// The parts of a number in the calculator's grammar.
struct NumberParts {
    bool negative = false;
    std::string_view whole;    // digits before the point
    std::string_view fraction; // digits after it
    bool exponentNegative = false;
    std::string_view exponent; // digits after "E" and its sign
    std::size_t length = 0;    // of the whole number in the text; 0 for none
};

NumberParts leadingNumber(std::string_view text)
{
    NumberParts parts;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        parts.negative = text[at] == '-';
        ++at;
    }
    const std::size_t wholeStart = at;
    at = skipDigits(text, at);
    parts.whole = text.substr(wholeStart, at - wholeStart);
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = at + 1;
        at = skipDigits(text, fractionStart);
        parts.fraction = text.substr(fractionStart, at - fractionStart);
    }
    if (parts.whole.empty() && parts.fraction.empty())
        return {};
    // An "E" only belongs to the number when exponent digits follow it.
    if (at < text.size() && text[at] == 'E') {
        std::size_t exponentAt = at + 1;
        bool exponentNegative = false;
        if (exponentAt < text.size() && (text[exponentAt] == '+' || text[exponentAt] == '-')) {
            exponentNegative = text[exponentAt] == '-';
            ++exponentAt;
        }
        const std::size_t exponentEnd = skipDigits(text, exponentAt);
        if (exponentEnd > exponentAt) {
            parts.exponentNegative = exponentNegative;
            parts.exponent = text.substr(exponentAt, exponentEnd - exponentAt);
            at = exponentEnd;
        }
    }
    parts.length = at;
    return parts;
}

// Far beyond any exponent that matters, and far from overflowing when the
// position of a number's first digit is added to it.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

std::int64_t exponentValue(const NumberParts& parts)
{
    const std::string_view digits = parts.exponent;
    std::int64_t value = 0;
    // Digits only, so the one error is a value past int64's range.
    if (digits.empty())
        return 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc() || value > kExponentCap)
        value = kExponentCap;
    return parts.exponentNegative ? -value : value;
}

Result readParts(const NumberParts& parts)
{
    if (parts.length == 0)
        return Number();

    // The value is 0.d₁d₂… × 10^position, d₁ its first digit that is not 0.
    std::string digits;
    std::int64_t position = 0;
    if (const std::size_t first = parts.whole.find_first_not_of('0'); first != std::string_view::npos) {
        position = static_cast<std::int64_t>(parts.whole.size() - first);
        digits.reserve(parts.whole.size() - first + parts.fraction.size());
        digits.append(parts.whole.substr(first));
        digits.append(parts.fraction);
    } else if (const std::size_t firstAfterPoint = parts.fraction.find_first_not_of('0');
               firstAfterPoint != std::string_view::npos) {
        position = -static_cast<std::int64_t>(firstAfterPoint);
        digits.append(parts.fraction.substr(firstAfterPoint));
    } else {
        return Number();
    }

    // Decided on the digit counts before any power of ten is built: 10^309 is
    // beyond the range and 10^-324 below it.
    position += exponentValue(parts);
    if (position > 309)
        return Failure::NumberTooLarge;
    if (position < -323)
        return Number();

    Number value = Number::fromScaledDigits(parts.negative, digits, static_cast<long>(position)
                                                                        - static_cast<long>(digits.size()));
    if (!value.inRange())
        return Failure::NumberTooLarge;
    return value.flushedBelowRange();
}

} // namespace

Result ReadLeadingNumber(std::string_view text)
{
    return readParts(leadingNumber(text));
}

Result ReadNumber(std::string_view text)
{
    const NumberParts parts = leadingNumber(text);
    if (parts.length == 0 || parts.length != text.size())
        return Failure::NotANumber;
    return readParts(parts);
}

std::string FormatNumber(const Number& value)
{
    constexpr std::size_t kSignificantDigits = Number::kShownDigits;
    if (value.isZero())
        return "0";

    const Number::Digits rounded = value.decimalDigits(kSignificantDigits);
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
