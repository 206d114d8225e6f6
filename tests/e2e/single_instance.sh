#!/usr/bin/env bash
# One calculator per user and display, on the real program under Xvfb and
# openbox ("x11") or a weston nested in Xvfb ("wayland"): with a sum begun and
# another program's window active over it, starting calvora again ends that
# start with status 0 and brings the running calculator to the front, active
# (the keyboard reaches it), its display as it was, and no second calculator
# opens. One killed without closing leaves its socket behind; the next start
# opens a calculator all the same. A start on another X display opens its own.
# Exits 77 (skipped) where weston is missing.
#
#   single_instance.sh CALVORA CALVORA_PROBE x11|wayland
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

calvora=$1
probe=$2
platform=$3
here=$(dirname "$0")
title="Calvora by Tovik"

source "$here/wayland_session.sh"
if [ "$platform" = wayland ]; then
    for tool in weston weston-screenshooter xdotool convert compare; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/bootstrap installs it)"
    done
    ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
        skip "Qt's Wayland platform is not installed (qt6-wayland)"
    WL_SESSION_SIZE=800x720 wl_session_start nested
    session_dir=$WL_SESSION_DIR
    track=wl_session_track
    screenshot() { wl_screenshot "$1"; }
else
    X_SESSION_SCREEN=800x720 x_session_start
    session_dir=$X_SESSION_DIR
    track=x_session_track
    screenshot() { import -window root "$1"; }
fi

source "$here/display_on_screen.sh"
display_on_screen_start "$probe" "$session_dir"
display_reference 5 "$session_dir/display-5.png"
display_reference 55 "$session_dir/display-55.png"
display_reference 0 "$session_dir/display-0.png"
click() { xdotool mousemove --sync "$1" "$2" click 1; }

# The pointer rests on the screen's bottom left corner, clear of both windows,
# of weston's panel and its launcher.
pointer_away() {
    # Not --sync, which waits for a motion that never comes when it is there.
    xdotool mousemove 2 717
    sleep 0.1
}
calculator_windows() {
    xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l
}

"$calvora" >"$session_dir/calvora.log" 2>&1 &
calvora_pid=$!
$track "$calvora_pid"
[ "$platform" = wayland ] || x_wait_for_window "$title" >/dev/null
find_window || fail "no calculator on the screen"
click_key Cmd5
pointer_away
why=$(display_shows "$session_dir/display-5.png") || fail "a click on 5 did not show \"5\" ($why)"

# --- another program's window, active, over the calculator ---------------
"$probe" cover Cover >"$session_dir/cover.log" 2>&1 &
$track $!
if [ "$platform" = wayland ]; then
    # weston gives a new window the keyboard; where it places it is its own.
    sleep 1.5
else
    cover=$(x_wait_for_window Cover)
    # Without --sync, which waits for a move in the frame's own terms.
    xdotool windowmove "$cover" $((origin_x - 40)) $((origin_y - 40))
    sleep 0.3
    xdotool windowactivate --sync "$cover"
    [ "$(xdotool getactivewindow)" = "$cover" ] || fail "the other window did not become active"
    screenshot "$session_dir/covered.png"
    read -r _ _ shown_w _ <<<"$(wl_find_display "$session_dir/covered.png" || echo 0 0 0 0)"
    [ "$shown_w" -le 1 ] || fail "the other window does not cover the calculator's display"
fi
# The keyboard reaches the other window now: Space presses nothing here.
xdotool key space
sleep 0.3

# --- started again ---------------------------------------------------------
second_status=0
XDG_ACTIVATION_TOKEN=from-the-launcher timeout 10 "$calvora" >"$session_dir/second.log" 2>&1 || second_status=$?
[ "$second_status" = 0 ] || fail "the second start ended with status $second_status: $(cat "$session_dir/second.log")"
kill -0 "$calvora_pid" 2>/dev/null || fail "the first calculator ended"
pointer_away
why=$(display_shows "$session_dir/display-5.png") ||
    fail "brought to the front, the display is not \"5\" as it was, or the keyboard never left it ($why)"
if [ "$platform" = x11 ]; then
    wid=$(x_wait_for_window "$title")
    active=$(x_wait_until_active "$wid") || fail "the calculator is not the active window ($active is)"
    top=$(xprop -root _NET_CLIENT_LIST_STACKING | awk '{ print $NF }')
    [ "$((top))" = "$wid" ] || fail "the calculator is not on top of the stacking order ($top is)"
    [ "$(calculator_windows)" = 1 ] || fail "$(calculator_windows) calculator windows are open"
fi
# The 5 key holds the keyboard's focus since its click: Space presses it.
xdotool key space
why=$(display_shows "$session_dir/display-55.png") || fail "Space did not reach the calculator ($why)"

# --- a calculator killed leaves its socket; the next start opens one -------
kill -KILL "$calvora_pid"
wait "$calvora_pid" 2>/dev/null || true
ls "$XDG_RUNTIME_DIR"/org.tovik.Calvora.* >/dev/null 2>&1 || fail "no socket was left behind to test a stale one"
sleep 0.5
"$calvora" >"$session_dir/third.log" 2>&1 &
third_pid=$!
$track "$third_pid"
[ "$platform" = wayland ] || x_wait_for_window "$title" >/dev/null
why=$(display_shows "$session_dir/display-0.png") || fail "no new calculator after one was killed ($why)"
# And it is the one that later starts reach.
fourth_status=0
timeout 10 "$calvora" >"$session_dir/fourth.log" 2>&1 || fourth_status=$?
[ "$fourth_status" = 0 ] || fail "a start after the new calculator ended with status $fourth_status"
kill -0 "$third_pid" 2>/dev/null || fail "the start after a killed calculator ended: $(cat "$session_dir/third.log")"

# --- the same user on a second X display: a calculator of its own ----------
if [ "$platform" = x11 ]; then
    Xvfb -displayfd 3 -screen 0 400x600x24 -nolisten tcp 3>"$session_dir/display2" >"$session_dir/xvfb2.log" 2>&1 &
    $track $!
    for _ in $(seq 100); do
        grep -q '[0-9]' "$session_dir/display2" 2>/dev/null && break
        sleep 0.1
    done
    other=":$(tr -dc 0-9 <"$session_dir/display2")"
    DISPLAY=$other "$calvora" >"$session_dir/other.log" 2>&1 &
    other_pid=$!
    $track "$other_pid"
    for _ in $(seq 50); do
        DISPLAY=$other xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && break
        sleep 0.1
    done
    DISPLAY=$other xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 ||
        fail "no calculator of its own on display $other: $(cat "$session_dir/other.log")"
    [ "$(calculator_windows)" = 1 ] || fail "a start on display $other opened a window on $DISPLAY"
fi

x_finish "single instance ($platform)" "$session_dir/calvora.log" "$session_dir"
