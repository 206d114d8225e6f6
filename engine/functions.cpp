#include "number.h"

#include "number_internals.h"

#include "gamma_module.h"

#include <algorithm>
#include <cassert>
#include <optional>

using namespace number_internals;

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
    mpfr_get_q(q(value), bound);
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

// A decimal of d digits takes about 2 × 3.32 d bits, numerator and denominator,
// and can be placed about 10^-d from a boundary: about half its bits decide
// it. The precision doubles, but stops there once before it passes it, where
// the doubling alone would take up to twice the bits (Γ of 10,000 digits near
// a tie: 0.2 s at the half, not 0.9 s at the double).
mpfr_prec_t nextPrecision(mpfr_prec_t precision, long operandBits)
{
    const mpfr_prec_t placed = operandBits / 2 + 256;
    const mpfr_prec_t doubled = std::min(2 * precision, capFor(operandBits));
    return precision < placed && doubled > placed ? placed : doubled;
}

// `bounds(lower, upper)` sets lower <= value <= upper at their precision;
// `operandBits`, the bits of the exact operands it is a function of.
template <typename Bounds>
Result decided(Rounding rounding, mpfr_prec_t precision, long operandBits, Bounds bounds)
{
    const mpfr_prec_t cap = capFor(operandBits);
    for (;; precision = nextPrecision(precision, operandBits)) {
        Real lower(precision), upper(precision);
        bounds(lower.v, upper.v);
        // Bounds the wrong way round would still agree, and show wrong only at the cap.
        assert(!mpfr_greater_p(lower.v, upper.v));
        std::optional<Number> low = shownFor(lower.v, rounding);
        if (precision >= cap || low == shownFor(upper.v, rounding)) {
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
    setPowerOfTen(low.v, Number::kShownDigits - 1);
    mpz_mul_2exp(low.v, low.v, 1);
    mpz_mul_ui(high.v, low.v, 10);
    const long magnitude = firstScale(q(*this), 0); // −log10 v, within one
    long scale = Number::kShownDigits + (magnitude >= 0 ? magnitude / 2 : (magnitude - 1) / 2);
    for (;;) {
        scaledByPowerOfTen(q(*this), 2 * scale, scaled.v, divisor.v);
        mpz_mul_2exp(scaled.v, scaled.v, 2);
        mpz_fdiv_q(scaled.v, scaled.v, divisor.v);
        mpz_sqrt(twice.v, scaled.v);
        if (mpz_cmp(twice.v, low.v) < 0)
            ++scale;
        else if (mpz_cmp(twice.v, high.v) >= 0)
            --scale;
        else
            break;
    }
    mpz_add_ui(twice.v, twice.v, 1);
    mpz_fdiv_q_2exp(twice.v, twice.v, 1);
    return decimal(twice.v, scale);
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
    mpfr_set_q(distance.v, q(fromOne), MPFR_RNDN);
    if (mpfr_cmp_d(distance.v, 0.5) < 0 && mpfr_cmp_d(distance.v, -0.5) > 0) {
        mpfr_log1p(logarithm.v, distance.v, MPFR_RNDN);
        mpfr_const_log2(power.v, MPFR_RNDN);
        mpfr_div(logarithm.v, logarithm.v, power.v, MPFR_RNDN);
    } else {
        mpfr_set_q(logarithm.v, q(base), MPFR_RNDN);
        mpfr_log2(logarithm.v, logarithm.v, MPFR_RNDN);
    }
    mpfr_set_q(power.v, q(exponent), MPFR_RNDN);
    mpfr_mul(power.v, power.v, logarithm.v, MPFR_RNDN);
    if (mpfr_cmp_si(power.v, 1030) > 0)
        return Size::BeyondRange;
    if (mpfr_cmp_si(power.v, -1080) < 0)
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
    return decided(Rounding::SignificantDigits, 64 + exponentBits, bitsOf(q(base)) + bitsOf(q(exponent)),
                   [&](mpfr_ptr lower, mpfr_ptr upper) {
        const mpfr_prec_t precision = mpfr_get_prec(lower);
        Real baseLow(precision), baseHigh(precision), exponentLow(precision), exponentHigh(precision);
        Real corner(precision);
        setBounds(baseLow.v, baseHigh.v, q(base));
        setBounds(exponentLow.v, exponentHigh.v, q(exponent));
        // x^y grows with x for y > 0 and with y for x > 1, so the least and the
        // greatest lie at corners known beforehand, unless the bounds of x hold 1.
        const bool baseAboveOne = mpfr_cmp_ui(baseLow.v, 1) > 0;
        if (baseAboveOne || mpfr_cmp_ui(baseHigh.v, 1) < 0) {
            const bool growsWithBase = !exponent.isNegative();
            mpfr_srcptr leastBase = growsWithBase ? baseLow.v : baseHigh.v;
            mpfr_srcptr greatestBase = growsWithBase ? baseHigh.v : baseLow.v;
            mpfr_srcptr leastExponent = baseAboveOne ? exponentLow.v : exponentHigh.v;
            mpfr_srcptr greatestExponent = baseAboveOne ? exponentHigh.v : exponentLow.v;
            const int rounded = mpfr_pow(lower, leastBase, leastExponent, MPFR_RNDD);
            if (mpfr_equal_p(leastBase, greatestBase) && mpfr_equal_p(leastExponent, greatestExponent)) {
                // One corner: which way it rounded gives the upper bound.
                mpfr_set(upper, lower, MPFR_RNDN);
                if (rounded != 0)
                    mpfr_nextabove(upper);
                return;
            }
            mpfr_pow(upper, greatestBase, greatestExponent, MPFR_RNDU);
            return;
        }
        // A bound held exactly makes one corner of two.
        const int bases = mpfr_equal_p(baseLow.v, baseHigh.v) ? 1 : 2;
        const int exponents = mpfr_equal_p(exponentLow.v, exponentHigh.v) ? 1 : 2;
        mpfr_srcptr baseBounds[] = {baseLow.v, baseHigh.v};
        mpfr_srcptr exponentBounds[] = {exponentLow.v, exponentHigh.v};
        mpfr_set_inf(lower, 1);
        mpfr_set_inf(upper, -1);
        for (int i = 0; i < bases; ++i) {
            for (int j = 0; j < exponents; ++j) {
                const bool exact = mpfr_pow(corner.v, baseBounds[i], exponentBounds[j], MPFR_RNDD) == 0;
                mpfr_min(lower, lower, corner.v, MPFR_RNDD);
                if (!exact)
                    mpfr_pow(corner.v, baseBounds[i], exponentBounds[j], MPFR_RNDU);
                mpfr_max(upper, upper, corner.v, MPFR_RNDU);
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
    const GammaBounds gamma = gammaBounds();
    if (!gamma)
        return Failure::GammaFunctionMissing;
    Rational t;
    mpq_set(t.v, q(*this));
    mpz_add(mpq_numref(t.v), mpq_numref(t.v), mpq_denref(t.v)); // + 1, still reduced
    // 64 bits leave room enough that only a value within about 2^-58 of a tie
    // needs more.
    return decided(Rounding::SignificantDigits, 64, bitsOf(t.v),
                   [&](mpfr_ptr lower, mpfr_ptr upper) { gamma(t.v, lower, upper); });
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
    mpz_mul_ui(modulus.v, mpq_denref(value), period);
    mpz_fdiv_r(mpq_numref(result), mpq_numref(value), modulus.v);
    mpz_set(mpq_denref(result), mpq_denref(value));
}

// bound − angle, or angle − bound when `past`.
void foldAt(unsigned long bound, mpq_ptr angle, bool past)
{
    Integer whole;
    mpz_mul_ui(whole.v, mpq_denref(angle), bound);
    if (past)
        mpz_sub(mpq_numref(angle), mpq_numref(angle), whole.v);
    else
        mpz_sub(mpq_numref(angle), whole.v, mpq_numref(angle));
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
        result = decided(Rounding::TrigonometricDecimals, 64, bitsOf(angle), [angle](mpfr_ptr lower, mpfr_ptr upper) {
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
    Result result = decided(Rounding::TrigonometricDecimals, 64, bitsOf(angle.v), [&](mpfr_ptr lower, mpfr_ptr upper) {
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

