/*
 * Works out in exact fractions what a key should show, starting from the display text, the key and
 * the operand parked earlier. An expectation runs from parsing the display, through GMP rational
 * arithmetic, to a formatter that rounds to 15 digits and has its own text read back. Failures
 * come out as ordinary expectations, while an empty optional means that there is none. The one
 * thing kept between keys is the stored operand, so a caller asks for the expectation first and
 * then reports the press, key by key.
 */
#include "exact_keys.h"

#include <gmp.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

// Past these the expectation would cost more than the key; other checks cover them.
constexpr long kLargestExponent = 2000;
constexpr std::size_t kLongestMantissa = 20000;

// Owns one GMP rational. The other constructors delegate to the default one, so the destructor and
// the assignment meet an initialised value. Values must stay in lowest terms with a positive
// denominator, which GMP's comparison and arithmetic rely on, also when written through get().
class Fraction {
public:
    Fraction() { mpq_init(m_value); }
    explicit Fraction(long whole) : Fraction() { mpq_set_si(m_value, whole, 1); }
    Fraction(const Fraction& other) : Fraction() { mpq_set(m_value, other.m_value); }
    Fraction& operator=(const Fraction& other)
    {
        mpq_set(m_value, other.m_value);
        return *this;
    }
    ~Fraction() { mpq_clear(m_value); }

    // digits × 10^exponent
    static Fraction scaled(const std::string& digits, long exponent)
    {
        // `digits` must be decimal digits alone, without sign or point. "125" with exponent -2
        // becomes 125/100, which mpq_canonicalize reduces to 5/4.
        Fraction result;
        mpz_set_str(mpq_numref(result.m_value), digits.c_str(), 10);
        mpz_t power;
        mpz_init(power);
        mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
        if (exponent < 0)
            mpz_set(mpq_denref(result.m_value), power);
        else
            mpz_mul(mpq_numref(result.m_value), mpq_numref(result.m_value), power);
        mpz_clear(power);
        mpq_canonicalize(result.m_value);
        return result;
    }

    mpq_ptr get() { return m_value; }
    mpq_srcptr get() const { return m_value; }
    int sign() const { return mpq_sgn(m_value); }
    // Relies on lowest terms: 4/2 is held as 2/1.
    bool whole() const { return mpz_cmp_ui(mpq_denref(m_value), 1) == 0; }

    template <void (*operation)(mpq_ptr, mpq_srcptr, mpq_srcptr)>
    Fraction apply(const Fraction& other) const
    {
        Fraction result;
        operation(result.m_value, m_value, other.m_value);
        return result;
    }
    Fraction operator+(const Fraction& other) const { return apply<mpq_add>(other); }
    Fraction operator-(const Fraction& other) const { return apply<mpq_sub>(other); }
    Fraction operator*(const Fraction& other) const { return apply<mpq_mul>(other); }
    Fraction operator/(const Fraction& other) const { return apply<mpq_div>(other); }
    Fraction negated() const
    {
        Fraction result = *this;
        mpq_neg(result.m_value, result.m_value);
        return result;
    }
    Fraction magnitude() const
    {
        Fraction result = *this;
        mpq_abs(result.m_value, result.m_value);
        return result;
    }
    bool operator<(const Fraction& other) const { return mpq_cmp(m_value, other.m_value) < 0; }

private:
    mpq_t m_value;
};

// 1.7976931348623157 × 10^308, the largest finite double to 17 digits.
const Fraction& largest()
{
    static const Fraction value = Fraction::scaled("17976931348623157", 292);
    return value;
}

