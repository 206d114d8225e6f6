#!/usr/bin/env bash
# One user's session with the real program, the same under every desktop of
# environments.sh, driven with xdotool and looked at in the screen's pixels:
#
#  - it opens whole and with the keyboard;
#  - every button its title bar and its box's draw (but close), clicked twice,
#    leaves the program running, the calculator whole with its display kept,
#    and its keys answering; a minimise the program cannot hear of is undone
#    by a second start;
#  - closing the box, by OK, Enter, Escape or its close box, gives the keyboard
#    back to the calculator, with the key that opened the box focused;
#  - a second start brings the calculator back over a window that covers it,
#    with its box over it where one is open, from another workspace, and over
#    a full screen window, with the keyboard;
#  - its close box (or Alt+F4) ends it with status 0 and no socket left behind;
#  - the calculator stays where it opened through all of it, but where the
#    desktop lists a step that shows it again on a new surface, which the
#    compositor places anew.
#
#   scenario.sh DESKTOP CALVORA CALVORA_PROBE
set -euo pipefail
here=$(dirname "$0")
source "$here/../../checks.sh"
source "$here/../xsession.sh"
source "$here/../wayland_session.sh"
source "$here/environments.sh"

desktop=$1
calvora=$2
probe=$3
title="Calvora by Tovik"

