#!/usr/bin/env bash
# A click that comes as soon as the window is viewable, before the program can
# have painted it, is handled like any other: the real program under Xvfb and
# openbox, started several times, each time clicked on "7" the moment its
# window maps. Afterwards the whole window must look as the program renders
# itself showing "7", and it must have its icon.
#
#   first_click.sh CALVORA CALVORA_PROBE
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

calvora=$1
probe=$2
title="Calvora by Tovik"
rounds=5

source "$(dirname "$0")/xsession.sh"
x_session_start

read -r key_x key_y key_w key_h <<<"$("$probe" place Cmd7)"
"$probe" render 7 "$X_SESSION_DIR/reference-7.png"

for round in $(seq "$rounds"); do
    "$calvora" >"$X_SESSION_DIR/calvora-$round.log" 2>&1 &
    pid=$!
    x_session_track "$pid"

    # Looked for without pausing: the click must follow the map at once.
    if ! within --every 0 10 x_window_named "$title"; then
        fail "round $round: no window appeared"
        break
    fi
    wid=$x_found
    read -r origin_x origin_y <<<"$(x_client_origin "$wid")"
    xdotool mousemove --sync $((origin_x + key_x + key_w / 2)) $((origin_y + key_y + key_h / 2)) click 1
    # Off the keys, so that no key is drawn as hovered.
    xdotool mousemove --sync 0 0

    shown=
    within 5 x_window_shows "$wid" "$X_SESSION_DIR/screen-$round.png" "$X_SESSION_DIR/reference-7.png" ||
        fail "round $round: after a click at once the window does not show \"7\" ($shown pixels differ)"
    # Read whole first: grep -q stopping early would fail the pipe.
    icon=$(xprop -id "$wid" _NET_WM_ICON)
    grep -q 'Icon (16 x 16)' <<<"$icon" || fail "round $round: no 16 x 16 window icon"

    kill "$pid"
    ends_within 5 "$pid" || true
    wait "$pid" 2>/dev/null || true
done

if [ "$failures" -gt 0 ]; then
    if [ -n "${CALVORA_E2E_KEEP:-}" ]; then
        cp "$X_SESSION_DIR"/*.png "$CALVORA_E2E_KEEP"/ 2>/dev/null || true
    fi
    exit 1
fi
echo "first click: all $rounds rounds passed"
