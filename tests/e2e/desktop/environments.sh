# Sourced by scenario.sh: the desktops the calculator is tried under, each on
# a private Xvfb of its own (an X window manager, or a Wayland compositor that
# runs as a window of it, so that xdotool's pointer and keyboard are its seat
# and the X screen shows what it composes).
#
# desktop_start NAME starts one and sets:
#   desktop_platform       x11 or wayland
#   calculator_buttons     the buttons the title bar draws on the calculator,
#   box_buttons            and on its box, but the close box: "name:dx:dy" with
#                          dx from the inner area's right edge and dy from its top
#   close_button           the calculator's close box, "dx:dy", or empty where
#                          there is none (Alt+F4 closes it then)
#   box_close_button       the box's close box, "dx:dy"
#   unseen_minimise        yes where the compositor minimises without a word to
#                          the window: its task bar brings it back (task_bar_show)
#   task_bar_show          a command that shows the calculator again and makes it
#                          active, as a click on its task-bar entry does
#   fullscreen_on_top      yes where a full screen window stays above every
#                          other (fluxbox, sway): the calculator only takes the
#                          keyboard, and shows once it is gone
#   cover_below            yes where another program's window, not full screen,
#                          stays under the calculator (sway floats it above
#                          the tiled windows)
#   title_bar              own where the program draws its title bar (weston,
#                          mutter), whose title is dark when the window is active
#   second_start_raises    no where a second start without its launcher's
#                          activation token may leave the calculator where it
#                          is, below another window or minimised: weston offers
#                          no activation, mutter and KWin refuse it to a start
#                          without a token, sway marks the window urgent. The
#                          user brings it forward then.
#   workspace_switch       a command that shows another workspace; empty where
#                          there are none
#   workspace_shown        a command that holds once that workspace is shown
#   workspace_return       a command that shows the calculator's workspace again
#   keyboard_on            a command that, given a pattern, holds once the
#                          compositor gives the keyboard to a window whose title
#                          matches it; empty where nothing tells (Qt's own title
#                          bar does: shown_active)
#   screen_w, screen_h     the size of what the desktop shows
# Each names its workarounds' reasons in docs/desktop.md.

screen_w=800
screen_h=720

# desktop_wait WHAT PID CHECK...: until CHECK holds, while PID runs.
desktop_wait() {
    local what=$1 pid=$2
    shift 2
    within --while "$pid" 15 "$@" >/dev/null 2>&1 && return 0
    echo "$what did not start:" >&2
    cat "$X_SESSION_DIR/desktop.log" >&2
    return 1
}

# Whether the window manager has taken WID in (an ICCCM state of its).
x11_managed() {
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}
# Whether workspace NUMBER (from 0) is the one shown.
x11_workspace_shown() {
    xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | grep -q "= $1\$"
}

x11_desktop() {
    desktop_platform=x11
    X_SESSION_SCREEN=${screen_w}x${screen_h} x_session_start no
    "$@" >"$X_SESSION_DIR/desktop.log" 2>&1 &
    local manager=$!
    x_session_track $manager
    desktop_wait "$1" $manager wmctrl -m
    # Some take a moment after claiming the screen before they manage windows:
    # until one has taken in a window of its own.
    xmessage -title calvora-managed managed >/dev/null 2>&1 &
    local xmessage=$!
    x_session_track $xmessage
    within 15 x_window_named calvora-managed && desktop_wait "$1" $manager x11_managed "$x_found" || return 1
    kill $xmessage
    ends_within 5 $xmessage || true
    workspace_switch="wmctrl -s 1"
    workspace_shown="x11_workspace_shown 1"
    workspace_return="wmctrl -s 0"
    wmctrl -n 2
}

