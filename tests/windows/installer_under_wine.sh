#!/usr/bin/env bash
# The installer end to end under Wine, in a copy of the tests' prefix: a silent
# install, its Start-menu entry and Add/Remove Programs entry; the installed
# program started as a user would, keys clicked with the mouse and the display
# read back from the screen's pixels, the reciprocal of zero's box, the close
# box ending it with status 0, every DLL it ships loaded; the portable zip's
# program; a silent uninstall that leaves nothing behind once Windows starts again.
#
#   installer_under_wine.sh INSTALLER ZIP BUILD_DIR PREFIX
#
# BUILD_DIR holds the probes (tests/windows) and run-under-wine; PREFIX is the
# tests' Wine prefix, copied, never changed. CALVORA_WINE_DISPLAY is the X
# display (scripts/package-windows starts it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../checks.sh"
source "$here/../e2e/xsession.sh" # differing_pixels

installer=$(realpath "$1")
zip=$(realpath "$2")
build=$(realpath "$3")
template=$4
: "${CALVORA_WINE_DISPLAY:?installer_under_wine: CALVORA_WINE_DISPLAY is not set}"

dir=$(mktemp -d "${TMPDIR:-/tmp}/calvora-installer.XXXXXX")
prefix=$dir/prefix
calvora_pid=
cleanup() {
    [ -z "$calvora_pid" ] || kill "$calvora_pid" 2>/dev/null || true
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
cp -a "$template" "$prefix"

export WINEPREFIX=$prefix WINEDEBUG=-all DISPLAY=$CALVORA_WINE_DISPLAY
unset WINEPATH
export CALVORA_WINEPREFIX=$prefix
# The build's probes, with Qt's DLLs on their path; the installed program gets none.
# Their own messages go to a log, shown when a check fails.
window_probe() { "$build/run-under-wine" "$build/tests/windows/window_probe.exe" "$@" 2>>"$dir/probes.log"; }
calvora_probe() { "$build/run-under-wine" "$build/tests/windows/calvora_probe.exe" "$@" 2>>"$dir/probes.log"; }
reg_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }

# What the prefix holds, files and registry entries, once Wine has written it all.
snapshot() {
    wineserver -w
    (cd "$prefix/drive_c" && find . -mindepth 1 | sort) >"$1.files"
    grep -ih 'calvora' "$prefix"/*.reg | sort >"$1.registry" || true
}
snapshot "$dir/before"

# --- installed silently ------------------------------------------------------
wine "$installer" /S >"$dir/install.log" 2>&1 || fail "the installer failed ($?)"
wineserver -w
program_dir="$prefix/drive_c/Program Files/Calvora"
[ -f "$program_dir/calvora.exe" ] || fail "no calvora.exe in C:\\Program Files\\Calvora"
[ -f "$program_dir/uninstall.exe" ] || fail "no uninstaller in C:\\Program Files\\Calvora"
[ -f "$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Calvora by Tovik.lnk" ] ||
    fail "no Start-menu entry \"Calvora by Tovik\""
diff <(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^Calvora/||' | sort) \
     <(cd "$program_dir" && find . -type f ! -name uninstall.exe | sed 's|^\./||' | sort) >"$dir/contents.diff" ||
    fail "the installed files are not the zip's: $(cat "$dir/contents.diff")"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Calvora'
[ "$(reg_value "$key" DisplayName)" = "Calvora by Tovik" ] || fail "Add/Remove Programs: DisplayName is \"$(reg_value "$key" DisplayName)\""
[ "$(reg_value "$key" DisplayVersion)" = "1.00" ] || fail "Add/Remove Programs: DisplayVersion is \"$(reg_value "$key" DisplayVersion)\""
[ "$(reg_value "$key" Publisher)" = "Tovik" ] || fail "Add/Remove Programs: Publisher is \"$(reg_value "$key" Publisher)\""
grep -q 'uninstall.exe" /S$' <<<"$(reg_value "$key" QuietUninstallString)" ||
    fail "Add/Remove Programs: no silent uninstall string"

# --- the installed program, started as from its Start-menu entry -------------
# Wine's +loaddll channel tells each DLL the program loads.
(cd "$program_dir" && WINEDEBUG=-all,+loaddll exec wine calvora.exe) >"$dir/calvora.log" 2>&1 &
calvora_pid=$!
where=$(window_probe where | tr -d '\r') || fail "the installed program shows no window"
read -r origin_x origin_y _ _ close_x close_y <<<"$(tr '\n' ' ' <<<"$where")"

place=$(calvora_probe place LblOutPut)
read -r display_x display_y display_w display_h <<<"$place"
display_crop="${display_w}x${display_h}+$((origin_x + display_x))+$((origin_y + display_y))"
reference() { # TEXT NAME: the display showing TEXT, as the program draws it
    calvora_probe render "$1" "$dir/window-$2.png"
    convert "$dir/window-$2.png" -crop "${display_w}x${display_h}+${display_x}+${display_y}" +repage "$dir/display-$2.png"
}
reference 0 0
reference 12 12
# How many of the display's pixels on screen differ from REFERENCE, looked at
# again for up to 5 s while any do: keys are handled asynchronously.
display_differs_from() {
    local shown=
    for _ in $(seq 50); do
        import -window root -crop "$display_crop" +repage "$dir/screen.png"
        shown=$(differing_pixels "$dir/screen.png" "$1")
        [ "$shown" = 0 ] && break
        sleep 0.1
    done
    echo "$shown"
}
click() { # CONTROL
    local x y w h
    read -r x y w h <<<"$(calvora_probe place "$1")"
    xdotool mousemove --sync $((origin_x + x + w / 2)) $((origin_y + y + h / 2)) click 1
}

[ "$(display_differs_from "$dir/display-0.png")" = 0 ] ||
    fail "the display on screen does not match the rendered \"0\" before any click"
[ "$(differing_pixels "$dir/display-0.png" "$dir/display-12.png")" != 0 ] ||
    fail "\"0\" and \"12\" render alike; the comparison could not see a missed click"
for key in Cmd7 CmdPlus Cmd5 CmdTot; do click "$key"; done
shown=$(display_differs_from "$dir/display-12.png")
[ "$shown" = 0 ] || fail "after 7 + 5 = the display does not show 12 ($shown pixels differ)"

# --- the reciprocal of zero --------------------------------------------------
click PctOnC
[ "$(display_differs_from "$dir/display-0.png")" = 0 ] || fail "ON/C did not bring back \"0\""
box_place=$(calvora_probe box 1/X "$dir/box-reference.png") || fail "calvora_probe draws no box for 1/X"
click 1/X
if box=$(window_probe box 'Fuck!' | tr -d '\r'); then
    read -r box_x box_y box_w box_h <<<"$box"
    read -r ok_x ok_y ok_w ok_h <<<"$box_place"
    # Above the OK button, which has the focus on screen and not in the reference.
    import -window root -crop "${box_w}x${ok_y}+${box_x}+${box_y}" +repage "$dir/box-screen.png"
    convert "$dir/box-reference.png" -crop "${box_w}x${ok_y}+0+0" +repage "$dir/box-message.png"
    differ=$(differing_pixels "$dir/box-screen.png" "$dir/box-message.png")
    [ "$differ" = 0 ] || fail "the box \"Fuck!\" on screen is not the one saying \"R U Dumb?\" ($differ pixels differ)"
    xdotool mousemove --sync $((box_x + ok_x + ok_w / 2)) $((box_y + ok_y + ok_h / 2)) click 1
    window_probe gone 'Fuck!' || fail "OK did not close the box"
else
    fail "1/X of 0 brought up no box titled \"Fuck!\""
fi
[ "$(display_differs_from "$dir/display-0.png")" = 0 ] || fail "the display is not \"0\" after the box"

# --- closed with its close box -----------------------------------------------
xdotool mousemove --sync "$close_x" "$close_y" click 1
status=
for _ in $(seq 150); do
    kill -0 "$calvora_pid" 2>/dev/null || { status=0; wait "$calvora_pid" || status=$?; break; }
    sleep 0.1
done
calvora_pid_left=$calvora_pid
calvora_pid=
if [ -z "$status" ]; then
    kill "$calvora_pid_left" 2>/dev/null || true
    fail "still running 15 s after a click on its close box"
elif [ "$status" != 0 ]; then
    fail "the close box ended it with status $status, not 0"
fi

# Every DLL in the program's folder was loaded: nothing is shipped in vain.
shipped=$(cd "$program_dir" && find . -iname '*.dll' | sed 's|^\./||; s|/|\\|g' | sort)
loaded=$(tr -d '\r' <"$dir/calvora.log" | sed -n 's/.*Loaded L"C:\\\\Program Files\\\\Calvora\\\\\(.*\.dll\)".*/\1/p' |
    sed 's/\\\\/\\/g' | sort -u)
