#pragma once

#include "calculator.h"
#include "keys.h"

#include <memory>
#include <optional>
#include <string>

// What a key should do, worked out again from the display text with plain GMP
// fractions and a formatter of its own, for the keys whose result is rational:
// "=" for every operator but the fractional and the large powers, ABS, +<>-,
// X^2, 1/X, PI and the factorial of a whole number.
struct ExpectedPress {
    Outcome outcome;
    std::string display; // the display after the key; unchanged unless done
};

class ExactModel {
public:
    ExactModel();
    ~ExactModel();
    ExactModel(const ExactModel&) = delete;
    ExactModel& operator=(const ExactModel&) = delete;

    // Whether the model knows the key, checked or not: a function key added to
    // the engine's table and not to the model's lists fails fuzz_keys_test.
    static bool knows(Key key);

    // Nothing for the other keys, while the model has lost the stored operand,
    // and where a display's exponent or length would make the model slow.
    std::optional<ExpectedPress> expect(const CalculatorState& before, Key key) const;

    // Follows the stored operand, which the state holds only as an engine
    // number, through a key the calculator pressed.
    void pressed(const CalculatorState& before, Key key, const Outcome& outcome);

private:
    struct Operand;
    std::unique_ptr<Operand> m_stored; // null when unknown
};
