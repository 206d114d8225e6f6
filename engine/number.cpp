/*
 * Implements exact fractions on GMP rationals kept in the raw bytes of Number, and their rounding
 * to decimals. Arithmetic goes straight to GMP, while rounding scales the fraction by a power of
 * ten, divides integers and decides ties on the exact remainder. The code here leaves each
 * fraction in lowest terms with a positive denominator; equality and the whole-number test depend
 * on that, so a step that writes the two parts directly must keep it or reduce afterwards. The
 * operators do not check the range, which is a separate call.
 */
#include "number.h"

#include "number_internals.h"

#include <algorithm>
#include <string>

// The header declares the storage without including GMP, so its size and alignment are checked
// here, where the real type is known.
static_assert(sizeof(__mpq_struct) == 2 * (2 * sizeof(int) + sizeof(void*)), "Number's storage fits mpq_t");
static_assert(alignof(__mpq_struct) <= alignof(void*), "Number's storage is aligned for mpq_t");

using namespace number_internals;

namespace number_internals {

// Gives value × 10^scale as two integers, not reduced: 5/4 becomes 500 and 4 at scale 2, and 5 and
// 40 at scale -1. The sign stays on the numerator, so the divisor is positive.
void scaledByPowerOfTen(mpq_srcptr value, long scale, mpz_ptr numerator, mpz_ptr divisor)
{
    Integer power;
    setPowerOfTen(power.v, static_cast<unsigned long>(scale < 0 ? -scale : scale));
    if (scale >= 0) {
        mpz_mul(numerator, mpq_numref(value), power.v);
        mpz_set(divisor, mpq_denref(value));
    } else {
        mpz_set(numerator, mpq_numref(value));
        mpz_mul(divisor, mpq_denref(value), power.v);
    }
}

// Estimates from the digit counts alone, so the caller has to correct it. For 12345 and three
// digits it gives 3 - (5 - 1) = -1, which leaves the four digits 1234; the right scale is -2.
long firstScale(mpq_srcptr value, std::size_t count)
{
    return static_cast<long>(count) - (static_cast<long>(mpz_sizeinbase(mpq_numref(value), 10))
                                       - static_cast<long>(mpz_sizeinbase(mpq_denref(value), 10)));
}

// Builds digits × 10^-scale: 1250 at scale 3 is 1250/1000, which must be reduced to 5/4 before
// other code uses it.
Number decimal(mpz_srcptr digits, long scale)
{
    Number result;
    mpq_set_z(q(result), digits);
    Integer numerator, divisor;
    scaledByPowerOfTen(q(result), -scale, numerator.v, divisor.v);
    mpz_swap(mpq_numref(q(result)), numerator.v);
    mpz_swap(mpq_denref(q(result)), divisor.v);
    mpq_canonicalize(q(result));
    return result;
}

} // namespace number_internals

namespace {

// |value| ≈ digits × 10^-scale with exactly `count` digits, rounded to the
// nearest, ties to even; returns the scale. `value` is not zero.
long roundToSignificantDigits(mpq_srcptr value, std::size_t count, mpz_ptr digits)
{
    Integer upper, lower, scaled, divisor, remainder;
    // `count` must be at least 1, since `count - 1` is unsigned. The quotient has exactly `count`
    // digits when it lies from `lower` up to but not including `upper`.
    setPowerOfTen(upper.v, count);
    setPowerOfTen(lower.v, count - 1);
    long scale = firstScale(value, count);
    // One scale alone puts a nonzero value in that span, so the steps move toward it and end; zero
    // would never reach `lower`.
    for (;;) {
        scaledByPowerOfTen(value, scale, scaled.v, divisor.v);
        mpz_abs(scaled.v, scaled.v);
        mpz_tdiv_qr(digits, remainder.v, scaled.v, divisor.v);
        if (mpz_cmp(digits, upper.v) >= 0)
            --scale;
        else if (mpz_cmp(digits, lower.v) < 0)
            ++scale;
        else
            break;
    }
    // Doubling the remainder compares it with half the divisor without a fraction. To one digit,
    // 5/2 leaves 2 and a tie, and stays at the even 2; 7/2 leaves 3 and a tie, and goes up to 4.
    mpz_mul_2exp(remainder.v, remainder.v, 1);
    const int half = mpz_cmp(remainder.v, divisor.v);
    if (half > 0 || (half == 0 && mpz_odd_p(digits))) {
        mpz_add_ui(digits, digits, 1);
        // Rounding up can add a digit: 999.6 to three digits becomes 1000, stored as 100 with the
        // scale one lower.
        if (mpz_cmp(digits, upper.v) == 0) {
            mpz_set(digits, lower.v);
            --scale;
        }
    }
    return scale;
}

// Compares |a| with |b|; their sizes settle it without a product most times.
int compareMagnitude(mpq_srcptr a, mpq_srcptr b)
{
    if (mpq_sgn(a) == 0 || mpq_sgn(b) == 0)
        return (mpq_sgn(a) != 0) - (mpq_sgn(b) != 0);
    // The logarithms are rough, so a difference of 2 or less decides nothing and the exact cross
    // products do.
    const long difference = roughLog2(a) - roughLog2(b);
    if (difference > 2)
        return 1;
    if (difference < -2)
        return -1;
    Integer left, right;
    mpz_mul(left.v, mpq_numref(a), mpq_denref(b));
    mpz_mul(right.v, mpq_numref(b), mpq_denref(a));
    return mpz_cmpabs(left.v, right.v);
}

} // namespace

