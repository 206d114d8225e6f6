# Sourced by the Wayland end-to-end tests and scripts/screenshot: a private
# weston, torn down whatever way the caller exits.
#
#   wl_session_start headless|nested   starts weston with the pixman renderer and
#                                      its debug protocol (for screenshots), on a
#                                      socket of its own in a private
#                                      XDG_RUNTIME_DIR; "nested" runs it as a
#                                      window of a private Xvfb, whose pointer and
#                                      keyboard (xdotool) become weston's seat.
#                                      Exports WAYLAND_DISPLAY, QT_QPA_PLATFORM.
#                                      Sets WL_SESSION_DIR.
#   wl_session_track PID               kills PID too when the session ends
#   wl_screenshot FILE                 the whole output, as weston composes it
#   wl_find_display SHOT               prints "x y width height" of the
#                                      calculator's display in the screenshot
#                                      (the only pixels of its colour)
#   wl_wait_for_display SHOT           as wl_find_display, waiting until it shows
#   wl_title_active SHOT X Y           whether the window whose inner area is at
#                                      X Y (width 265) is active in SHOT, by the
#                                      title bar the program draws, whose title
#                                      is dark only then

source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

WL_SESSION_DIR=

wl_session_track() {
    x_session_track "$1"
}

wl_session_start() {
    local kind=$1 size=${WL_SESSION_SIZE:-800x720}
    if [ "$kind" = nested ]; then
        # Larger than weston's window, so that the pointer can leave and enter it.
        X_SESSION_SCREEN="$((${size%x*} + 16))x$((${size#*x} + 16))" x_session_start no
    else
        X_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/calvora-wl.XXXXXX")
        trap x_session_stop EXIT
        trap 'exit 130' INT TERM
        unset DISPLAY
    fi
    WL_SESSION_DIR=$X_SESSION_DIR
    export XDG_RUNTIME_DIR="$WL_SESSION_DIR/wayland-runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local socket="calvora-$$-$RANDOM"

    local backend=(--backend=headless-backend.so)
    [ "$kind" = nested ] && backend=(--backend=x11-backend.so --output-count=1)
    weston "${backend[@]}" --use-pixman --debug --idle-time=0 --socket="$socket" \
        --width="${size%x*}" --height="${size#*x}" --no-config \
        >"$WL_SESSION_DIR/weston.log" 2>&1 &
    wl_session_track $!
    wl_socket=$socket
    if ! within --while $! 10 wl_probe_ready; then
        echo "weston did not start:" >&2
        cat "$WL_SESSION_DIR/weston.log" >&2
        return 1
    fi
    # weston follows the pointer only once it has entered its window.
    # Keys go to the X window under the pointer (there is no X window manager),
    # so it comes back in, at the bottom left, clear of the panel.
    if [ "$kind" = nested ]; then
        xdotool mousemove --sync "$((${size%x*} + 8))" "$((${size#*x} + 8))"
        xdotool mousemove --sync 2 "$((${size#*x} - 2))"
    fi
    export WAYLAND_DISPLAY=$socket
    export QT_QPA_PLATFORM=wayland
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_STYLE_OVERRIDE \
        QT_QPA_PLATFORMTHEME QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING QT_WAYLAND_DISABLE_WINDOWDECORATION
}

# The desktop shell is up once its panel is drawn; a screenshot before that
# would race it.
wl_probe_ready() {
    [ -S "$XDG_RUNTIME_DIR/$wl_socket" ] && grep -q "launching '.*weston-desktop-shell'" "$WL_SESSION_DIR/weston.log" 2>/dev/null
}

wl_screenshot() {
    local out=$1 shots="$WL_SESSION_DIR/shots" newest
    mkdir -p "$shots"
    rm -f "$shots"/*.png
    (cd "$shots" && timeout 20 weston-screenshooter >/dev/null 2>&1) || return 1
    newest=$(ls -t "$shots"/*.png 2>/dev/null | head -n 1)
    [ -n "$newest" ] && mv "$newest" "$out"
}

wl_find_display() {
    local box
    box=$(convert "$1" -alpha off -fill black +opaque "rgb(0,64,64)" -format '%@' info: 2>/dev/null) || return 1
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# One look: sets wl_place where the display shows.
wl_display_shown() {
    wl_screenshot "$1" && wl_place=$(wl_find_display "$1") && [ "${wl_place##* }" -gt 1 ]
}

wl_wait_for_display() {
    if ! within 15 wl_display_shown "$1"; then
        echo "the calculator's display did not show up on the Wayland output" >&2
        return 1
    fi
    echo "$wl_place"
}

wl_title_active() {
    # The title's middle, clear of the close box at the right: 26 to 6 pixels
    # above the inner area.
    local dark
    dark=$(convert "$1" -crop "150x20+$(($2 + 30))+$(($3 - 26))" +repage -colorspace gray \
        -threshold 30% -negate -format '%[fx:round(mean*w*h)]' info: 2>/dev/null) || return 1
    [ "$dark" -gt 0 ]
}
