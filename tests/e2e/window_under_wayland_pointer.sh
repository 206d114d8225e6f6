#!/usr/bin/env bash
# The real program as a native Wayland client of a weston that runs as a window
# of a private Xvfb, so that xdotool's pointer and keyboard are weston's seat:
# it has the keyboard when it opens (Tab and Space press keys), a sum clicked
# with the mouse shows on the output as in the in-process render, the title
# bar the program draws (weston draws none) has a close box only, on the
# calculator and on its box, and a drag on it moves the calculator; its keys
# answer afterwards; closing the box gives the calculator back the keyboard
# where it was, and its close button ends the program with status 0.
# Exits 77 (skipped) where weston is missing.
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

source "$here/display_on_screen.sh"
screenshot() { wl_screenshot "$1"; }
display_on_screen_start "$probe" "$WL_SESSION_DIR"
display_reference 0 "$WL_SESSION_DIR/display-0.png"
display_reference 0. "$WL_SESSION_DIR/display-point.png"
display_reference 12 "$WL_SESSION_DIR/display-12.png"
"$calvora" >"$WL_SESSION_DIR/calvora.log" 2>&1 &
calvora_pid=$!
wl_session_track "$calvora_pid"

click() {
    xdotool mousemove --sync "$1" "$2" click 1
    # Away again, so that no key shows the pointer hovering over it: to the
    # bottom left corner, clear of the panel and its launcher.
    xdotool mousemove --sync 2 $((output_height - 2))
}

find_window || { cat "$WL_SESSION_DIR/calvora.log" >&2; exit 1; }
settle_window || fail "the calculator's place does not settle (last at $settled_place)"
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

# --- the title bar: the program's own, 30 pixels above the inner area, with
# the title and a close box 18 pixels wide, 6 from the right (weston leaves
# the frame to the program; Qt's own would offer minimise and maximise, which
# weston undoes only on a new surface, placed anew). Sets bar_y and the x of
# the close box and of where Qt drew minimise and maximise, for a window's
# inner area X Y WIDTH.
title_bar() {
    bar_y=$(($2 - 15))
    close_x=$(($1 + $3 - 6 - 9))
    minimise_x=$(($1 + $3 - 60))
    maximise_x=$(($1 + $3 - 37))
}
# Waits until the calculator, all of it, is as rendered with TEXT on its
# display, wherever it is now (setting origin_x and origin_y); sets why when
# it is not.
face_matches() {
    why="it is not on the output"
    locate_window || return 1
    convert "$WL_SESSION_DIR/screen.png" -crop "265x487+${origin_x}+${origin_y}" +repage \
        "$WL_SESSION_DIR/face.png"
    why="$(differing_pixels "$WL_SESSION_DIR/face.png" "$WL_SESSION_DIR/face-reference.png") pixels differ"
    [ "$why" = "0 pixels differ" ]
}
face_shows() {
    "$probe" render "$1" "$WL_SESSION_DIR/face-reference.png"
    within 15 face_matches
}
# The calculator as it is on the output now, to compare with after a click
# (the key last pressed keeps its focus frame, which the render has not).
face_now() {
    convert "$WL_SESSION_DIR/screen.png" -crop "265x487+${origin_x}+${origin_y}" +repage "$WL_SESSION_DIR/face-before.png"
}
face_as_before() {
    locate_window || return 1
    convert "$WL_SESSION_DIR/screen.png" -crop "265x487+${origin_x}+${origin_y}" +repage "$WL_SESSION_DIR/face.png"
    [ "$(differing_pixels "$WL_SESSION_DIR/face.png" "$WL_SESSION_DIR/face-before.png")" = 0 ]
}
# A click on the title bar where Qt drew WHAT: the calculator stays whole and
# as it was, where it was, and the program runs on.
click_title_bar() {
    local what=$1 x=$2 home="$origin_x,$origin_y"
    face_now
    click "$x" "$bar_y"
    title_button_acts
    if ! kill -0 "$calvora_pid" 2>/dev/null; then
        fail "the program ended after a click where $what was"
        x_finish "window under Wayland, with a pointer" "$WL_SESSION_DIR/calvora.log" "$WL_SESSION_DIR"
    fi
    within 5 face_as_before || fail "after a click where $what was the calculator is not as it was"
    settle_window || fail "the calculator's place does not settle after a click where $what was (last at $settled_place)"
    [ "$origin_x,$origin_y" = "$home" ] || fail "a click where $what was moved the calculator from $home to $origin_x,$origin_y"
}

title_bar "$origin_x" "$origin_y" 265
click_title_bar "Qt's minimise button" "$minimise_x"
click_title_bar "Qt's maximise button" "$maximise_x"

# A drag on the title bar moves the calculator with the pointer. The
# compositor's move starts only once the program has asked for it, which
# nothing shows: the pointer goes on moving to the drag's end until the
# calculator is there.
from="$origin_x,$origin_y"
to="$((origin_x - 80)),$((origin_y + 40))"
xdotool mousemove --sync $((origin_x + 100)) "$bar_y" mousedown 1
drag_x=$((origin_x + 20)) drag_y=$((bar_y + 40)) wiggle=0
follows_drag() {
    wiggle=$((1 - wiggle))
    xdotool mousemove --sync $((drag_x + wiggle)) "$drag_y" mousemove --sync "$drag_x" "$drag_y"
    locate_window && [ "$origin_x,$origin_y" = "$to" ]
}
within 10 follows_drag || fail "a drag of the title bar by -80,40 left the calculator at $origin_x,$origin_y, from $from"
xdotool mouseup 1 mousemove --sync 2 $((output_height - 2))
settle_window || fail "the calculator's place does not settle after the drag (last at $settled_place)"
[ "$origin_x,$origin_y" = "$to" ] || fail "after the drag the calculator went on from $to to $origin_x,$origin_y"

