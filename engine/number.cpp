#include "number.h"

#include <algorithm>
#include <cfloat>
#include <string>
#include <utility>

namespace {

constexpr mpfr_rnd_t kNearest = MPFR_RNDN;

} // namespace

Number::Number(WithPrecision precision)
{
    mpfr_init2(m_value, precision.bits);
    mpfr_set_zero(m_value, 1);
}

Number::Number() : Number(WithPrecision{kWorkingPrecision}) {}

Number::Number(long value) : Number()
{
    mpfr_set_si(m_value, value, kNearest);
}

Number::Number(const Number& other) : Number(WithPrecision{mpfr_get_prec(other.m_value)})
{
    mpfr_set(m_value, other.m_value, kNearest);
}

Number::Number(Number&& other) noexcept : Number(WithPrecision{MPFR_PREC_MIN})
{
    mpfr_swap(m_value, other.m_value);
}

Number& Number::operator=(const Number& other)
{
    if (this != &other) {
        mpfr_set_prec(m_value, mpfr_get_prec(other.m_value));
        mpfr_set(m_value, other.m_value, kNearest);
    }
    return *this;
}

Number& Number::operator=(Number&& other) noexcept
{
    mpfr_swap(m_value, other.m_value);
    return *this;
}

Number::~Number()
{
    mpfr_clear(m_value);
}

Number Number::fromDecimalText(std::string_view text, long precision)
{
    Number result{WithPrecision{precision}};
    // mpfr_strtofr wants a terminated string; it reads '.' whatever the locale.
    const std::string terminated(text);
    mpfr_strtofr(result.m_value, terminated.c_str(), nullptr, 10, kNearest);
    return result;
}

Number::Digits Number::decimalDigits(std::size_t count) const
{
    Digits result;
    if (mpfr_zero_p(m_value)) {
        result.digits.assign(count, '0');
        return result;
    }
    mpfr_exp_t exponent = 0;
    char* text = mpfr_get_str(nullptr, &exponent, 10, count, m_value, kNearest);
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') {
        result.negative = true;
        digits.remove_prefix(1);
    }
    result.digits = digits;
    result.exponent = exponent;
    mpfr_free_str(text);
    return result;
}

bool Number::isZero() const { return mpfr_zero_p(m_value) != 0; }
bool Number::isNegative() const { return mpfr_sgn(m_value) < 0; }
bool Number::isWhole() const { return mpfr_integer_p(m_value) != 0; }
bool Number::isNaN() const { return mpfr_nan_p(m_value) != 0; }

bool Number::fitsDoubleRange() const
{
    return mpfr_number_p(m_value) && mpfr_cmp_d(m_value, DBL_MAX) <= 0 && mpfr_cmp_d(m_value, -DBL_MAX) >= 0;
}

Number Number::flushedBelowDoubleRange() const
{
    Number result = *this;
    // 2^-1074 is the smallest positive 64-bit float.
    if (mpfr_number_p(m_value) && !mpfr_zero_p(m_value) && mpfr_get_exp(m_value) <= -1074)
        mpfr_set_zero(result.m_value, 1);
    return result;
}

int Number::compare(const Number& other) const { return mpfr_cmp(m_value, other.m_value); }

bool Number::operator==(const Number& other) const { return mpfr_equal_p(m_value, other.m_value) != 0; }

Number Number::unary(UnaryFunction function) const
{
    Number result;
    function(result.m_value, m_value, kNearest);
    return result;
}

Number Number::binary(BinaryFunction function, const Number& other) const
{
    Number result;
    function(result.m_value, m_value, other.m_value, kNearest);
    return result;
}

Number Number::ofDegrees(DegreeFunction function) const
{
    Number result;
    function(result.m_value, m_value, 360, kNearest);
    return result;
}

Number Number::operator+(const Number& other) const { return binary(mpfr_add, other); }

Number Number::operator-(const Number& other) const { return binary(mpfr_sub, other); }

Number Number::operator*(const Number& other) const { return binary(mpfr_mul, other); }

Number Number::operator/(const Number& other) const { return binary(mpfr_div, other); }

