#include "number.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <climits>
#include <new>
#include <string>
#include <utility>

static_assert(sizeof(__mpq_struct) == 2 * (2 * sizeof(int) + sizeof(void*)), "Number's storage fits mpq_t");
static_assert(alignof(__mpq_struct) <= alignof(void*), "Number's storage is aligned for mpq_t");

struct NumberAccess {
    static mpq_ptr rational(Number& number) { return std::launder(reinterpret_cast<mpq_ptr>(number.m_rational)); }
    static mpq_srcptr rational(const Number& number)
    {
        return std::launder(reinterpret_cast<mpq_srcptr>(number.m_rational));
    }
    static Number beyondRange(int sign) { return Number::marked(Number::Kind::BeyondRange, sign); }
    static Number notReal() { return Number::marked(Number::Kind::NotReal); }
};

namespace {

mpq_ptr q(Number& number) { return NumberAccess::rational(number); }
mpq_srcptr q(const Number& number) { return NumberAccess::rational(number); }

struct Integer {
    mpz_t z;
    Integer() { mpz_init(z); }
    explicit Integer(long value) { mpz_init_set_si(z, value); }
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

// |value| ≈ digits × 10^-scale with exactly `count` digits, rounded to the
// nearest, ties to even; returns the scale. `value` is not zero.
long roundToSignificantDigits(mpq_srcptr value, std::size_t count, mpz_ptr digits)
{
    Integer numerator, scaled, remainder, power, upper, lower;
    mpz_abs(numerator.z, mpq_numref(value));
    mpz_srcptr denominator = mpq_denref(value);
    setPowerOfTen(upper.z, count);
    setPowerOfTen(lower.z, count - 1);

    // sizeinbase may be one too large for either, so the first scale can be one
    // off either way.
    long scale = static_cast<long>(count) - (static_cast<long>(mpz_sizeinbase(numerator.z, 10))
                                             - static_cast<long>(mpz_sizeinbase(denominator, 10)));
    Integer divisor;
    for (;;) {
        if (scale >= 0) {
            setPowerOfTen(power.z, static_cast<unsigned long>(scale));
            mpz_mul(scaled.z, numerator.z, power.z);
            mpz_set(divisor.z, denominator);
        } else {
            setPowerOfTen(power.z, static_cast<unsigned long>(-scale));
            mpz_set(scaled.z, numerator.z);
            mpz_mul(divisor.z, denominator, power.z);
        }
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

// value × 10^decimals rounded to a whole number, ties to even.
void roundScaled(mpq_srcptr value, long decimals, mpz_ptr result)
{
    Integer scaled, divisor, remainder, power;
    setPowerOfTen(power.z, static_cast<unsigned long>(decimals < 0 ? -decimals : decimals));
    if (decimals >= 0) {
        mpz_mul(scaled.z, mpq_numref(value), power.z);
        mpz_set(divisor.z, mpq_denref(value));
    } else {
        mpz_set(scaled.z, mpq_numref(value));
        mpz_mul(divisor.z, mpq_denref(value), power.z);
    }
    mpz_fdiv_qr(result, remainder.z, scaled.z, divisor.z);
    mpz_mul_2exp(remainder.z, remainder.z, 1);
    const int half = mpz_cmp(remainder.z, divisor.z);
    if (half > 0 || (half == 0 && mpz_odd_p(result)))
        mpz_add_ui(result, result, 1);
}

// value − period × floor(value / period), in [0, period).
void reduceModulo(mpq_srcptr value, unsigned long period, mpq_ptr result)
{
    Integer modulus;
    mpz_mul_ui(modulus.z, mpq_denref(value), period);
    mpz_fdiv_r(mpq_numref(result), mpq_numref(value), modulus.z);
    mpz_set(mpq_denref(result), mpq_denref(value));
    mpq_canonicalize(result);
}

// log2 |value| lies within one of this.
long roughLog2(mpq_srcptr value)
{
    return static_cast<long>(mpz_sizeinbase(mpq_numref(value), 2)) - static_cast<long>(mpz_sizeinbase(mpq_denref(value), 2));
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

// A result shown rounded to significant digits, or to decimal places first.
enum class Rounding { SignificantDigits, TrigonometricDecimals };

// Past these, MPFR's bounds are far outside the float range whatever their digits.
constexpr mpfr_exp_t kBeyondRangeExponent = 1100;
constexpr mpfr_exp_t kBelowRangeExponent = -1200;
// A value that cannot be decided below its function's cap is taken as its lower
// bound shows it: only a value lying within 2^-cap of a rounding boundary can
// get there, and the caps keep every key's time bounded (MPFR's Γ takes
// seconds past 10,000 bits; the square root stays fast far beyond).
constexpr mpfr_prec_t kSquareRootPrecisionCap = mpfr_prec_t{1} << 20;
constexpr mpfr_prec_t kPrecisionCap = mpfr_prec_t{1} << 16;
constexpr mpfr_prec_t kGammaPrecisionCap = mpfr_prec_t{1} << 12;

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
    m_kind = other.m_kind;
}

Number::Number(Number&& other) noexcept : Number()
{
    mpq_swap(q(*this), q(other));
    m_kind = other.m_kind;
}

Number& Number::operator=(const Number& other)
{
    if (this != &other) {
        mpq_set(q(*this), q(other));
        m_kind = other.m_kind;
    }
    return *this;
}

Number& Number::operator=(Number&& other) noexcept
{
    mpq_swap(q(*this), q(other));
    std::swap(m_kind, other.m_kind);
    return *this;
}

Number::~Number()
{
    mpq_clear(q(*this));
}

Number Number::marked(Kind kind, int sign)
{
    Number result(sign < 0 ? -1 : 1);
    result.m_kind = kind;
    return result;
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
            Integer rest;
            const Integer five(5);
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
    if (isZero() || m_kind != Kind::Real) {
        result.digits.assign(count, '0');
        return result;
    }
    Integer digits;
    const long scale = roundToSignificantDigits(q(*this), count, digits.z);
    result.negative = isNegative();
    result.digits.resize(mpz_sizeinbase(digits.z, 10) + 2);
    mpz_get_str(result.digits.data(), 10, digits.z);
    result.digits.resize(count);
    result.exponent = static_cast<long>(count) - scale;
    return result;
}

bool Number::isZero() const { return m_kind == Kind::Real && mpq_sgn(q(*this)) == 0; }
bool Number::isNegative() const { return m_kind != Kind::NotReal && mpq_sgn(q(*this)) < 0; }
bool Number::isWhole() const { return m_kind == Kind::Real && mpz_cmp_ui(mpq_denref(q(*this)), 1) == 0; }
bool Number::isNaN() const { return m_kind == Kind::NotReal; }
bool Number::isBeyondRange() const { return m_kind == Kind::BeyondRange; }

namespace {

const Number& largestShown()
{
    static const Number value = Number::fromScaledDigits(false, "17976931348623157", 292);
    return value;
}

const Number& smallestShown()
{
    static const Number value = Number::fromScaledDigits(false, "49406564584124654", -340);
    return value;
}

} // namespace

bool Number::fitsDoubleRange() const
{
    return m_kind == Kind::Real && compareMagnitude(q(*this), q(largestShown())) <= 0;
}

Number Number::flushedBelowDoubleRange() const
{
    if (m_kind == Kind::Real && mpq_sgn(q(*this)) != 0 && compareMagnitude(q(*this), q(smallestShown())) < 0)
        return Number();
    return *this;
}

int Number::compare(const Number& other) const { return mpq_cmp(q(*this), q(other)); }

bool Number::operator==(const Number& other) const
{
    return m_kind == other.m_kind && mpq_equal(q(*this), q(other)) != 0;
}

namespace {

// A binary operation on two real numbers; a mark on either side carries over.
template <typename Apply>
Number combined(const Number& a, const Number& b, Apply apply)
{
    if (a.isNaN())
        return a;
    if (b.isNaN())
        return b;
    return apply();
}

} // namespace

Number Number::operator+(const Number& other) const
{
    return combined(*this, other, [&] {
        if (m_kind != Kind::Real && other.m_kind != Kind::Real && isNegative() != other.isNegative())
            return marked(Kind::NotReal);
        if (m_kind != Kind::Real)
            return *this;
        if (other.m_kind != Kind::Real)
            return other;
        Number result;
        mpq_add(q(result), q(*this), q(other));
        return result;
    });
}

Number Number::operator-(const Number& other) const
{
    if (m_kind != Kind::Real || other.m_kind != Kind::Real)
        return *this + -other;
    Number result;
    mpq_sub(q(result), q(*this), q(other));
    return result;
}

Number Number::operator*(const Number& other) const
{
    return combined(*this, other, [&] {
        if (m_kind != Kind::Real || other.m_kind != Kind::Real) {
            if (isZero() || other.isZero())
                return marked(Kind::NotReal);
            return marked(Kind::BeyondRange, mpq_sgn(q(*this)) * mpq_sgn(q(other)));
        }
        Number result;
        mpq_mul(q(result), q(*this), q(other));
        return result;
    });
}

Number Number::operator/(const Number& other) const
{
    return combined(*this, other, [&] {
        if (other.isZero() || other.m_kind != Kind::Real)
            return marked(Kind::NotReal);
        if (m_kind != Kind::Real)
            return marked(Kind::BeyondRange, mpq_sgn(q(*this)) * mpq_sgn(q(other)));
        Number result;
        mpq_div(q(result), q(*this), q(other));
        return result;
    });
}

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
    if (m_kind != Kind::Real)
        return *this * *this;
    // The squares of a reduced fraction's two parts share no factor either.
    Number result;
    mpz_mul(mpq_numref(q(result)), mpq_numref(q(*this)), mpq_numref(q(*this)));
    mpz_mul(mpq_denref(q(result)), mpq_denref(q(*this)), mpq_denref(q(*this)));
    return result;
}

Number Number::remainder(const Number& divisor) const
{
    if (m_kind != Kind::Real || divisor.m_kind != Kind::Real || divisor.isZero())
        return marked(Kind::NotReal);
    // a / b = (na · db) / (da · nb); its whole part, truncated toward zero.
    Integer dividendScaled, divisorScaled, quotient;
    mpz_mul(dividendScaled.z, mpq_numref(q(*this)), mpq_denref(q(divisor)));
    mpz_mul(divisorScaled.z, mpq_denref(q(*this)), mpq_numref(q(divisor)));
    mpz_tdiv_q(quotient.z, dividendScaled.z, divisorScaled.z);
    Number multiple;
    mpq_set_z(q(multiple), quotient.z);
    mpq_mul(q(multiple), q(multiple), q(divisor));
    Number result;
    mpq_sub(q(result), q(*this), q(multiple));
    return result;
}

Number Number::roundedToDecimals(int decimals) const
{
    if (m_kind != Kind::Real)
        return *this;
    Number result;
    roundScaled(q(*this), decimals, mpq_numref(q(result)));
    Integer power;
    setPowerOfTen(power.z, static_cast<unsigned long>(decimals < 0 ? -decimals : decimals));
    if (decimals >= 0)
        mpz_set(mpq_denref(q(result)), power.z);
    else
        mpz_mul(mpq_numref(q(result)), mpq_numref(q(result)), power.z);
    mpq_canonicalize(q(result));
    return result;
}

// ---------------------------------------------------------------------------
// Results that are not rational: MPFR gives a lower and an upper bound at some
// precision; once both show the same, that is the correctly rounded result.

namespace {

// What a bound shows as: beyond the range, zero, or the exact value of its
// rounded decimal.
Number shownFor(mpfr_srcptr bound, Rounding rounding)
{
    if (mpfr_nan_p(bound))
        return NumberAccess::notReal();
    const int sign = mpfr_sgn(bound);
    if (mpfr_zero_p(bound))
        return Number();
    if (mpfr_inf_p(bound) || mpfr_get_exp(bound) > kBeyondRangeExponent)
        return NumberAccess::beyondRange(sign);
    if (mpfr_get_exp(bound) < kBelowRangeExponent)
        return Number();
    Number value;
    setRational(q(value), bound);
    if (!value.fitsDoubleRange())
        return NumberAccess::beyondRange(sign);
    value = value.flushedBelowDoubleRange();
    if (value.isZero())
        return value;
    if (rounding == Rounding::TrigonometricDecimals)
        return value.roundedToDecimals(Number::kTrigonometricDecimals);
    const Number::Digits digits = value.decimalDigits(Number::kShownDigits);
    return Number::fromScaledDigits(digits.negative, digits.digits, digits.exponent - Number::kShownDigits);
}

// `bounds(lower, upper)` sets lower <= value <= upper at their precision, or
// returns false when that precision is too low to bound the value at all.
template <typename Bounds>
Number decided(Rounding rounding, mpfr_prec_t precision, mpfr_prec_t cap, Bounds bounds)
{
    for (;; precision *= 2) {
        precision = std::min(precision, cap);
        Real lower(precision), upper(precision);
        if (bounds(lower.x, upper.x)) {
            Number low = shownFor(lower.x, rounding);
            if (precision >= cap || low == shownFor(upper.x, rounding))
                return low;
        } else if (precision >= cap) {
            return NumberAccess::notReal();
        }
    }
}

void setBounds(mpfr_ptr lower, mpfr_ptr upper, mpq_srcptr value)
{
    mpfr_set_q(lower, value, MPFR_RNDD);
    mpfr_set_q(upper, value, MPFR_RNDU);
}

} // namespace

Number Number::squareRoot() const
{
    if (m_kind != Kind::Real || isNegative())
        return marked(m_kind == Kind::BeyondRange && !isNegative() ? Kind::BeyondRange : Kind::NotReal);
    if (mpz_perfect_square_p(mpq_numref(q(*this))) && mpz_perfect_square_p(mpq_denref(q(*this)))) {
        Number result;
        mpz_sqrt(mpq_numref(q(result)), mpq_numref(q(*this)));
        mpz_sqrt(mpq_denref(q(result)), mpq_denref(q(*this)));
        return result;
    }
    return decided(Rounding::SignificantDigits, 64, kSquareRootPrecisionCap, [this](mpfr_ptr lower, mpfr_ptr upper) {
                       setBounds(lower, upper, q(*this));
                       mpfr_sqrt(lower, lower, MPFR_RNDD);
                       mpfr_sqrt(upper, upper, MPFR_RNDU);
                       return true;
                   });
}

namespace {

// Exact powers are built while the result's numerator and denominator together
// stay within this many bits (about 2,500 digits). A result larger than that
// and still within the float range has too many significant digits to lie on
// a tie between two shown decimals, so its rounded bounds always agree.
constexpr unsigned long kExactPowerBits = 8192;

} // namespace

Number Number::pow(const Number& exponent) const
{
    if (m_kind != Kind::Real || exponent.m_kind != Kind::Real)
        return marked(Kind::NotReal);
    const Number& base = *this;
    if (exponent.isZero())
        return Number(1);
    if (base.isZero())
        return exponent.isNegative() ? marked(Kind::NotReal) : Number();
    if (base.isNegative() && !exponent.isWhole())
        return marked(Kind::NotReal);

    const bool negative = base.isNegative() && mpz_odd_p(mpq_numref(q(exponent)));
    const int sign = negative ? -1 : 1;
    const Number magnitude = base.abs();
    if (mpq_cmp_ui(q(magnitude), 1, 1) == 0)
        return Number(sign);

    // x^(m/n) is rational only when x is the n-th power of a rational; the
    // root of a number of fewer than n bits is 1, so only small n need a look.
    if (!exponent.isWhole()) {
        mpz_srcptr n = mpq_denref(q(exponent));
        const std::size_t baseBits = std::max(mpz_sizeinbase(mpq_numref(q(magnitude)), 2),
                                              mpz_sizeinbase(mpq_denref(q(magnitude)), 2));
        if (mpz_cmp_ui(n, baseBits) <= 0) {
            const unsigned long degree = mpz_get_ui(n);
            Number root;
            if (mpz_root(mpq_numref(q(root)), mpq_numref(q(magnitude)), degree)
                && mpz_root(mpq_denref(q(root)), mpq_denref(q(magnitude)), degree)) {
                Number whole;
                mpq_set_z(q(whole), mpq_numref(q(exponent)));
                return root.pow(whole);
            }
        }
    }

    // log2 |x^y| = y · log2 |x|, from log1p near 1 so that 1 + 1E-400 keeps its
    // size. 2^1030 and 2^-1080 leave a wide margin around the float range.
    {
        Real logarithm(64), power(64), distance(64);
        Number fromOne = magnitude - Number(1);
        mpfr_set_q(distance.x, q(fromOne), MPFR_RNDN);
        if (mpfr_cmp_d(distance.x, 0.5) < 0 && mpfr_cmp_d(distance.x, -0.5) > 0) {
            mpfr_log1p(logarithm.x, distance.x, MPFR_RNDN);
            mpfr_const_log2(power.x, MPFR_RNDN);
            mpfr_div(logarithm.x, logarithm.x, power.x, MPFR_RNDN);
        } else {
            mpfr_set_q(logarithm.x, q(magnitude), MPFR_RNDN);
            mpfr_log2(logarithm.x, logarithm.x, MPFR_RNDN);
        }
        mpfr_set_q(power.x, q(exponent), MPFR_RNDN);
        mpfr_mul(power.x, power.x, logarithm.x, MPFR_RNDN);
        if (mpfr_cmp_si(power.x, 1030) > 0)
            return marked(Kind::BeyondRange, sign);
        if (mpfr_cmp_si(power.x, -1080) < 0)
            return Number();
    }

    if (exponent.isWhole()) {
        const std::size_t bits = mpz_sizeinbase(mpq_numref(q(magnitude)), 2) + mpz_sizeinbase(mpq_denref(q(magnitude)), 2);
        Integer count;
        mpz_abs(count.z, mpq_numref(q(exponent)));
        if (mpz_cmp_ui(count.z, kExactPowerBits / bits) <= 0) {
            const unsigned long times = mpz_get_ui(count.z);
            Number result;
            mpz_pow_ui(mpq_numref(q(result)), mpq_numref(q(magnitude)), times);
            mpz_pow_ui(mpq_denref(q(result)), mpq_denref(q(magnitude)), times);
            if (exponent.isNegative())
                mpq_inv(q(result), q(result));
            return negative ? -result : result;
        }
    }

    // The bounds of x and y make a rectangle on which y · ln x takes its
    // extremes at the corners, and so does x^y.
    const long exponentBits = std::max(0L, roughLog2(q(exponent)));
    const Number result = decided(
        Rounding::SignificantDigits, 64 + exponentBits, kPrecisionCap, [&](mpfr_ptr lower, mpfr_ptr upper) {
            const mpfr_prec_t precision = mpfr_get_prec(lower);
            Real baseLow(precision), baseHigh(precision), exponentLow(precision), exponentHigh(precision), corner(precision);
            setBounds(baseLow.x, baseHigh.x, q(magnitude));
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
                    if (mpfr_pow(corner.x, baseBounds[i], exponentBounds[j], MPFR_RNDD) == 0) {
                        mpfr_min(lower, lower, corner.x, MPFR_RNDD);
                        mpfr_max(upper, upper, corner.x, MPFR_RNDU);
                        continue; // exact
                    }
                    mpfr_min(lower, lower, corner.x, MPFR_RNDD);
                    mpfr_pow(corner.x, baseBounds[i], exponentBounds[j], MPFR_RNDU);
                    mpfr_max(upper, upper, corner.x, MPFR_RNDU);
                }
            }
            return true;
        });
    return negative ? -result : result;
}

// ---------------------------------------------------------------------------
// The gamma function, for X! of a number that is not whole.

namespace {

// Γ(t) for a rational t > 0 of a few digits, by Stirling's series: much faster
// than MPFR's Γ at the first precision, and with an error bound of its own.
// t is shifted exactly to z = t + s >= 24, Γ(t) = Γ(z) / (t (t + 1) … (t + s − 1)),
// and ln Γ(z) = (z − 1/2) ln z − z + ln(2π)/2 + Σ B₂ₖ / (2k (2k − 1) z^(2k−1)).
// With ten terms the remainder is below |B₂₂| / (22 · 21 · 24^21) < 2^-92; the
// 128-bit arithmetic, some 40 roundings on values below 2^11, adds less than
// 2^-105 to ln Γ. 2^-88 bounds the relative error of the result.
constexpr unsigned long kStirlingShift = 24;
constexpr mpfr_prec_t kStirlingPrecision = 128;
constexpr mpfr_exp_t kStirlingErrorExponent = -88;

bool gammaByStirling(mpq_srcptr t, mpfr_ptr lower, mpfr_ptr upper)
{
    static constexpr std::pair<long, unsigned long> kCoefficients[] = {
        {1, 12},          {-1, 360},  {1, 1260},       {-1, 1680},       {1, 1188},
        {-691, 360360},   {1, 156},   {-3617, 122400}, {43867, 244188},  {-174611, 125400},
    };
    Rational z, shift;
    mpq_set(z.v, t);
    mpq_set_ui(shift.v, 1, 1);
    while (mpq_cmp_ui(z.v, kStirlingShift, 1) < 0) {
        mpq_mul(shift.v, shift.v, z.v);
        mpz_add(mpq_numref(z.v), mpq_numref(z.v), mpq_denref(z.v)); // z + 1, still reduced
    }

    const mpfr_prec_t p = kStirlingPrecision;
    Real x(p), logarithm(p), sum(p), term(p), inverse(p), inverseSquare(p), power(p);
    mpfr_set_q(x.x, z.v, MPFR_RNDN);
    mpfr_log(logarithm.x, x.x, MPFR_RNDN);
    mpfr_sub_d(sum.x, x.x, 0.5, MPFR_RNDN);
    mpfr_mul(sum.x, sum.x, logarithm.x, MPFR_RNDN);
    mpfr_sub(sum.x, sum.x, x.x, MPFR_RNDN);
    mpfr_const_pi(term.x, MPFR_RNDN);
    mpfr_mul_2ui(term.x, term.x, 1, MPFR_RNDN);
    mpfr_log(term.x, term.x, MPFR_RNDN);
    mpfr_div_2ui(term.x, term.x, 1, MPFR_RNDN);
    mpfr_add(sum.x, sum.x, term.x, MPFR_RNDN);

    mpfr_ui_div(inverse.x, 1, x.x, MPFR_RNDN);
    mpfr_sqr(inverseSquare.x, inverse.x, MPFR_RNDN);
    mpfr_set(power.x, inverse.x, MPFR_RNDN);
    Rational coefficient;
    for (const auto& [numerator, denominator] : kCoefficients) {
        mpq_set_si(coefficient.v, numerator, denominator);
        mpfr_mul_q(term.x, power.x, coefficient.v, MPFR_RNDN);
        mpfr_add(sum.x, sum.x, term.x, MPFR_RNDN);
        mpfr_mul(power.x, power.x, inverseSquare.x, MPFR_RNDN);
    }
    mpfr_exp(sum.x, sum.x, MPFR_RNDN);
    mpfr_set_q(term.x, shift.v, MPFR_RNDN);
    mpfr_div(sum.x, sum.x, term.x, MPFR_RNDN);

    // Γ(t) = sum · (1 + δ), |δ| <= 2^-88: so within sum · (1 ± 2^-87).
    Real factor(p);
    mpfr_set_ui_2exp(factor.x, 1, kStirlingErrorExponent + 1, MPFR_RNDU);
    mpfr_ui_sub(factor.x, 1, factor.x, MPFR_RNDD);
    mpfr_mul(lower, sum.x, factor.x, MPFR_RNDD);
    mpfr_set_ui_2exp(factor.x, 1, kStirlingErrorExponent + 1, MPFR_RNDU);
    mpfr_add_ui(factor.x, factor.x, 1, MPFR_RNDU);
    mpfr_mul(upper, sum.x, factor.x, MPFR_RNDU);
    return true;
}

// Γ(t) for rational t > 0: MPFR's Γ at t rounded, widened by how far the
// rounding of t can move it. |ψ(t)| <= 1/t + ln(t + 1) + 1 bounds the
// relative change of Γ per unit of t.
bool gammaBoundsOfPositive(mpq_srcptr t, mpfr_ptr lower, mpfr_ptr upper)
{
    const mpfr_prec_t precision = mpfr_get_prec(lower);
    // Below 1, where MPFR's Γ is at its slowest, Stirling's series is about
    // twice as fast; above, MPFR's is the faster. Its bounds are worth 88 bits,
    // and a t of many digits, whose shifted product would grow long, goes to
    // MPFR's Γ too.
    if (precision <= 80 && mpq_cmp_ui(t, 1, 1) < 0
        && mpz_sizeinbase(mpq_numref(t), 2) + mpz_sizeinbase(mpq_denref(t), 2) <= 128)
        return gammaByStirling(t, lower, upper);
    Real argument(precision), gamma(precision);
    const bool exact = mpfr_set_q(argument.x, t, MPFR_RNDN) == 0;
    mpfr_gamma(gamma.x, argument.x, MPFR_RNDN);
    if (!mpfr_number_p(gamma.x)) {
        mpfr_set(lower, gamma.x, MPFR_RNDD);
        mpfr_set(upper, gamma.x, MPFR_RNDU);
        return mpfr_inf_p(gamma.x) != 0;
    }

    Real relative(64), term(64);
    mpfr_set_ui_2exp(relative.x, 1, 1 - precision, MPFR_RNDU); // Γ's own rounding
    if (!exact) {
        // |ψ| bound at t, with t's rounding folded in as 2/t for 1/t.
        Real psi(64);
        mpfr_ui_div(psi.x, 2, argument.x, MPFR_RNDU);
        // ln(t + 1) < log2(t + 2) < the binary exponent of t + 2
        mpfr_add_ui(term.x, argument.x, 2, MPFR_RNDU);
        mpfr_add_si(psi.x, psi.x, mpfr_get_exp(term.x), MPFR_RNDU);
        mpfr_add_ui(psi.x, psi.x, 1, MPFR_RNDU);
        // |t - argument| <= 2^(exponent - precision); e^s - 1 <= 2s for s <= 1.
        mpfr_mul_2si(term.x, psi.x, mpfr_get_exp(argument.x) - precision + 1, MPFR_RNDU);
        if (mpfr_cmp_ui_2exp(term.x, 1, -20) > 0)
            return false;
        mpfr_add(relative.x, relative.x, term.x, MPFR_RNDU);
    }
    // Γ(t) = gamma / (1 + δ) with |δ| <= relative: twice it covers both sides.
    mpfr_mul_2ui(relative.x, relative.x, 1, MPFR_RNDU);
    // 1 ± relative needs as many bits as the result to keep its small part.
    Real factor(precision + 64);
    mpfr_ui_sub(factor.x, 1, relative.x, MPFR_RNDD);
    mpfr_mul(lower, gamma.x, factor.x, MPFR_RNDD);
    mpfr_add_ui(factor.x, relative.x, 1, MPFR_RNDU);
    mpfr_mul(upper, gamma.x, factor.x, MPFR_RNDU);
    return true;
}

// Γ(t) for rational t < 0, not whole, by reflection: Γ(t) = π / (sin(πt) Γ(1 − t)),
// where sin(πt) is taken from the exact distance of t to the nearest whole
// number, so that t = -2.000…0001 keeps its digits.
bool gammaBoundsOfNegative(mpq_srcptr t, mpfr_ptr lower, mpfr_ptr upper)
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
    // number than 2^-15000, the result is far below the smallest float.
    if (mpq_cmp_ui(reflected.v, 2000, 1) > 0 && roughLog2(distance.v) > -15000) {
        mpfr_set_zero(lower, 1);
        mpfr_set_zero(upper, 1);
        return true;
    }

