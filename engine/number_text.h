#pragma once

#include "number.h"

#include <optional>
#include <string>
#include <string_view>

// Conversions between display text and numbers. The grammar is the calculator's
// own, whatever the C locale says: an optional sign, digits with at most one
// '.', and an optional exponent of "E", an optional sign and digits.

enum class ReadError {
    NotANumber, // the text is not (or does not start with) one number
    TooLarge,   // the number lies beyond the range of a 64-bit float
};

struct ReadResult {
    std::optional<Number> value;
    ReadError error = ReadError::NotANumber;

    explicit operator bool() const { return value.has_value(); }
};

// The longest leading part of the text that forms a number; no number there
// reads as 0. Fails only when that number lies beyond the 64-bit float range.
ReadResult ReadLeadingNumber(std::string_view text, long precision = Number::kReadPrecision);

// The whole text must be one number; a trailing '.' is accepted.
ReadResult ReadNumber(std::string_view text, long precision = Number::kReadPrecision);

// Rounded to that many decimal places, ties to even.
Number RoundDecimals(const Number& value, int decimals);

// As C's "%.15G" would write it, but always with '.' and without a minus sign
// on zero: 15 significant digits, no trailing zeros, and the exponent form
// ("1E-05", "7.257415615308E+306") below 1E-4 and from 1E+15 on. A value that
// lies on a tie between two 15-digit decimals up to its last bits, as a typed
// 16-digit decimal ending in 5 does, is rounded to the even one.
std::string FormatNumber(const Number& value);
std::string FormatNumber(long value);

// Length of the leading number in the text (0 when there is none).
std::size_t leadingNumberLength(std::string_view text);
