#!/usr/bin/env bash
# The real program as a native Wayland client of a headless weston: its face on
# the compositor's output matches the in-process render, its keys are pressed
# and its display read through the accessibility bus, and the reciprocal of
# zero brings up its box there. Headless weston has no seat, so nothing can be
# clicked or typed and its title bar cannot be used; the pointer, the title
# bar's buttons and the exit status on closing are checked by
# window_under_wayland_pointer.sh on a nested weston. Exits 77 (skipped) where
# weston or the accessibility bus are missing.
#
#   window_under_wayland.sh CALVORA CALVORA_PROBE
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

calvora=$1
probe=$2
here=$(dirname "$0")
for tool in weston weston-screenshooter dbus-launch dbus-send /usr/libexec/at-spi-bus-launcher convert compare; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/bootstrap installs it)"
done
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    skip "Qt's Wayland platform is not installed (qt6-wayland)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

source "$here/wayland_session.sh"
wl_session_start headless

x_accessibility_bus_start "$WL_SESSION_DIR" wl_session_track

# The reference pictures, drawn by the same Qt on the same platform.
"$probe" render 0 "$WL_SESSION_DIR/reference-0.png"
"$probe" render 12 "$WL_SESSION_DIR/reference-12.png"
read -r display_x display_y display_w display_h <<<"$("$probe" place LblOutPut)"
crop_reference() {
    convert "$1" -crop "${display_w}x${display_h}+${display_x}+${display_y}" +repage "$2"
}
crop_reference "$WL_SESSION_DIR/reference-0.png" "$WL_SESSION_DIR/display-0.png"
crop_reference "$WL_SESSION_DIR/reference-12.png" "$WL_SESSION_DIR/display-12.png"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$calvora" >"$WL_SESSION_DIR/calvora.log" 2>&1 &
calvora_pid=$!
wl_session_track "$calvora_pid"

# weston runs without Xwayland and there is no X server: what shows on its
# output is a Wayland client. Where the compositor put the window is its own
# choice: the display is found
# by its colour, then compared pixel for pixel.
screen_display() {
    local shot=$1 out=$2 place
    place=$(wl_wait_for_display "$shot") || return 1
    read -r x y w h <<<"$place"
    [ "${w}x${h}" = "${display_w}x${display_h}" ] || {
        echo "the display on the output is ${w}x${h}, not ${display_w}x${display_h}" >&2
        return 1
    }
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage "$out"
}

# The display's colour can be on the output before the rest of the first frame
# is: on a busy machine the comparison is tried again for a few seconds.
first_frame_shown() {
    screen_display "$WL_SESSION_DIR/screen-0.png" "$WL_SESSION_DIR/shown-0.png" || return 1
    shown=$(differing_pixels "$WL_SESSION_DIR/shown-0.png" "$WL_SESSION_DIR/display-0.png")
    # Untouched, with no pointer over it, the whole face is as rendered too.
    read -r x y _ _ <<<"$(wl_find_display "$WL_SESSION_DIR/screen-0.png")"
    convert "$WL_SESSION_DIR/screen-0.png" -crop "265x487+$((x - display_x))+$((y - display_y))" +repage \
        "$WL_SESSION_DIR/shown-face.png"
    face=$(differing_pixels "$WL_SESSION_DIR/shown-face.png" "$WL_SESSION_DIR/reference-0.png")
    [ "$shown" = 0 ] && [ "$face" = 0 ]
}
shown=none
within 12 first_frame_shown || true
if [ "$shown" = none ]; then
    fail "no display on the Wayland output"
else
    [ "$shown" = 0 ] || fail "the display on the Wayland output does not match the rendered \"0\""
    [ "$face" = 0 ] || fail "the window's face on the Wayland output differs from the render in $face pixels"
fi
[ "$(differing_pixels "$WL_SESSION_DIR/display-0.png" "$WL_SESSION_DIR/display-12.png")" != 0 ] ||
    fail "\"0\" and \"12\" render alike; the comparison could not see a missed key"

# 7 + 5 = pressed as a screen reader presses keys.
/usr/bin/python3 "$here/accessibility.py" || fail "the keys' accessibility checks failed on Wayland"
# One look: whether the display on the output, shot into SHOT and cut into
# SHOWN, is REFERENCE; sets shown where it was found at all.
output_display_is() {
    screen_display "$1" "$2" || return 1
    shown=$(differing_pixels "$2" "$3")
    [ "$shown" = 0 ]
}
# The bus tells of the text before it is painted.
shown=none
within 10 output_display_is "$WL_SESSION_DIR/screen-12.png" "$WL_SESSION_DIR/shown-12.png" \
    "$WL_SESSION_DIR/display-12.png" || [ "$shown" = none ] ||
    fail "after 7 + 5 = the display on the output does not show \"12\""

# The box of 1/X at 0, found, read and dismissed on the accessibility bus.
/usr/bin/python3 "$here/accessibility.py" --box || fail "the box's accessibility checks failed on Wayland"
shown=none
if ! within 10 output_display_is "$WL_SESSION_DIR/screen-after.png" "$WL_SESSION_DIR/shown-after.png" \
    "$WL_SESSION_DIR/display-0.png"; then
    if [ "$shown" = none ]; then
        fail "the display is gone from the Wayland output after the box"
    else
        fail "after the box the display on the output does not show \"0\""
    fi
fi
kill -0 "$calvora_pid" 2>/dev/null || fail "the program ended by itself"

x_finish "window under Wayland" "$WL_SESSION_DIR/calvora.log" "$WL_SESSION_DIR"
