#!/usr/bin/env bash
# The real program as a native Wayland client of a weston that runs as a window
# of a private Xvfb, so that xdotool's pointer and keyboard are weston's seat:
# it has the keyboard when it opens (Tab and Space press keys), a sum clicked
# with the mouse shows on the output as in the in-process render, the minimise
# and maximise buttons of Qt's title bar (weston draws none) on the calculator
# and on its box neither lose nor resize them nor end the program, whose keys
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

# --- Qt's title bar: 30 pixels above the inner area, its buttons 18 pixels
# wide, 5 apart and 8 from the right of a frame 3 pixels wider on each side
# (Qt 6's "bradient" decoration, which draws all three whatever the window
# asks). Sets buttons_y and the buttons' x for a window's inner area X Y WIDTH.
title_buttons() {
    local frame_right=$(($1 + $3 + 3))
    buttons_y=$(($2 - 30 + 6 + 9))
    minimise_x=$((frame_right - 8 - 3 * 18 - 2 * 5 + 9))
    maximise_x=$((frame_right - 8 - 2 * 18 - 5 + 9))
    close_x=$((frame_right - 8 - 18 + 9))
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
# A title bar button that asks the compositor for a state the window must not
# keep: afterwards the program still runs and the calculator is whole, at its
# size and showing TEXT (weston has no way back from a minimise, nor lets a
# fixed size go unmaximised, but on a new surface, which it places anew).
press_title_button() {
    local what=$1 x=$2 text=$3
    click "$x" "$buttons_y"
    title_button_acts
    # Over the keys and the display, as a user reaching for the next key; a
    # surface left in a state it does not fit would end the program here.
    hover_over Cmd8 CmdPlus LblOutPut
    xdotool mousemove --sync 2 $((output_height - 2))
    if ! kill -0 "$calvora_pid" 2>/dev/null; then
        fail "the program ended after $what was clicked"
        x_finish "window under Wayland, with a pointer" "$WL_SESSION_DIR/calvora.log" "$WL_SESSION_DIR"
    fi
    face_shows "$text" || fail "after $what was clicked the calculator is not as rendered with \"$text\" ($why)"
    settle_window || fail "the calculator's place does not settle after $what (last at $settled_place)"
}

title_buttons "$origin_x" "$origin_y" 265
press_title_button "the calculator's minimise button" "$minimise_x" 12
title_buttons "$origin_x" "$origin_y" 265
press_title_button "the calculator's maximise button" "$maximise_x" 12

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
for button in minimise maximise; do
    find_box || break
    title_buttons "$box_x" "$box_y" "$box_w"
    x=${button}_x
    click "${!x}" "$buttons_y"
    title_button_acts
    # Keys clicked beside the box, which holds the calculator: they do nothing.
    for key in Cmd8 CmdPlus; do
        read -r kx ky kw kh <<<"$("$probe" place "$key")"
        xdotool mousemove --sync $((origin_x + kx + kw / 2)) $((origin_y + ky + kh / 2)) click 1
    done
    xdotool mousemove --sync 2 $((output_height - 2))
    kill -0 "$calvora_pid" 2>/dev/null || { fail "the program ended after the box's $button button was clicked"; break; }
    box_shows || fail "after its $button button was clicked the box is not as rendered"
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
why=$(display_shows "$WL_SESSION_DIR/display-12.png") || fail "after the title bars' buttons 7 + 5 = does not show 12 ($why)"

# --- closed with its close button ----------------------------------------
find_window || fail "the calculator is gone from the output"
title_buttons "$origin_x" "$origin_y" 265
click "$close_x" "$buttons_y"
x_expect_exit "$calvora_pid" 5 "its close button was clicked"

x_finish "window under Wayland, with a pointer" "$WL_SESSION_DIR/calvora.log" "$WL_SESSION_DIR"
