#include "number.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <new>
#include <string>

static_assert(sizeof(__mpq_struct) == 2 * (2 * sizeof(int) + sizeof(void*)), "Number's storage fits mpq_t");
static_assert(alignof(__mpq_struct) <= alignof(void*), "Number's storage is aligned for mpq_t");

struct NumberAccess {
    static mpq_ptr rational(Number& number) { return std::launder(reinterpret_cast<mpq_ptr>(number.m_rational)); }
    static mpq_srcptr rational(const Number& number)
    {
        return std::launder(reinterpret_cast<mpq_srcptr>(number.m_rational));
    }
};

namespace {

mpq_ptr q(Number& number) { return NumberAccess::rational(number); }
mpq_srcptr q(const Number& number) { return NumberAccess::rational(number); }

struct Integer {
    mpz_t z;
    Integer() { mpz_init(z); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    ~Integer() { mpz_clear(z); }
};

struct Rational {
    mpq_t v;
    Rational() { mpq_init(v); }
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;
    ~Rational() { mpq_clear(v); }
};

struct Real {
    mpfr_t x;
    explicit Real(mpfr_prec_t precision) { mpfr_init2(x, precision); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    ~Real() { mpfr_clear(x); }
};

void setPowerOfTen(mpz_ptr result, unsigned long exponent) { mpz_ui_pow_ui(result, 10, exponent); }

// Bits of the numerator and the denominator together.
long bitsOf(mpq_srcptr value)
{
    return static_cast<long>(mpz_sizeinbase(mpq_numref(value), 2) + mpz_sizeinbase(mpq_denref(value), 2));
}

// log2 |value| lies within one of this.
long roughLog2(mpq_srcptr value)
{
    return static_cast<long>(mpz_sizeinbase(mpq_numref(value), 2))
           - static_cast<long>(mpz_sizeinbase(mpq_denref(value), 2));
}

// value × 10^scale, for a scale of either sign, as numerator / divisor.
void scaledByPowerOfTen(mpq_srcptr value, long scale, mpz_ptr numerator, mpz_ptr divisor)
{
    Integer power;
    setPowerOfTen(power.z, static_cast<unsigned long>(scale < 0 ? -scale : scale));
    if (scale >= 0) {
        mpz_mul(numerator, mpq_numref(value), power.z);
        mpz_set(divisor, mpq_denref(value));
    } else {
        mpz_set(numerator, mpq_numref(value));
        mpz_mul(divisor, mpq_denref(value), power.z);
    }
}

// The scale that puts |value| × 10^scale near [10^(count−1), 10^count): its
// digit counts may each be one too large, so it can be one off either way.
long firstScale(mpq_srcptr value, std::size_t count)
{
    return static_cast<long>(count) - (static_cast<long>(mpz_sizeinbase(mpq_numref(value), 10))
                                       - static_cast<long>(mpz_sizeinbase(mpq_denref(value), 10)));
}

// |value| ≈ digits × 10^-scale with exactly `count` digits, rounded to the
// nearest, ties to even; returns the scale. `value` is not zero.
long roundToSignificantDigits(mpq_srcptr value, std::size_t count, mpz_ptr digits)
{
    Integer upper, lower, scaled, divisor, remainder;
    setPowerOfTen(upper.z, count);
    setPowerOfTen(lower.z, count - 1);
    long scale = firstScale(value, count);
    for (;;) {
        scaledByPowerOfTen(value, scale, scaled.z, divisor.z);
        mpz_abs(scaled.z, scaled.z);
        mpz_tdiv_qr(digits, remainder.z, scaled.z, divisor.z);
        if (mpz_cmp(digits, upper.z) >= 0)
            --scale;
        else if (mpz_cmp(digits, lower.z) < 0)
            ++scale;
        else
            break;
    }
    mpz_mul_2exp(remainder.z, remainder.z, 1);
    const int half = mpz_cmp(remainder.z, divisor.z);
    if (half > 0 || (half == 0 && mpz_odd_p(digits))) {
        mpz_add_ui(digits, digits, 1);
        if (mpz_cmp(digits, upper.z) == 0) {
            mpz_set(digits, lower.z);
            --scale;
        }
    }
    return scale;
}

// digits × 10^-scale
Number decimal(mpz_srcptr digits, long scale)
{
    Number result;
    mpq_set_z(q(result), digits);
    Integer numerator, divisor;
    scaledByPowerOfTen(q(result), -scale, numerator.z, divisor.z);
    mpz_swap(mpq_numref(q(result)), numerator.z);
    mpz_swap(mpq_denref(q(result)), divisor.z);
    mpq_canonicalize(q(result));
    return result;
}

// Compares |a| with |b|; their sizes settle it without a product most times.
int compareMagnitude(mpq_srcptr a, mpq_srcptr b)
{
    if (mpq_sgn(a) == 0 || mpq_sgn(b) == 0)
        return (mpq_sgn(a) != 0) - (mpq_sgn(b) != 0);
    const long difference = roughLog2(a) - roughLog2(b);
    if (difference > 2)
        return 1;
    if (difference < -2)
        return -1;
    Integer left, right;
    mpz_mul(left.z, mpq_numref(a), mpq_denref(b));
    mpz_mul(right.z, mpq_numref(b), mpq_denref(a));
    return mpz_cmpabs(left.z, right.z);
}

void setRational(mpq_ptr result, mpfr_srcptr value)
{
    Integer mantissa;
    const mpfr_exp_t exponent = mpfr_get_z_2exp(mantissa.z, value);
    mpq_set_z(result, mantissa.z);
    if (exponent >= 0)
        mpq_mul_2exp(result, result, static_cast<mp_bitcnt_t>(exponent));
    else
        mpq_div_2exp(result, result, static_cast<mp_bitcnt_t>(-exponent));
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
    if (end == std::string_view::npos)
        return result;
    exponent += static_cast<long>(digits.size() - end - 1);
    digits = digits.substr(0, end + 1);

    const std::string terminated(digits);
    mpz_ptr numerator = mpq_numref(q(result));
    mpz_set_str(numerator, terminated.c_str(), 10);
    if (exponent >= 0) {
        Integer power;
        setPowerOfTen(power.z, static_cast<unsigned long>(exponent));
        mpz_mul(numerator, numerator, power.z);
    } else {
        // The denominator is 2^k 5^k; the numerator, which does not end in 0,
        // shares at most one of the two primes with it.
        const auto k = static_cast<unsigned long>(-exponent);
        unsigned long twos = std::min<unsigned long>(mpz_scan1(numerator, 0), k);
        mpz_tdiv_q_2exp(numerator, numerator, twos);
        unsigned long fives = 0;
        if (mpz_divisible_ui_p(numerator, 5)) {
            Integer rest, five;
            mpz_set_ui(five.z, 5);
            fives = mpz_remove(rest.z, numerator, five.z);
            if (fives > k) {
                Integer power;
                mpz_ui_pow_ui(power.z, 5, fives - k);
                mpz_mul(rest.z, rest.z, power.z);
                fives = k;
            }
            mpz_swap(numerator, rest.z);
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
    const long scale = roundToSignificantDigits(q(*this), count, digits.z);
    result.negative = isNegative();
    result.digits.resize(mpz_sizeinbase(digits.z, 10) + 2);
    mpz_get_str(result.digits.data(), 10, digits.z);
    result.digits.resize(count);
    result.exponent = static_cast<long>(count) - scale;
    return result;
}

bool Number::isZero() const { return mpq_sgn(q(*this)) == 0; }
bool Number::isNegative() const { return mpq_sgn(q(*this)) < 0; }
bool Number::isWhole() const { return mpz_cmp_ui(mpq_denref(q(*this)), 1) == 0; }

namespace {

const Number& largestInRange()
{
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
    mpz_mul(dividendScaled.z, mpq_numref(q(*this)), mpq_denref(q(divisor)));
    mpz_mul(divisorScaled.z, mpq_denref(q(*this)), mpq_numref(q(divisor)));
    mpz_tdiv_q(quotient.z, dividendScaled.z, divisorScaled.z);
    Number multiple;
    mpq_set_z(q(multiple), quotient.z);
    mpq_mul(q(multiple), q(multiple), q(divisor));
    return *this - multiple;
}

Number Number::roundedToDecimals(unsigned decimals) const
{
    Integer scaled, divisor, remainder, rounded;
    scaledByPowerOfTen(q(*this), decimals, scaled.z, divisor.z);
    mpz_fdiv_qr(rounded.z, remainder.z, scaled.z, divisor.z);
    mpz_mul_2exp(remainder.z, remainder.z, 1);
    const int half = mpz_cmp(remainder.z, divisor.z);
    if (half > 0 || (half == 0 && mpz_odd_p(rounded.z)))
        mpz_add_ui(rounded.z, rounded.z, 1);
    return decimal(rounded.z, decimals);
}

// ---------------------------------------------------------------------------
// Results that are not rational: MPFR gives a lower and an upper bound at some
// precision; once both show the same, that is the correctly rounded result.

namespace {

// A result shown rounded to significant digits, or to decimal places first.
enum class Rounding { SignificantDigits, TrigonometricDecimals };

// Past these, a bound is far outside the range whatever its digits.
constexpr mpfr_exp_t kBeyondRangeExponent = 1100;
constexpr mpfr_exp_t kBelowRangeExponent = -1200;

// What a bound shows as: zero, the exact value of its rounded decimal, or
// nothing beyond the range.
std::optional<Number> shownFor(mpfr_srcptr bound, Rounding rounding)
{
    if (mpfr_zero_p(bound))
        return Number();
    if (!mpfr_number_p(bound) || mpfr_get_exp(bound) > kBeyondRangeExponent)
        return std::nullopt;
    if (mpfr_get_exp(bound) < kBelowRangeExponent)
        return Number();
    Number value;
    setRational(q(value), bound);
    if (!value.inRange())
        return std::nullopt;
    value = value.flushedBelowRange();
    if (value.isZero())
        return value;
    if (rounding == Rounding::TrigonometricDecimals)
        return value.roundedToDecimals(Number::kTrigonometricDecimals);
    const Number::Digits digits = value.decimalDigits(Number::kShownDigits);
    return Number::fromScaledDigits(digits.negative, digits.digits, digits.exponent - Number::kShownDigits);
}

// The precision at which a result still undecided is taken as its lower bound
// shows it. Rationals whose two parts take b bits together lie about 2^-b
// apart, so a function's value at one can be placed (as Newton's method does)
// about that near a rounding boundary, and in practice no nearer: twice that,
// and some room, stops short of deciding no such value, and bounds each key's
// time by the length of what was typed.
mpfr_prec_t capFor(long operandBits) { return 2 * operandBits + 256; }

// `bounds(lower, upper)` sets lower <= value <= upper at their precision.
template <typename Bounds>
Result decided(Rounding rounding, mpfr_prec_t precision, mpfr_prec_t cap, Bounds bounds)
{
    for (;; precision = std::min(2 * precision, cap)) {
        Real lower(precision), upper(precision);
        bounds(lower.x, upper.x);
        std::optional<Number> low = shownFor(lower.x, rounding);
        if (precision >= cap || low == shownFor(upper.x, rounding)) {
            if (!low)
                return Failure::ResultTooLarge;
            return std::move(*low);
        }
    }
}

void setBounds(mpfr_ptr lower, mpfr_ptr upper, mpq_srcptr value)
{
    mpfr_set_q(lower, value, MPFR_RNDD);
    mpfr_set_q(upper, value, MPFR_RNDU);
}

} // namespace

Result Number::squareRoot() const
{
    if (isNegative())
        return Failure::SquareRootOfNegative;
    if (isZero())
        return Number();
    mpz_srcptr numerator = mpq_numref(q(*this));
    mpz_srcptr denominator = mpq_denref(q(*this));
    if (mpz_perfect_square_p(numerator) && mpz_perfect_square_p(denominator)) {
        Number result;
        mpz_sqrt(mpq_numref(q(result)), numerator);
        mpz_sqrt(mpq_denref(q(result)), denominator);
        return result;
    }
    // √v is irrational, so 2√v × 10^k is never whole, and the 15 digits are
    // ⌊2√v × 10^k⌋ halved and rounded up: that is ⌊√⌊4v × 10^2k⌋⌋, of integers.
    Integer low, high, scaled, divisor, twice;
    setPowerOfTen(low.z, Number::kShownDigits - 1);
    mpz_mul_2exp(low.z, low.z, 1);
    mpz_mul_ui(high.z, low.z, 10);
    const long magnitude = firstScale(q(*this), 0); // −log10 v, within one
    long scale = Number::kShownDigits + (magnitude >= 0 ? magnitude / 2 : (magnitude - 1) / 2);
    for (;;) {
        scaledByPowerOfTen(q(*this), 2 * scale, scaled.z, divisor.z);
        mpz_mul_2exp(scaled.z, scaled.z, 2);
        mpz_fdiv_q(scaled.z, scaled.z, divisor.z);
        mpz_sqrt(twice.z, scaled.z);
        if (mpz_cmp(twice.z, low.z) < 0)
            ++scale;
        else if (mpz_cmp(twice.z, high.z) >= 0)
            --scale;
        else
            break;
    }
    mpz_add_ui(twice.z, twice.z, 1);
    mpz_fdiv_q_2exp(twice.z, twice.z, 1);
    return decimal(twice.z, scale);
}

// ---------------------------------------------------------------------------
// Powers, by case: a rational root, a size beyond or below the range, an exact
// whole power, and bounds.

namespace {

// Exact powers are built while the result's numerator and denominator together
// stay within this many bits (about 2,500 digits). A result larger than that
// and still within the range has too many significant digits to lie on a tie
// between two shown decimals, so its rounded bounds always agree.
constexpr unsigned long kExactPowerBits = 8192;

Result powerOfMagnitude(const Number& base, const Number& exponent);

// x^(m/n) is rational only when x is the n-th power of a rational; the root
// of a number of fewer than n bits is 1, so only small n need a look.
std::optional<Number> rationalRoot(const Number& base, const Number& exponent)
{
    mpz_srcptr n = mpq_denref(q(exponent));
    const std::size_t baseBits
        = std::max(mpz_sizeinbase(mpq_numref(q(base)), 2), mpz_sizeinbase(mpq_denref(q(base)), 2));
    if (mpz_cmp_ui(n, baseBits) > 0)
        return std::nullopt;
    const unsigned long degree = mpz_get_ui(n);
    Number root;
    if (!mpz_root(mpq_numref(q(root)), mpq_numref(q(base)), degree)
        || !mpz_root(mpq_denref(q(root)), mpq_denref(q(base)), degree))
        return std::nullopt;
    return root;
}

enum class Size { BelowRange, InRange, BeyondRange };

// log2 x^y = y · log2 x, from log1p near 1 so that 1 + 1E-400 keeps its size.
// 2^1030 and 2^-1080 leave a wide margin around the range.
Size sizeOfPower(const Number& base, const Number& exponent)
{
    Real logarithm(64), power(64), distance(64);
    const Number fromOne = base - Number(1);
    mpfr_set_q(distance.x, q(fromOne), MPFR_RNDN);
    if (mpfr_cmp_d(distance.x, 0.5) < 0 && mpfr_cmp_d(distance.x, -0.5) > 0) {
        mpfr_log1p(logarithm.x, distance.x, MPFR_RNDN);
        mpfr_const_log2(power.x, MPFR_RNDN);
        mpfr_div(logarithm.x, logarithm.x, power.x, MPFR_RNDN);
    } else {
        mpfr_set_q(logarithm.x, q(base), MPFR_RNDN);
        mpfr_log2(logarithm.x, logarithm.x, MPFR_RNDN);
    }
    mpfr_set_q(power.x, q(exponent), MPFR_RNDN);
    mpfr_mul(power.x, power.x, logarithm.x, MPFR_RNDN);
    if (mpfr_cmp_si(power.x, 1030) > 0)
        return Size::BeyondRange;
    if (mpfr_cmp_si(power.x, -1080) < 0)
        return Size::BelowRange;
    return Size::InRange;
}

std::optional<Number> exactPower(const Number& base, const Number& exponent)
{
    mpz_srcptr count = mpq_numref(q(exponent));
    if (mpz_cmpabs_ui(count, kExactPowerBits / static_cast<unsigned long>(bitsOf(q(base)))) > 0)
        return std::nullopt;
    const unsigned long times = mpz_get_ui(count); // of the magnitude
    Number result;
    mpz_pow_ui(mpq_numref(q(result)), mpq_numref(q(base)), times);
    mpz_pow_ui(mpq_denref(q(result)), mpq_denref(q(base)), times);
    if (exponent.isNegative())
        mpq_inv(q(result), q(result));
    return result;
}

// The bounds of x and y make a rectangle on which y · ln x takes its extremes
// at the corners, and so does x^y.
Result powerBounds(const Number& base, const Number& exponent)
{
    const long exponentBits = std::max(0L, roughLog2(q(exponent)));
    return decided(Rounding::SignificantDigits, 64 + exponentBits, capFor(bitsOf(q(base)) + bitsOf(q(exponent))),
                   [&](mpfr_ptr lower, mpfr_ptr upper) {
        const mpfr_prec_t precision = mpfr_get_prec(lower);
        Real baseLow(precision), baseHigh(precision), exponentLow(precision), exponentHigh(precision);
        Real corner(precision);
        setBounds(baseLow.x, baseHigh.x, q(base));
        setBounds(exponentLow.x, exponentHigh.x, q(exponent));
        // A bound held exactly makes one corner of two.
        const int bases = mpfr_equal_p(baseLow.x, baseHigh.x) ? 1 : 2;
        const int exponents = mpfr_equal_p(exponentLow.x, exponentHigh.x) ? 1 : 2;
        mpfr_srcptr baseBounds[] = {baseLow.x, baseHigh.x};
        mpfr_srcptr exponentBounds[] = {exponentLow.x, exponentHigh.x};
        mpfr_set_inf(lower, 1);
        mpfr_set_inf(upper, -1);
        for (int i = 0; i < bases; ++i) {
            for (int j = 0; j < exponents; ++j) {
                const bool exact = mpfr_pow(corner.x, baseBounds[i], exponentBounds[j], MPFR_RNDD) == 0;
                mpfr_min(lower, lower, corner.x, MPFR_RNDD);
                if (!exact)
                    mpfr_pow(corner.x, baseBounds[i], exponentBounds[j], MPFR_RNDU);
                mpfr_max(upper, upper, corner.x, MPFR_RNDU);
            }
        }
    });
}

// x^y for x > 0.
Result powerOfMagnitude(const Number& base, const Number& exponent)
{
    if (base == Number(1))
        return Number(1);
    if (!exponent.isWhole()) {
        if (const std::optional<Number> root = rationalRoot(base, exponent)) {
            Number whole;
            mpq_set_z(q(whole), mpq_numref(q(exponent)));
            return powerOfMagnitude(*root, whole);
        }
    }
    switch (sizeOfPower(base, exponent)) {
    case Size::BeyondRange: return Failure::ResultTooLarge;
    case Size::BelowRange: return Number();
    case Size::InRange: break;
    }
    if (exponent.isWhole()) {
        if (std::optional<Number> exact = exactPower(base, exponent))
            return std::move(*exact);
    }
    return powerBounds(base, exponent);
}

} // namespace

Result Number::pow(const Number& exponent) const
{
    if (exponent.isZero())
        return Number(1);
    if (isZero())
        return exponent.isNegative() ? Result(Failure::DivisionByZero) : Result(Number());
    if (isNegative() && !exponent.isWhole())
        return Failure::NegativeBaseFractionalPower;
    Result result = powerOfMagnitude(abs(), exponent);
    if (result && isNegative() && mpz_odd_p(mpq_numref(q(exponent))))
        result.value = -*result.value;
    return result;
}

// ---------------------------------------------------------------------------
// The gamma function, for X! of a number that is not whole.

namespace {

// Γ(t) for rational t > 0. Γ has its one minimum near 1.4616 and grows from
// there, so from 3/2 on it lies between its values at the bounds of t; below,
// the exact shift Γ(t) = Γ(t + k) / (t (t + 1) … (t + k − 1)) takes t there.
void gammaBoundsOfPositive(mpq_srcptr t, mpfr_ptr lower, mpfr_ptr upper)
{
    const mpfr_prec_t precision = mpfr_get_prec(lower);
    Real low(precision), high(precision), productLow(precision), productHigh(precision);
    mpfr_set_ui(productLow.x, 1, MPFR_RNDN);
    mpfr_set_ui(productHigh.x, 1, MPFR_RNDN);
    Rational shifted;
    mpq_set(shifted.v, t);
    while (mpq_cmp_ui(shifted.v, 3, 2) < 0) {
        setBounds(low.x, high.x, shifted.v);
        mpfr_mul(productLow.x, productLow.x, low.x, MPFR_RNDD);
        mpfr_mul(productHigh.x, productHigh.x, high.x, MPFR_RNDU);
        mpz_add(mpq_numref(shifted.v), mpq_numref(shifted.v), mpq_denref(shifted.v)); // + 1, still reduced
    }
    // One evaluation, at s's lower bound: which way it rounded gives its upper
    // bound too. Up to s's upper bound, ln Γ grows by at most ψ(high) (high − low),
    // and ψ(x) < ln x < e for x < 2^e; e^y <= 1 + 2y for 0 <= y <= 1.
    setBounds(low.x, high.x, shifted.v);
    const int rounded = mpfr_gamma(lower, low.x, MPFR_RNDD);
    mpfr_set(upper, lower, MPFR_RNDN);
    if (rounded != 0)
        mpfr_nextabove(upper);
    if (!mpfr_equal_p(low.x, high.x)) {
        Real growth(precision + 64);
        mpfr_sub(growth.x, high.x, low.x, MPFR_RNDU);
        mpfr_mul_ui(growth.x, growth.x, 2 * static_cast<unsigned long>(mpfr_get_exp(high.x)), MPFR_RNDU);
        if (mpfr_cmp_ui(growth.x, 2) > 0)
            mpfr_set_inf(upper, 1); // no bound yet: a higher precision gives one
        mpfr_add_ui(growth.x, growth.x, 1, MPFR_RNDU);
        mpfr_mul(upper, upper, growth.x, MPFR_RNDU);
    }
    mpfr_div(lower, lower, productHigh.x, MPFR_RNDD);
    mpfr_div(upper, upper, productLow.x, MPFR_RNDU);
}

// Γ(t) for rational t < 0, not whole, by reflection: Γ(t) = π / (sin(πt) Γ(1 − t)),
// where sin(πt) is taken from the exact distance of t to the nearest whole
// number, so that t = -2.000…0001 keeps its digits.
void gammaBoundsOfNegative(mpq_srcptr t, mpfr_ptr lower, mpfr_ptr upper)
{
    const mpfr_prec_t precision = mpfr_get_prec(lower);
    Integer floor;
    mpz_fdiv_q(floor.z, mpq_numref(t), mpq_denref(t));
    const bool negative = mpz_odd_p(floor.z);

    Rational fraction, distance, reflected;
    mpq_set_z(fraction.v, floor.z);
    mpq_sub(fraction.v, t, fraction.v); // in (0, 1)
    mpq_set_ui(distance.v, 1, 1);
    mpq_sub(distance.v, distance.v, fraction.v);
    if (mpq_cmp(fraction.v, distance.v) < 0)
        mpq_set(distance.v, fraction.v); // in (0, 1/2]
    mpq_set_ui(reflected.v, 1, 1);
    mpq_sub(reflected.v, reflected.v, t); // > 1

    // Γ(1 − t) > Γ(2001) > 2^19000 past 2000: unless t lies nearer a whole
    // number than 2^-15000, the result is far below the range.
    if (mpq_cmp_ui(reflected.v, 2000, 1) > 0 && roughLog2(distance.v) > -15000) {
        mpfr_set_zero(lower, 1);
        mpfr_set_zero(upper, 1);
        return;
    }

    Real gammaLow(precision), gammaHigh(precision);
    gammaBoundsOfPositive(reflected.v, gammaLow.x, gammaHigh.x);
    Real sineLow(precision), sineHigh(precision), piLow(precision), piHigh(precision);
    if (mpq_cmp_ui(distance.v, 1, 2) == 0) { // half a whole number away, as -1.5 is: sin(π/2) = 1
        mpfr_set_ui(sineLow.x, 1, MPFR_RNDN);
        mpfr_set_ui(sineHigh.x, 1, MPFR_RNDN);
    } else {
        setBounds(sineLow.x, sineHigh.x, distance.v);
        mpfr_sinu(sineLow.x, sineLow.x, 2, MPFR_RNDD); // sin(πx) is increasing on [0, 1/2]
        mpfr_sinu(sineHigh.x, sineHigh.x, 2, MPFR_RNDU);
    }
    mpfr_const_pi(piLow.x, MPFR_RNDD);
    mpfr_const_pi(piHigh.x, MPFR_RNDU);

    mpfr_mul(sineHigh.x, sineHigh.x, gammaHigh.x, MPFR_RNDU);
    mpfr_div(lower, piLow.x, sineHigh.x, MPFR_RNDD);
    mpfr_mul(sineLow.x, sineLow.x, gammaLow.x, MPFR_RNDD);
    mpfr_div(upper, piHigh.x, sineLow.x, MPFR_RNDU);
    if (negative) {
        mpfr_swap(lower, upper);
        mpfr_neg(lower, lower, MPFR_RNDD);
        mpfr_neg(upper, upper, MPFR_RNDU);
    }
}

} // namespace

Result Number::factorial() const
{
    if (isWhole()) {
        if (isNegative())
            return Failure::FactorialOfNegativeWhole;
        // 171! is the first factorial beyond the range.
        if (mpq_cmp_ui(q(*this), 170, 1) > 0)
            return Failure::ResultTooLarge;
        Number result;
        mpz_fac_ui(mpq_numref(q(result)), mpz_get_ui(mpq_numref(q(*this))));
        return result;
    }
    // Γ grows from 2 on, and Γ(172) = 171! is already beyond the range.
    if (mpq_cmp_ui(q(*this), 171, 1) > 0)
        return Failure::ResultTooLarge;
    Rational t;
    mpq_set(t.v, q(*this));
    mpz_add(mpq_numref(t.v), mpq_numref(t.v), mpq_denref(t.v)); // + 1, still reduced
    // Γ costs most of all here, twice where t is not held exactly; 64 bits leave
    // room enough that only a value within about 2^-58 of a tie needs more.
    return decided(Rounding::SignificantDigits, 64, capFor(bitsOf(t.v)), [&](mpfr_ptr lower, mpfr_ptr upper) {
        if (mpq_sgn(t.v) < 0)
            gammaBoundsOfNegative(t.v, lower, upper);
        else
            gammaBoundsOfPositive(t.v, lower, upper);
    });
}

// ---------------------------------------------------------------------------
// Trigonometry in degrees. The angle is reduced exactly to one on which the
// function is increasing (0 to 90 degrees for the sine, 0 to 45 for the
// tangent), so its bounds come from the bounds of the angle. Every reduction
// keeps the angle's denominator: k·d ± n shares no factor with d when n does
// not, so no step needs a greatest common divisor, which for an angle of a
// million digits would cost more than the rest.

namespace {

// value − period × floor(value / period), in [0, period).
void reduceModulo(mpq_srcptr value, unsigned long period, mpq_ptr result)
{
    Integer modulus;
    mpz_mul_ui(modulus.z, mpq_denref(value), period);
    mpz_fdiv_r(mpq_numref(result), mpq_numref(value), modulus.z);
    mpz_set(mpq_denref(result), mpq_denref(value));
}

// bound − angle, or angle − bound when `past`.
void foldAt(unsigned long bound, mpq_ptr angle, bool past)
{
    Integer whole;
    mpz_mul_ui(whole.z, mpq_denref(angle), bound);
    if (past)
        mpz_sub(mpq_numref(angle), mpq_numref(angle), whole.z);
    else
        mpz_sub(mpq_numref(angle), whole.z, mpq_numref(angle));
}

// sin(angle°) for a reduced angle in [0, 90], negated when asked.
Result sineOfReduced(mpq_srcptr angle, bool negative)
{
    Result result = Number();
    if (mpq_cmp_ui(angle, 30, 1) == 0) {
        result = Number(1) / Number(2);
    } else if (mpq_cmp_ui(angle, 90, 1) == 0) {
        result = Number(1);
    } else if (mpq_sgn(angle) != 0) {
        const mpfr_prec_t cap = capFor(bitsOf(angle));
        result = decided(Rounding::TrigonometricDecimals, 64, cap, [angle](mpfr_ptr lower, mpfr_ptr upper) {
            setBounds(lower, upper, angle);
            mpfr_sinu(lower, lower, 360, MPFR_RNDD);
            mpfr_sinu(upper, upper, 360, MPFR_RNDU);
        });
    }
    if (result && negative)
        result.value = -*result.value;
    return result;
}

// Each quadrant folds onto the first: sin(180 − a) = sin a, sin(a − 180) = −sin a.
Result sineOfDegrees(mpq_srcptr value)
{
    Rational angle;
    reduceModulo(value, 360, angle.v);
    if (mpq_cmp_ui(angle.v, 90, 1) <= 0)
        return sineOfReduced(angle.v, false);
    if (mpq_cmp_ui(angle.v, 180, 1) <= 0) {
        foldAt(180, angle.v, false);
        return sineOfReduced(angle.v, false);
    }
    if (mpq_cmp_ui(angle.v, 270, 1) <= 0) {
        foldAt(180, angle.v, true);
        return sineOfReduced(angle.v, true);
    }
    foldAt(360, angle.v, false);
    return sineOfReduced(angle.v, true);
}

} // namespace

Result Number::sineOfDegrees() const { return ::sineOfDegrees(q(*this)); }

// cos a = sin(a + 90)
Result Number::cosineOfDegrees() const { return ::sineOfDegrees(q(*this + Number(90))); }

Result Number::tangentOfDegrees() const
{
    Rational angle;
    reduceModulo(q(*this), 180, angle.v);
    if (mpq_sgn(angle.v) == 0)
        return Number();
    if (mpq_cmp_ui(angle.v, 45, 1) == 0)
        return Number(1);
    if (mpq_cmp_ui(angle.v, 90, 1) == 0)
        return Failure::TangentUndefined;
    if (mpq_cmp_ui(angle.v, 135, 1) == 0)
        return Number(-1);

    // tan a, 1 / tan(90 − a), −1 / tan(a − 90) or −tan(180 − a), each of an angle in (0, 45).
    bool reciprocal = false;
    bool negative = false;
    if (mpq_cmp_ui(angle.v, 90, 1) < 0) {
        if (mpq_cmp_ui(angle.v, 45, 1) > 0) {
            foldAt(90, angle.v, false);
            reciprocal = true;
        }
    } else if (mpq_cmp_ui(angle.v, 135, 1) < 0) {
        foldAt(90, angle.v, true);
        reciprocal = true;
        negative = true;
    } else {
        foldAt(180, angle.v, false);
        negative = true;
    }
    const mpfr_prec_t cap = capFor(bitsOf(angle.v));
    Result result = decided(Rounding::TrigonometricDecimals, 64, cap, [&](mpfr_ptr lower, mpfr_ptr upper) {
        setBounds(lower, upper, angle.v);
        mpfr_tanu(lower, lower, 360, MPFR_RNDD);
        mpfr_tanu(upper, upper, 360, MPFR_RNDU);
        if (reciprocal) {
            mpfr_swap(lower, upper);
            mpfr_ui_div(lower, 1, lower, MPFR_RNDD);
            mpfr_ui_div(upper, 1, upper, MPFR_RNDU);
        }
    });
    if (result && negative)
        result.value = -*result.value;
    return result;
}
