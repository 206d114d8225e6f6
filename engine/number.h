#pragma once

#include <mpfr.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A real number with a few hundred bits of precision, every operation correctly
// rounded. Only this type's own source calls MPFR.
class Number {
public:
    // Bits kept by every result: far more than the 15 digits shown, so a value
    // rounded once here and once more for the display shows the true digits.
    static constexpr long kWorkingPrecision = 256;
    // Numbers read from text get enough bits to hold every whole number up to
    // the largest 64-bit float exactly, with the working precision to spare
    // behind the point: so the remainder of 1E+300 and an angle of 1E+300
    // degrees come out as they would for the decimal typed.
    static constexpr long kReadPrecision = 1024 + kWorkingPrecision;

    Number();
    explicit Number(long value);
    Number(const Number& other);
    Number(Number&& other) noexcept;
    Number& operator=(const Number& other);
    Number& operator=(Number&& other) noexcept;
    ~Number();

    // Text that is already known to be a decimal number in the calculator's own
    // grammar: sign, digits, one '.', optional "E", sign and digits.
    static Number fromDecimalText(std::string_view text, long precision = kReadPrecision);

    struct Digits {
        bool negative = false;
        std::string digits; // exactly the number of significant digits asked for
        long exponent = 0;  // the value is 0.digits × 10^exponent
    };
    // The value rounded to `count` significant decimal digits, ties to even.
    Digits decimalDigits(std::size_t count) const;

    bool isZero() const;
    bool isNegative() const; // true for negative values only, never for zero
    bool isWhole() const;
    bool isNaN() const;
    // Finite and no larger in magnitude than the largest 64-bit float.
    bool fitsDoubleRange() const;
    // Magnitudes below the smallest positive 64-bit float become zero.
    Number flushedBelowDoubleRange() const;

    int compare(const Number& other) const; // <0, 0, >0; NaN compares as unordered (0)
    bool operator==(const Number& other) const;

    Number operator+(const Number& other) const;
    Number operator-(const Number& other) const;
    Number operator*(const Number& other) const;
    Number operator/(const Number& other) const;
    Number operator-() const;
    Number abs() const;
    Number squared() const;
    Number squareRoot() const;
    Number pow(const Number& exponent) const;
    // Sign follows *this, like fmod. A quotient that misses a whole number only by
    // the rounding of its operands counts as whole, so 33 % 0.3 is 0, as for the
    // decimals typed.
    Number remainder(const Number& divisor) const;
    Number roundedToInteger() const;               // nearest, ties to even
    Number scaledByPowerOfTen(long exponent) const;
    Number factorial() const;                      // n! for whole n >= 0, else Γ(x + 1)
    // Trigonometric functions of an angle in degrees, reduced exactly.
    Number sineOfDegrees() const;
    Number cosineOfDegrees() const;
    Number tangentOfDegrees() const;
    // Where the tangent is undefined: an odd multiple of 90 degrees.
    bool isOddMultipleOfRightAngle() const;

private:
    struct WithPrecision {
        long bits;
    };
    explicit Number(WithPrecision precision);

    // Results at the working precision, whatever the operands' precision.
    using UnaryFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    using BinaryFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
    using DegreeFunction = int (*)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t);
    Number unary(UnaryFunction function) const;
    Number binary(BinaryFunction function, const Number& other) const;
    Number ofDegrees(DegreeFunction function) const; // with a full turn of 360

    mpfr_t m_value;
};