Number Number::operator-() const { return unary(mpfr_neg); }

Number Number::abs() const { return unary(mpfr_abs); }

Number Number::squared() const { return unary(mpfr_sqr); }

Number Number::squareRoot() const { return unary(mpfr_sqrt); }

Number Number::pow(const Number& exponent) const { return binary(mpfr_pow, exponent); }

Number Number::remainder(const Number& divisor) const
{
    const mpfr_prec_t precision = std::max(mpfr_get_prec(m_value), mpfr_get_prec(divisor.m_value));
    Number exact{WithPrecision{precision}};
    mpfr_fmod(exact.m_value, m_value, divisor.m_value, kNearest);

    // Operands that are decimals held in binary are off by up to one unit in
    // their last bit; that error, grown by the size of the quotient, is the
    // slack within which the remainder is taken to be zero (or the divisor).
    const mpfr_prec_t operandBits = std::min(mpfr_get_prec(m_value), mpfr_get_prec(divisor.m_value));
    Number slack{WithPrecision{64}};
    mpfr_div(slack.m_value, m_value, divisor.m_value, MPFR_RNDU);
    mpfr_abs(slack.m_value, slack.m_value, MPFR_RNDU);
    mpfr_add_ui(slack.m_value, slack.m_value, 1, MPFR_RNDU);
    mpfr_mul(slack.m_value, slack.m_value, divisor.m_value, MPFR_RNDU);
    mpfr_abs(slack.m_value, slack.m_value, MPFR_RNDU);
    mpfr_mul_2si(slack.m_value, slack.m_value, 16 - operandBits, MPFR_RNDU);

    const Number gap = divisor.abs() - exact.abs();
    if (mpfr_cmpabs(exact.m_value, slack.m_value) <= 0 || mpfr_cmpabs(gap.m_value, slack.m_value) <= 0)
        mpfr_set_zero(exact.m_value, mpfr_signbit(m_value) ? -1 : 1);

    Number result;
    mpfr_set(result.m_value, exact.m_value, kNearest);
    return result;
}

Number Number::roundedToInteger() const
{
    Number result{WithPrecision{mpfr_get_prec(m_value)}};
    mpfr_rint(result.m_value, m_value, kNearest);
    return result;
}

Number Number::scaledByPowerOfTen(long exponent) const
{
    Number power;
    mpfr_ui_pow_ui(power.m_value, 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent), kNearest);
    return exponent < 0 ? *this / power : *this * power;
}

Number Number::factorial() const
{
    Number result;
    // Past these bounds the result is beyond any 64-bit float on the one side and
    // below the smallest one on the other; MPFR would still work it out, slowly.
    if (mpfr_cmp_ui(m_value, 172) > 0) {
        mpfr_set_inf(result.m_value, 1);
        return result;
    }
    if (!isWhole() && mpfr_cmp_si(m_value, -1000) < 0)
        return result;
    if (isWhole() && !isNegative()) {
        mpfr_fac_ui(result.m_value, mpfr_get_ui(m_value, kNearest), kNearest);
        return result;
    }
    // Γ is the slowest function here; 128 correctly rounded bits are still far
    // more than the 15 digits shown, at half the cost of the working precision.
    Number argument = *this + Number(1);
    Number gamma{WithPrecision{128}};
    mpfr_gamma(gamma.m_value, argument.m_value, kNearest);
    mpfr_set(result.m_value, gamma.m_value, kNearest);
    return result;
}

Number Number::sineOfDegrees() const { return ofDegrees(mpfr_sinu); }

Number Number::cosineOfDegrees() const { return ofDegrees(mpfr_cosu); }

Number Number::tangentOfDegrees() const { return ofDegrees(mpfr_tanu); }

bool Number::isOddMultipleOfRightAngle() const
{
    // Exact as long as the remainder gets as many bits as the angle has.
    Number remainder{WithPrecision{mpfr_get_prec(m_value)}};
    mpfr_fmod_ui(remainder.m_value, m_value, 180, kNearest);
    return mpfr_cmpabs_ui(remainder.m_value, 90) == 0;
}
