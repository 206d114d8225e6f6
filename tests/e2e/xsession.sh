# Sourced by the end-to-end tests and scripts/screenshot: a private X server
# with a window manager, torn down whatever way the caller exits.
#
#   x_session_start [WITH_WM]    starts Xvfb (and openbox unless WITH_WM=no),
#                                exports DISPLAY; sets X_SESSION_DIR. The screen
#                                is X_SESSION_SCREEN (WIDTHxHEIGHT) if set
#   x_session_track PID          kills PID too when the session ends
#   x_wait_for_window NAME       prints the id of the first window so named
#   x_client_origin WID          prints "X Y" of the window's inner area
#   x_wait_until_active WID      waits up to 3 s for WID to be the active window;
#                                prints the active window when it is not
#   x_expect_exit PID SECONDS WHAT
#                                calls the caller's fail unless PID, a child of
#                                the caller, ends with status 0 within SECONDS
#                                of WHAT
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

X_SESSION_DIR=
X_SESSION_PIDS=()

x_session_stop() {
    local pid tenths
    for ((i = ${#X_SESSION_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${X_SESSION_PIDS[i]}
        kill "$pid" 2>/dev/null || true
    done
    # Bounded: what has not ended 5 s after SIGTERM is named and killed, so
    # that a test never outlives its own end.
    for pid in "${X_SESSION_PIDS[@]}"; do
        for ((tenths = 0; tenths < 50; tenths++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
            echo "still running 5 s after SIGTERM, killed: $(ps -o pid=,stat=,wchan=,args= -p "$pid" 2>/dev/null)" >&2
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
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
    local tries=0
    while ! grep -q '[0-9]' "$X_SESSION_DIR/display" 2>/dev/null; do
        if ! kill -0 "${X_SESSION_PIDS[0]}" 2>/dev/null || ((++tries > 100)); then
            echo "Xvfb did not start:" >&2
            cat "$X_SESSION_DIR/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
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
        tries=0
        until wmctrl -m >/dev/null 2>&1; do
            if ((++tries > 100)); then
                echo "openbox did not start:" >&2
                cat "$X_SESSION_DIR/openbox.log" >&2
                return 1
            fi
            sleep 0.1
        done
    fi
}

x_wait_for_window() {
    local name=$1 tries=0 id
    while :; do
        id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && break
        if ((++tries > 100)); then
            echo "no window named \"$name\" appeared" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "$id"
}

x_wait_until_active() {
    local active=
    for _ in $(seq 30); do
        active=$(xdotool getactivewindow 2>/dev/null || true)
        [ "$active" = "$1" ] && return 0
        sleep 0.1
    done
    echo "${active:-none}"
    return 1
}

x_client_origin() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        END { print x, y }'
}

x_expect_exit() {
    local pid=$1 seconds=$2 what=$3 status=0
    for ((tenths = 0; tenths < seconds * 10; tenths++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "still running $seconds s after $what"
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
    for _ in $(seq 100); do
        dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && return 0
        sleep 0.1
    done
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