Number::Number()
{
    mpq_init(q(*this));
}

Number::Number(long value) : Number()
{
    mpq_set_si(q(*this), value, 1);
}

Number::Number(const Number& other) : Number()
{
    mpq_set(q(*this), q(other));
}

// The source is left holding 0, still a valid number to assign or destroy.
Number::Number(Number&& other) noexcept : Number()
{
    mpq_swap(q(*this), q(other));
}

Number& Number::operator=(const Number& other)
{
    if (this != &other)
        mpq_set(q(*this), q(other));
    return *this;
}

// The old value moves into `other`, which releases it later.
Number& Number::operator=(Number&& other) noexcept
{
    mpq_swap(q(*this), q(other));
    return *this;
}

Number::~Number()
{
    mpq_clear(q(*this));
}

Number Number::fromScaledDigits(bool negative, std::string_view digits, long exponent)
{
    Number result;
    // Trailing zeros only make the integer to read longer.
    const std::size_t end = digits.find_last_not_of('0');
    // An empty string or all zeros gives 0, whatever the sign or exponent.
    if (end == std::string_view::npos)
        return result;
    // Dropped zeros move into the exponent: "1500" with exponent -2 becomes "15" with exponent 0.
    exponent += static_cast<long>(digits.size() - end - 1);
    digits = digits.substr(0, end + 1);

    const std::string terminated(digits);
    mpz_ptr numerator = mpq_numref(q(result));
    mpz_set_str(numerator, terminated.c_str(), 10);
    if (exponent >= 0) {
        Integer power;
        setPowerOfTen(power.v, static_cast<unsigned long>(exponent));
        mpz_mul(numerator, numerator, power.v);
    } else {
        // The denominator is 2^k 5^k; the numerator, which does not end in 0,
        // shares at most one of the two primes with it.
        const auto k = static_cast<unsigned long>(-exponent);
        // Cancelling the common twos and fives here puts the fraction in lowest terms without a
        // general gcd. For "12" and exponent -1, one two cancels and 6/5 remains.
        unsigned long twos = std::min<unsigned long>(mpz_scan1(numerator, 0), k);
        mpz_tdiv_q_2exp(numerator, numerator, twos);
        unsigned long fives = 0;
        if (mpz_divisible_ui_p(numerator, 5)) {
            Integer rest, five;
            mpz_set_ui(five.v, 5);
            fives = mpz_remove(rest.v, numerator, five.v);
            // At most k fives can cancel, so the surplus goes back: "125" with exponent -2 holds
            // three fives, two cancel, and the result is 5/4.
            if (fives > k) {
                Integer power;
                mpz_ui_pow_ui(power.v, 5, fives - k);
                mpz_mul(rest.v, rest.v, power.v);
                fives = k;
            }
            mpz_swap(numerator, rest.v);
        }
        mpz_ptr denominator = mpq_denref(q(result));
        mpz_ui_pow_ui(denominator, 5, k - fives);
        mpz_mul_2exp(denominator, denominator, k - twos);
    }
    if (negative)
        mpq_neg(q(result), q(result));
    return result;
}

