#pragma once

#include "outcome.h"

#include <optional>
#include <span>
#include <string_view>

class Calculator;

enum class Key : unsigned char {
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Point, Clear, Backspace,
    Add, Subtract, Multiply, Divide, Power, Remainder, Equals,
    AbsoluteValue, Negate, Square, SquareRoot, Reciprocal, Pi,
    Sine, Cosine, Tangent, Factorial,
};

enum class KeyKind : unsigned char {
    Digit,
    Point,
    Clear,
    Backspace,
    Operator, // parks the display's number and an operator
    Equals,
    Function, // computes a new display from the number shown, or shows a constant
};

class Number;
struct Result;

struct KeyInfo {
    Key key;
    std::string_view caption; // as printed on the key; "ON/C" for the clear key
    KeyKind kind;
    Outcome (*press)(Calculator&);
    // What a function key that computes a new display from the number shown
    // computes from the number it reads; null for every other key.
    Result (*compute)(const Number&) = nullptr;
};

// Every key, in the order of the enumeration: the one place that names them.
std::span<const KeyInfo> allKeys();

const KeyInfo& keyInfo(Key key);
std::optional<Key> keyFromCaption(std::string_view caption);

inline Outcome press(Calculator& calculator, Key key) { return keyInfo(key).press(calculator); }
