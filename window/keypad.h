#pragma once

#include "keys.h"

#include <array>
#include <optional>
#include <string_view>

// The form as it was drawn: every control of the window, one row each, in
// twips. FrmMain is built from this table in one loop, so the table is the one
// place that says what is where.

enum class ControlKind {
    Background, // the picture box that holds every other control
    Display,    // the label showing the calculator's display text
    PictureKey, // a key drawn as a picture
    PushButton,
};

struct ControlRow {
    ControlKind kind;
    std::string_view objectName;
    std::string_view caption;
    std::string_view picture; // resource path of the artwork, empty for none
    int left;                 // twips, within the background's inner area
    int top;
    int width;
    int height;
    int tabPosition;
    std::optional<Key> key; // what a click presses; nothing for a control that ignores clicks
    std::string_view accessibleName;
};

inline constexpr int kTwipsPerPixel = 15; // at 96 dots per inch

// Twips to pixels, rounded to the nearest pixel.
constexpr int pixelsFromTwips(int twips)
{
    const int half = kTwipsPerPixel / 2;
    return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((-twips + half) / kTwipsPerPixel);
}

// The window's inner area, in pixels; the background overhangs it on every side.
inline constexpr int kWindowWidth = 265;
inline constexpr int kWindowHeight = 487;

namespace keypad_detail {
using enum ControlKind;
using enum Key;

// clang-format off
inline constexpr std::array<ControlRow, 32> kRows{{
//   kind        object name   caption  picture          left   top  width height tab  key              accessible name
    {Background, "PctBckgrnd", "",      ":/body.jpg",    -120, -120, 4095, 7440,  0, std::nullopt,    ""},
    {Display,    "LblOutPut",  "0",     "",               720, 1440, 2775,  735,  1, std::nullopt,    ""},
    {PictureKey, "PctOnC",     "",      ":/clear_key.jpg",2870, 2360,  855,  700,  2, Clear,           "clear"},
    {PushButton, "CmdSin",     "SIN",   "",              1200, 3360,  495,  375,  3, Sine,            "sine"},
    {PushButton, "CmdTot",     "=",     "",              3000, 5760,  495,  975,  4, Equals,          "equals"},
    {PushButton, "CmdNeg",     "+<>-",  "",              2400, 6360,  495,  375,  5, Negate,          "change sign"},
    {PushButton, "CmdDot",     ".",     "",              1800, 6360,  495,  375,  6, Point,           "decimal point"},
    {PushButton, "Cmd0",       "0",     "",              1200, 6360,  495,  375,  7, Digit0,          "zero"},
    {PushButton, "CmdAbs",     "ABS",   "",               600, 5160,  495,  375,  8, AbsoluteValue,   "absolute value"},
    {PushButton, "CmdFact",    "X!",    "",               600, 6360,  495,  375,  9, Factorial,       "factorial"},
    {PushButton, "CmdBckspc",  "<---",  "",               600, 5760,  495,  375, 10, Backspace,       "backspace"},
    {PushButton, "CmdMod",     "%",     "",               600, 4560,  495,  375, 11, Remainder,       "remainder"},
    {PushButton, "CmdMul",     "*",     "",              3000, 3960,  495,  375, 12, Multiply,        "multiply"},
    {PushButton, "CmdXY",      "X^Y",   "",              2400, 3960,  495,  375, 13, Power,           "power"},
    {PushButton, "CmdSqrt",    "sqrt",  "",              1800, 3960,  495,  375, 14, SquareRoot,      "square root"},
    {PushButton, "CmdSq",      "X^2",   "",              1200, 3960,  495,  375, 15, Square,          "square"},
    {PushButton, "CmdPi",      "PI",    "",               600, 3360,  495,  375, 16, Pi,              "pi"},
    {PushButton, "CmdDivX",    "1/X",   "",               600, 3960,  495,  375, 17, Reciprocal,      "reciprocal"},
    {PushButton, "CmdDiv",     "/",     "",              3000, 3360,  495,  375, 18, Divide,          "divide"},
    {PushButton, "CmdTan",     "TAN",   "",              2400, 3360,  495,  375, 19, Tangent,         "tangent"},
    {PushButton, "CmdCos",     "COS",   "",              1800, 3360,  495,  375, 20, Cosine,          "cosine"},
    {PushButton, "Cmd3",       "3",     "",              2400, 5760,  495,  375, 21, Digit3,          "three"},
    {PushButton, "Cmd2",       "2",     "",              1800, 5760,  495,  375, 22, Digit2,          "two"},
    {PushButton, "Cmd1",       "1",     "",              1200, 5760,  495,  375, 23, Digit1,          "one"},
    {PushButton, "Cmd6",       "6",     "",              2400, 5160,  495,  375, 24, Digit6,          "six"},
    {PushButton, "Cmd5",       "5",     "",              1800, 5160,  495,  375, 25, Digit5,          "five"},
    {PushButton, "Cmd4",       "4",     "",              1200, 5160,  495,  375, 26, Digit4,          "four"},
    {PushButton, "Cmd7",       "7",     "",              1200, 4560,  495,  375, 27, Digit7,          "seven"},
    {PushButton, "Cmd8",       "8",     "",              1800, 4560,  495,  375, 28, Digit8,          "eight"},
    {PushButton, "Cmd9",       "9",     "",              2400, 4560,  495,  375, 29, Digit9,          "nine"},
    {PushButton, "CmdMin",     "-",     "",              3000, 4560,  495,  375, 30, Subtract,        "minus"},
    {PushButton, "CmdPlus",    "+",     "",              3000, 5160,  495,  375, 31, Add,             "plus"},
}};
// clang-format on
} // namespace keypad_detail

inline constexpr const std::array<ControlRow, 32>& kKeypad = keypad_detail::kRows;

// The background comes first: every other control is created inside it.
static_assert(kKeypad.front().kind == ControlKind::Background);
