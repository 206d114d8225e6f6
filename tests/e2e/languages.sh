#!/usr/bin/env bash
# The real program in the user's language under Xvfb and openbox, on the
# accessibility bus: its face pixel for pixel the English one, a failure's box
# and the display's menu in the language and its direction (languages.py).
# Exits 77 (skipped) when the bus cannot be brought up here.
#
#   languages.sh CALVORA CALVORA_PROBE
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

calvora=$1
probe=$2
title="Calvora by Tovik"

for tool in dbus-launch dbus-send /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (at-spi2-core, dbus-x11)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

source "$(dirname "$0")/xsession.sh"
x_session_start
x_accessibility_bus_start "$X_SESSION_DIR" x_session_track

# The probe draws the window as it is in English.
"$probe" render 0 "$X_SESSION_DIR/english-0.png"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$calvora" >"$X_SESSION_DIR/calvora.log" 2>&1 &
x_session_track $!
wid=$(x_wait_for_window "$title")
xdotool mousemove --sync 0 0

shown=
within 5 x_window_shows "$wid" "$X_SESSION_DIR/face.png" "$X_SESSION_DIR/english-0.png" ||
    fail "the face is not the English one ($shown pixels differ)"

python=(/usr/bin/python3 "$(dirname "$0")/languages.py")
"${python[@]}" --box || fail "the box"

read -r origin_x origin_y <<<"$(x_client_origin "$wid")"
read -r x y w h <<<"$("$probe" place LblOutPut)"
"${python[@]}" --menu $((origin_x + x + w / 2)) $((origin_y + y + h / 2)) || fail "the menu"
import -window root "$X_SESSION_DIR/menu.png"
xdotool key Escape

x_finish "languages" "$X_SESSION_DIR/calvora.log" "$X_SESSION_DIR"