// 4.9406564584124654 × 10^-324, the smallest positive double to 17 digits; magnitudes below it
// count as zero.
const Fraction& smallest()
{
    static const Fraction value = Fraction::scaled("49406564584124654", -340);
    return value;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Parsed {
    std::size_t length = 0; // 0: no number
    bool negative = false;
    std::string mantissa;
    long pointShift = 0; // digits after the point
    long exponent = 0;
    bool exponentTooLong = false;
};

// Takes the longest number at the start of the text. "-12.50E+3x" gives mantissa "1250",
// pointShift 2, exponent 3 and length 9, so its value is 1250 × 10^(3 - 2), negated.
Parsed parseLeading(std::string_view text)
{
    Parsed parsed;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        parsed.negative = text[at++] == '-';
    for (; at < text.size() && isDigit(text[at]); ++at)
        parsed.mantissa += text[at];
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && isDigit(text[at]); ++at, ++parsed.pointShift)
            parsed.mantissa += text[at];
    // A lone sign or point is no number, while "5." and ".5" both are.
    if (parsed.mantissa.empty())
        return {};
    parsed.length = at;
    // The exponent counts only if a digit follows: "2E+" is read as 2 with length 1, leaving "E+"
    // over.
    if (at < text.size() && text[at] == 'E') {
        std::size_t digitsAt = at + 1;
        bool negative = false;
        if (digitsAt < text.size() && (text[digitsAt] == '-' || text[digitsAt] == '+'))
            negative = text[digitsAt++] == '-';
        std::size_t end = digitsAt;
        long exponent = 0;
        for (; end < text.size() && isDigit(text[end]); ++end) {
            // Stops accumulating past the limit so that `exponent` cannot overflow. "50000" stops
            // at 5000 and sets the flag; "5000" ends without it and is caught by the range check
            // in readDisplay.
            if (exponent > kLargestExponent)
                parsed.exponentTooLong = true;
            else
                exponent = exponent * 10 + (text[end] - '0');
        }
        if (end > digitsAt) {
            parsed.exponent = negative ? -exponent : exponent;
            parsed.length = end;
        }
    }
    return parsed;
}

// A read's result: a value, or the failure of the key that reads.
struct Read {
    std::optional<Fraction> value;
    Failure failure = Failure::NotANumber;
    bool tooCostly = false;
};

Read readDisplay(std::string_view text, bool whole)
{
    // With `whole`, the number must fill the text, and text without a number fails. Otherwise
    // "12x" reads as 12 and a lone "-" as 0.
    const Parsed parsed = parseLeading(text);
    if (parsed.length == 0)
        return whole ? Read{} : Read{Fraction(0)};
    if (whole && parsed.length != text.size())
        return Read{};
    if (parsed.exponentTooLong || parsed.exponent > kLargestExponent || parsed.exponent < -kLargestExponent
        || parsed.mantissa.size() > kLongestMantissa)
        return Read{std::nullopt, Failure::NotANumber, true};
    Fraction value = Fraction::scaled(parsed.mantissa, parsed.exponent - parsed.pointShift);
    if (parsed.negative)
        value = value.negated();
    if (largest() < value.magnitude())
        return Read{std::nullopt, Failure::NumberTooLarge};
    if (value.magnitude() < smallest())
        value = Fraction(0);
    return Read{value};
}

