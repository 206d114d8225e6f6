#!/usr/bin/env bash
# The end of a session and a display that is not there, on the real program
# under Xvfb and openbox. SIGTERM (a session's logout), SIGINT and SIGHUP each
# end the calculator as its close box does, with no box, the notice's or a
# failure's open: status 0 and its socket gone. Started with SIGHUP ignored (as
# nohup does) it keeps running through one. A start on a display that cannot be
# opened, X11's or Wayland's, ends with status 1 and one line naming that
# display, no abort.
#
#   session_end.sh CALVORA CALVORA_PROBE
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

calvora=$1
probe=$2
title="Calvora by Tovik"
notice_title="Fuck!"

source "$(dirname "$0")/xsession.sh"
x_session_start
log=$X_SESSION_DIR/calvora.log

sockets() {
    ls "$XDG_RUNTIME_DIR"/org.tovik.Calvora.* 2>/dev/null || true
}
click_control() {
    local x y w h
    read -r x y w h <<<"$("$probe" place "$1")"
    xdotool mousemove --sync $((origin_x + x + w / 2)) $((origin_y + y + h / 2)) click 1
}

# Started as a session starts it, with no signal ignored: a script's background
# job begins with SIGINT ignored, which the program keeps ignoring. Its
# arguments are env's options, added to that. Sets pid, wid and the window's
# origin_x and origin_y.
start_calculator() {
    env --default-signal=TERM,INT,HUP "$@" "$calvora" >>"$log" 2>&1 &
    pid=$!
    x_session_track "$pid"
    wid=$(x_wait_for_window "$title")
    read -r origin_x origin_y <<<"$(x_client_origin "$wid")"
}

# A failure's box has the calculator's title: it is there once two windows are.
two_windows() {
    [ "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l)" = 2 ]
}
x_wait_for_failure_box() {
    within 10 two_windows
}

# --- each signal, with no box, the notice's or a failure's open ------------
# box | the keys that open it | how it is waited for
boxes=(
    "no||true"
    "the notice's|Cmd0 CmdDivX|x_wait_for_window $notice_title"
    "a failure's|Cmd5 CmdNeg CmdSqrt|x_wait_for_failure_box"
)
for signal in TERM INT HUP; do
    for row in "${boxes[@]}"; do
        IFS='|' read -r box keys wait_for_box <<<"$row"
        case="SIG$signal with $box box open"
        echo "--- $case" >>"$log"
        start_calculator
        [ -n "$(sockets)" ] || fail "$case: no socket before the signal"
        for key in $keys; do
            click_control "$key"
        done
        $wait_for_box >/dev/null || fail "$case: $keys brought up no box"
        kill "-$signal" "$pid"
        x_expect_exit "$pid" 5 "$case"
        [ -z "$(sockets)" ] || fail "$case: the socket was left behind: $(sockets)"
        rm -f "$XDG_RUNTIME_DIR"/org.tovik.Calvora.*
    done
done

# --- SIGHUP ignored from the start, as under nohup --------------------------
echo "--- SIGHUP ignored" >>"$log"
start_calculator --ignore-signal=HUP
kill -HUP "$pid"
# A later start is handed over to it: still running, and still answering.
status=0
timeout 10 "$calvora" >>"$log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "started with SIGHUP ignored, a SIGHUP ended it (a later start: status $status)"
kill -TERM "$pid"
x_expect_exit "$pid" 5 "SIGTERM after an ignored SIGHUP"
[ -z "$(sockets)" ] || fail "the socket was left behind after SIGTERM: $(sockets)"

# --- no display to open -----------------------------------------------------
# An X display with no server: Xvfb -displayfd takes the lowest free numbers.
for ((number = 60000; number < 60100; number++)); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
done
no_x=":$number"
no_wayland=calvora-no-compositor
wayland_plugin=yes
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 || wayland_plugin=no
# case | environment | arguments | the one line on standard error
no_display_cases=(
    "X11 by DISPLAY|DISPLAY=$no_x||calvora: cannot open display \"$no_x\""
    "X11 by -display, beside a DISPLAY that opens|DISPLAY=$DISPLAY|-display $no_x|calvora: cannot open display \"$no_x\""
    "Wayland by QT_QPA_PLATFORM, beside a DISPLAY that opens|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$no_wayland DISPLAY=$DISPLAY||calvora: cannot open display \"$no_wayland\""
    "Wayland by -platform|WAYLAND_DISPLAY=$no_wayland DISPLAY=$DISPLAY|-platform wayland|calvora: cannot open display \"$no_wayland\""
    "Wayland then X11, as Qt tries them by itself|WAYLAND_DISPLAY=$no_wayland DISPLAY=$no_x||calvora: cannot open display \"$no_wayland\" or \"$no_x\""
)
for row in "${no_display_cases[@]}"; do
    IFS='|' read -r case environment arguments expected <<<"$row"
    if [[ "$case" == *Wayland* && "$wayland_plugin" = no ]]; then
        echo "not run without Qt's Wayland platform (qt6-wayland): $case" >&2
        continue
    fi
    status=0
    # shellcheck disable=SC2086 # the row's words, split on purpose
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE $environment \
        timeout 20 "$calvora" $arguments >"$X_SESSION_DIR/out" 2>"$X_SESSION_DIR/err" || status=$?
    [ "$status" = 1 ] || fail "$case: status $status, not 1"
    [ "$(wc -l <"$X_SESSION_DIR/err")" = 1 ] && [ "$(cat "$X_SESSION_DIR/err")" = "$expected" ] ||
        fail "$case: standard error is not the one line '$expected' but: $(cat "$X_SESSION_DIR/err")"
    [ ! -s "$X_SESSION_DIR/out" ] || fail "$case: wrote to standard output: $(cat "$X_SESSION_DIR/out")"
done

x_finish "session end" "$log" "$X_SESSION_DIR"
[ "$wayland_plugin" = yes ] || skip "the Wayland cases need Qt's Wayland platform (qt6-wayland)"