unloaded=$(comm -23 <(tr 'A-Z' 'a-z' <<<"$shipped") <(tr 'A-Z' 'a-z' <<<"$loaded"))
[ -z "$unloaded" ] || fail "shipped but never loaded: $(tr '\n' ' ' <<<"$unloaded")"

# --- the portable zip's program runs where it is unpacked --------------------
mkdir -p "$prefix/drive_c/portable"
unzip -q "$zip" -d "$prefix/drive_c/portable"
CALVORA_WINE_DLLS= window_probe window 'C:\portable\Calvora\calvora.exe' >"$dir/portable.log" 2>&1 ||
    fail "the zip's program: $(grep FAIL "$dir/portable.log" | tr '\n' ' ')"
rm -rf "$prefix/drive_c/portable"

# --- uninstalled silently, leaving nothing -----------------------------------
wine "C:\\Program Files\\Calvora\\uninstall.exe" /S >"$dir/uninstall.log" 2>&1 || fail "the uninstaller failed ($?)"
wineserver -w # the uninstaller runs on from a copy of itself
# Its copy goes when Windows starts again.
wineboot -r >/dev/null 2>&1
snapshot "$dir/after"
diff "$dir/before.files" "$dir/after.files" >"$dir/files.diff" ||
    fail "files left or changed by installing and uninstalling: $(tr '\n' ' ' <"$dir/files.diff")"
diff "$dir/before.registry" "$dir/after.registry" >"$dir/registry.diff" ||
    fail "registry entries left: $(tr '\n' ' ' <"$dir/registry.diff")"
reg_value "$key" DisplayName | grep -q . && fail "the Add/Remove Programs entry is still there"

if [ "$failures" -gt 0 ]; then
    echo "--- the program's output:" >&2
    grep -v 'trace:loaddll' "$dir/calvora.log" >&2 || true
    echo "--- the probes' output:" >&2
    cat "$dir/probes.log" >&2 || true
    [ -z "${CALVORA_E2E_KEEP:-}" ] || cp "$dir"/*.png "$CALVORA_E2E_KEEP"/ 2>/dev/null || true
    exit 1
fi
echo "installer under Wine: all checks passed"
