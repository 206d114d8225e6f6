/*
 * Ties each key to its caption, its kind and the function a press runs in one constant table, and
 * looks rows up by key or by caption. Small templates turn members of Calculator and functions of
 * Number into plain functions of one signature, so that a row holds bare pointers and no state. A
 * press goes from press() through keyInfo() to the row's pointer, which acts on the calculator
 * passed in. A new key needs an enumerator and a row at the same position.
 */
#include "keys.h"

#include "calculator.h"
#include "enumeration_table.h"
#include "number_text.h"

#include <array>
#include <functional>

namespace {

using enum Key;
using Kind = KeyKind;

// The member is a template argument, not a parameter, so each one yields a function of its own
// whose address fits KeyInfo::press.
template <Outcome (Calculator::*operation)()>
Outcome call(Calculator& c) { return (c.*operation)(); }

template <int digit>
Outcome enterDigit(Calculator& c) { return c.EnterDigit(digit); }

template <Operator op>
Outcome chooseOperator(Calculator& c) { return c.chooseOperator(op); }

// std::invoke takes a member pointer and a lambda alike. A plain Number, as from abs(), converts
// to a Result that holds a value; a Result, as from squareRoot(), passes through with its failure.
template <auto function>
Result computed(const Number& x) { return std::invoke(function, x); }

// A key that shows what function gives for the number read takes from the
// display.
template <Result (*read)(std::string_view), auto function>
constexpr KeyInfo functionKey(Key key, std::string_view caption)
{
    // The lambda uses template arguments only and captures nothing, which lets it convert to the
    // plain pointer in `press`. The same computed<function> also fills `compute`, so the two
    // cannot drift apart.
    return {key, caption, Kind::Function,
            [](Calculator& c) { return c.showComputed(read, computed<function>); }, computed<function>};
}

// A lambda because &Number::operator- names both the unary and the binary minus, and an `auto`
// template parameter cannot choose between them.
constexpr auto kNegated = [](const Number& x) { return -x; };

// clang-format off
constexpr std::array kKeys = {
//          key            caption  kind             what a press does
//  or functionKey<read from the display, function of its number>(key, caption)
    KeyInfo{Digit0,        "0",     Kind::Digit,     enterDigit<0>},
    KeyInfo{Digit1,        "1",     Kind::Digit,     enterDigit<1>},
    KeyInfo{Digit2,        "2",     Kind::Digit,     enterDigit<2>},
    KeyInfo{Digit3,        "3",     Kind::Digit,     enterDigit<3>},
    KeyInfo{Digit4,        "4",     Kind::Digit,     enterDigit<4>},
    KeyInfo{Digit5,        "5",     Kind::Digit,     enterDigit<5>},
    KeyInfo{Digit6,        "6",     Kind::Digit,     enterDigit<6>},
    KeyInfo{Digit7,        "7",     Kind::Digit,     enterDigit<7>},
    KeyInfo{Digit8,        "8",     Kind::Digit,     enterDigit<8>},
    KeyInfo{Digit9,        "9",     Kind::Digit,     enterDigit<9>},
    KeyInfo{Point,         ".",     Kind::Point,     call<&Calculator::appendPoint>},
    KeyInfo{Clear,         "ON/C",  Kind::Clear,     call<&Calculator::ClearDisplay>},
    KeyInfo{Backspace,     "<---",  Kind::Backspace, call<&Calculator::backspace>},
    KeyInfo{Add,           "+",     Kind::Operator,  chooseOperator<Operator::Add>},
    KeyInfo{Subtract,      "-",     Kind::Operator,  chooseOperator<Operator::Subtract>},
    KeyInfo{Multiply,      "*",     Kind::Operator,  chooseOperator<Operator::Multiply>},
    KeyInfo{Divide,        "/",     Kind::Operator,  chooseOperator<Operator::Divide>},
    KeyInfo{Power,         "X^Y",   Kind::Operator,  chooseOperator<Operator::Power>},
    KeyInfo{Remainder,     "%",     Kind::Operator,  chooseOperator<Operator::Remainder>},
    KeyInfo{Equals,        "=",     Kind::Equals,    call<&Calculator::evaluate>},
    functionKey<ReadLeadingNumber, &Number::abs>(AbsoluteValue, "ABS"),
    functionKey<ReadNumber, kNegated>(Negate, "+<>-"),
    functionKey<ReadNumber, &Number::squared>(Square, "X^2"),
    functionKey<ReadNumber, &Number::squareRoot>(SquareRoot, "sqrt"),
    KeyInfo{Reciprocal,    "1/X",   Kind::Function,  call<&Calculator::reciprocal>},
    KeyInfo{Pi,            "PI",    Kind::Function,  call<&Calculator::showPi>},
    functionKey<ReadLeadingNumber, &Number::sineOfDegrees>(Sine, "SIN"),
    functionKey<ReadLeadingNumber, &Number::cosineOfDegrees>(Cosine, "COS"),
    functionKey<ReadLeadingNumber, &Number::tangentOfDegrees>(Tangent, "TAN"),
    functionKey<ReadLeadingNumber, &Number::factorial>(Factorial, "X!"),
};
// clang-format on

static_assert(inEnumerationOrder(kKeys, &KeyInfo::key),
              "keyInfo() indexes the table by Key; every key has a row");

} // namespace

std::span<const KeyInfo> allKeys() { return kKeys; }

// Add is 13, so it reads row 13. The index is not checked: `key` must be one of the enumerators.
const KeyInfo& keyInfo(Key key) { return kKeys[static_cast<std::size_t>(key)]; }

// The whole caption must match, case included: "sqrt" gives SquareRoot, "SQRT" nothing.
std::optional<Key> keyFromCaption(std::string_view caption)
{
    // The first match wins, so two rows with one caption would leave the later key out of reach
    // here.
    for (const KeyInfo& info : kKeys)
        if (info.caption == caption)
            return info.key;
    return std::nullopt;
}
