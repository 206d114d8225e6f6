#!/usr/bin/env bash
# The real program on a private accessibility bus, checked by
# accessibility.py as a screen reader would. Exits 77 (skipped) when the bus
# cannot be brought up here.
#
#   accessibility.sh CALVORA
set -euo pipefail

calvora=$1
skip() {
    echo "SKIPPED: $*" >&2
    exit 77
}

for tool in dbus-launch dbus-send /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (at-spi2-core, dbus-x11)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

source "$(dirname "$0")/xsession.sh"
x_session_start no

session=$(dbus-launch --sh-syntax) || skip "dbus-launch cannot start a session bus"
eval "$session"
x_session_track "$DBUS_SESSION_BUS_PID"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$X_SESSION_DIR/at-spi.log" 2>&1 &
x_session_track $!
bus_up=no
for _ in $(seq 100); do
    if dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1; then
        bus_up=yes
        break
    fi
    sleep 0.1
done
[ "$bus_up" = yes ] || skip "the accessibility bus did not come up: $(cat "$X_SESSION_DIR/at-spi.log")"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$calvora" >"$X_SESSION_DIR/calvora.log" 2>&1 &
x_session_track $!
x_wait_for_window "Calvora by Tovik" >/dev/null

status=0
/usr/bin/python3 "$(dirname "$0")/accessibility.py" || status=$?
if [ "$status" != 0 ]; then
    echo "--- calvora's output:" >&2
    cat "$X_SESSION_DIR/calvora.log" >&2
    exit 1
fi
echo "accessibility: all checks passed"
