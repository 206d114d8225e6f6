#!/usr/bin/env bash
# One calculator per user and display, on the real program under Xvfb and
# openbox ("x11") or a weston nested in Xvfb ("wayland"): with a sum begun and
# another program's window active over it, starting calvora again ends that
# start with status 0 and brings the running calculator to the front, active
# (the keyboard reaches it), its display as it was, and no second calculator
# opens; weston, which offers no activation, leaves it where it was, and the
# user's click on it brings it forward. One killed without closing leaves its socket behind; the next start
# opens a calculator all the same. Connections that send nothing are closed
# soon and only a few are held, also at a limit of 128 descriptors, where the
# calculator does not spin; a start beside a calculator that answers nobody
# opens a window of its own. A start on another X display opens its own.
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
    pointer_to 2 717
}
calculator_windows() {
    xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l
}
# Whether COUNT calculator windows are open (at least COUNT, with "+").
calculators_open() {
    local count=$1 open
    open=$(calculator_windows)
    if [ "${count%+}" != "$count" ]; then
        [ "$open" -ge "${count%+}" ]
    else
        [ "$open" = "$count" ]
    fi
}
# The other window's own word of itself (calvora_probe cover).
cover_said() {
    grep -qx "$1" "$session_dir/cover.log"
}
cover_active() {
    [ "$(grep -xE 'active|inactive' "$session_dir/cover.log" | tail -n 1)" = active ]
}

"$calvora" >"$session_dir/calvora.log" 2>&1 &
calvora_pid=$!
$track "$calvora_pid"
[ "$platform" = wayland ] || x_wait_for_window "$title" >/dev/null
find_window || fail "no calculator on the screen"
home=$origin_x,$origin_y
click_key Cmd5
pointer_away
why=$(display_shows "$session_dir/display-5.png") || fail "a click on 5 did not show \"5\" ($why)"

# --- another program's window, active, over the calculator ---------------
"$probe" cover Cover >"$session_dir/cover.log" 2>&1 &
cover_pid=$!
$track "$cover_pid"
# One look: whether nothing of the calculator's display shows.
display_covered() {
    screenshot "$session_dir/covered.png" || return 1
    read -r _ _ shown_w _ <<<"$(wl_find_display "$session_dir/covered.png" || echo 0 0 0 0)"
    [ "$shown_w" -le 1 ]
}
if [ "$platform" = wayland ]; then
    # weston gives a new window the keyboard; where it places it is its own.
    within 10 cover_active || fail "the other window did not become active: $(cat "$session_dir/cover.log")"
else
    cover=$(x_wait_for_window Cover)
    # Without --sync, which waits for a move in the frame's own terms.
    xdotool windowmove "$cover" $((origin_x - 40)) $((origin_y - 40))
    xdotool windowactivate --sync "$cover"
    [ "$(xdotool getactivewindow)" = "$cover" ] || fail "the other window did not become active"
    within 5 display_covered || fail "the other window does not cover the calculator's display"
fi
# The keyboard reaches the other window now: Space presses nothing here.
xdotool key space
within 5 cover_said "pressed Space" || fail "Space did not reach the other window: $(cat "$session_dir/cover.log")"

# --- started again ---------------------------------------------------------
second_status=0
XDG_ACTIVATION_TOKEN=from-the-launcher timeout 10 "$calvora" >"$session_dir/second.log" 2>&1 || second_status=$?
[ "$second_status" = 0 ] || fail "the second start ended with status $second_status: $(cat "$session_dir/second.log")"
kill -0 "$calvora_pid" 2>/dev/null || fail "the first calculator ended"
pointer_away
if [ "$platform" = wayland ]; then
    # Showing it again would take a new surface, which weston places anew.
    kill "$cover_pid"
    ends_within 5 "$cover_pid" || true
    find_window || fail "once the other window went, the calculator is not on the screen"
    [ "$origin_x,$origin_y" = "$home" ] || fail "the second start moved the calculator from $home to $origin_x,$origin_y"
    click_face
    pointer_away
fi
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
find_window && [ "$origin_x,$origin_y" = "$home" ] ||
    fail "after the second start the calculator moved from $home to $origin_x,$origin_y"

# --- a calculator killed leaves its socket; the next start opens one -------
kill -KILL "$calvora_pid"
ends_within 5 "$calvora_pid" || true
wait "$calvora_pid" 2>/dev/null || true
ls "$XDG_RUNTIME_DIR"/org.tovik.Calvora.* >/dev/null 2>&1 || fail "no socket was left behind to test a stale one"
# The killed one's window gone, that no look below takes it for the next.
if [ "$platform" = wayland ]; then
    within 5 display_covered || fail "the killed calculator still shows"
