#pragma once

// The keypad's grid, in twips of the form (within the background's inner area):
// where its columns and rows lie and how big a key is. The window puts each push
// button in a slot of it and the artwork draws the keypad panel around it, so a
// key in a new row or column takes the panel with it. Plain C++: the artwork's
// program reads it without the window.
namespace keypad {

inline constexpr int kTwipsPerPixel = 15; // at 96 dots per inch

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
    friend constexpr bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// A key's place on the grid, counted from the top left; a key may be taller
// than one row.
struct Slot {
    int column;
    int row;
    int rows = 1;
    friend constexpr bool operator==(const Slot&, const Slot&) = default;
};

struct Grid {
    int left; // the first column's left edge
    int top;  // the first row's top edge
    int columnPitch;
    int rowPitch;
    int keyWidth;
    int keyHeight;
    int columns;
    int rows;

    constexpr bool holds(Slot slot) const
    {
        return slot.column >= 0 && slot.column < columns && slot.row >= 0 && slot.rows >= 1 &&
               slot.row + slot.rows <= rows;
    }
    constexpr TwipsRect place(Slot slot) const
    {
        return {left + slot.column * columnPitch, top + slot.row * rowPitch, keyWidth,
                (slot.rows - 1) * rowPitch + keyHeight};
    }
    // From the top left key's corner to the bottom right key's.
    constexpr TwipsRect bounds() const
    {
        return {left, top, (columns - 1) * columnPitch + keyWidth, (rows - 1) * rowPitch + keyHeight};
    }
};

// clang-format off
inline constexpr Grid kGrid{
    .left = 600, .top = 3360,
    .columnPitch = 600, .rowPitch = 600,
    .keyWidth = 495, .keyHeight = 375,
    .columns = 5, .rows = 6,
};
// clang-format on

constexpr bool overlap(Slot a, Slot b)
{
    return a.column == b.column && a.row < b.row + b.rows && b.row < a.row + a.rows;
}

// On whole pixels, so that the keys, placed to the nearest pixel, and the panel
// drawn around them keep the same distance on every side.
static_assert(kGrid.left % kTwipsPerPixel == 0 && kGrid.top % kTwipsPerPixel == 0 &&
                  kGrid.columnPitch % kTwipsPerPixel == 0 && kGrid.rowPitch % kTwipsPerPixel == 0 &&
                  kGrid.keyWidth % kTwipsPerPixel == 0 && kGrid.keyHeight % kTwipsPerPixel == 0,
              "the keypad grid lies on whole pixels");
static_assert(kGrid.keyWidth < kGrid.columnPitch && kGrid.keyHeight < kGrid.rowPitch,
              "keys in neighbouring slots stand apart");
static_assert(kGrid.columns >= 1 && kGrid.rows >= 1);

} // namespace keypad
