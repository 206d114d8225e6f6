#include "calculator.h"

#include "enumeration_table.h"
#include "number_text.h"

#include <array>
#include <functional>

namespace {

Result divide(const Number& first, const Number& current)
{
    if (current.isZero())
        return Failure::DivisionByZero;
    return first / current;
}

Result remainder(const Number& first, const Number& current)
{
    if (current.isZero())
        return Failure::DivisionByZero;
    return first.remainder(current);
}

struct OperatorRow {
    Operator op;
    std::string_view symbol;
    // A plain function pointer, so a table entry may be a named function or a lambda, but the
    // lambda must capture nothing.
    Result (*apply)(const Number& first, const Number& current);
};

// clang-format off
constexpr std::array kOperators = {
    OperatorRow{Operator::Add,       "+", [](const Number& a, const Number& b) -> Result { return a + b; }},
    OperatorRow{Operator::Subtract,  "-", [](const Number& a, const Number& b) -> Result { return a - b; }},
    OperatorRow{Operator::Multiply,  "*", [](const Number& a, const Number& b) -> Result { return a * b; }},
    OperatorRow{Operator::Divide,    "/", divide},
    OperatorRow{Operator::Power,     "^", [](const Number& a, const Number& b) { return a.pow(b); }},
    OperatorRow{Operator::Remainder, "%", remainder},
};
// clang-format on
static_assert(inEnumerationOrder(kOperators, &OperatorRow::op),
              "operatorRow() indexes the table by Operator; every operator has a row");

// No range check: op must be one of the enumerators. Power has the value 4 and so finds the fifth
// row, "^".
const OperatorRow& operatorRow(Operator op) { return kOperators[static_cast<std::size_t>(op)]; }

// What `compute` gives for the number `read` takes from the display, or the
// read's failure.
template <typename Compute>
Result computedFrom(const std::string& display, Result (*read)(std::string_view), Compute compute)
{
    Result value = read(display);
    if (!value)
        return value;
    // std::invoke accepts both a lambda and a pointer to a member such as &Number::abs, which it
    // calls on the number read.
    return std::invoke(compute, *value.value);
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

Outcome Calculator::show(const Result& result)
{
    if (!result)
        return Outcome::failed(result.failure);
    if (!result.value->inRange())
        return Outcome::failed(Failure::ResultTooLarge);
    // Rounding to 15 digits can carry a value next to the range's end past it,
    // to a text that no key could read back.
    std::string text = FormatNumber(result.value->flushedBelowRange());
    if (!ReadNumber(text))
        return Outcome::failed(Failure::ResultTooLarge);
    // The only write, after every check, so a failed result leaves the old text showing.
    m_state.display = std::move(text);
    return Outcome::done();
}

Outcome Calculator::EnterDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return Outcome::failed(Failure::NotADigit);
    const std::string text = FormatNumber(digit);
    // Only a lone "0" is replaced: 7 turns "0" into "7", but "0." into "0.7" and "1E-0" into
    // "1E-07".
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

// The parked operand and operator survive, so 8 * 5, clear, 2 = still gives 16.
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
    // A sign or a negative zero left over becomes plain zero: "-0.5" shrinks to "-0.", then to
    // "0".
    if (display.empty() || display == "-" || display == "-0")
        display = "0";
    return Outcome::done();
}

Outcome Calculator::chooseOperator(Operator op)
{
    Result operand = ReadNumber(m_state.display);
    if (!operand)
        return Outcome::failed(operand.failure);
    // The operand must be saved before the display is cleared. An operator already pending is
    // replaced, not computed: 2 + 3 * 4 = gives 12.
    m_state.StoredOperand = std::move(*operand.value);
    m_state.PendingOperator = op;
    return ClearDisplay();
}

Outcome Calculator::evaluate()
{
    if (!m_state.PendingOperator)
        return Outcome::done();
    Result current = ReadLeadingNumber(m_state.display);
    if (!current)
        return Outcome::failed(current.failure);
    // The parked number is the left operand. After 2 + 3 = shows 5, 3 is parked, and another "="
    // computes 3 + 5 = 8.
    Outcome outcome = show(operatorRow(*m_state.PendingOperator).apply(m_state.StoredOperand, *current.value));
    // The number just read becomes the first operand, so "=" again repeats the operation.
    if (outcome.isDone())
        m_state.StoredOperand = std::move(*current.value);
    return outcome;
}

Outcome Calculator::showComputed(Result (*read)(std::string_view), Result (*compute)(const Number&))
{
    return show(computedFrom(m_state.display, read, compute));
}

Outcome Calculator::reciprocal()
{
    // The display always holds one number, so its leading number, which the
    // zero test reads, is the whole of it.
    Result divisor = ReadNumber(m_state.display);
    if (!divisor)
        return Outcome::failed(divisor.failure);
    // Zero gives a notice and keeps the display, whereas dividing by zero through evaluate() is a
    // failure.
    if (divisor.value->isZero())
        return Outcome::notice();
    return show(Number(1) / *divisor.value);
}

Outcome Calculator::showPi()
{
    // Parsed once, on the first call. The value is taken without a check because the literal is a
    // well-formed number.
    static const Number kPi = *ReadNumber("3.14159265").value;
    return show(kPi);
}

