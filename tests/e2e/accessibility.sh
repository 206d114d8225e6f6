#!/usr/bin/env bash
# The real program on a private accessibility bus, checked by
# accessibility.py as a screen reader would. Exits 77 (skipped) when the bus
# cannot be brought up here.
#
#   accessibility.sh CALVORA
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

calvora=$1

for tool in dbus-launch dbus-send /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (at-spi2-core, dbus-x11)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

source "$(dirname "$0")/xsession.sh"
x_session_start no

x_accessibility_bus_start "$X_SESSION_DIR" x_session_track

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