# A compositor nested in Xvfb, its window at the screen's top left; the
# session is begun before, so that the compositor can be told where it is.
wayland_session_begin() {
    desktop_platform=wayland
    X_SESSION_SCREEN=$((screen_w + 16))x$((screen_h + 16)) x_session_start no
    export XDG_RUNTIME_DIR="$X_SESSION_DIR/wayland-runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY="calvora-desktop-$$"
}
wayland_desktop() {
    "$@" >"$X_SESSION_DIR/desktop.log" 2>&1 &
    local launcher=$! child
    x_session_track $launcher
    desktop_wait "$1" $launcher wayland_socket
    # A launcher (dbus-run-session) does not end the compositor it
    # started when it is killed, and kwin_wayland spins once its X server is
    # gone: the session ends those children itself, before their launcher.
    for child in $(pgrep -P "$launcher"); do
        x_session_track "$child"
    done
    # The compositor follows the pointer once it has entered its window, and
    # keys go to the X window under the pointer.
    xdotool mousemove --sync $((screen_w + 8)) $((screen_h + 8))
    xdotool mousemove --sync 2 $((screen_h - 2))
    export QT_QPA_PLATFORM=wayland
    unset QT_WAYLAND_DISABLE_WINDOWDECORATION
}

# The compositor's socket: the one asked for, or (sway) the first it chose.
wayland_socket() {
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return 0
    local chosen
    chosen=$(cd "$XDG_RUNTIME_DIR" && ls wayland-[0-9] 2>/dev/null | head -n 1)
    [ -n "$chosen" ] && [ -S "$XDG_RUNTIME_DIR/$chosen" ] || return 1
    export WAYLAND_DISPLAY=$chosen
}

# sway will not run as root (it checks that root cannot be had back). Where
# this shell is root, sway runs as nobody, dropped to by setpriv: a user
# namespace would do too, but a chroot refuses those even to root. Its
# run-time directory is its own; the calculator, still this shell's user with
# the session's, finds sway's socket there by a link of the same name (a
# path in WAYLAND_DISPLAY would make the calculator's own socket's name too
# long).
sway_desktop() {
    local runtime="$X_SESSION_DIR/sway-runtime" as=() uid gid
    mkdir -m 700 "$runtime"
    printf '%s\n' "output * resolution ${screen_w}x${screen_h}" "bindsym Mod1+F4 kill" >"$runtime/sway.conf"
    if [ "$(id -u)" = 0 ]; then
        uid=$(id -u nobody 2>/dev/null) && gid=$(id -g nobody) ||
            skip "sway will not run as root, and this machine has no user nobody to run it as"
        # Root of a user namespace that maps no other user has nobody to become.
        awk -v uid="$uid" '$1 <= uid && uid < $1 + $3 { found = 1 } END { exit !found }' /proc/self/uid_map ||
            skip "sway will not run as root, and this user namespace does not map the user nobody (uid $uid) to run it as"
        chown "$uid:$gid" "$runtime"
        chmod o+x "$X_SESSION_DIR"
        as=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
    fi
    XDG_RUNTIME_DIR=$runtime HOME=$runtime WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 \
        wayland_desktop "${as[@]}" sway --config "$runtime/sway.conf"
    ln -s "$runtime/$WAYLAND_DISPLAY" "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
    SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock)
    export SWAYSOCK
}

sway_workspace_shown() {
    swaymsg -p -t get_workspaces 2>/dev/null | grep -q "^Workspace $1 (focused)"
}

sway_focused() {
    swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, re, sys
def focused(node):
    if node.get("focused"):
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = focused(child)
        if found:
            return found
node = focused(json.load(sys.stdin))
sys.exit(0 if node and re.fullmatch(sys.argv[1], node.get("name") or "") else 1)' "$1"
}

# What Plasma's task bar does on a click on the calculator's entry, through
# KWin's scripting: the window unminimised and made active.
kwin_task_bar_show() {
    local script=$X_SESSION_DIR/task-bar.js id status=0
    cat >"$script" <<EOF
for (const window of workspace.clientList()) {
    if (window.caption === "$title") {
        window.minimized = false;
        workspace.activeClient = window;
    }
}
EOF
    local kwin=(env DBUS_SESSION_BUS_ADDRESS="$(cat "$X_SESSION_DIR/kwin-bus")"
        timeout 10 dbus-send --session --print-reply --dest=org.kde.KWin)
    id=$("${kwin[@]}" /Scripting org.kde.kwin.Scripting.loadScript string:"$script" string:task-bar |
        awk '$1 == "int32" { print $2 }')
    [ -n "$id" ] && [ "$id" -ge 0 ] || { echo "KWin did not load the task bar's script" >&2; return 1; }
    # Runs what is loaded and not yet running.
    "${kwin[@]}" /Scripting org.kde.kwin.Scripting.start >/dev/null || status=$?
    "${kwin[@]}" /Scripting org.kde.kwin.Scripting.unloadScript string:task-bar >/dev/null || true
    return $status
}

