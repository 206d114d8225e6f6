# Sourced by the end-to-end tests that find the calculator on a screen by its
# display and compare that display with the probe's in-process render. The
# caller has started its session (xsession.sh or wayland_session.sh) and
# defines screenshot FILE, a picture of the whole screen.
#
#   display_on_screen_start PROBE DIR  the display's place in the window, from the probe
#   display_reference TEXT PICTURE     the display as the probe draws it showing TEXT
#   find_window                        sets origin_x and origin_y, the window's inner
#                                      area on the screen, from where its display is,
#                                      waiting up to 15 s for it to show whole
#   display_shows PICTURE              waits until the display on the screen matches
#                                      PICTURE; prints how it differs when it does not
#   settle_window                      waits up to 6 s until the window is at the same
#                                      place (origin_x, origin_y) on two looks in a
#                                      row, so that no click aims at a place it is
#                                      leaving; sets settled_place to the last seen
#   click_key CONTROL                  clicks the middle of a control (its object name)
#   shown_active                       whether the calculator is on the screen (setting
#                                      origin_x and origin_y) and active, by Qt's own
#                                      title bar (wl_title_active, wayland_session.sh)
#   click_face                         clicks the face near its top left corner, off
#                                      every control: a click that only brings the
#                                      window forward and gives it the keyboard
#   hover_over CONTROL...              moves the pointer over each control in turn
#   title_button_acts                  a moment for a title-bar button just clicked to
#                                      act, before the pointer goes on

display_on_screen_start() {
    dos_probe=$1
    dos_dir=$2
    read -r display_x display_y display_w display_h <<<"$("$dos_probe" place LblOutPut)"
}

display_reference() {
    "$dos_probe" render "$1" "$dos_dir/reference.png"
    convert "$dos_dir/reference.png" -crop "${display_w}x${display_h}+${display_x}+${display_y}" +repage "$2"
}

# One look: sets origin_x and origin_y where the display shows whole.
locate_window() {
    local place x y w h
    screenshot "$dos_dir/screen.png" && place=$(wl_find_display "$dos_dir/screen.png") || return 1
    read -r x y w h <<<"$place"
    [ "${w}x${h}" = "${display_w}x${display_h}" ] || return 1
    origin_x=$((x - display_x))
    origin_y=$((y - display_y))
}

find_window() {
    within 15 locate_window && return 0
    echo "the calculator's display does not show whole on the screen" >&2
    return 1
}

# One look: whether the display shows PICTURE; sets why where it does not.
display_matches() {
    why="the display is not whole on the screen"
    locate_window || return 1
    convert "$dos_dir/screen.png" \
        -crop "${display_w}x${display_h}+$((origin_x + display_x))+$((origin_y + display_y))" +repage \
        "$dos_dir/shown.png"
    why="$(differing_pixels "$dos_dir/shown.png" "$1") pixels differ"
    [ "$why" = "0 pixels differ" ]
}

display_shows() {
    local why
    within 10 display_matches "$1" && return 0
    echo "$why"
    return 1
}

same_place_again() {
    locate_window || return 1
    [ "$settled_place" = "$origin_x,$origin_y" ] && return 0
    settled_place=$origin_x,$origin_y
    return 1
}
settle_window() {
    settled_place=
    within 6 same_place_again
}

click_key() {
    local x y w h
    read -r x y w h <<<"$("$dos_probe" place "$1")"
    click $((origin_x + x + w / 2)) $((origin_y + y + h / 2))
}

click_face() {
    click $((origin_x + 6)) $((origin_y + 6))
}

shown_active() {
    locate_window && wl_title_active "$dos_dir/screen.png" "$origin_x" "$origin_y"
}

hover_over() {
    local x y w h control
    for control in "$@"; do
        read -r x y w h <<<"$("$dos_probe" place "$control")"
        xdotool mousemove --sync $((origin_x + x + w / 2)) $((origin_y + y + h / 2))
        # A user's pause over it, not a wait: a hover need show nothing.
        sleep 0.1
    done
}

# What a title-bar button does may show nothing at all (a maximise that the
# desktop refuses), so there is no fact to wait for.
title_button_acts() {
    sleep 0.5
}