    Real gammaLow(precision), gammaHigh(precision);
    if (!gammaBoundsOfPositive(reflected.v, gammaLow.x, gammaHigh.x))
        return false;
    Real sineLow(precision), sineHigh(precision), piLow(precision), piHigh(precision);
    if (mpq_cmp_ui(distance.v, 1, 2) == 0) { // half a whole number away, as -1.5 is: sin(π/2) = 1
        mpfr_set_ui(sineLow.x, 1, MPFR_RNDN);
        mpfr_set_ui(sineHigh.x, 1, MPFR_RNDN);
    } else {
        setBounds(sineLow.x, sineHigh.x, distance.v);
        mpfr_sinu(sineLow.x, sineLow.x, 2, MPFR_RNDD); // sin(πx) is increasing on [0, 1/2]
        mpfr_sinu(sineHigh.x, sineHigh.x, 2, MPFR_RNDU);
    }
    if (mpfr_sgn(sineLow.x) <= 0)
        return false;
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
    return true;
}

} // namespace

Number Number::factorial() const
{
    if (m_kind != Kind::Real)
        return marked(Kind::NotReal);
    if (isWhole()) {
        if (isNegative())
            return marked(Kind::NotReal);
        // 171! is the first factorial beyond the float range.
        if (mpq_cmp_ui(q(*this), 170, 1) > 0)
            return marked(Kind::BeyondRange);
        Number result;
        mpz_fac_ui(mpq_numref(q(result)), mpz_get_ui(mpq_numref(q(*this))));
        return result;
    }
    // Γ grows from 2 on, and Γ(172) = 171! is already beyond the float range.
    if (mpq_cmp_ui(q(*this), 171, 1) > 0)
        return marked(Kind::BeyondRange);
    Rational t;
    mpq_set_ui(t.v, 1, 1);
    mpq_add(t.v, t.v, q(*this));
    // Γ costs most of all here, more again at a second precision: 80 bits leave
    // room enough that only a value within about 2^-70 of a tie needs one.
    return decided(Rounding::SignificantDigits, 80, kGammaPrecisionCap, [&](mpfr_ptr lower, mpfr_ptr upper) {
                       return mpq_sgn(t.v) > 0 ? gammaBoundsOfPositive(t.v, lower, upper)
                                               : gammaBoundsOfNegative(t.v, lower, upper);
                   });
}

