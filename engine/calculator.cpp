#include "calculator.h"

#include "number_text.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 6> kOperators = {"+", "/", "-", "*", "^", "%"};

bool isOperator(std::string_view symbol)
{
    return std::ranges::find(kOperators, symbol) != kOperators.end();
}

std::string readFailure(ReadError error)
{
    return error == ReadError::TooLarge ? "Number is too large" : "Not a number";
}

// Reads the display with `read` and hands the number to `apply`, or fails as
// the read did.
template <typename Apply>
Outcome withNumberFrom(const std::string& display, ReadResult (*read)(std::string_view, long), Apply apply)
{
    ReadResult value = read(display, Number::kReadPrecision);
    if (!value)
        return Outcome::failure(readFailure(value.error));
    return apply(*value.value);
}

bool endsWithExponentMark(std::string_view text)
{
    return text.ends_with('E') || text.ends_with("E+") || text.ends_with("E-");
}

} // namespace

Outcome Calculator::show(const Number& result)
{
    if (result.isNaN())
        return Outcome::failure("Result is not a real number");
    if (!result.fitsDoubleRange())
        return Outcome::failure("Result is too large");
    // Rounding to 15 digits can carry a value next to the largest float past it,
    // to a text that no key could read back.
    std::string text = FormatNumber(result.flushedBelowDoubleRange());
    if (!ReadNumber(text))
        return Outcome::failure("Result is too large");
    m_state.display = std::move(text);
    return Outcome::done();
}

Outcome Calculator::EnterDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return Outcome::failure("Not a digit");
    const std::string text = FormatNumber(digit);
    if (m_state.display == "0")
        m_state.display = text;
    else
        m_state.display += text;
    return Outcome::done();
}

Outcome Calculator::appendPoint()
{
    // One point per number, and none in an exponent.
    if (m_state.display.find_first_of(".E") == std::string::npos)
        m_state.display += '.';
    return Outcome::done();
}

Outcome Calculator::ClearDisplay()
{
    m_state.display = FormatNumber(0);
    return Outcome::done();
}

Outcome Calculator::backspace()
{
    std::string& display = m_state.display;
    if (!display.empty())
        display.pop_back();
    // An exponent without digits is no exponent: "1E-05" goes to "1E-0", then to "1".
    if (endsWithExponentMark(display))
        display.erase(display.rfind('E'));
    if (display.empty() || display == "-" || display == "-0")
        display = "0";
    return Outcome::done();
}

Outcome Calculator::chooseOperator(std::string_view symbol)
{
    if (!isOperator(symbol))
        return Outcome::failure("Unknown operator");
    ReadResult operand = ReadNumber(m_state.display);
    if (!operand)
        return Outcome::failure(readFailure(operand.error));
    m_state.StoredOperand = std::move(*operand.value);
    m_state.PendingOperator = symbol;
    return ClearDisplay();
}

Outcome Calculator::evaluate()
{
    const std::string_view op = m_state.PendingOperator;
    if (!isOperator(op))
        return Outcome::done();
    ReadResult read = ReadLeadingNumber(m_state.display);
    if (!read)
        return Outcome::failure(readFailure(read.error));
    const Number& first = m_state.StoredOperand;
    const Number& current = *read.value;

    Number result;
    if (op == "+") {
        result = first + current;
    } else if (op == "-") {
        result = first - current;
    } else if (op == "*") {
        result = first * current;
    } else if (op == "/" || op == "%") {
        if (current.isZero())
            return Outcome::failure("Cannot divide by zero");
        result = op == "/" ? first / current : first.remainder(current);
    } else {
        if (first.isZero() && current.isNegative())
            return Outcome::failure("Cannot divide by zero");
        if (first.isNegative() && !current.isWhole())
            return Outcome::failure("Negative number to a fractional power");
        result = first.pow(current);
    }

    Outcome outcome = show(result);
    // The number just read becomes the first operand, so "=" again repeats the operation.
    if (outcome.isDone())
        m_state.StoredOperand = current;
    return outcome;
}

Outcome Calculator::absoluteValue()
{
    return withNumberFrom(m_state.display, ReadLeadingNumber, [this](const Number& value) { return show(value.abs()); });
}

Outcome Calculator::negate()
{
    return withNumberFrom(m_state.display, ReadNumber, [this](const Number& value) { return show(-value); });
}

Outcome Calculator::square()
{
    return withNumberFrom(m_state.display, ReadNumber, [this](const Number& value) { return show(value.squared()); });
}

Outcome Calculator::squareRoot()
{
    return withNumberFrom(m_state.display, ReadNumber, [this](const Number& value) {
        if (value.isNegative())
            return Outcome::failure("Square root of a negative number");
        return show(value.squareRoot());
    });
}

Outcome Calculator::reciprocal()
{
    return withNumberFrom(m_state.display, ReadLeadingNumber, [this](const Number& leading) {
        if (leading.isZero())
            return Outcome::notice("R U Dumb?", "Fuck!");
        // Only the zero test is lenient: the divisor must be the whole display.
        return withNumberFrom(m_state.display, ReadNumber, [this](const Number& value) { return show(Number(1) / value); });
    });
}

Outcome Calculator::showPi()
{
    static const Number kPi = Number::fromDecimalText("3.14159265", Number::kWorkingPrecision);
    return show(kPi);
}

Outcome Calculator::sine()
{
    return withNumberFrom(m_state.display, ReadLeadingNumber, [this](const Number& angle) {
        return show(RoundDecimals(angle.sineOfDegrees(), 8));
    });
}

Outcome Calculator::cosine()
{
    return withNumberFrom(m_state.display, ReadLeadingNumber, [this](const Number& angle) {
        return show(RoundDecimals(angle.cosineOfDegrees(), 8));
    });
}

Outcome Calculator::tangent()
{
    return withNumberFrom(m_state.display, ReadLeadingNumber, [this](const Number& angle) {
        if (angle.isOddMultipleOfRightAngle())
            return Outcome::failure("Tangent is undefined at this angle");
        return show(RoundDecimals(angle.tangentOfDegrees(), 8));
    });
}

Outcome Calculator::factorial()
{
    return withNumberFrom(m_state.display, ReadLeadingNumber, [this](const Number& value) {
        if (value.isNegative() && value.isWhole())
            return Outcome::failure("No factorial of a negative whole number");
        return show(value.factorial());
    });
}