else
    within 5 calculators_open 0 || fail "the killed calculator's window is still open"
fi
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

# --- connections that send nothing ------------------------------------------
# Holds COUNT connections to the calculator's socket, sending nothing on any,
# until killed (with its own descriptor limit raised to the hard one); writes
# how many it made to FILE once done, or once SECONDS (10) have passed.
hold_silent_connections() {
    local count=$1 file=$2 seconds=${3:-10} socket
    socket=$(ls "$XDG_RUNTIME_DIR"/org.tovik.Calvora.* | head -n 1)
    rm -f "$file"
    python3 - "$count" "$socket" "$file" "$seconds" <<'EOF' &
import os, resource, socket, sys, time
count, path, report = int(sys.argv[1]), sys.argv[2], sys.argv[3]
hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
held = []
deadline = time.monotonic() + float(sys.argv[4])
while len(held) < count and time.monotonic() < deadline:
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.setblocking(False)
    try:
        connection.connect(path)
        held.append(connection)
    except BlockingIOError:  # its queue is full for now
        connection.close()
        time.sleep(0.002)
with open(report + ".part", "w") as out:
    out.write(f"{len(held)}\n")
os.rename(report + ".part", report)
while True:
    time.sleep(60)
EOF
    holder_pid=$!
    $track "$holder_pid"
    within --while "$holder_pid" 15 test -s "$file" ||
        fail "the connections to hold were not all made in 15 s"
}
stop_holding() {
    kill "$holder_pid" 2>/dev/null || true
    ends_within 5 "$holder_pid" || true
    wait "$holder_pid" 2>/dev/null || true
}
# Whether PID holds no more descriptors than COUNT.
descriptors_at_most() {
    [ "$(descriptors "$1")" -le "$2" ]
}
descriptors() {
    ls "/proc/$1/fd" | wc -l
}
# User and system time, in clock ticks.
cpu_ticks() {
    local stat
    read -r -a stat <"/proc/$1/stat"
    echo $((stat[13] + stat[14]))
}
# A start that is handed over ends with status 0 and opens no window; one that
# hangs is stopped after 6 s (its 1 s of giving up, and its start on a busy
# machine).
start_again_briefly() {
    local status=0
    timeout 6 "$calvora" "$@" >>"$session_dir/again.log" 2>&1 || status=$?
    echo "$status"
}

if [ "$platform" = x11 ]; then
    quiet=$(descriptors "$third_pid")
    # A few: each is closed once it has been silent a short while.
    hold_silent_connections 3 "$session_dir/held"
    within 4 descriptors_at_most "$third_pid" "$quiet" ||
        fail "3 connections silent for 4 s still hold $(($(descriptors "$third_pid") - quiet)) descriptors"
    stop_holding

    # Many at once: only a few are held at any time.
    hold_silent_connections 1100 "$session_dir/held"
    held=$(descriptors "$third_pid")
    [ "$held" -le $((quiet + 32)) ] ||
        fail "$(cat "$session_dir/held") silent connections hold $((held - quiet)) of the calculator's descriptors"
    status=$(start_again_briefly)
    [ "$status" = 0 ] || fail "with 1,100 silent connections a start ended with status $status"
    stop_holding
    kill -0 "$third_pid" 2>/dev/null || fail "the calculator ended under 1,100 silent connections"

    # At a limit of 128 descriptors, more silent connections than it may
    # hold: the calculator idles, and takes the next start.
    kill "$third_pid"
    ends_within 5 "$third_pid" || true
    wait "$third_pid" 2>/dev/null || true
    (ulimit -n 128 && exec "$calvora") >"$session_dir/limited.log" 2>&1 &
    limited_pid=$!
    $track "$limited_pid"
    x_wait_for_window "$title" >/dev/null
    hold_silent_connections 200 "$session_dir/held"
    ticks=$(cpu_ticks "$limited_pid")
    # Not a wait: the time over which what it spends is measured.
    sleep 2
    spent=$(($(cpu_ticks "$limited_pid") - ticks))
    # Idle is next to nothing; spinning would be all of the 2 s.
    [ "$spent" -lt $(($(getconf CLK_TCK) / 2)) ] ||
        fail "with 200 silent connections at 128 descriptors the calculator took $spent ticks of CPU in 2 s"
    status=$(start_again_briefly)
    [ "$status" = 0 ] || fail "with 200 silent connections at 128 descriptors a start ended with status $status"
    [ "$(calculator_windows)" = 1 ] || fail "$(calculator_windows) calculator windows are open after the start"
    stop_holding

    # A calculator that answers nobody (stopped), its queue of connections
    # full: a start gives up on it and opens a window of its own.
    kill -STOP "$limited_pid"
    hold_silent_connections 50 "$session_dir/held" 1
    [ "$(cat "$session_dir/held")" -lt 50 ] || fail "a stopped calculator's socket took 50 connections"
    "$calvora" >"$session_dir/alone.log" 2>&1 &
    alone_pid=$!
    $track "$alone_pid"
    within 4 calculators_open 2 || fail "a start beside a calculator that does not answer opened no window in 4 s"
    kill -0 "$alone_pid" 2>/dev/null || fail "a start beside a calculator that does not answer ended: $(cat "$session_dir/alone.log")"
    kill "$alone_pid" 2>/dev/null || true
    ends_within 5 "$alone_pid" || true
    stop_holding
    kill -CONT "$limited_pid"
    third_pid=$limited_pid