// ---------------------------------------------------------------------------
// Trigonometry in degrees. The angle is reduced exactly to one on which the
// function is increasing (0 to 90 degrees for the sine, 0 to 45 for the
// tangent), so its bounds come from the bounds of the angle.

namespace {

// sin(angle°) for a reduced angle in [0, 90], negated when asked.
Number sineOfReduced(mpq_srcptr angle, bool negative)
{
    Number result;
    if (mpq_sgn(angle) == 0)
        return result;
    if (mpq_cmp_ui(angle, 30, 1) == 0)
        result = Number(1) / Number(2);
    else if (mpq_cmp_ui(angle, 90, 1) == 0)
        result = Number(1);
    else
        result = decided(Rounding::TrigonometricDecimals, 64, kPrecisionCap, [angle](mpfr_ptr lower, mpfr_ptr upper) {
            setBounds(lower, upper, angle);
            mpfr_sinu(lower, lower, 360, MPFR_RNDD);
            mpfr_sinu(upper, upper, 360, MPFR_RNDU);
            return true;
        });
    return negative ? -result : result;
}

Number sineOfDegrees(mpq_srcptr value)
{
    Rational angle;
    reduceModulo(value, 360, angle.v);
    // Fold each quadrant onto the first: sin(180 − a) = sin a, sin(a − 180) = −sin a.
    if (mpq_cmp_ui(angle.v, 90, 1) <= 0)
        return sineOfReduced(angle.v, false);
    Rational folded, bound;
    if (mpq_cmp_ui(angle.v, 180, 1) <= 0) {
        mpq_set_ui(bound.v, 180, 1);
        mpq_sub(folded.v, bound.v, angle.v);
        return sineOfReduced(folded.v, false);
    }
    if (mpq_cmp_ui(angle.v, 270, 1) <= 0) {
        mpq_set_ui(bound.v, 180, 1);
        mpq_sub(folded.v, angle.v, bound.v);
        return sineOfReduced(folded.v, true);
    }
    mpq_set_ui(bound.v, 360, 1);
    mpq_sub(folded.v, bound.v, angle.v);
    return sineOfReduced(folded.v, true);
}

} // namespace