// "%.15G", rounding half to even on the exact value, with "E+05"-style exponents.
std::string shown(const Fraction& value)
{
    if (value.sign() == 0)
        return "0";
    const Fraction magnitude = value.magnitude();
    // The exponent e of the first digit: 10^e <= |value| < 10^(e + 1).
    long e = static_cast<long>(mpz_sizeinbase(mpq_numref(magnitude.get()), 10))
             - static_cast<long>(mpz_sizeinbase(mpq_denref(magnitude.get()), 10));
    auto power = [](long exponent) { return Fraction::scaled("1", exponent); };
    // The digit counts only estimate e, so the two loops correct it: 1/8 starts at 1 - 1 = 0 and
    // steps down to -1.
    while (magnitude < power(e))
        --e;
    while (!(magnitude < power(e + 1)))
        ++e;

    // Shifts the point so that the whole part has 15 digits: 12.5 has e = 1 and becomes
    // 125000000000000.
    const Fraction scaledValue = magnitude * power(14 - e);
    mpz_t digits, remainder, twice;
    mpz_inits(digits, remainder, twice, nullptr);
    mpz_fdiv_qr(digits, remainder, mpq_numref(scaledValue.get()), mpq_denref(scaledValue.get()));
    // Twice the remainder against the denominator tells below, at or above half without a
    // division. At exactly half, an odd last digit is rounded up to an even one.
    mpz_mul_2exp(twice, remainder, 1);
    const int half = mpz_cmp(twice, mpq_denref(scaledValue.get()));
    if (half > 0 || (half == 0 && mpz_odd_p(digits)))
        mpz_add_ui(digits, digits, 1);
    std::string text(mpz_sizeinbase(digits, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, digits);
    text.resize(text.find('\0'));
    mpz_clears(digits, remainder, twice, nullptr);
    if (text.size() == 16) { // rounded up to 10^15
        text.pop_back();
        ++e;
    }
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();

    std::string result = value.sign() < 0 ? "-" : "";
    // e = -4 still gives "0.0001" and e = 14 fifteen plain digits, while 0.00001 becomes "1E-05"
    // and 10^15 becomes "1E+15".
    if (e < -4 || e >= 15) {
        result += text.substr(0, 1);
        if (text.size() > 1)
            result += "." + text.substr(1);
        const long size = e < 0 ? -e : e;
        result += std::string(e < 0 ? "E-" : "E+") + (size < 10 ? "0" : "") + std::to_string(size);
    } else if (e >= 0) {
        // Zeros stripped above come back here: 1200 has text "12" and e = 3, so two zeros are
        // added. 12.5 is split after e + 1 = 2 digits.
        const auto wholeDigits = static_cast<std::size_t>(e + 1);
        if (text.size() <= wholeDigits)
            result += text + std::string(wholeDigits - text.size(), '0');
        else
            result += text.substr(0, wholeDigits) + "." + text.substr(wholeDigits);
    } else {
        result += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + text;
    }
    return result;
}

ExpectedPress failed(const CalculatorState& before, Failure failure)
{
    return {Outcome::failed(failure), before.display};
}

// The display for a result, or the failure when it has no text that reads back.
ExpectedPress show(const CalculatorState& before, Fraction result)
{
    if (largest() < result.magnitude())
        return failed(before, Failure::ResultTooLarge);
    if (result.magnitude() < smallest())
        result = Fraction(0);
    // Rounding to 15 digits can lift a result past the bound: largest() itself turns into
    // "1.79769313486232E+308", which does not read back, so the key is expected to fail.
    std::string text = shown(result);
    const Read back = readDisplay(text, true);
    if (!back.value)
        return failed(before, Failure::ResultTooLarge);
    return {Outcome::done(), std::move(text)};
}

// Needs no reduction, as powers of a coprime numerator and denominator stay coprime. The numerator
// carries the sign, and `times` = 0 gives 1.
Fraction power(const Fraction& base, unsigned long times)
{
    Fraction result;
    mpz_pow_ui(mpq_numref(result.get()), mpq_numref(base.get()), times);
    mpz_pow_ui(mpq_denref(result.get()), mpq_denref(base.get()), times);
    return result;
}

std::optional<ExpectedPress> evaluate(const CalculatorState& before, const std::optional<Fraction>& stored)
{
    if (!before.PendingOperator)
        return ExpectedPress{Outcome::done(), before.display};
    const Read read = readDisplay(before.display, false);
    if (read.tooCostly)
        return std::nullopt;
    if (!read.value)
        return failed(before, read.failure);
    // Tested after the display's own failures, which can be expected even when the operand is
    // unknown.
    if (!stored)
        return std::nullopt;
    const Fraction& a = *stored;
    const Fraction& b = *read.value;
    switch (*before.PendingOperator) {
    case Operator::Add:
        return show(before, a + b);
    case Operator::Subtract:
        return show(before, a - b);
    case Operator::Multiply:
        return show(before, a * b);
    case Operator::Divide:
        if (b.sign() == 0)
            return failed(before, Failure::DivisionByZero);
        return show(before, a / b);
    case Operator::Remainder: {
        if (b.sign() == 0)
            return failed(before, Failure::DivisionByZero);
        // The quotient is cut toward zero, so the result takes the sign of `a`: -7 by 3 has the
        // quotient -2 and leaves -1.
        const Fraction quotient = a / b;
        Fraction truncated;
        mpz_tdiv_q(mpq_numref(truncated.get()), mpq_numref(quotient.get()), mpq_denref(quotient.get()));
        return show(before, a - truncated * b);
    }
    case Operator::Power: {
        // The two failures come before the limits below, so they are expected even where a result
        // would not be: 0 to the power -0.5 is a division by zero.
        if (a.sign() == 0 && b.sign() < 0)
            return failed(before, Failure::DivisionByZero);
        if (a.sign() < 0 && !b.whole())
            return failed(before, Failure::NegativeBaseFractionalPower);
        const bool small = mpz_sizeinbase(mpq_numref(a.get()), 2) + mpz_sizeinbase(mpq_denref(a.get()), 2) <= 4096;
        // A fractional or large power gets no expectation. With 4096 bits in the base and 64 as
        // the exponent, a power stays within 64 × 4096 = 262144 bits.
        if (!b.whole() || !small || mpz_cmpabs_ui(mpq_numref(b.get()), 64) > 0)
            return std::nullopt;
        const long times = mpz_get_si(mpq_numref(b.get()));
        // Keeps the sign of `a` in spite of its name: (-2)^-3 computes -8 and then 1 / -8 =
        // -0.125. It cannot be zero when inverted, as a zero base with a negative exponent has
        // failed above.
        const Fraction magnitude = power(a, static_cast<unsigned long>(times < 0 ? -times : times));
        return show(before, times < 0 ? Fraction(1) / magnitude : magnitude);
    }
    }
    return std::nullopt;
}

} // namespace