# --- the box of 1/X at 0, found by its sign's colour --------------------
box_sign="#FF0000"
read -r ok_x ok_y ok_w ok_h <<<"$("$probe" box 1/X "$WL_SESSION_DIR/box-reference.png")"
sign_box() {
    convert "$1" -alpha off -fill black +opaque "$box_sign" -format '%@' info: 2>/dev/null
}
[[ $(sign_box "$WL_SESSION_DIR/box-reference.png") =~ ^([0-9]+x[0-9]+)\+([0-9]+)\+([0-9]+)$ ]] ||
    fail "the rendered box has no sign of colour $box_sign"
sign_size=${BASH_REMATCH[1]}
sign_in_box_x=${BASH_REMATCH[2]}
sign_in_box_y=${BASH_REMATCH[3]}
box_w=$(identify -format '%w' "$WL_SESSION_DIR/box-reference.png")
# One look: sets box_x and box_y, the box's inner area on the output.
box_found() {
    wl_screenshot "$WL_SESSION_DIR/screen-box.png" &&
        [[ $(sign_box "$WL_SESSION_DIR/screen-box.png") =~ ^${sign_size}\+([0-9]+)\+([0-9]+)$ ]] || return 1
    box_x=$((BASH_REMATCH[1] - sign_in_box_x))
    box_y=$((BASH_REMATCH[2] - sign_in_box_y))
}
find_box() {
    within 12 box_found
}
box_hidden() {
    wl_screenshot "$WL_SESSION_DIR/screen-box.png" && [[ $(sign_box "$WL_SESSION_DIR/screen-box.png") == 0x0+* ]]
}
box_shows() {
    find_box || return 1
    convert "$WL_SESSION_DIR/screen-box.png" -crop "$(identify -format '%wx%h' "$WL_SESSION_DIR/box-reference.png")+${box_x}+${box_y}" \
        +repage "$WL_SESSION_DIR/box-shown.png"
    [ "$(differing_pixels "$WL_SESSION_DIR/box-shown.png" "$WL_SESSION_DIR/box-reference.png")" = 0 ]
}

click_key PctOnC
why=$(display_shows "$WL_SESSION_DIR/display-0.png") || fail "ON/C did not bring back \"0\" ($why)"
click_key 1/X
box_shows || fail "1/X at 0 brought up no box like the rendered one"
# The box has the same title bar: a click where Qt drew minimise or maximise
# leaves it as it was, where it was, and holding the calculator.
for button in minimise maximise; do
    find_box || break
    box_home="$box_x,$box_y"
    title_bar "$box_x" "$box_y" "$box_w"
    x=${button}_x
    click "${!x}" "$bar_y"
    title_button_acts
    for key in Cmd8 CmdPlus; do
        read -r kx ky kw kh <<<"$("$probe" place "$key")"
        xdotool mousemove --sync $((origin_x + kx + kw / 2)) $((origin_y + ky + kh / 2)) click 1
    done
    xdotool mousemove --sync 2 $((output_height - 2))
    kill -0 "$calvora_pid" 2>/dev/null || { fail "the program ended after a click where the box's $button button was"; break; }
    box_shows || fail "after a click where its $button button was the box is not as rendered"
    [ "$box_x,$box_y" = "$box_home" ] || fail "a click where the box's $button button was moved it from $box_home to $box_x,$box_y"
done
# The box still holds the calculator: the keys clicked meanwhile did nothing.
if find_box; then
    click $((box_x + ok_x + ok_w / 2)) $((box_y + ok_y + ok_h / 2))
    within 10 box_hidden || fail "the box is still shown after OK"
fi
face_shows 0 || fail "after the box the calculator is not as rendered with \"0\" ($why)"
# The keyboard comes back to the calculator where it is: a window shown again
# on a new surface to take it would be placed anew.
home="$origin_x,$origin_y"
within 10 shown_active || fail "the calculator is not active 10 s after its box closed"
[ "$origin_x,$origin_y" = "$home" ] || fail "the calculator moved from $home to $origin_x,$origin_y after its box closed"
settle_window || fail "the calculator's place does not settle after its box closed (last at $settled_place)"

# --- the keys answer afterwards ------------------------------------------
for key in Cmd7 CmdPlus Cmd5 CmdTot; do
    click_key "$key"
done
why=$(display_shows "$WL_SESSION_DIR/display-12.png") || fail "after the title bars' clicks 7 + 5 = does not show 12 ($why)"

# --- closed with its close button ----------------------------------------
find_window || fail "the calculator is gone from the output"
title_bar "$origin_x" "$origin_y" 265
click "$close_x" "$bar_y"
x_expect_exit "$calvora_pid" 5 "its close button was clicked"

x_finish "window under Wayland, with a pointer" "$WL_SESSION_DIR/calvora.log" "$WL_SESSION_DIR"