Number Number::sineOfDegrees() const
{
    if (m_kind != Kind::Real)
        return marked(Kind::NotReal);
    return ::sineOfDegrees(q(*this));
}

Number Number::cosineOfDegrees() const
{
    if (m_kind != Kind::Real)
        return marked(Kind::NotReal);
    // cos a = sin(a + 90)
    const Number shifted = *this + Number(90);
    return ::sineOfDegrees(q(shifted));
}

Number Number::tangentOfDegrees() const
{
    if (m_kind != Kind::Real)
        return marked(Kind::NotReal);
    Rational angle;
    reduceModulo(q(*this), 180, angle.v);
    if (mpq_sgn(angle.v) == 0)
        return Number();
    if (mpq_cmp_ui(angle.v, 45, 1) == 0)
        return Number(1);
    if (mpq_cmp_ui(angle.v, 90, 1) == 0)
        return marked(Kind::NotReal);
    if (mpq_cmp_ui(angle.v, 135, 1) == 0)
        return Number(-1);

    // tan a, 1 / tan(90 − a), −1 / tan(a − 90) or −tan(180 − a), each of an angle in (0, 45).
    Rational folded, bound;
    bool reciprocal = false;
    bool negative = false;
    if (mpq_cmp_ui(angle.v, 45, 1) < 0) {
        mpq_set(folded.v, angle.v);
    } else if (mpq_cmp_ui(angle.v, 90, 1) < 0) {
        mpq_set_ui(bound.v, 90, 1);
        mpq_sub(folded.v, bound.v, angle.v);
        reciprocal = true;
    } else if (mpq_cmp_ui(angle.v, 135, 1) < 0) {
        mpq_set_ui(bound.v, 90, 1);
        mpq_sub(folded.v, angle.v, bound.v);
        reciprocal = true;
        negative = true;
    } else {
        mpq_set_ui(bound.v, 180, 1);
        mpq_sub(folded.v, bound.v, angle.v);
        negative = true;
    }
    const Number result = decided(Rounding::TrigonometricDecimals, 64, kPrecisionCap, [&](mpfr_ptr lower, mpfr_ptr upper) {
                                      setBounds(lower, upper, folded.v);
                                      mpfr_tanu(lower, lower, 360, MPFR_RNDD);
                                      mpfr_tanu(upper, upper, 360, MPFR_RNDU);
                                      if (reciprocal) {
                                          if (mpfr_sgn(lower) <= 0)
                                              return false;
                                          mpfr_swap(lower, upper);
                                          mpfr_ui_div(lower, 1, lower, MPFR_RNDD);
                                          mpfr_ui_div(upper, 1, upper, MPFR_RNDU);
                                      }
                                      return true;
                                  });
    return negative ? -result : result;
}

bool Number::isOddMultipleOfRightAngle() const
{
    if (!isWhole())
        return false;
    Integer remainder;
    mpz_fdiv_r_ui(remainder.z, mpq_numref(q(*this)), 180);
    return mpz_cmp_ui(remainder.z, 90) == 0;
}