Number::Digits Number::decimalDigits(std::size_t count) const
{
    Digits result;
    Integer digits;
    const long scale = roundToSignificantDigits(q(*this), count, digits.v);
    result.negative = isNegative();
    // mpz_get_str asks for room for a sign and a terminator beyond the digits; the second resize
    // trims the string to the digits themselves.
    result.digits.resize(mpz_sizeinbase(digits.v, 10) + 2);
    mpz_get_str(result.digits.data(), 10, digits.v);
    result.digits.resize(count);
    // Moves the point in front of the digits: 1234.5 to three digits is 123 at scale -1, so the
    // exponent is 4 and the value reads 0.123 × 10^4.
    result.exponent = static_cast<long>(count) - scale;
    return result;
}

bool Number::isZero() const { return mpq_sgn(q(*this)) == 0; }
bool Number::isNegative() const { return mpq_sgn(q(*this)) < 0; }
bool Number::isWhole() const { return mpz_cmp_ui(mpq_denref(q(*this)), 1) == 0; }

namespace {

const Number& largestInRange()
{
    // Built once, on the first call. Seventeen digits with exponent 292 put the leading digit at
    // 10^308.
    static const Number value = Number::fromScaledDigits(false, "17976931348623157", 292);
    return value;
}

const Number& smallestInRange()
{
    static const Number value = Number::fromScaledDigits(false, "49406564584124654", -340);
    return value;
}

} // namespace

bool Number::inRange() const { return compareMagnitude(q(*this), q(largestInRange())) <= 0; }

Number Number::flushedBelowRange() const
{
    // The limit itself is kept; a smaller magnitude of either sign becomes plain 0.
    if (!isZero() && compareMagnitude(q(*this), q(smallestInRange())) < 0)
        return Number();
    return *this;
}

bool Number::operator==(const Number& other) const { return mpq_equal(q(*this), q(other)) != 0; }

namespace {

template <void (*operation)(mpq_ptr, mpq_srcptr, mpq_srcptr)>
Number applied(const Number& a, const Number& b)
{
    Number result;
    operation(q(result), q(a), q(b));
    return result;
}

} // namespace

Number Number::operator+(const Number& other) const { return applied<mpq_add>(*this, other); }
Number Number::operator-(const Number& other) const { return applied<mpq_sub>(*this, other); }
Number Number::operator*(const Number& other) const { return applied<mpq_mul>(*this, other); }
Number Number::operator/(const Number& divisor) const { return applied<mpq_div>(*this, divisor); }

Number Number::operator-() const
{
    Number result = *this;
    mpq_neg(q(result), q(result));
    return result;
}

Number Number::abs() const
{
    Number result = *this;
    mpq_abs(q(result), q(result));
    return result;
}

Number Number::squared() const
{
    // The squares of a reduced fraction's two parts share no factor either.
    Number result;
    mpz_mul(mpq_numref(q(result)), mpq_numref(q(*this)), mpq_numref(q(*this)));
    mpz_mul(mpq_denref(q(result)), mpq_denref(q(*this)), mpq_denref(q(*this)));
    return result;
}

Number Number::remainder(const Number& divisor) const
{
    // a / b = (na · db) / (da · nb); its whole part, truncated toward zero.
    Integer dividendScaled, divisorScaled, quotient;
    mpz_mul(dividendScaled.v, mpq_numref(q(*this)), mpq_denref(q(divisor)));
    mpz_mul(divisorScaled.v, mpq_denref(q(*this)), mpq_numref(q(divisor)));
    // Truncation gives the result the dividend's sign: for -7 and 3 the quotient is -2, the
    // multiple -6 and the remainder -1.
    mpz_tdiv_q(quotient.v, dividendScaled.v, divisorScaled.v);
    Number multiple;
    mpq_set_z(q(multiple), quotient.v);
    mpq_mul(q(multiple), q(multiple), q(divisor));
    return *this - multiple;
}

Number Number::roundedToDecimals(unsigned decimals) const
{
    Integer scaled, divisor, remainder, rounded;
    scaledByPowerOfTen(q(*this), decimals, scaled.v, divisor.v);
    // Division rounds down, so the remainder is not negative even for a negative value and one
    // upward step is enough. To one decimal, -0.25 gives -3 and a tie; -3 is odd, so it becomes
    // -2, which is -0.2.
    mpz_fdiv_qr(rounded.v, remainder.v, scaled.v, divisor.v);
    mpz_mul_2exp(remainder.v, remainder.v, 1);
    const int half = mpz_cmp(remainder.v, divisor.v);
    if (half > 0 || (half == 0 && mpz_odd_p(rounded.v)))
        mpz_add_ui(rounded.v, rounded.v, 1);
    return decimal(rounded.v, decimals);
}
