#!/usr/bin/env bash
# Installs the Debian package into this machine with apt-get, starts the
# program as its desktop entry's Exec line says under Xvfb and openbox, checks
# that its window comes up with its title, that 2.5 X! shows Γ(3.5) (the gamma
# function's module, loaded from where the package put it), and that closing
# the window ends the program with status 0, then removes the package again. Needs root; skipped
# (status 77) otherwise, and where calvora is installed already.
#
#   install.sh PACKAGE_BUILD_DIR XSESSION_SH CALVORA_PROBE
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

[ "$(id -u)" -eq 0 ] || skip "installing the package into the machine needs root (CI runs the tests as root)"

source "$(dirname "$0")/package_file.sh"
package_file "$1"
xsession=$2
probe=$3
title="Calvora by Tovik"
entry=/usr/share/applications/org.tovik.Calvora.desktop

installed() {
    [ "$(dpkg-query -W -f='${Status}' calvora 2>/dev/null || true)" = "install ok installed" ]
}

# This test in another checkout's run on the machine installs the same
# package: they take turns, the lock held until this one has removed it.
lock_dir=/run/lock
[ -d "$lock_dir" ] || lock_dir=${TMPDIR:-/tmp}
exec 7>"$lock_dir/calvora-package-install.lock"
flock -w 240 7 || { echo "FAIL: another run held $lock_dir/calvora-package-install.lock for 4 minutes" >&2; exit 1; }

if installed || [ -e /usr/bin/calvora ] || [ -e "$entry" ]; then
    skip "calvora is installed on this machine already; the test would replace it, then remove it"
fi

log=$(mktemp "${TMPDIR:-/tmp}/calvora-apt.XXXXXX")
apt() {
    DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=120 "$@" </dev/null >>"$log" 2>&1
}
uninstall() {
    if installed || dpkg-query -W calvora >/dev/null 2>&1; then
        apt purge calvora || { echo "FAIL: apt-get purge calvora failed:" >&2; cat "$log" >&2; }
    fi
    rm -f "$log"
}
trap uninstall EXIT

# Every dependency is on a machine that built the package, so nothing is
# fetched; recommended packages are left out for the same reason.
if ! apt install --no-install-recommends "$(realpath "$DEB")"; then
    echo "FAIL: apt-get install $DEB failed:" >&2
    cat "$log" >&2
    exit 1
fi
installed || fail "dpkg does not list calvora as installed after apt-get install"
version=$(dpkg-deb -f "$DEB" Version)
[ "$(dpkg-query -W -f='${Version}' calvora)" = "$version" ] || fail "the installed version is not the package's $version"
[ -f "$entry" ] || { fail "no desktop entry $entry"; exit 1; }

# The Exec line, without the field codes a launcher would fill in.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
read -r -a command <<<"$(sed 's/%[fFuUdDnNickvm]//g' <<<"$exec_line")"
[ ${#command[@]} -gt 0 ] || { fail "the desktop entry has no Exec line"; exit 1; }
program=$(command -v "${command[0]}" || true)
[ "$program" = /usr/bin/calvora ] ||
    { fail "the Exec line's ${command[0]} runs \"$program\", not /usr/bin/calvora"; exit 1; }

source "$xsession"
source "$(dirname "$xsession")/wayland_session.sh"
source "$(dirname "$xsession")/display_on_screen.sh"
screenshot() { import -window root "$1"; }
click() { xdotool mousemove --sync "$1" "$2" click 1; }
# x_session_start sets its own exit trap; the package must go whatever happens.
started=0
x_session_start || started=$?
trap 'x_session_stop; uninstall' EXIT
[ "$started" -eq 0 ] || { echo "FAIL: no X session" >&2; exit 1; }

"${command[@]}" >"$X_SESSION_DIR/calvora.log" 2>&1 &
pid=$!
x_session_track "$pid"
if wid=$(x_wait_for_window "$title"); then
    [ "$(readlink "/proc/$pid/exe")" = /usr/bin/calvora ] || fail "the window's process is not /usr/bin/calvora"
    xprop -id "$wid" WM_NAME | grep -qxF "WM_NAME(STRING) = \"$title\"" || fail "the window's title is not \"$title\""

    gamma=3.32335097044784
    display_on_screen_start "$probe" "$X_SESSION_DIR"
    display_reference "$gamma" "$X_SESSION_DIR/gamma.png"
    if find_window; then
        for key in Cmd2 CmdDot Cmd5 CmdFact; do click_key "$key"; done
        why=$(display_shows "$X_SESSION_DIR/gamma.png") || fail "2.5 X! does not show $gamma ($why)"
    else
        fail "the installed program's display is not on the screen"
    fi

    # As the close box does: the window manager asks the window to close.
    wmctrl -c "$title"
    x_expect_exit "$pid" 10 "its window was closed"
else
    fail "the installed program showed no window \"$title\""
fi
if [ "$failures" -gt 0 ]; then
    echo "--- the program's output:" >&2
    cat "$X_SESSION_DIR/calvora.log" >&2
fi

x_session_stop
trap - EXIT
uninstall
installed && fail "calvora is still installed after apt-get purge"
[ ! -e /usr/bin/calvora ] || fail "/usr/bin/calvora is still there after apt-get purge"

[ "$failures" -eq 0 ] || exit 1
echo "package install: installed, started from its desktop entry, closed with status 0, removed"
