#!/usr/bin/env bash
# The real program with a real screen reader: Orca under Xvfb and openbox, on a
# private accessibility bus, speaking through speech-dispatcher, whose generic
# output module writes each utterance as a line to a file instead of a voice.
# screen_reader.py then works the calculator by keyboard and checks what was
# said. Exits 77 (skipped) where Orca or the buses cannot be brought up.
#
#   screen_reader.sh CALVORA KEYPAD
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

calvora=$1
keypad=$2

for tool in orca speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_generic dbus-launch \
    /usr/libexec/at-spi-bus-launcher xdotool; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (orca, speech-dispatcher, at-spi2-core, xdotool)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
/usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null || skip "gir1.2-gtk-3.0 is not installed"

source "$(dirname "$0")/xsession.sh"
x_session_start
x_accessibility_bus_start "$X_SESSION_DIR" x_session_track
dir=$X_SESSION_DIR

# Speech as lines of text: no audio device is opened (ALSA's null device), and
# the generic module's one command appends what it is given.
mkdir -p "$dir/speechd/modules" "$dir/orca" "$dir/home"
cat >"$dir/speechd/speechd.conf" <<CONF
AddModule "lines" "sd_generic" "lines.conf"
DefaultModule lines
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogDir "$dir"
CONF
cat >"$dir/speechd/modules/lines.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$dir/spoken"
GenericMaxChunkLength 100000
GenericLanguage "en" "en" "utf-8"
GenericLanguage "de" "de" "utf-8"
GenericLanguage "fr" "fr" "utf-8"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "ar" "ar" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "de" "MALE1" "de"
AddVoice "fr" "MALE1" "fr"
AddVoice "ru" "MALE1" "ru"
AddVoice "ar" "MALE1" "ar"
CONF
: >"$dir/spoken"
# The server itself in the C locale: it ends at once where the user's locale
# is not generated. What it speaks is the screen reader's, in the user's language.
LC_ALL=C.UTF-8 speech-dispatcher --run-single --timeout 0 --config-dir "$dir/speechd" \
    --module-dir /usr/lib/speech-dispatcher-modules --socket-path "$dir/speechd.sock" \
    --log-dir "$dir" >"$dir/speechd.out" 2>&1 &
x_session_track $!
export SPEECHD_ADDRESS="unix_socket:$dir/speechd.sock"
within 10 test -S "$dir/speechd.sock" || skip "speech-dispatcher did not start: $(cat "$dir/speechd.out")"

# Orca's settings start empty in a folder of their own (a first start, which
# only writes the defaults), as do its user's home and configuration.
export HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config XDG_DATA_HOME=$dir/home/.local/share
# Orca will not start beside another of the same user, on any display: it
# looks for one by name among the user's processes. Where the machine allows
# it (root), this one runs in a process namespace of its own, where it is the
# only one, beside another test's or the user's own Orca; it ends with the
# namespace's first process. Elsewhere the tests take turns (a resource lock
# in CTest), and wait a while for any other. (A user namespace would not do:
# the buses would refuse a client whose user it maps.)
alone=(unshare --pid --fork --mount-proc --kill-child)
if ! "${alone[@]}" true 2>/dev/null; then
    alone=()
    no_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
    within --every 0.2 60 no_orca || skip "another Orca of this user is running"
fi
"${alone[@]}" orca --user-prefs "$dir/orca" --debug-file "$dir/orca-debug.out" >"$dir/orca.out" 2>&1 &
orca=$!
x_session_track $orca
# Orca is ready once the accessibility bus's registry lists, for Orca's
# connection, the events the checks hear through: what a program started then
# is told that someone listens to, and so sends. Its first words tell only
# that its speech is up.
a11y_bus=$(dbus-send --session --dest=org.a11y.Bus --print-reply=literal /org/a11y/bus org.a11y.Bus.GetAddress)
a11y_bus=${a11y_bus//[[:space:]]/}
orca_listens() {
    dbus-send --bus="$a11y_bus" --dest=org.a11y.atspi.Registry --print-reply /org/a11y/atspi/registry \
        org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null | awk '
        /string/ { gsub(/"/, "", $2); if (++n % 2) sender = $2; else events[sender] = events[sender] " " $2 " " }
        END {
            split("Focus:: Window:Activate: Window:Deactivate: Object:StateChanged:Focused " \
                  "Object:StateChanged:Active Object:StateChanged:Showing " \
                  "Object:PropertyChange:AccessibleName Object:PropertyChange:AccessibleDescription", wanted)
            for (sender in events) {
                all = 1
                for (i in wanted) if (index(events[sender], " " wanted[i] " ") == 0) all = 0
                if (all) exit 0
            }
            exit 1
        }'
}
within --while "$orca" 90 orca_listens || { echo "Orca never listened on the accessibility bus:" >&2; cat "$dir/orca.out" >&2; exit 1; }
# Its speech is up before it listens; it has spoken once it is on.
within 20 test -s "$dir/spoken" || { echo "Orca said nothing as it started:" >&2; cat "$dir/orca.out" >&2; exit 1; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$calvora" >"$dir/calvora.log" 2>&1 &
x_session_track $!
window=$(x_wait_for_window "Calvora by Tovik")

status=0
/usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$dir/spoken" "$keypad" "$window" "$calvora" || status=$?
# Orca's own account: it passes over focus events in what it takes for a
# window that is not active. The window's frame can be, for a moment, before
# it is activated; another frame, such as one inside the window, is wrong.
if grep "is not active and showing" "$dir/orca-debug.out" | grep -v "\[frame | Calvora by Tovik\]" | grep -q .; then
    echo "FAIL: Orca took a frame other than the window for it:" >&2
    grep "is not active and showing" "$dir/orca-debug.out" | grep -m 3 -v "\[frame | Calvora by Tovik\]" >&2
    status=1
fi
if [ "$status" != 0 ]; then
    echo "--- what Orca said:" >&2
    cat "$dir/spoken" >&2
    echo "--- calvora's output:" >&2
    cat "$dir/calvora.log" >&2
    if [ -n "${CALVORA_E2E_KEEP:-}" ]; then
        cp "$dir/orca-debug.out" "$dir/spoken" "$CALVORA_E2E_KEEP"/ 2>/dev/null || true
    fi
    exit 1
fi
echo "screen reader: all checks passed"
