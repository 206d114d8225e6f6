#!/usr/bin/env bash
# The real program as a native Wayland client of a weston that runs as a window
# of a private Xvfb, so that xdotool's pointer and keyboard are weston's seat:
# it has the keyboard when it opens (Tab and Space press keys), a sum clicked
# with the mouse shows on the output as in the in-process render, the minimise
# and maximise buttons of Qt's title bar (weston draws none) do not lose or
# resize it, and its close button ends the program with status 0. Exits 77
# (skipped) where weston is missing.
#
#   window_under_wayland_pointer.sh CALVORA CALVORA_PROBE
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

calvora=$1
probe=$2
here=$(dirname "$0")
for tool in weston weston-screenshooter xdotool convert compare; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/bootstrap installs it)"
done
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    skip "Qt's Wayland platform is not installed (qt6-wayland)"

source "$here/wayland_session.sh"
WL_SESSION_SIZE=800x720 wl_session_start nested
output_height=720

read -r display_x display_y display_w display_h <<<"$("$probe" place LblOutPut)"
reference() {
    "$probe" render "$1" "$WL_SESSION_DIR/reference.png"
    convert "$WL_SESSION_DIR/reference.png" -crop "${display_w}x${display_h}+${display_x}+${display_y}" +repage "$2"
}
reference 0 "$WL_SESSION_DIR/display-0.png"
reference 0. "$WL_SESSION_DIR/display-point.png"
reference 12 "$WL_SESSION_DIR/display-12.png"
"$calvora" >"$WL_SESSION_DIR/calvora.log" 2>&1 &
calvora_pid=$!
wl_session_track "$calvora_pid"

# Sets origin_x and origin_y, the window's inner area on the output, from
# where its display is.
find_window() {
    local place
    place=$(wl_wait_for_display "$WL_SESSION_DIR/screen.png") || return 1
    read -r x y w h <<<"$place"
    [ "${w}x${h}" = "${display_w}x${display_h}" ] || {
        echo "the display on the output is ${w}x${h}, not ${display_w}x${display_h}" >&2
        return 1
    }
    origin_x=$((x - display_x))
    origin_y=$((y - display_y))
}
# Waits until the display on the output matches the picture; prints the
# number of pixels that still differ when it does not.
display_shows() {
    local shown=
    for _ in $(seq 30); do
        find_window || return 1
        convert "$WL_SESSION_DIR/screen.png" \
            -crop "${display_w}x${display_h}+$((origin_x + display_x))+$((origin_y + display_y))" +repage \
            "$WL_SESSION_DIR/shown.png"
        shown=$(differing_pixels "$WL_SESSION_DIR/shown.png" "$1")
        [ "$shown" = 0 ] && return 0
        sleep 0.1
    done
    echo "$shown pixels differ"
    return 1
}
click() {
    xdotool mousemove --sync "$1" "$2" click 1
    # Away again, so that no key shows the pointer hovering over it: to the
    # bottom left corner, clear of the panel and its launcher.
    xdotool mousemove --sync 2 $((output_height - 2))
}
click_key() {
    local x y w h
    read -r x y w h <<<"$("$probe" place "$1")"
    click $((origin_x + x + w / 2)) $((origin_y + y + h / 2))
}

find_window || { cat "$WL_SESSION_DIR/calvora.log" >&2; exit 1; }
display_shows "$WL_SESSION_DIR/display-0.png" >/dev/null ||
    fail "the display on the output does not match the rendered \"0\""

# --- the keyboard, from the start ----------------------------------------
# The clear key holds the focus; four Tabs bring it to ".", Space presses it.
xdotool key --delay 50 7 Tab Tab Tab Tab space
why=$(display_shows "$WL_SESSION_DIR/display-point.png") ||
    fail "7, four Tabs and Space did not show \"0.\" ($why)"

# --- a sum clicked with the mouse ----------------------------------------
for key in PctOnC Cmd7 CmdPlus Cmd5 CmdTot; do
    click_key "$key"
done
why=$(display_shows "$WL_SESSION_DIR/display-12.png") || fail "after 7 + 5 = the display does not show 12 ($why)"

# --- Qt's title bar: 30 pixels above the inner area, its buttons 18 pixels
# wide, 5 apart and 8 from the right of a frame 3 pixels wider on each side
# (Qt 6's "bradient" decoration) ----------------------------------------------
frame_right=$((origin_x + 265 + 3))
buttons_y=$((origin_y - 30 + 6 + 9))
minimise_x=$((frame_right - 8 - 3 * 18 - 2 * 5 + 9))
maximise_x=$((frame_right - 8 - 2 * 18 - 5 + 9))
close_x=$((frame_right - 8 - 18 + 9))

click "$minimise_x" "$buttons_y"
sleep 0.5
if find_window; then
    why=$(display_shows "$WL_SESSION_DIR/display-12.png") || fail "after a minimise the display lost its 12 ($why)"
else
    fail "the window is gone from the output after its minimise button was clicked"
fi

frame_right=$((origin_x + 265 + 3))
buttons_y=$((origin_y - 30 + 6 + 9))
maximise_x=$((frame_right - 8 - 2 * 18 - 5 + 9))
close_x=$((frame_right - 8 - 18 + 9))
before="$origin_x $origin_y"
click "$maximise_x" "$buttons_y"
sleep 0.5
if find_window; then
    # The display sits where it was: the window neither grew nor moved.
    [ "$origin_x $origin_y" = "$before" ] || fail "after a maximise the window moved from $before to $origin_x $origin_y"
else
    fail "the window is gone from the output after its maximise button was clicked"
fi

# --- closed with its close button ----------------------------------------
click "$close_x" "$buttons_y"
x_expect_exit "$calvora_pid" 5 "its close button was clicked"

x_finish "window under Wayland, with a pointer" "$WL_SESSION_DIR/calvora.log" "$WL_SESSION_DIR"
