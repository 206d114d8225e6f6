#include "keys.h"

#include "calculator.h"
#include "enumeration_table.h"

#include <array>

namespace {

using enum Key;
using Kind = KeyKind;

template <Outcome (Calculator::*operation)()>
Outcome call(Calculator& c) { return (c.*operation)(); }

template <int digit>
Outcome enterDigit(Calculator& c) { return c.EnterDigit(digit); }

template <Operator op>
Outcome chooseOperator(Calculator& c) { return c.chooseOperator(op); }

// clang-format off
constexpr std::array kKeys = {
//          key            caption  kind             what a press does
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
    KeyInfo{AbsoluteValue, "ABS",   Kind::Function,  call<&Calculator::absoluteValue>},
    KeyInfo{Negate,        "+<>-",  Kind::Function,  call<&Calculator::negate>},
    KeyInfo{Square,        "X^2",   Kind::Function,  call<&Calculator::square>},
    KeyInfo{SquareRoot,    "sqrt",  Kind::Function,  call<&Calculator::squareRoot>},
    KeyInfo{Reciprocal,    "1/X",   Kind::Function,  call<&Calculator::reciprocal>},
    KeyInfo{Pi,            "PI",    Kind::Function,  call<&Calculator::showPi>},
    KeyInfo{Sine,          "SIN",   Kind::Function,  call<&Calculator::sine>},
    KeyInfo{Cosine,        "COS",   Kind::Function,  call<&Calculator::cosine>},
    KeyInfo{Tangent,       "TAN",   Kind::Function,  call<&Calculator::tangent>},
    KeyInfo{Factorial,     "X!",    Kind::Function,  call<&Calculator::factorial>},
};
// clang-format on

static_assert(inEnumerationOrder(kKeys, &KeyInfo::key),
              "keyInfo() indexes the table by Key; every key has a row");

} // namespace

std::span<const KeyInfo> allKeys() { return kKeys; }

const KeyInfo& keyInfo(Key key) { return kKeys[static_cast<std::size_t>(key)]; }

std::optional<Key> keyFromCaption(std::string_view caption)
{
    for (const KeyInfo& info : kKeys)
        if (info.caption == caption)
            return info.key;
    return std::nullopt;
}
