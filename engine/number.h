#pragma once

#include "outcome.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct Result;

// An exact rational number: every decimal the display can hold is one, so
// reads, sums, products, quotients, remainders, whole powers and factorials
// lose nothing. Where the true value is not rational (roots, fractional powers,
// sines, the gamma function), the function gives the exact value of the
// correctly rounded decimal that the display shows for it. GMP and MPFR are
// seen by number.cpp (the fraction) and functions.cpp (the functions) only.
class Number {
public:
    // Significant digits shown for a result.
    static constexpr int kShownDigits = 15;
    // Decimal places the trigonometric keys round to before they show.
    static constexpr unsigned kTrigonometricDecimals = 8;

    Number(); // 0
    explicit Number(long value);
    Number(const Number& other);
    Number(Number&& other) noexcept;
    Number& operator=(const Number& other);
    Number& operator=(Number&& other) noexcept;
    ~Number();

    // ±digits × 10^exponent, where `digits` holds only decimal digits. The
    // caller keeps the exponent to a size it means to build.
    static Number fromScaledDigits(bool negative, std::string_view digits, long exponent);

    struct Digits {
        bool negative = false;
        std::string digits; // exactly the number of significant digits asked for
        long exponent = 0;  // the value is 0.digits × 10^exponent
    };
    // The value, not zero, rounded to `count` significant decimal digits, ties
    // to even, decided on the exact value.
    Digits decimalDigits(std::size_t count) const;

    bool isZero() const;
    bool isNegative() const; // true for negative values only, never for zero
    bool isWhole() const;
    // The range the display shows: magnitudes up to 1.7976931348623157E+308,
    // and below 4.9406564584124654E-324 only zero.
    bool inRange() const;
    Number flushedBelowRange() const;

    bool operator==(const Number& other) const;

    Number operator+(const Number& other) const;
    Number operator-(const Number& other) const;
    Number operator*(const Number& other) const;
    Number operator/(const Number& divisor) const; // the divisor is not zero
    Number operator-() const;
    Number abs() const;
    Number squared() const;
    // Sign follows *this, like fmod: *this − trunc(*this / divisor) × divisor.
    // The divisor is not zero.
    Number remainder(const Number& divisor) const;
    Number roundedToDecimals(unsigned decimals) const; // nearest, ties to even

    // The functions that can fail. Each is exact where its result is rational
    // and of a modest size, else correctly rounded to kShownDigits, and fails
    // with ResultTooLarge beyond the range.
    Result pow(const Number& exponent) const; // DivisionByZero, NegativeBaseFractionalPower
    Result squareRoot() const;                // SquareRootOfNegative
    Result factorial() const;                 // n! for whole n >= 0, else Γ(x + 1); FactorialOfNegativeWhole
    // Of an angle in degrees, rounded to kTrigonometricDecimals places. The
    // angle is reduced exactly, so 1E+300 degrees costs no more than 30.
    Result sineOfDegrees() const;
    Result cosineOfDegrees() const;
    Result tangentOfDegrees() const; // TangentUndefined at odd multiples of 90

private:
    // Room for GMP's mpq_t: two integers, each two ints and a pointer.
    static constexpr std::size_t kRationalSize = 2 * (2 * sizeof(int) + sizeof(void*));
    alignas(void*) unsigned char m_rational[kRationalSize];

    friend struct NumberAccess;
};

// A number, or why there is none: what every step that can fail gives.
struct [[nodiscard]] Result {
    std::optional<Number> value;
    Failure failure = Failure::NotANumber; // meaningful without a value only

    Result(Number number) : value(std::move(number)) {}
    Result(Failure why) : failure(why) {}

    explicit operator bool() const { return value.has_value(); }
};
