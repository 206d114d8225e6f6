#pragma once

#include "number.h"
#include "outcome.h"

#include <optional>
#include <string>
#include <string_view>

// The binary operations, parked by an operator key and applied by "=".
enum class Operator : unsigned char { Add, Subtract, Multiply, Divide, Power, Remainder };

// The operator's symbol ("+", "-", "*", "/", "^", "%"), for the tests and the fuzzer.
std::string_view operatorSymbol(Operator op);
std::optional<Operator> operatorFromSymbol(std::string_view symbol);

// Everything the calculator holds. The display text is the only holder of the
// current number: every key that needs it reads it back from the text.
struct CalculatorState {
    std::string display = "0";
    Number StoredOperand;        // first operand of the pending operation
    std::optional<Operator> PendingOperator; // none until the first operator key

    bool operator==(const CalculatorState& other) const = default;
};

// One operation per key. Each either does all of its work and returns done or
// a notice, or returns a failure and leaves the state exactly as it was.
class Calculator {
public:
    const CalculatorState& state() const { return m_state; }
    const std::string& display() const { return m_state.display; }

    // Number entry
    Outcome EnterDigit(int digit);
    Outcome appendPoint();
    Outcome ClearDisplay();
    Outcome backspace();

    // Binary operations: an operator key parks the display's number and the
    // operator; "=" applies it to that number and the one shown now.
    Outcome chooseOperator(Operator op);
    Outcome evaluate();

    // Function keys, on the number shown: most show what a function of the
    // number that read takes from the display gives (the key table says
    // which read and function).
    Outcome showComputed(Result (*read)(std::string_view), Result (*compute)(const Number&));
    Outcome reciprocal();
    Outcome showPi();

private:
    // Shows the result, or fails as its computation did or where it has no
    // text that reads back.
    Outcome show(const Result& result);

    CalculatorState m_state;
};
