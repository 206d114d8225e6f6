#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// An exact rational number: every decimal the display can hold is one, so
// reads, sums, products, quotients, remainders, whole powers and factorials
// lose nothing. Where the true value is not rational (roots, fractional powers,
// sines, the gamma function), the function gives the exact value of the
// correctly rounded decimal that the display shows for it.
//
// A Number can also mark a result that has no place on the display: one
// beyond any range that is worth building exactly, or one that is not a real
// number. GMP and MPFR are seen by number.cpp only.
class Number {
public:
    // Significant digits shown for a result.
    static constexpr int kShownDigits = 15;
    // Decimal places the trigonometric keys round to before they show.
    static constexpr int kTrigonometricDecimals = 8;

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
    // The value rounded to `count` significant decimal digits, ties to even,
    // decided on the exact value. Zero gives zeros.
    Digits decimalDigits(std::size_t count) const;

    bool isZero() const;
    bool isNegative() const; // true for negative values only, never for zero
    bool isWhole() const;
    bool isNaN() const;         // no real number
    bool isBeyondRange() const; // too large to build; the sign is kept
    // A real number no larger in magnitude than 1.7976931348623157E+308.
    bool fitsDoubleRange() const;
    // Magnitudes below 4.9406564584124654E-324 become zero.
    Number flushedBelowDoubleRange() const;

    int compare(const Number& other) const; // <0, 0, >0
    bool operator==(const Number& other) const;

    Number operator+(const Number& other) const;
    Number operator-(const Number& other) const;
    Number operator*(const Number& other) const;
    Number operator/(const Number& other) const; // by zero: no real number
    Number operator-() const;
    Number abs() const;
    Number squared() const;
    // Sign follows *this, like fmod: *this − trunc(*this / divisor) × divisor.
    Number remainder(const Number& divisor) const;
    Number roundedToDecimals(int decimals) const; // nearest, ties to even

    // Exact where the result is rational and of a modest size, else correctly
    // rounded to kShownDigits. A negative base needs a whole exponent.
    Number pow(const Number& exponent) const;
    Number squareRoot() const;
    Number factorial() const; // n! for whole n >= 0, else Γ(x + 1)
    // Of an angle in degrees, rounded to kTrigonometricDecimals places. The
    // angle is reduced exactly, so 1E+300 degrees costs no more than 30.
    Number sineOfDegrees() const;
    Number cosineOfDegrees() const;
    Number tangentOfDegrees() const;
    // Where the tangent is undefined: an odd multiple of 90 degrees.
    bool isOddMultipleOfRightAngle() const;

private:
    enum class Kind : unsigned char {
        Real,
        BeyondRange, // too large to build; the sign is kept as ±1
        NotReal,
    };
    static Number marked(Kind kind, int sign = 1);

    // Room for GMP's mpq_t: two integers of an int, an int and a pointer each.
    static constexpr std::size_t kRationalSize = 2 * (2 * sizeof(int) + sizeof(void*));
    alignas(void*) unsigned char m_rational[kRationalSize];
    Kind m_kind = Kind::Real;

    friend struct NumberAccess;
};
