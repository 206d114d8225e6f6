#pragma once

#include "number.h"

#include <string>
#include <string_view>

// Conversions between display text and numbers. The grammar is the calculator's
// own, whatever the C locale says: an optional sign, digits with at most one
// '.', and an optional exponent of "E", an optional sign and digits.

// Reads give the exact value of the text, however long it is or its exponent,
// or fail with NotANumber or, beyond ±1.7976931348623157E+308, NumberTooLarge;
// a number smaller in magnitude than 4.9406564584124654E-324 reads as 0.

// The longest leading part of the text that forms a number; no number there
// reads as 0. Fails only when that number is too large.
Result ReadLeadingNumber(std::string_view text);

// The whole text must be one number; a trailing '.' is accepted.
Result ReadNumber(std::string_view text);

// As C's "%.15G" would write it, but always with '.' and without a minus sign
// on zero: 15 significant digits, no trailing zeros, and the exponent form
// ("1E-05", "7.257415615308E+306") below 1E-4 and from 1E+15 on. The exact
// value is rounded, so only a true tie goes to the even neighbour.
std::string FormatNumber(const Number& value);
std::string FormatNumber(long value);