// Defined here so that exact_keys.h needs no GMP.
struct ExactModel::Operand {
    Fraction value;
};

// Starts as a known zero, not as unknown.
ExactModel::ExactModel() : m_stored(std::make_unique<Operand>()) {}

ExactModel::~ExactModel() = default;

bool ExactModel::knows(Key key)
{
    // Number entry, operators and "=" it follows by their kind; of the function
    // keys, it checks these and leaves those whose results are not rational to
    // the fuzzer's other checks.
    constexpr Key kChecked[] = {Key::AbsoluteValue, Key::Negate, Key::Square, Key::Reciprocal, Key::Pi, Key::Factorial};
    constexpr Key kNotRational[] = {Key::SquareRoot, Key::Sine, Key::Cosine, Key::Tangent};
    if (keyInfo(key).kind != KeyKind::Function)
        return true;
    return std::find(std::begin(kChecked), std::end(kChecked), key) != std::end(kChecked)
           || std::find(std::begin(kNotRational), std::end(kNotRational), key) != std::end(kNotRational);
}

std::optional<ExpectedPress> ExactModel::expect(const CalculatorState& before, Key key) const
{
    const auto lenient = [&] { return readDisplay(before.display, false); };
    const auto strict = [&] { return readDisplay(before.display, true); };
    // Applies `result` to the read's value, or fails as the read did.
    const auto from = [&](const Read& read, auto result) -> std::optional<ExpectedPress> {
        if (read.tooCostly)
            return std::nullopt;
        if (!read.value)
            return failed(before, read.failure);
        return result(*read.value);
    };

    switch (key) {
    case Key::Equals:
        return evaluate(before, m_stored ? std::optional<Fraction>(m_stored->value) : std::nullopt);
    case Key::AbsoluteValue:
        return from(lenient(), [&](const Fraction& v) { return show(before, v.magnitude()); });
    case Key::Negate:
        return from(strict(), [&](const Fraction& v) { return show(before, v.negated()); });
    case Key::Square:
        return from(strict(), [&](const Fraction& v) { return show(before, v * v); });
    case Key::Reciprocal:
        // The zero test reads leniently and comes first, so a display such as "-" gives the notice
        // and not the failure of its strict read.
        return from(lenient(), [&](const Fraction& leading) -> std::optional<ExpectedPress> {
            if (leading.sign() == 0)
                return ExpectedPress{Outcome::notice(), before.display};
            return from(strict(), [&](const Fraction& v) { return show(before, Fraction(1) / v); });
        });
    case Key::Pi:
        return show(before, Fraction::scaled("314159265", -8));
    case Key::Factorial:
        return from(lenient(), [&](const Fraction& v) -> std::optional<ExpectedPress> {
            if (!v.whole())
                return std::nullopt;
            if (v.sign() < 0)
                return failed(before, Failure::FactorialOfNegativeWhole);
            // 170! is about 7.26 × 10^306 and fits; 171! is about 1.24 × 10^309 and does not. The
            // test also keeps the argument of mpz_fac_ui small.
            if (mpz_cmp_ui(mpq_numref(v.get()), 170) > 0)
                return failed(before, Failure::ResultTooLarge);
            Fraction product;
            mpz_fac_ui(mpq_numref(product.get()), mpz_get_ui(mpq_numref(v.get())));
            return show(before, product);
        });
    default:
        return std::nullopt;
    }
}

// Records the number displayed before the press, which for "=" is the right-hand operand: after 12
// + 3 = the model holds 3. A press that was not done leaves the operand as it was.
void ExactModel::pressed(const CalculatorState& before, Key key, const Outcome& outcome)
{
    const bool parks = keyInfo(key).kind == KeyKind::Operator || (key == Key::Equals && before.PendingOperator);
    if (!parks || !outcome.isDone())
        return;
    // Operators read strictly and "=" leniently, as evaluate does. A display that gives no value,
    // such as one past the cost limits, makes the operand unknown until a later key parks a
    // readable one.
    const Read read = readDisplay(before.display, key != Key::Equals);
    if (read.value)
        m_stored = std::make_unique<Operand>(Operand{*read.value});
    else
        m_stored.reset();
}
