#pragma once

#include "number_text.h"

#include <ostream>

// Lets GoogleTest show a Number as the display would.
inline void PrintTo(const Number& number, std::ostream* out) { *out << FormatNumber(number); }