# The program's own title bar, where the compositor draws none: the title
# and a close box at the right, nothing to minimise or maximise.
own_title_bar() {
    title_bar=own
    second_start_raises=no
    calculator_buttons= box_buttons=
    close_button="-15:-15"
    box_close_button=$close_button
}

desktop_start() {
    unseen_minimise=no
    title_bar=
    second_start_raises=yes
    task_bar_show=
    fullscreen_on_top=no
    cover_below=no
    workspace_switch=
    workspace_shown=
    workspace_return=
    keyboard_on=
    close_button=
    box_close_button=
    case $1 in
    openbox)
        x11_desktop openbox --sm-disable
        calculator_buttons="minimise:-42:-10 maximise:-26:-10"
        box_buttons=$calculator_buttons
        close_button="-10:-10" box_close_button="-10:-10"
        ;;
    xfwm4)
        x11_desktop xfwm4 --compositor=off --sm-client-disable
        calculator_buttons="shade:-34:-14 shade:-34:-14"
        box_buttons=$calculator_buttons
        close_button="-11:-14" box_close_button="-11:-14"
        ;;
    metacity)
        x11_desktop metacity --replace --sm-disable
        calculator_buttons= box_buttons=
        close_button="-17:-18" box_close_button="-17:-18"
        ;;
    icewm)
        x11_desktop icewm
        calculator_buttons= box_buttons=
        close_button="-12:-10" box_close_button="-12:-10"
        ;;
    fluxbox)
        x11_desktop fluxbox -no-slit -no-toolbar
        fullscreen_on_top=yes
        calculator_buttons= box_buttons=
        close_button="-10:-10" box_close_button="-10:-10"
        ;;
    weston-gl | weston-pixman)
        wayland_session_begin
        local renderer=()
        [ "$1" = weston-pixman ] && renderer=(--use-pixman)
        wayland_desktop weston --backend=x11-backend.so --output-count=1 "${renderer[@]}" --idle-time=0 \
            --socket="$WAYLAND_DISPLAY" --width=$screen_w --height=$screen_h --no-config
        own_title_bar
        ;;
    sway)
        # Its title bar has no buttons.
        wayland_session_begin
        sway_desktop
        calculator_buttons= box_buttons=
        workspace_switch="swaymsg workspace 2"
        workspace_shown="sway_workspace_shown 2"
        workspace_return="swaymsg workspace 1"
        keyboard_on=sway_focused
        fullscreen_on_top=yes cover_below=yes second_start_raises=no
        ;;
    mutter)
        wayland_session_begin
        MUTTER_DEBUG_DUMMY_MODE_SPECS=${screen_w}x${screen_h} \
            wayland_desktop dbus-run-session -- mutter --nested --wayland --no-x11 --wayland-display="$WAYLAND_DISPLAY"
        own_title_bar
        ;;
    kwin)
        # kwin_wayland carries a file capability, which a nested run must not
        # have: from a copy without it.
        wayland_session_begin
        cp /usr/bin/kwin_wayland "$X_SESSION_DIR/kwin_wayland"
        # Its session bus kept, for what a task bar asks of it.
        wayland_desktop dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$0"; exec "$@"' \
            "$X_SESSION_DIR/kwin-bus" "$X_SESSION_DIR/kwin_wayland" --x11-display "$DISPLAY" \
            --socket "$WAYLAND_DISPLAY" --width $screen_w --height $screen_h --no-lockscreen
        calculator_buttons="minimise:-40:-13"
        box_buttons=$calculator_buttons
        close_button="-14:-13" box_close_button="-14:-13"
        unseen_minimise=yes second_start_raises=no task_bar_show=kwin_task_bar_show
        ;;
    *)
        echo "no such desktop: $1" >&2
        return 1
        ;;
    esac
}
