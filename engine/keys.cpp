#include "keys.h"

#include "calculator.h"

#include <array>

namespace {

constexpr std::array kKeys = {
    KeyInfo{Key::Digit0, "0", [](Calculator& c) { return c.EnterDigit(0); }},
    KeyInfo{Key::Digit1, "1", [](Calculator& c) { return c.EnterDigit(1); }},
    KeyInfo{Key::Digit2, "2", [](Calculator& c) { return c.EnterDigit(2); }},
    KeyInfo{Key::Digit3, "3", [](Calculator& c) { return c.EnterDigit(3); }},
    KeyInfo{Key::Digit4, "4", [](Calculator& c) { return c.EnterDigit(4); }},
    KeyInfo{Key::Digit5, "5", [](Calculator& c) { return c.EnterDigit(5); }},
    KeyInfo{Key::Digit6, "6", [](Calculator& c) { return c.EnterDigit(6); }},
    KeyInfo{Key::Digit7, "7", [](Calculator& c) { return c.EnterDigit(7); }},
    KeyInfo{Key::Digit8, "8", [](Calculator& c) { return c.EnterDigit(8); }},
    KeyInfo{Key::Digit9, "9", [](Calculator& c) { return c.EnterDigit(9); }},
    KeyInfo{Key::Point, ".", [](Calculator& c) { return c.appendPoint(); }},
    KeyInfo{Key::Clear, "ON/C", [](Calculator& c) { return c.ClearDisplay(); }},
    KeyInfo{Key::Backspace, "<---", [](Calculator& c) { return c.backspace(); }},
    KeyInfo{Key::Add, "+", [](Calculator& c) { return c.chooseOperator("+"); }},
    KeyInfo{Key::Subtract, "-", [](Calculator& c) { return c.chooseOperator("-"); }},
    KeyInfo{Key::Multiply, "*", [](Calculator& c) { return c.chooseOperator("*"); }},
    KeyInfo{Key::Divide, "/", [](Calculator& c) { return c.chooseOperator("/"); }},
    KeyInfo{Key::Power, "X^Y", [](Calculator& c) { return c.chooseOperator("^"); }},
    KeyInfo{Key::Remainder, "%", [](Calculator& c) { return c.chooseOperator("%"); }},
    KeyInfo{Key::Equals, "=", [](Calculator& c) { return c.evaluate(); }},
    KeyInfo{Key::AbsoluteValue, "ABS", [](Calculator& c) { return c.absoluteValue(); }},
    KeyInfo{Key::Negate, "+<>-", [](Calculator& c) { return c.negate(); }},
    KeyInfo{Key::Square, "X^2", [](Calculator& c) { return c.square(); }},
    KeyInfo{Key::SquareRoot, "sqrt", [](Calculator& c) { return c.squareRoot(); }},
    KeyInfo{Key::Reciprocal, "1/X", [](Calculator& c) { return c.reciprocal(); }},
    KeyInfo{Key::Pi, "PI", [](Calculator& c) { return c.showPi(); }},
    KeyInfo{Key::Sine, "SIN", [](Calculator& c) { return c.sine(); }},
    KeyInfo{Key::Cosine, "COS", [](Calculator& c) { return c.cosine(); }},
    KeyInfo{Key::Tangent, "TAN", [](Calculator& c) { return c.tangent(); }},
    KeyInfo{Key::Factorial, "X!", [](Calculator& c) { return c.factorial(); }},
};

constexpr bool inEnumerationOrder()
{
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i].key != static_cast<Key>(i))
            return false;
    return true;
}
static_assert(inEnumerationOrder(), "keyInfo() indexes the table by Key");
static_assert(kKeys.back().key == Key::Factorial, "every key has a row");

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
