#pragma once

#include "keys.h"

#include "keypad_grid.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The form as it was drawn: every control of the window, one row each, in
// twips or, for a push button, in its slot on the keypad's grid. FrmMain is built from this table in one loop, so the table is the one
// place that says what is where. A key's caption and what it does come from
// the engine's key table; a row names only the key.

enum class ControlKind {
    Background, // the picture box that holds every other control
    Display,    // the label showing the calculator's display text
    PictureKey, // a key drawn as a picture
    PushButton,
};

// Where a control lies, in twips within the background's inner area. A push
// button is placed by its slot on the keypad's grid (assets/keypad_grid.h),
// which gives its twips and which the face's keypad panel is drawn around.
struct ControlPlace {
    keypad::TwipsRect twips;
    std::optional<keypad::Slot> slot;
};

struct ControlRow {
    ControlKind kind;
    std::string_view objectName;
    std::string_view picture; // resource path of the artwork, empty for none
    ControlPlace place;
    int tabPosition;
    std::optional<Key> key; // what a click presses; nothing for a control that ignores clicks
    // What a screen reader says for the control, in English; translated in the
    // "Keypad" context.
    const char* accessibleName;
};

using keypad::kTwipsPerPixel;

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

constexpr ControlPlace twips(int left, int top, int width, int height)
{
    return {{left, top, width, height}, std::nullopt};
}

// In a slot of the keypad grid, as tall as the rows it spans.
constexpr ControlPlace slot(int column, int row, int rows = 1)
{
    const keypad::Slot named{column, row, rows};
    return {keypad::kGrid.place(named), named};
}

// clang-format off
inline constexpr auto kRows = std::to_array<ControlRow>({
//   kind        object name   picture             place                          tab key              accessible name
    {Background, "PctBckgrnd", ":/body.jpg",       twips(-120, -120, 4095, 7440),  0, std::nullopt,    nullptr},
    {Display,    "LblOutPut",  "",                 twips(720, 1440, 2775, 735),    1, std::nullopt,    nullptr},
    {PictureKey, "PctOnC",     ":/clear_key.jpg",  twips(2870, 2360, 855, 700),    2, Clear,           QT_TRANSLATE_NOOP("Keypad", "clear")},
    {PushButton, "CmdSin",     "",                 slot(1, 0),                     3, Sine,            QT_TRANSLATE_NOOP("Keypad", "sine")},
    {PushButton, "CmdTot",     "",                 slot(4, 4, 2),                  4, Equals,          QT_TRANSLATE_NOOP("Keypad", "equals")},
    {PushButton, "CmdNeg",     "",                 slot(3, 5),                     5, Negate,          QT_TRANSLATE_NOOP("Keypad", "change sign")},
    {PushButton, "CmdDot",     "",                 slot(2, 5),                     6, Point,           QT_TRANSLATE_NOOP("Keypad", "decimal point")},
    {PushButton, "Cmd0",       "",                 slot(1, 5),                     7, Digit0,          QT_TRANSLATE_NOOP("Keypad", "zero")},
    {PushButton, "CmdAbs",     "",                 slot(0, 3),                     8, AbsoluteValue,   QT_TRANSLATE_NOOP("Keypad", "absolute value")},
    {PushButton, "CmdFact",    "",                 slot(0, 5),                     9, Factorial,       QT_TRANSLATE_NOOP("Keypad", "factorial")},
    {PushButton, "CmdBckspc",  "",                 slot(0, 4),                    10, Backspace,       QT_TRANSLATE_NOOP("Keypad", "backspace")},
    {PushButton, "CmdMod",     "",                 slot(0, 2),                    11, Remainder,       QT_TRANSLATE_NOOP("Keypad", "remainder")},
    {PushButton, "CmdMul",     "",                 slot(4, 1),                    12, Multiply,        QT_TRANSLATE_NOOP("Keypad", "multiply")},
    {PushButton, "CmdXY",      "",                 slot(3, 1),                    13, Power,           QT_TRANSLATE_NOOP("Keypad", "power")},
    {PushButton, "CmdSqrt",    "",                 slot(2, 1),                    14, SquareRoot,      QT_TRANSLATE_NOOP("Keypad", "square root")},
    {PushButton, "CmdSq",      "",                 slot(1, 1),                    15, Square,          QT_TRANSLATE_NOOP("Keypad", "square")},
    {PushButton, "CmdPi",      "",                 slot(0, 0),                    16, Pi,              QT_TRANSLATE_NOOP("Keypad", "pi")},
    {PushButton, "CmdDivX",    "",                 slot(0, 1),                    17, Reciprocal,      QT_TRANSLATE_NOOP("Keypad", "reciprocal")},
    {PushButton, "CmdDiv",     "",                 slot(4, 0),                    18, Divide,          QT_TRANSLATE_NOOP("Keypad", "divide")},
    {PushButton, "CmdTan",     "",                 slot(3, 0),                    19, Tangent,         QT_TRANSLATE_NOOP("Keypad", "tangent")},
    {PushButton, "CmdCos",     "",                 slot(2, 0),                    20, Cosine,          QT_TRANSLATE_NOOP("Keypad", "cosine")},
    {PushButton, "Cmd3",       "",                 slot(3, 4),                    21, Digit3,          QT_TRANSLATE_NOOP("Keypad", "three")},
    {PushButton, "Cmd2",       "",                 slot(2, 4),                    22, Digit2,          QT_TRANSLATE_NOOP("Keypad", "two")},
    {PushButton, "Cmd1",       "",                 slot(1, 4),                    23, Digit1,          QT_TRANSLATE_NOOP("Keypad", "one")},
    {PushButton, "Cmd6",       "",                 slot(3, 3),                    24, Digit6,          QT_TRANSLATE_NOOP("Keypad", "six")},
    {PushButton, "Cmd5",       "",                 slot(2, 3),                    25, Digit5,          QT_TRANSLATE_NOOP("Keypad", "five")},
    {PushButton, "Cmd4",       "",                 slot(1, 3),                    26, Digit4,          QT_TRANSLATE_NOOP("Keypad", "four")},
    {PushButton, "Cmd7",       "",                 slot(1, 2),                    27, Digit7,          QT_TRANSLATE_NOOP("Keypad", "seven")},
    {PushButton, "Cmd8",       "",                 slot(2, 2),                    28, Digit8,          QT_TRANSLATE_NOOP("Keypad", "eight")},
    {PushButton, "Cmd9",       "",                 slot(3, 2),                    29, Digit9,          QT_TRANSLATE_NOOP("Keypad", "nine")},
    {PushButton, "CmdMin",     "",                 slot(4, 2),                    30, Subtract,        QT_TRANSLATE_NOOP("Keypad", "minus")},
    {PushButton, "CmdPlus",    "",                 slot(4, 3),                    31, Add,             QT_TRANSLATE_NOOP("Keypad", "plus")},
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
// A key in a new row or column needs the grid (keypad::kGrid) grown to hold
// it; the keypad panel on the face grows with the grid.
static_assert(std::ranges::all_of(kKeypad, [](const ControlRow& row) {
    return !row.place.slot || keypad::kGrid.holds(*row.place.slot);
}), "every slot lies within the keypad grid");
static_assert([] {
    for (std::size_t i = 0; i < kKeypad.size(); ++i)
        for (std::size_t j = i + 1; j < kKeypad.size(); ++j)
            if (kKeypad[i].place.slot && kKeypad[j].place.slot &&
                keypad::overlap(*kKeypad[i].place.slot, *kKeypad[j].place.slot))
                return false;
    return true;
}(), "no two keys share a slot of the keypad grid");
