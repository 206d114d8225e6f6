# Sourced by the end-to-end tests and scripts/screenshot: a private X server
# with a window manager, torn down whatever way the caller exits.
#
#   x_session_start [WITH_WM]    starts Xvfb (and openbox unless WITH_WM=no),
#                                exports DISPLAY; sets X_SESSION_DIR. The screen
#                                is X_SESSION_SCREEN (WIDTHxHEIGHT) if set
#   x_session_track PID          kills PID too when the session ends
#   x_wait_for_window NAME       prints the id of the first window so named,
#                                waiting up to 10 s for one to show
#   x_client_origin WID          prints "X Y" of the window's inner area
#   x_wait_until_active WID      waits up to 3 s for WID to be the active window;
#                                prints the active window when it is not
#   x_expect_exit PID SECONDS WHAT
#                                calls the caller's fail unless PID, a child of
#                                the caller, ends with status 0 within SECONDS
#                                of WHAT; kills it where it does not
#   pointer_to X Y               moves the pointer there, and waits until the X
#                                server has it there
#   x_accessibility_bus_start DIR TRACK
#                                starts a session bus and the accessibility bus,
#                                logging to DIR and handing their processes to
#                                the function TRACK; skips the test where either
#                                does not come up
#   differing_pixels A B         prints how many pixels of two pictures differ
#   x_window_shows WID SHOT REFERENCE
#                                whether the window, shot into SHOT, is REFERENCE
#                                pixel for pixel; sets shown to how many differ
#   x_finish NAME LOG DIR        ends a test: after any fail, prints LOG, keeps
#                                DIR's pictures in $CALVORA_E2E_KEEP if set and
#                                exits 1; else says that NAME passed

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

X_SESSION_DIR=
X_SESSION_PIDS=()

x_session_stop() {
    local pid
    for ((i = ${#X_SESSION_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${X_SESSION_PIDS[i]}
        kill "$pid" 2>/dev/null || true
    done
    # Bounded: what has not ended 5 s after SIGTERM is named and killed, so
    # that a test never outlives its own end.
    if [ ${#X_SESSION_PIDS[@]} -gt 0 ]; then
        ends_within 5 "${X_SESSION_PIDS[@]}" || true
        for pid in "${X_SESSION_PIDS[@]}"; do
            wait "$pid" 2>/dev/null || true
        done
    fi
    X_SESSION_PIDS=()
    if [ -n "$X_SESSION_DIR" ]; then
        rm -rf "$X_SESSION_DIR"
        X_SESSION_DIR=
    fi
}

x_session_track() {
    X_SESSION_PIDS+=("$1")
}

x_session_start() {
    local with_wm=${1:-yes}
    X_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/calvora-x.XXXXXX")
    trap x_session_stop EXIT
    trap 'exit 130' INT TERM

    # Xvfb picks a free display itself and writes its number once it listens.
    Xvfb -displayfd 3 -screen 0 "${X_SESSION_SCREEN:-1024x768}x24" -dpi 96 -nolisten tcp -noreset \
        3>"$X_SESSION_DIR/display" >"$X_SESSION_DIR/xvfb.log" 2>&1 &
    x_session_track $!
    if ! within --while $! 10 grep -q '[0-9]' "$X_SESSION_DIR/display" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$X_SESSION_DIR/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(tr -dc 0-9 <"$X_SESSION_DIR/display")"
    export XDG_RUNTIME_DIR="$X_SESSION_DIR/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # The program must look as it does by default, whatever this shell has set.
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_STYLE_OVERRIDE \
        QT_QPA_PLATFORMTHEME QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING
    export QT_QPA_PLATFORM=xcb

    if [ "$with_wm" = yes ]; then
        openbox --sm-disable >"$X_SESSION_DIR/openbox.log" 2>&1 &
        x_session_track $!
        if ! within --while $! 10 wmctrl -m >/dev/null 2>&1; then
            echo "openbox did not start:" >&2
            cat "$X_SESSION_DIR/openbox.log" >&2
            return 1
        fi
    fi
}

# One look: sets x_found to the first window named NAME.
x_window_named() {
    x_found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$x_found" ]
}

# The bound is for a start that hangs, not for speed: on two busy CPUs beside
# other desktops' tests a start took more than 10 s.
x_wait_for_window() {
    if ! within 30 x_window_named "$1"; then
        echo "no window named \"$1\" appeared within 30 s" >&2
        return 1
    fi
    echo "$x_found"
}

# One look: sets x_active to the active window, or "none".
x_is_active() {
    x_active=$(xdotool getactivewindow 2>/dev/null || true)
    x_active=${x_active:-none}
    [ "$x_active" = "$1" ]
}

x_wait_until_active() {
    within 3 x_is_active "$1" && return 0
    echo "$x_active"
    return 1
}

pointer_at() {
    local location
    location=$(xdotool getmouselocation 2>/dev/null) || return 1
    [[ $location == "x:$1 y:$2 "* ]]
}

pointer_to() {
    # Not --sync, which waits for a motion that never comes when it is there.
    xdotool mousemove "$1" "$2"
    # The server has it there a moment after xdotool has asked.
    within --every 0.02 5 pointer_at "$1" "$2" || echo "the pointer is not at $1,$2: $(xdotool getmouselocation)" >&2
}

x_client_origin() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        END { print x, y }'
}

x_expect_exit() {
    local pid=$1 seconds=$2 what=$3 status=0
    if ! ends_within "$seconds" "$pid"; then
        fail "still running $seconds s after $what"
        wait "$pid" 2>/dev/null || true
        return
    fi
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "exited with status $status after $what"
}

x_finish() {
    local name=$1 log=$2 dir=$3
    if [ "${failures:-0}" -gt 0 ]; then
        echo "--- calvora's output:" >&2
        cat "$log" >&2
        if [ -n "${CALVORA_E2E_KEEP:-}" ]; then
            cp "$dir"/*.png "$CALVORA_E2E_KEEP"/ 2>/dev/null || true
        fi
        exit 1
    fi
    echo "$name: all checks passed"
}

x_accessibility_bus_start() {
    local dir=$1 track=$2 session
    session=$(dbus-launch --sh-syntax) || skip "dbus-launch cannot start a session bus"
    eval "$session"
    "$track" "$DBUS_SESSION_BUS_PID"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/at-spi.log" 2>&1 &
    "$track" $!
    within 10 dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && return 0
    skip "the accessibility bus did not come up: $(cat "$dir/at-spi.log")"
}

differing_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

x_window_shows() {
    import -window "$1" "$2" || return 1
    shown=$(differing_pixels "$2" "$3")
    [ "$shown" = 0 ]
}
