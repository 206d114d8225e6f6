#pragma once

#include "number.h"
#include "outcome.h"

#include <string>
#include <string_view>

// Everything the calculator holds. The display text is the only holder of the
// current number: every key that needs it reads it back from the text.
struct CalculatorState {
    std::string display = "0";
    Number StoredOperand;        // first operand of the pending operation
    std::string PendingOperator; // "", "+", "-", "*", "/", "^" or "%"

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
    Outcome chooseOperator(std::string_view symbol);
    Outcome evaluate();

    // Function keys, on the number shown
    Outcome absoluteValue();
    Outcome negate();
    Outcome square();
    Outcome squareRoot();
    Outcome reciprocal();
    Outcome showPi();
    Outcome sine();
    Outcome cosine();
    Outcome tangent();
    Outcome factorial();

private:
    Outcome show(const Number& result);

    CalculatorState m_state;
};
