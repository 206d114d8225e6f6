#pragma once

#include "keys.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

// The form as it was drawn: every control of the window, one row each, in
// twips. FrmMain is built from this table in one loop, so the table is the one
// place that says what is where. A key's caption and what it does come from
// the engine's key table; a row names only the key.

enum class ControlKind {
    Background, // the picture box that holds every other control
    Display,    // the label showing the calculator's display text
    PictureKey, // a key drawn as a picture
    PushButton,
};

struct ControlRow {
    ControlKind kind;
    std::string_view objectName;
    std::string_view picture; // resource path of the artwork, empty for none
    int left;                 // twips, within the background's inner area
    int top;
    int width;
    int height;
    int tabPosition;
    std::optional<Key> key; // what a click presses; nothing for a control that ignores clicks
    // What a screen reader says for the control, in English; translated in the
    // "Keypad" context.
    const char* accessibleName;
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
inline constexpr auto kRows = std::to_array<ControlRow>({
//   kind        object name   picture             left  top width height tab key              accessible name
    {Background, "PctBckgrnd", ":/body.jpg",       -120, -120, 4095, 7440,  0, std::nullopt,    nullptr},
    {Display,    "LblOutPut",  "",                  720, 1440, 2775,  735,  1, std::nullopt,    nullptr},
    {PictureKey, "PctOnC",     ":/clear_key.jpg",  2870, 2360,  855,  700,  2, Clear,           QT_TRANSLATE_NOOP("Keypad", "clear")},
    {PushButton, "CmdSin",     "",                 1200, 3360,  495,  375,  3, Sine,            QT_TRANSLATE_NOOP("Keypad", "sine")},
    {PushButton, "CmdTot",     "",                 3000, 5760,  495,  975,  4, Equals,          QT_TRANSLATE_NOOP("Keypad", "equals")},
    {PushButton, "CmdNeg",     "",                 2400, 6360,  495,  375,  5, Negate,          QT_TRANSLATE_NOOP("Keypad", "change sign")},
    {PushButton, "CmdDot",     "",                 1800, 6360,  495,  375,  6, Point,           QT_TRANSLATE_NOOP("Keypad", "decimal point")},
    {PushButton, "Cmd0",       "",                 1200, 6360,  495,  375,  7, Digit0,          QT_TRANSLATE_NOOP("Keypad", "zero")},
    {PushButton, "CmdAbs",     "",                  600, 5160,  495,  375,  8, AbsoluteValue,   QT_TRANSLATE_NOOP("Keypad", "absolute value")},
    {PushButton, "CmdFact",    "",                  600, 6360,  495,  375,  9, Factorial,       QT_TRANSLATE_NOOP("Keypad", "factorial")},
    {PushButton, "CmdBckspc",  "",                  600, 5760,  495,  375, 10, Backspace,       QT_TRANSLATE_NOOP("Keypad", "backspace")},
    {PushButton, "CmdMod",     "",                  600, 4560,  495,  375, 11, Remainder,       QT_TRANSLATE_NOOP("Keypad", "remainder")},
    {PushButton, "CmdMul",     "",                 3000, 3960,  495,  375, 12, Multiply,        QT_TRANSLATE_NOOP("Keypad", "multiply")},
    {PushButton, "CmdXY",      "",                 2400, 3960,  495,  375, 13, Power,           QT_TRANSLATE_NOOP("Keypad", "power")},
    {PushButton, "CmdSqrt",    "",                 1800, 3960,  495,  375, 14, SquareRoot,      QT_TRANSLATE_NOOP("Keypad", "square root")},
    {PushButton, "CmdSq",      "",                 1200, 3960,  495,  375, 15, Square,          QT_TRANSLATE_NOOP("Keypad", "square")},
    {PushButton, "CmdPi",      "",                  600, 3360,  495,  375, 16, Pi,              QT_TRANSLATE_NOOP("Keypad", "pi")},
    {PushButton, "CmdDivX",    "",                  600, 3960,  495,  375, 17, Reciprocal,      QT_TRANSLATE_NOOP("Keypad", "reciprocal")},
    {PushButton, "CmdDiv",     "",                 3000, 3360,  495,  375, 18, Divide,          QT_TRANSLATE_NOOP("Keypad", "divide")},
    {PushButton, "CmdTan",     "",                 2400, 3360,  495,  375, 19, Tangent,         QT_TRANSLATE_NOOP("Keypad", "tangent")},
    {PushButton, "CmdCos",     "",                 1800, 3360,  495,  375, 20, Cosine,          QT_TRANSLATE_NOOP("Keypad", "cosine")},
    {PushButton, "Cmd3",       "",                 2400, 5760,  495,  375, 21, Digit3,          QT_TRANSLATE_NOOP("Keypad", "three")},
    {PushButton, "Cmd2",       "",                 1800, 5760,  495,  375, 22, Digit2,          QT_TRANSLATE_NOOP("Keypad", "two")},
    {PushButton, "Cmd1",       "",                 1200, 5760,  495,  375, 23, Digit1,          QT_TRANSLATE_NOOP("Keypad", "one")},
    {PushButton, "Cmd6",       "",                 2400, 5160,  495,  375, 24, Digit6,          QT_TRANSLATE_NOOP("Keypad", "six")},
    {PushButton, "Cmd5",       "",                 1800, 5160,  495,  375, 25, Digit5,          QT_TRANSLATE_NOOP("Keypad", "five")},
    {PushButton, "Cmd4",       "",                 1200, 5160,  495,  375, 26, Digit4,          QT_TRANSLATE_NOOP("Keypad", "four")},
    {PushButton, "Cmd7",       "",                 1200, 4560,  495,  375, 27, Digit7,          QT_TRANSLATE_NOOP("Keypad", "seven")},
    {PushButton, "Cmd8",       "",                 1800, 4560,  495,  375, 28, Digit8,          QT_TRANSLATE_NOOP("Keypad", "eight")},
    {PushButton, "Cmd9",       "",                 2400, 4560,  495,  375, 29, Digit9,          QT_TRANSLATE_NOOP("Keypad", "nine")},
    {PushButton, "CmdMin",     "",                 3000, 4560,  495,  375, 30, Subtract,        QT_TRANSLATE_NOOP("Keypad", "minus")},
    {PushButton, "CmdPlus",    "",                 3000, 5160,  495,  375, 31, Add,             QT_TRANSLATE_NOOP("Keypad", "plus")},
});
// clang-format on
} // namespace keypad_detail

inline constexpr const auto& kKeypad = keypad_detail::kRows;

inline constexpr auto kPushButtonCount =
    std::ranges::count(kKeypad, ControlKind::PushButton, &ControlRow::kind);

// The background comes first: every other control is created inside it.
static_assert(kKeypad.front().kind == ControlKind::Background);
// Every push button and picture key has a key to press; a button shows its caption.
static_assert(std::ranges::all_of(kKeypad, [](const ControlRow& row) {
    return (row.kind != ControlKind::PushButton && row.kind != ControlKind::PictureKey) || row.key.has_value();
}));