desktop_start "$desktop"
dir=$X_SESSION_DIR
screenshot() { import -window root "$1"; }
# The screen at each failure, kept with the test's pictures.
eval "checks_$(declare -f fail)"
fail() {
    checks_fail "$@"
    screenshot "$dir/failure-$failures.png" || true
}
source "$here/../display_on_screen.sh"
display_on_screen_start "$probe" "$dir"
# Where the keyboard's focus or a hover may be drawn, the face is not compared:
# a frame around each key, and the round clear key whole.
focus_marks=()
while read -r name x y w h; do
    if [ "$name" = PctOnC ]; then
        focus_marks+=(-fill magenta -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
    else
        focus_marks+=(-fill none -stroke magenta -strokewidth 5
            -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" -stroke none)
    fi
done < <("$probe" focusable)
for text in 0 0. 3 12 33; do
    display_reference "$text" "$dir/display-$text.png"
    "$probe" render "$text" "$dir/face-render.png"
    convert "$dir/face-render.png" "${focus_marks[@]}" "$dir/face-$text.png"
done
read -r face_w face_h <<<"$(identify -format '%w %h' "$dir/face-0.png")"

pointer_away() {
    pointer_to 2 $((screen_h - 2))
}
click() {
    xdotool mousemove --sync "$1" "$2" click 1
    pointer_away
}
# Ends the test at once: nothing after it could tell more.
give_up() {
    fail "$*"
    screenshot "$dir/given-up.png" || true
    x_finish "desktop $desktop" "$dir/calvora.log" "$dir"
}

start_calculator() {
    "$calvora" >"$dir/calvora.log" 2>&1 &
    calvora_pid=$!
    x_session_track "$calvora_pid"
}
running() { kill -0 "$calvora_pid" 2>/dev/null; }

# One look: whether the whole calculator shows TEXT on its display, as
# rendered, wherever it is (setting origin_x and origin_y); sets why when not.
face_matches() {
    why="it is not on the screen"
    locate_window || return 1
    convert "$dir/screen.png" -crop "${face_w}x${face_h}+${origin_x}+${origin_y}" +repage \
        "${focus_marks[@]}" "$dir/face.png"
    why="$(differing_pixels "$dir/face.png" "$dir/face-$1.png") of its pixels differ from the rendered one"
    [ "$why" = "0 of its pixels differ from the rendered one" ]
}
face_shows() {
    within 12 face_matches "$1"
}

# The X window of the calculator, on X11.
calculator_window() {
    xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1
}
# On X11, that the calculator (or its box, BOX=yes) is the active window.
active_check() {
    local what=$1 want=${2:-calculator} wid active
    [ "$desktop_platform" = x11 ] || return 0
    if [ "$want" = box ]; then
        wid=$(xdotool search --onlyvisible --name "^(Fuck!|$title)\$" 2>/dev/null | while read -r w; do
            [ "$(xwininfo -id "$w" | awk '/^  Width:/ { print $2 }')" != "$face_w" ] && echo "$w"
        done | head -n 1)
    else
        wid=$(calculator_window)
    fi
    active=$(x_wait_until_active "$wid") || fail "$what: the $want is not the active window (${active} is)"
}

# Seven plus five, clicked after ON/C (a digit after = goes on the result): twelve.
sum_answers() {
    local key
    for key in PctOnC Cmd7 CmdPlus Cmd5 CmdTot; do
        click_key "$key"
    done
    why=$(display_shows "$dir/display-12.png") || fail "$1: 7 + 5 = does not show 12 ($why)"
}

# Fails where the calculator, on the screen, is not where it was (home_x,
# home_y): only the user moves it.
stays_put() {
    local what=$1
    locate_window || return 0
    [ "$origin_x,$origin_y" = "$home_x,$home_y" ] ||
        fail "$what: the calculator moved from $home_x,$home_y to $origin_x,$origin_y"
}

second_start() {
    local status=0
    timeout 10 "$calvora" >"$dir/second.log" 2>&1 || status=$?
    [ "$status" = 0 ] || fail "$1: the second start ended with status $status: $(cat "$dir/second.log")"
    running || give_up "$1: the calculator ended"
    pointer_away
    if [ -n "$keyboard_on" ] && [ "$second_start_raises" = yes ]; then
        # Not a check: a full screen window above may keep the keyboard
        # until it goes (fullscreen_on_top), as the keys tell.
        within 10 $keyboard_on "(Fuck!|$title)" || true
    fi
    stays_put "$1"
}

# Where a second start may leave the calculator below the other window
# (second_start_raises=no), what its user does then: the other window goes,
# and a click on the calculator, or on its box where one is open (BOX=yes),
# gives it the keyboard; AWAY is how the other window goes (uncover, or the
# return to the calculator's workspace). The calculator is still where it was.
bring_forward_by_hand() {
    local what=$1 box=${2:-no} away=${3:-uncover}
    [ "$second_start_raises" = no ] || return 0
    $away >/dev/null
    find_window || give_up "$what: once the other window went, the calculator is not on the screen"
    stays_put "$what, once the other window went"
    if [ "$box" = yes ]; then
        box_shows || give_up "$what: once the other window went, the box is not whole"
        # Its left edge, beside the sign and far from OK.
        click $((box_x + 4)) $((box_y + box_h / 2))
    else
        click_face
    fi
    if [ "$title_bar" = own ]; then
        within 10 front_active || fail "$what: clicked, neither the calculator nor its box is shown active"
    elif [ -n "$keyboard_on" ]; then
        within 10 $keyboard_on "(Fuck!|$title)" || true
    fi
}

# A title-bar button at "dx:dy" of an inner area at X Y of width W.
button_at() {
    local dx=${1%%:*} dy=${1##*:}
    echo $(($2 + $4 + dx)) $(($3 + dy))
}

# Moves over the keys and the display as a user reaching for the next key: a
# surface left in a state it does not fit would end the program here.
over_the_keys() {
    hover_over Cmd8 CmdPlus LblOutPut
    pointer_away
}

calculator_hidden() { ! locate_window; }

# --- opened whole, active, with the keyboard ------------------------------
pointer_away
start_calculator
find_window || give_up "no calculator on the screen: $(cat "$dir/calvora.log")"
home_x=$origin_x home_y=$origin_y
face_shows 0 || { cp "$dir/face.png" "$dir/face-as-opened.png"; fail "as opened, the calculator is not as rendered with \"0\" ($why)"; }
active_check "as opened"
# The clear key holds the focus; four Tabs bring it to ".", Space presses it.
xdotool key --delay 50 7 Tab Tab Tab Tab space
why=$(display_shows "$dir/display-0..png") || fail "as opened, 7, four Tabs and Space did not show \"0.\" ($why)"
sum_answers "as opened"

# --- the calculator's title bar -------------------------------------------
for button in $calculator_buttons; do
    name=${button%%:*}
    read -r x y <<<"$(button_at "${button#*:}" "$origin_x" "$origin_y" "$face_w")"
    click "$x" "$y"
    title_button_acts
    over_the_keys
    running || give_up "the program ended after the calculator's $name button was clicked"
    if [ "$name" = minimise ] && [ "$unseen_minimise" = yes ]; then
        within 5 calculator_hidden || fail "the calculator's minimise button left it on the screen"
        second_start "after the calculator was minimised"
        # The compositor decides whether a start without a token brings it back.
        if [ "$second_start_raises" = no ] && calculator_hidden; then
            $task_bar_show || give_up "the task bar could not show the calculator"
        fi
    fi
    [ "$name" = shade ] && continue
    face_shows 12 || give_up "after its $name button the calculator is not whole with \"12\" ($why)"
    stays_put "after the calculator's $name button"
    sum_answers "after the calculator's $name button"
done

# --- the box, found by its sign's colour ------------------------------------
box_sign="#FF0000"
read -r ok_x ok_y ok_w ok_h <<<"$("$probe" box 1/X "$dir/box-reference.png")"
read -r box_w box_h <<<"$(identify -format '%w %h' "$dir/box-reference.png")"
# On the screen, above the bottom 40 rows, where a panel may have pixels of
# the sign's colour (icewm's).
sign_box() {
    local rows
    rows=$(identify -format '%h' "$1")
    [ "$rows" -gt 300 ] && rows=$((rows - 40))
    convert "$1" -crop "$(identify -format '%w' "$1")x${rows}+0+0" +repage \
        -alpha off -fill black +opaque "$box_sign" -format '%@' info: 2>/dev/null
}
[[ $(sign_box "$dir/box-reference.png") =~ ^([0-9]+x[0-9]+)\+([0-9]+)\+([0-9]+)$ ]] ||
    give_up "the rendered box has no sign of colour $box_sign"
sign_size=${BASH_REMATCH[1]}
# The OK button is not compared: its icon follows the desktop's theme (icewm).
ok_mark=(-fill magenta -draw "rectangle $ok_x,$ok_y $((ok_x + ok_w - 1)),$((ok_y + ok_h - 1))")
convert "$dir/box-reference.png" "${ok_mark[@]}" "$dir/box-reference.png"
sign_in_box_x=${BASH_REMATCH[2]}
sign_in_box_y=${BASH_REMATCH[3]}
# One look: sets box_x and box_y, the box's inner area on the screen, where
# it shows whole.
box_matches() {
    screenshot "$dir/screen-box.png" &&
        [[ $(sign_box "$dir/screen-box.png") =~ ^${sign_size}\+([0-9]+)\+([0-9]+)$ ]] || return 1
    box_x=$((BASH_REMATCH[1] - sign_in_box_x))
    box_y=$((BASH_REMATCH[2] - sign_in_box_y))
    convert "$dir/screen-box.png" -crop "${box_w}x${box_h}+${box_x}+${box_y}" +repage "${ok_mark[@]}" \
        "$dir/box-shown.png"
    [ "$(differing_pixels "$dir/box-shown.png" "$dir/box-reference.png")" = 0 ]
}
# Where the box first shows is not always where it stays (a window manager
# may move it once it has framed it): the same place on two looks in a row,
# that no click aims at a place it is leaving.
box_still() {
    local x=$box_x y=$box_y
    box_matches && [ "$box_x,$box_y" = "$x,$y" ]
}
box_shows() {
    within 10 box_matches && within 5 box_still
}
box_hidden() {
    screenshot "$dir/screen-box.png" && [[ $(sign_box "$dir/screen-box.png") == 0x0+* ]]
}
box_gone() {
    within 10 box_hidden
}
# The calculator, or its box over it, is shown active by Qt's own title bar.
front_active() {
    shown_active || { box_matches && wl_title_active "$dir/screen-box.png" "$box_x" "$box_y"; }
}
open_box() {
    find_window || give_up "$1: the calculator is not on the screen"
    click_key PctOnC
    click_key CmdDivX
    box_shows || give_up "$1: 1/X at 0 brought up no box like the rendered one"
}
# The calculator as it was, with "0", where its box does not cover it (a box
# may be put over the display: metacity), and its frame and shadow.
beside_box() {
    locate_window || true
    local mask=(-fill magenta -draw "rectangle $((box_x - origin_x - 60)),$((box_y - origin_y - 60)) \
$((box_x - origin_x + box_w + 60)),$((box_y - origin_y + box_h + 60))")
    convert "$dir/face-0.png" "${mask[@]}" "$dir/beside-reference.png"
    convert "$dir/screen-box.png" -crop "${face_w}x${face_h}+${origin_x}+${origin_y}" +repage \
        "${focus_marks[@]}" "${mask[@]}" "$dir/beside.png"
    why="$(differing_pixels "$dir/beside.png" "$dir/beside-reference.png") pixels differ beside the box"
    [ "$why" = "0 pixels differ beside the box" ]
}
# The X server's keyboard is on the calculator: keys come after the news of it.
x11_focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(calculator_window)" ]
}
# The calculator has the keyboard, its focus on 1/X: four Tabs bring it to 3.
keyboard_back() {
    active_check "$1"
    stays_put "$1"
    if [ "$title_bar" = own ]; then
        # The program's own title bar tells when the compositor has given it the keyboard.
        within 10 shown_active || true
    elif [ -n "$keyboard_on" ]; then
        within 10 $keyboard_on "$title" || true
    elif [ "$desktop_platform" = x11 ]; then
        within 5 x11_focused || true
    else
        # Nothing that this test can see tells where the compositor's keyboard
        # is (KWin's title reads the same either way): a moment for it to
        # come back.
        sleep 0.6
    fi
    xdotool key --delay 50 Tab Tab Tab Tab space
    why=$(display_shows "$dir/display-3.png") ||
        fail "$1: four Tabs and Space from 1/X did not show \"3\" ($why)"
}

find_window
open_box "the box's title bar"
for button in $box_buttons; do
    name=${button%%:*}
    read -r x y <<<"$(button_at "${button#*:}" "$box_x" "$box_y" "$box_w")"
    click "$x" "$y"
    title_button_acts
    over_the_keys
    running || give_up "the program ended after the box's $name button was clicked"
    if [ "$name" = minimise ] && [ "$unseen_minimise" = yes ]; then
        # The calculator, waiting on a box nobody sees, brings it back when clicked.
        click_key Cmd8
    fi
    [ "$name" = shade ] && continue
    box_shows || give_up "after its $name button the box is not whole"
done

# --- the keyboard after the box, however it is closed ----------------------
for closing in OK Return Escape "close box"; do
    [ "$closing" = OK ] || open_box "closed by $closing"
    case $closing in
    OK) click $((box_x + ok_x + ok_w / 2)) $((box_y + ok_y + ok_h / 2)) ;;
    "close box")
        if [ -n "$box_close_button" ]; then
            read -r x y <<<"$(button_at "$box_close_button" "$box_x" "$box_y" "$box_w")"
            click "$x" "$y"
        else
            xdotool key alt+F4
        fi
        ;;
    *) xdotool key "$closing" ;;
    esac
    box_gone || give_up "the box is still shown after $closing"
    # The keys clicked beside the box did nothing: it held the calculator.
    [ "$closing" != OK ] || why=$(display_shows "$dir/display-0.png") ||
        fail "keys clicked beside the box changed the display ($why)"
    keyboard_back "after the box's $closing"
done

# --- a second start, over another window ------------------------------------
# Another program's window over the calculator, made active by a click on the
# side of the screen the calculator is not on (a compositor may put a new
# window without an activation token under the active one: mutter).
cover_active() {
    [ "$(grep -xE 'active|inactive' "$dir/cover.log" | tail -n 1)" = active ]
}
cover() {
    "$probe" cover Cover "$1" >"$dir/cover.log" 2>&1 &
    cover_pid=$!
    x_session_track "$cover_pid"
    within 10 grep -q '^shown ' "$dir/cover.log" || fail "the other window ($1) did not show: $(cat "$dir/cover.log")"
    # One look: a calculator that the other window covers is not waited for.
    local x=$((screen_w - 40))
    locate_window && [ "$origin_x" -gt $((screen_w / 2 - face_w / 2)) ] && x=40
    click "$x" $((screen_h / 2))
    within 5 cover_active || fail "a click on the other window ($1) did not make it active"
    [ "$1" != fullscreen ] && [ "$cover_below" = yes ] && return
    within 6 calculator_hidden || fail "the other window does not cover the calculator"
}
uncover() {
    kill "$cover_pid" 2>/dev/null || true
    ends_within 5 "$cover_pid" || true
    wait "$cover_pid" 2>/dev/null || true
}
# The 3 key holds the keyboard's focus: Space presses it.
space_answers() {
    xdotool key space
    why=$(display_shows "$dir/display-33.png") || fail "$1: Space did not reach the calculator's 3 ($why)"
}

cover screen
second_start "started again over another window"
bring_forward_by_hand "started again over another window"
face_shows 3 || fail "started again over another window, the calculator is not whole ($why)"
active_check "started again over another window"
space_answers "started again over another window"
uncover

# --- a second start with the box open ----------------------------------------
open_box "started again with the box open"
cover screen
second_start "started again with the box open"
bring_forward_by_hand "started again with the box open" yes
box_shows || fail "started again with the box open, the box is not whole on top"
beside_box || fail "started again with the box open, the calculator is not shown under it ($why)"
active_check "started again with the box open" box
xdotool key Return
box_gone || fail "started again, the box did not take Enter"
keyboard_back "after the box raised by a second start"
uncover

# --- a second start from another workspace ----------------------------------
if [ -n "$workspace_switch" ]; then
    $workspace_switch >/dev/null
    # Some do not always take the request here (fluxbox): told, not failed.
    within 5 $workspace_shown || echo "the desktop did not show the other workspace"
    # Some keep a window of this kind on every workspace (fluxbox).
    ! locate_window || echo "the calculator shows on the other workspace too"
    second_start "started again from another workspace"
    bring_forward_by_hand "started again from another workspace" no "$workspace_return"
    face_shows 3 || fail "started again from another workspace, the calculator is not there ($why)"
    active_check "started again from another workspace"
    click_key PctOnC
    xdotool key Tab Tab Tab Tab space
    why=$(display_shows "$dir/display-0..png") || fail "on the other workspace the keyboard does not reach it ($why)"
fi

# --- a second start over a full screen window -------------------------------
find_window
click_key PctOnC
cover fullscreen
second_start "started again over a full screen window"
bring_forward_by_hand "started again over a full screen window"
if [ "$fullscreen_on_top" = yes ]; then
    # Nothing but a full screen window may be above it here: the keyboard is the calculator's.
    uncover
    [ -z "$keyboard_on" ] || within 10 $keyboard_on "$title" || true
    xdotool key --delay 50 Tab Tab Tab Tab space
    why=$(display_shows "$dir/display-0..png") ||
        fail "started again over a full screen window, four Tabs and Space from ON/C did not show \"0.\" ($why)"
else
    face_shows 0 || fail "started again over a full screen window, the calculator is not whole ($why)"
fi
active_check "started again over a full screen window"
uncover

# --- closed -----------------------------------------------------------------
find_window && settle_window || true
if [ -n "$close_button" ]; then
    read -r x y <<<"$(button_at "$close_button" "$origin_x" "$origin_y" "$face_w")"
    click "$x" "$y"
    closed_by="its close box"
else
    xdotool key alt+F4
    closed_by="Alt+F4"
fi
x_expect_exit "$calvora_pid" 5 "$closed_by"
! ls "$XDG_RUNTIME_DIR"/org.tovik.Calvora.* >/dev/null 2>&1 ||
    fail "a socket is left after $closed_by: $(ls "$XDG_RUNTIME_DIR")"

x_finish "desktop $desktop" "$dir/calvora.log" "$dir"
