#include "calculator.h"

#include "number_text.h"

#include <array>
#include <variant>

namespace {

Failure readFailure(ReadError error)
{
    return error == ReadError::TooLarge ? Failure::NumberTooLarge : Failure::NotANumber;
}

// What an operation gives: its exact or correctly rounded result, or why there is none.
using Computation = std::variant<Number, Failure>;

Computation divide(const Number& first, const Number& current)
{
    if (current.isZero())
        return Failure::DivisionByZero;
    return first / current;
}

Computation remainder(const Number& first, const Number& current)
{
    if (current.isZero())
        return Failure::DivisionByZero;
    return first.remainder(current);
}

Computation power(const Number& base, const Number& exponent)
{
    if (base.isZero() && exponent.isNegative())
        return Failure::DivisionByZero;
    if (base.isNegative() && !exponent.isWhole())
        return Failure::NegativeBaseFractionalPower;
    return base.pow(exponent);
}

struct OperatorRow {
    Operator op;
    std::string_view symbol;
    Computation (*apply)(const Number& first, const Number& current);
};

// clang-format off
constexpr std::array kOperators = {
    OperatorRow{Operator::Add,       "+", [](const Number& a, const Number& b) -> Computation { return a + b; }},
    OperatorRow{Operator::Subtract,  "-", [](const Number& a, const Number& b) -> Computation { return a - b; }},
    OperatorRow{Operator::Multiply,  "*", [](const Number& a, const Number& b) -> Computation { return a * b; }},
    OperatorRow{Operator::Divide,    "/", divide},
    OperatorRow{Operator::Power,     "^", power},
    OperatorRow{Operator::Remainder, "%", remainder},
};
// clang-format on

constexpr bool inEnumerationOrder()
{
    for (std::size_t i = 0; i < kOperators.size(); ++i)
        if (kOperators[i].op != static_cast<Operator>(i))
            return false;
    return true;
}
static_assert(inEnumerationOrder(), "operatorRow() indexes the table by Operator");
static_assert(kOperators.back().op == Operator::Remainder, "every operator has a row");

const OperatorRow& operatorRow(Operator op) { return kOperators[static_cast<std::size_t>(op)]; }

// Reads the display with `read` and hands the number to `apply`, or fails as
// the read did.
template <typename Apply>
Outcome withNumberFrom(const std::string& display, ReadResult (*read)(std::string_view), Apply apply)
{
    ReadResult value = read(display);
    if (!value)
        return Outcome::failed(readFailure(value.error));
    return apply(*value.value);
}

bool endsWithExponentMark(std::string_view text)
{
    return text.ends_with('E') || text.ends_with("E+") || text.ends_with("E-");
}

} // namespace

std::string_view operatorSymbol(Operator op) { return operatorRow(op).symbol; }

std::optional<Operator> operatorFromSymbol(std::string_view symbol)
{
    for (const OperatorRow& row : kOperators)
        if (row.symbol == symbol)
            return row.op;
    return std::nullopt;
}

Outcome Calculator::show(const Number& result)
{
    if (result.isNaN())
        return Outcome::failed(Failure::ResultNotReal);
    if (!result.fitsDoubleRange())
        return Outcome::failed(Failure::ResultTooLarge);
    // Rounding to 15 digits can carry a value next to the largest float past it,
    // to a text that no key could read back.
    std::string text = FormatNumber(result.flushedBelowDoubleRange());
    if (!ReadNumber(text))
        return Outcome::failed(Failure::ResultTooLarge);
    m_state.display = std::move(text);
    return Outcome::done();
}

Outcome Calculator::EnterDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return Outcome::failed(Failure::NotADigit);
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

Outcome Calculator::chooseOperator(Operator op)
{
    ReadResult operand = ReadNumber(m_state.display);
    if (!operand)
        return Outcome::failed(readFailure(operand.error));
    m_state.StoredOperand = std::move(*operand.value);
    m_state.PendingOperator = op;
    return ClearDisplay();
}

Outcome Calculator::evaluate()
{
    if (!m_state.PendingOperator)
        return Outcome::done();
    ReadResult read = ReadLeadingNumber(m_state.display);
    if (!read)
        return Outcome::failed(readFailure(read.error));
    const Number& current = *read.value;

    Computation result = operatorRow(*m_state.PendingOperator).apply(m_state.StoredOperand, current);
    if (const Failure* failure = std::get_if<Failure>(&result))
        return Outcome::failed(*failure);
    Outcome outcome = show(std::get<Number>(result));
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
            return Outcome::failed(Failure::SquareRootOfNegative);
        return show(value.squareRoot());
    });
}

Outcome Calculator::reciprocal()
{
    // Only the zero test is lenient: the divisor must be the whole display.
    // Where the whole display is one number, it is also the leading one, so a
    // long display is read once.
    ReadResult whole = ReadNumber(m_state.display);
    if (whole) {
        if (whole.value->isZero())
            return Outcome::notice();
        return show(Number(1) / *whole.value);
    }
    if (whole.error == ReadError::TooLarge)
        return Outcome::failed(Failure::NumberTooLarge);
    return withNumberFrom(m_state.display, ReadLeadingNumber, [](const Number& leading) {
        return leading.isZero() ? Outcome::notice() : Outcome::failed(Failure::NotANumber);
    });
}

Outcome Calculator::showPi()
{
    static const Number kPi = *ReadNumber("3.14159265").value;
    return show(kPi);
}

Outcome Calculator::sine()
{
    return withNumberFrom(m_state.display, ReadLeadingNumber, [this](const Number& angle) {
        return show(angle.sineOfDegrees());
    });
}

Outcome Calculator::cosine()
{
    return withNumberFrom(m_state.display, ReadLeadingNumber, [this](const Number& angle) {
        return show(angle.cosineOfDegrees());
    });
}

Outcome Calculator::tangent()
{
    return withNumberFrom(m_state.display, ReadLeadingNumber, [this](const Number& angle) {
        if (angle.isOddMultipleOfRightAngle())
            return Outcome::failed(Failure::TangentUndefined);
        return show(angle.tangentOfDegrees());
    });
}

Outcome Calculator::factorial()
{
    return withNumberFrom(m_state.display, ReadLeadingNumber, [this](const Number& value) {
        if (value.isNegative() && value.isWhole())
            return Outcome::failed(Failure::FactorialOfNegativeWhole);
        return show(value.factorial());
    });
}