fi

# --- the same user on a second X display: a calculator of its own ----------
# Named by -display or by DISPLAY, the display Qt opens is the one that counts.
if [ "$platform" = x11 ]; then
    Xvfb -displayfd 3 -screen 0 400x600x24 -nolisten tcp 3>"$session_dir/display2" >"$session_dir/xvfb2.log" 2>&1 &
    $track $!
    within --while $! 10 grep -q '[0-9]' "$session_dir/display2" 2>/dev/null ||
        fail "a second Xvfb did not start: $(cat "$session_dir/xvfb2.log")"
    other=":$(tr -dc 0-9 <"$session_dir/display2")"
    windows_on_other() {
        DISPLAY=$other xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l
    }
    "$calvora" -display "$other" >"$session_dir/other.log" 2>&1 &
    other_pid=$!
    $track "$other_pid"
    DISPLAY=$other within 5 calculators_open 1+ || true
    [ "$(windows_on_other)" = 1 ] ||
        fail "-display $other with DISPLAY=$DISPLAY opened no calculator on $other: $(cat "$session_dir/other.log")"
    [ "$(calculator_windows)" = 1 ] || fail "a start on display $other opened a window on $DISPLAY"
    for way in "DISPLAY=$other" "DISPLAY=$other.0" "-display $other.0"; do
        if [ "${way%%=*}" = DISPLAY ]; then
            status=$(DISPLAY=${way#DISPLAY=} start_again_briefly)
        else
            status=$(start_again_briefly $way)
        fi
        [ "$status" = 0 ] || fail "a start with $way ended with status $status, not handed over"
    done
    [ "$(windows_on_other)" = 1 ] || fail "$(windows_on_other) calculators are open on display $other"
    [ "$(calculator_windows)" = 1 ] || fail "$(calculator_windows) calculators are open on display $DISPLAY"
fi

# --- another platform on the same desktop: the platform Qt opens counts -----
# weston's session has an X display too (the Xvfb it runs in): a start on it,
# by -platform or QT_QPA_PLATFORM, is a calculator of its own there, and -platform
# overrides QT_QPA_PLATFORM as it does for Qt. Any of Qt's Wayland plugins reaches
# the one on Wayland.
if [ "$platform" = wayland ]; then
    "$calvora" -platform xcb >"$session_dir/xcb.log" 2>&1 &
    xcb_pid=$!
    $track "$xcb_pid"
    within 5 calculators_open 1+ || true
    [ "$(calculator_windows)" = 1 ] || fail "-platform xcb opened no calculator on the X display: $(cat "$session_dir/xcb.log")"
    kill -0 "$xcb_pid" 2>/dev/null || fail "-platform xcb ended: $(cat "$session_dir/xcb.log")"
    status=$(QT_QPA_PLATFORM=xcb start_again_briefly)
    [ "$status" = 0 ] || fail "QT_QPA_PLATFORM=xcb ended with status $status, not handed over to the calculator on X"
    status=$(QT_QPA_PLATFORM=xcb start_again_briefly -platform wayland)
    [ "$status" = 0 ] || fail "-platform wayland under QT_QPA_PLATFORM=xcb ended with status $status, not handed over"
    # The same compositor by another of Qt's Wayland plugins, or by its
    # socket's path.
    status=$(start_again_briefly -platform wayland-egl)
    [ "$status" = 0 ] || fail "-platform wayland-egl ended with status $status, not handed over"
    status=$(WAYLAND_DISPLAY=$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY start_again_briefly)
    [ "$status" = 0 ] || fail "WAYLAND_DISPLAY as a path ended with status $status, not handed over"
    status=$(start_again_briefly)
    [ "$status" = 0 ] || fail "a plain start beside both ended with status $status, not handed over"
    [ "$(calculator_windows)" = 1 ] || fail "$(calculator_windows) calculators are open on the X display"
    kill -0 "$third_pid" 2>/dev/null || fail "the calculator on Wayland ended"
fi

x_finish "single instance ($platform)" "$session_dir/calvora.log" "$session_dir"
