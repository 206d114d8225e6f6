#pragma once

#include <QPointF>
#include <QRectF>

// The parts of the calculator face that the window's controls lie on, in
// pixels of the 1x picture (274 x 500), which is drawn from the top left of the
// background's inner area: the artwork is drawn from these, and the window's
// tests check every control of the keypad table against them.
namespace face {

constexpr QRectF kBezel{42.0, 90.0, 197.0, 61.0}; // around the display window, x 42..238, y 90..150
constexpr QPointF kClearKeyCentre{219.5, 180.5};
constexpr qreal kClearRingOuter = 22.0;                // the yellow ring around the clear key
constexpr QRectF kKeyPanel{30.0, 215.0, 213.0, 244.0}; // the plain area under the keys, x 30..243, y 215..459

} // namespace face
