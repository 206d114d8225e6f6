#!/usr/bin/env bash
# The real program under Xvfb and openbox: its X properties, that it opens
# active and keeps the keyboard's Tab and Space, that a minimise does not lose
# it, a sum clicked with the mouse and read back from the screen's pixels, and a
# clean exit when the window manager closes it.
#
#   window_under_x.sh CALVORA CALVORA_PROBE
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

calvora=$1
probe=$2
title="Calvora by Tovik"

source "$(dirname "$0")/xsession.sh"
x_session_start

"$calvora" >"$X_SESSION_DIR/calvora.log" 2>&1 &
calvora_pid=$!
x_session_track "$calvora_pid"
wid=$(x_wait_for_window "$title")

# --- what the window manager is told -------------------------------------
properties=$(xprop -id "$wid")
grep -qx 'WM_NAME(STRING) = "'"$title"'"' <<<"$properties" ||
    fail "WM_NAME is not \"$title\""
grep -q '^_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_UTILITY' <<<"$properties" ||
    fail "not a utility window: $(grep _NET_WM_WINDOW_TYPE <<<"$properties")"
grep -q '^_NET_WM_STATE(ATOM) = .*_NET_WM_STATE_SKIP_TASKBAR' <<<"$properties" ||
    fail "not kept out of the task bar: $(grep '^_NET_WM_STATE' <<<"$properties")"
hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
grep -q 'program specified minimum size: 265 by 487' <<<"$hints" || fail "minimum size: $hints"
grep -q 'program specified maximum size: 265 by 487' <<<"$hints" || fail "maximum size: $hints"
# The icon is set just after the first paint, which a busy machine may delay.
has_small_icon() { xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (16 x 16)'; }
within 5 has_small_icon || fail "no 16 x 16 window icon"
size=$(xwininfo -id "$wid" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }')
[ "$size" = 265x487 ] || fail "inner area is $size, not 265x487"
# Move and close only: flags (functions, decorations) 0x3, functions move|close
# 0x24, decorations border|title|menu 0x1a.
xprop -id "$wid" _MOTIF_WM_HINTS | grep -q '= 0x3, 0x24, 0x1a, 0x0, 0x0$' ||
    fail "_MOTIF_WM_HINTS: $(xprop -id "$wid" _MOTIF_WM_HINTS)"
# openbox honours the hints for resizing and maximising; it keeps offering
# minimise whatever a window asks, which the minimise below answers.
allowed=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN; do
    ! grep -q "_NET_WM_ACTION_$action\b" <<<"$allowed" || fail "the window manager allows $action: $allowed"
done
grep -q _NET_WM_ACTION_CLOSE <<<"$allowed" || fail "the window manager does not allow closing: $allowed"

# --- a sum clicked with the mouse ----------------------------------------
origin=$(x_client_origin "$wid")
read -r origin_x origin_y <<<"$origin"
place=$("$probe" place LblOutPut)
read -r display_x display_y display_w display_h <<<"$place"
display_crop="${display_w}x${display_h}+$((origin_x + display_x))+$((origin_y + display_y))"

"$probe" render 0 "$X_SESSION_DIR/reference-0.png"
"$probe" render 12 "$X_SESSION_DIR/reference-12.png"
crop_reference() {
    convert "$1" -crop "${display_w}x${display_h}+${display_x}+${display_y}" +repage "$2"
}
crop_reference "$X_SESSION_DIR/reference-0.png" "$X_SESSION_DIR/display-0.png"
crop_reference "$X_SESSION_DIR/reference-12.png" "$X_SESSION_DIR/display-12.png"

# Prints how many pixels of the two pictures differ.
screen_display() {
    import -window root -crop "$display_crop" +repage "$1"
}
display_shows() { # SCREEN REFERENCE
    screen_display "$1" && shown=$(differing_pixels "$1" "$2") && [ "$shown" = 0 ]
}
# How many of the display's pixels on screen (kept in SCREEN) differ from
# REFERENCE, looked at again for up to 5 s while any do: keys are handled
# asynchronously.
display_differs_from() {
    shown=
    within 5 display_shows "$1" "$2" || true
    echo "$shown"
}

# Before any click the screen must match the "0" picture: this proves the crop
# and the reference line up, and that "12" looks different from it.
screen_display "$X_SESSION_DIR/screen-before.png"
[ "$(differing_pixels "$X_SESSION_DIR/screen-before.png" "$X_SESSION_DIR/display-0.png")" = 0 ] ||
    fail "the display on screen does not match the rendered \"0\" before any click"
[ "$(differing_pixels "$X_SESSION_DIR/display-0.png" "$X_SESSION_DIR/display-12.png")" != 0 ] ||
    fail "\"0\" and \"12\" render alike; the comparison could not see a missed click"

# --- active from the start, driven by the keyboard -----------------------
active=$(x_wait_until_active "$wid") || fail "the window did not open active (the active window is $active)"

# The clear key holds the focus first; four Tabs bring it to "." (tab
# positions 2 to 6), and Space presses it. Typed digits do nothing.
"$probe" render 0. "$X_SESSION_DIR/reference-point.png"
crop_reference "$X_SESSION_DIR/reference-point.png" "$X_SESSION_DIR/display-point.png"
xdotool key --delay 50 7 Tab Tab Tab Tab space
shown=$(display_differs_from "$X_SESSION_DIR/screen-keyboard.png" "$X_SESSION_DIR/display-point.png")
[ "$shown" = 0 ] || fail "7, four Tabs and Space did not show \"0.\" ($shown pixels differ)"
place=$("$probe" place PctOnC)
read -r x y w h <<<"$place"
xdotool mousemove --sync $((origin_x + x + w / 2)) $((origin_y + y + h / 2)) click 1

# --- a minimise does not lose it -----------------------------------------
# Each change of the window manager's state of the window, as it comes: the
# first line is the state before.
xprop -spy -id "$wid" WM_STATE >"$X_SESSION_DIR/wm-state.log" 2>&1 &
x_session_track $!
state_changes() { [ "$(grep -c 'window state:' "$X_SESSION_DIR/wm-state.log")" -gt "$1" ]; }
within 5 state_changes 0 || fail "xprop -spy does not tell the window's state: $(cat "$X_SESSION_DIR/wm-state.log")"
active_and_viewable() {
    x_is_active "$wid" && xwininfo -id "$wid" | grep -q 'Map State: IsViewable' &&
        grep 'window state:' "$X_SESSION_DIR/wm-state.log" | tail -n 1 | grep -q Normal
}
xdotool windowminimize "$wid"
# Minimised, then shown again: two changes, once the window manager has acted.
within 5 state_changes 2 || fail "the window manager did not minimise it: $(cat "$X_SESSION_DIR/wm-state.log")"
within 5 active_and_viewable || true
map_state=$(xwininfo -id "$wid" | awk '/Map State:/ { print $3 }')
[ "$map_state" = IsViewable ] || fail "after a minimise the window is $map_state, not viewable"
xprop -id "$wid" WM_STATE | grep -q 'window state: Normal' ||
    fail "after a minimise: $(xprop -id "$wid" WM_STATE | tr -s '\n\t' ' ')"
active=$(xdotool getactivewindow 2>/dev/null || true)
[ "$active" = "$wid" ] || fail "after a minimise the window is not active again (${active:-none} is)"
# Nor do a maximise or full screen asked of the window manager change it.
# openbox takes requests in turn: once it has taken a later one (the number
# of workspaces), it has acted on these.
desktops() { xprop -root _NET_NUMBER_OF_DESKTOPS | grep -q "= $1\$"; }
workspaces=$(xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{ print $NF }')
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
wmctrl -i -r "$wid" -b add,fullscreen
wmctrl -n $((workspaces + 1))
within 5 desktops $((workspaces + 1)) || fail "openbox does not take a request for $((workspaces + 1)) workspaces"
size=$(xwininfo -id "$wid" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }')
[ "$size" = 265x487 ] || fail "after a maximise and full screen the inner area is $size, not 265x487"
! xprop -id "$wid" _NET_WM_STATE | grep -q 'MAXIMIZED\|FULLSCREEN' ||
    fail "still maximised or full screen: $(xprop -id "$wid" _NET_WM_STATE)"
origin=$(x_client_origin "$wid")
read -r origin_x origin_y <<<"$origin"
display_crop="${display_w}x${display_h}+$((origin_x + display_x))+$((origin_y + display_y))"

for key in Cmd7 CmdPlus Cmd5 CmdTot; do
    place=$("$probe" place "$key")
    read -r x y w h <<<"$place"
    xdotool mousemove --sync $((origin_x + x + w / 2)) $((origin_y + y + h / 2)) click 1
done

shown=$(display_differs_from "$X_SESSION_DIR/screen-after.png" "$X_SESSION_DIR/display-12.png")
[ "$shown" = 0 ] || fail "after 7 + 5 = the display does not show 12 ($shown pixels differ)"

# --- closed by the window manager ----------------------------------------
wmctrl -c "$title"
x_expect_exit "$calvora_pid" 5 "the window manager closed its window"

x_finish "window under X" "$X_SESSION_DIR/calvora.log" "$X_SESSION_DIR"
