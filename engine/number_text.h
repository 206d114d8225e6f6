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

// Reads give the exact value of the text, however long it is or its exponent.
// Beyond ±1.7976931348623157E+308 a number is too large; one smaller in
// magnitude than 4.9406564584124654E-324 reads as 0.

// The longest leading part of the text that forms a number; no number there
// reads as 0. Fails only when that number is too large.
ReadResult ReadLeadingNumber(std::string_view text);

// The whole text must be one number; a trailing '.' is accepted.
ReadResult ReadNumber(std::string_view text);

// As C's "%.15G" would write it, but always with '.' and without a minus sign
// on zero: 15 significant digits, no trailing zeros, and the exponent form
// ("1E-05", "7.257415615308E+306") below 1E-4 and from 1E+15 on. The exact
// value is rounded, so only a true tie goes to the even neighbour.
std::string FormatNumber(const Number& value);
std::string FormatNumber(long value);

// Length of the leading number in the text (0 when there is none).
std::size_t leadingNumberLength(std::string_view text);
