#pragma once

#include "keypad_grid.h"

#include <QMarginsF>
#include <QPointF>
#include <QRect>
#include <QRectF>

// The parts of the calculator face that the window's controls lie on, in
// pixels of the 1x picture (274 x 500), which is drawn from the top left of the
// background's inner area: the artwork is drawn from these, and the window's
// tests check every control of the keypad table against them.
namespace face {

constexpr QRectF kVisible{7.0, 7.0, 265.0, 487.0};     // what the window shows: columns 7..271, rows 7..493
constexpr QRectF kTopPlate{12.0, 12.0, 255.0, 198.0}; // black, y 12..210
constexpr QRectF kBezel{42.0, 90.0, 197.0, 61.0};     // around the display window, x 42..238, y 90..150
constexpr QRect kDisplayGlass{48, 96, 185, 49};       // painted in the display's colour, for the display label
constexpr QPointF kClearKeyCentre{219.5, 180.5};
constexpr qreal kClearRingOuter = 22.0;       // the yellow ring around the clear key
constexpr QRect kClearKeyCut{191, 157, 57, 48}; // the clear key's own picture is this part of the face
constexpr qreal kMakerBaseline = 481.0;       // "TOVIK", under the keypad panel
constexpr qreal kMakerPixelSize = 12.0;

constexpr QRectF fromTwips(keypad::TwipsRect twips)
{
    constexpr qreal perPixel = keypad::kTwipsPerPixel;
    return {twips.left / perPixel, twips.top / perPixel, twips.width / perPixel, twips.height / perPixel};
}

// The plain area under the keys: the keypad grid and this much around it.
constexpr QMarginsF kKeyPanelMargin{10.0, 9.0, 10.0, 10.0};
constexpr QRectF kKeyPanel = fromTwips(keypad::kGrid.bounds()).marginsAdded(kKeyPanelMargin);

// A grid grown by a row or a column must still leave the panel room on the face.
static_assert(kKeyPanel.top() >= kTopPlate.bottom(), "the keypad panel lies below the black top plate");
static_assert(kKeyPanel.bottom() <= kMakerBaseline - kMakerPixelSize, "the keypad panel ends above the maker's name");
static_assert(kKeyPanel.left() >= kVisible.left() && kKeyPanel.right() <= kVisible.right(),
              "the keypad panel lies on the visible face");

} // namespace face
