#!/usr/bin/env bash
# The installer end to end under Wine, in a copy of the tests' prefix: a silent
# install, its Start-menu entry and Add/Remove Programs entry; the installed
# program started as a user would, keys clicked with the mouse and the display
# read back from the screen's pixels, the reciprocal of zero's box, the close
# box ending it with status 0, every DLL it ships loaded; a second start over a
# maximised Notepad bringing the first, and its box, to the front; the
# installer and the uninstaller changing nothing while the program runs, with
# /S and with their box's Cancel; the installer refusing Windows 7, with /S
# (status 2) and with its box, in English and Russian, changing nothing; a
# relative /D= refused (status 2), changing nothing; the packages' names and
# the entry's version carrying the build number; the portable zip's program;
# an install into another folder replacing the earlier one; the installer's
# and uninstaller's pages in German, French and Arabic; installs into one
# folder after another (back into the first, under a folder of the user's,
# under folders it makes, under CJK names), each keeping its uninstaller
# through a restart of Windows, its Start-menu entry leading there; a silent
# uninstall that leaves nothing behind once Windows starts again.
#
#   installer_under_wine.sh INSTALLER ZIP BUILD_DIR PREFIX
#
# BUILD_DIR holds the probes (tests/windows) and run-under-wine; PREFIX is the
# tests' Wine prefix, copied, never changed. CALVORA_WINE_DISPLAY is the X
# display (scripts/package-windows starts it).
#
# Every wait is for a fact (a window's text, a program's end, the screen's
# pixels), looked at again and again for up to CALVORA_PATIENCE seconds (60
# unless set; the probes read it too): a busy machine makes Wine slow, and
# only a fact that does not come fails. A dialog whose check fails is ended
# there, its later checks left. The whole test ends within
# CALVORA_INSTALLER_LIMIT seconds (1800 unless set); whatever way it ends, it
# ends every Windows program it started, in its own prefix.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
patience=${CALVORA_PATIENCE:-60}
limit=${CALVORA_INSTALLER_LIMIT:-1800}
if [ -z "${CALVORA_INSTALLER_TIMED:-}" ]; then
    # In a process group of its own, so that the limit's signal reaches what
    # runs in the foreground; the rest ends with the prefix's Wine.
    CALVORA_INSTALLER_TIMED=yes exec timeout --kill-after=60 "$limit" bash "$0" "$@"
fi
source "$here/../checks.sh"
source "$here/../e2e/xsession.sh" # differing_pixels

installer=$(realpath "$1")
zip=$(realpath "$2")
build=$(realpath "$3")
template=$4
# The packages' version: the program's and the build number.
build_number=$(bash "$here/../package/build_number.sh" "$here/../..")
[ "$(basename "$installer")" = "calvora-1.00.$build_number-win64-setup.exe" ] ||
    fail "the installer is named $(basename "$installer"), not for build $build_number"
[ "$(basename "$zip")" = "calvora-1.00.$build_number-win64.zip" ] ||
    fail "the zip is named $(basename "$zip"), not for build $build_number"
: "${CALVORA_WINE_DISPLAY:?installer_under_wine: CALVORA_WINE_DISPLAY is not set}"

dir=$(mktemp -d "${TMPDIR:-/tmp}/calvora-installer.XXXXXX")
prefix=$dir/prefix
export WINEPREFIX=$prefix WINEDEBUG=-all DISPLAY=$CALVORA_WINE_DISPLAY CALVORA_PATIENCE=$patience
unset WINEPATH
export CALVORA_WINEPREFIX=$prefix
# What takes longer than the patience and must end by itself: a probe (its
# waits and its own start under Wine), a program run to its end.
export CALVORA_WINE_TIMEOUT=$((2 * patience))
bounded() { timeout --foreground --kill-after=10 "$patience" "$@"; }

# This prefix's Wine processes whose command line matches the extended regular
# expression PATTERN (Wine names them by the Windows program's path): other
# tests run Wine beside this one, each in a prefix of its own, and this
# script's own command line names the installer.
our_processes() { # PATTERN
    local pid
    for pid in $(pgrep -f -- "$1" || true); do
        [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == */wine* ]] &&
            tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && echo "$pid"
    done
    return 0
}
programs_left() {
    local pid
    for pid in $(our_processes .); do tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null; echo; done |
        sed '/^$/d' | sort | uniq -c | tr -s ' \n' ' '
}
# Ends every Windows program of the prefix, and Wine itself.
end_wine() {
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
}
# Waits for every Windows program of the prefix to end and Wine to write the
# registry out; fails, and ends them, when they outlast the patience.
settle() { # WHAT
    bounded wineserver -w && return 0
    fail "Windows programs still run $patience s after $1: $(programs_left)"
    end_wine
    return 1
}

calvora_pid=
background=() # the subshells of in_background
finish() {
    local status=$?
    trap - TERM
    [ -z "$calvora_pid" ] || kill "$calvora_pid" 2>/dev/null || true
    end_wine
    local pid
    for pid in "${background[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill "$pid" 2>/dev/null || true
    done
    left=$(programs_left)
    [ -z "$left" ] || fail "Windows programs left after the test: $left"
    if [ "$failures" -gt 0 ]; then
        echo "--- the program's output:" >&2
        grep -v 'trace:loaddll' "$dir/calvora.log" >&2 || true
        echo "--- the probes' output:" >&2
        cat "$dir/probes.log" >&2 || true
        [ -z "${CALVORA_E2E_KEEP:-}" ] || cp "$dir"/*.png "$CALVORA_E2E_KEEP"/ 2>/dev/null || true
        status=1
    fi
    rm -rf "$dir"
    exit "$status"
}
trap finish EXIT
trap 'fail "not done within $limit s (CALVORA_INSTALLER_LIMIT)"; exit 1' TERM
cp -a "$template" "$prefix"

# The build's probes, with Qt's DLLs on their path; the installed program gets none.
# Their own messages go to a log, shown when a check fails.
window_probe() { "$build/run-under-wine" "$build/tests/windows/window_probe.exe" "$@" 2>>"$dir/probes.log"; }
calvora_probe() { "$build/run-under-wine" "$build/tests/windows/calvora_probe.exe" "$@" 2>>"$dir/probes.log"; }
# A string value of the registry, read from reg export's UTF-16 file: what
# reg query prints is in the console's code page, which may not spell it.
reg_value() { # KEY NAME
    rm -f "$dir/value.reg"
    bounded wine reg export "$1" "$(winepath -w "$dir/value.reg" 2>/dev/null | tr -d '\r')" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$dir/value.reg" | tr -d '\r' | sed -n "s/^\"$2\"=\"\(.*\)\"\$/\1/p" |
        sed 's/\\\(.\)/\1/g'
}
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Calvora'
start_menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
programs="$prefix/drive_c/Program Files"

# What installing or uninstalling could change while programs run (so with no
# wait for Wine to write the registry out): every file's name, the program's
# and the Start menu's files' contents, and the Add/Remove Programs entry.
state() {
    (cd "$prefix/drive_c" && find . -mindepth 1 ! -path './users/*/Temp/*' ! -path './windows/temp/*' | sort
     cd "$prefix/drive_c" && find "./Program Files/Calvora" ./Tools ./ProgramData/Microsoft/Windows -type f \
         -exec sha256sum {} + 2>/dev/null | sort || true
     bounded wine reg query "$key" /s 2>/dev/null | tr -d "\r" || echo "reg query: status $?")
}
# Fails unless state is what it was when written to running.state.
unchanged() { # WHAT
    state >"$dir/now.state"
    diff "$dir/running.state" "$dir/now.state" >"$dir/state.diff" ||
        fail "$1 changed: $(head -c 2000 "$dir/state.diff" | tr '\n' ' ')"
}
# Polls COMMAND every 0.1 s until it succeeds, for up to the patience.
eventually() { # COMMAND...
    local end=$((SECONDS + patience))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}
# The installer, the uninstaller in place or its copy in the temporary folder,
# and the probe that runs one: what a dialog's checks start.
dialogs="$(basename "$installer" | sed 's/[.]/[.]/g')|uninstall[.]exe|nsu[A-Z]?[.]tmp|window_probe[.]exe"
no_dialog_runs() { [ -z "$(our_processes "$dialogs")" ]; }
# Ends a dialog whose checks failed: its programs, and so their background jobs.
end_dialogs() {
    local pids
    pids=$(our_processes "$dialogs")
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    eventually no_dialog_runs || fail "the installer's or uninstaller's programs still run after being killed"
}
# Runs a Windows program in the background, its status in FILE once it ends.
# It runs as long as its dialog's checks go on; end_dialogs or the end of the
# test ends it, and the probe's run waits for it up to the test's limit.
in_background() { # FILE PROGRAM ARGUMENT...
    local file=$1
    shift
    rm -f "$file"
    ( status=0; CALVORA_PATIENCE=$limit wine "$@" || status=$?
      echo "$status" >"$file.new" && mv "$file.new" "$file" ) >>"$dir/background.log" 2>&1 &
    background+=("$!")
}
# The status in FILE once its program ends, waited for up to the patience;
# fails if it still runs then.
status_of() { # FILE
    eventually test -e "$1" && cat "$1"
}
# A dialog's check: COMMAND, or MESSAGE as a failure.
step() { # MESSAGE COMMAND...
    local message=$1
    shift
    "$@" || { fail "$message"; return 1; }
}
# The dialog whose status goes to FILE ended, and with a status other than 0.
cancelled() { # FILE WHAT
    local status
    status=$(status_of "$1") || { fail "$2 still runs $patience s on"; return 1; }
    [ "$status" != 0 ] || { fail "$2 ended with status 0"; return 1; }
}

# What the prefix holds, files and registry entries, once Wine has written it all.
snapshot() { # FILE WHAT
    settle "$2"
    (cd "$prefix/drive_c" && find . -mindepth 1 | sort) >"$1.files"
    grep -ih 'calvora' "$prefix"/*.reg | sort >"$1.registry" || true
}
snapshot "$dir/before" "copying the prefix"

# --- on Windows 7: refused, changing nothing ---------------------------------
# The tests' prefix is Wine's Windows 7 (as made); the rest of this test is
# on Windows 10, which the installer needs.
windows_version() { # VERSION
    bounded wine winecfg -v "$1" >/dev/null 2>&1 || fail "Wine's version could not be set to $1"
    settle "setting Wine's version to $1"
}
refused_with() { # FILE WHAT: the installer whose status goes to FILE ended with 2
    local status
    status=$(status_of "$1") || { fail "$2 still runs $patience s on"; return 1; }
    [ "$status" = 2 ] || { fail "$2 ended with status $status, not 2"; return 1; }
}
windows_version win7
state >"$dir/running.state"
status=0
bounded wine "$installer" /S >"$dir/old-windows.log" 2>&1 || status=$?
[ "$status" = 2 ] || fail "a silent install on Windows 7 ended with status $status, not 2"
unchanged "a silent install on Windows 7"
in_background "$dir/setup.status" "$installer"
step "the installer on Windows 7 does not say it needs Windows 10" window_probe shows "Calvora by Tovik" \
        "Calvora by Tovik needs Windows 10 or later." &&
    step "the installer's Windows 7 box has no OK" window_probe press "Calvora by Tovik" "OK" &&
    refused_with "$dir/setup.status" "the installer on Windows 7" ||
    end_dialogs
LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 in_background "$dir/setup.status" "$installer"
step "the Russian installer on Windows 7 does not say it needs Windows 10" window_probe shows "Calvora by Tovik" \
        "Для работы Calvora by Tovik требуется Windows 10 или более поздняя версия." &&
    step "the Russian installer's Windows 7 box has no ОК" window_probe press "Calvora by Tovik" "ОК" &&
    refused_with "$dir/setup.status" "the Russian installer on Windows 7" ||
    end_dialogs
settle "the installers on Windows 7"
unchanged "the installers on Windows 7"
windows_version win10

# --- into a relative folder: refused, changing nothing ----------------------
# Started in C:\, where each would land.
state >"$dir/running.state"
for folder in 'Calvora' '..\Calvora' 'Tools\Calvora' '\Calvora'; do
    status=0
    (cd "$prefix/drive_c" && bounded wine "$installer" /S "/D=$folder") >>"$dir/install.log" 2>&1 || status=$?
    [ "$status" = 2 ] || fail "a silent install into the relative folder $folder ended with status $status, not 2"
done
settle "the installs into relative folders"
unchanged "the installs into relative folders"

# --- installed silently ------------------------------------------------------
status=0
bounded wine "$installer" /S >"$dir/install.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "the installer failed ($status)"
settle "the silent install"
program_dir="$prefix/drive_c/Program Files/Calvora"
[ -f "$program_dir/calvora.exe" ] || { fail "no calvora.exe in C:\\Program Files\\Calvora"; exit 1; }
[ -f "$program_dir/uninstall.exe" ] || fail "no uninstaller in C:\\Program Files\\Calvora"
[ -f "$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Calvora by Tovik.lnk" ] ||
    fail "no Start-menu entry \"Calvora by Tovik\""
diff <(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^Calvora/||' | sort) \
     <(cd "$program_dir" && find . -type f ! -name uninstall.exe | sed 's|^\./||' | sort) >"$dir/contents.diff" ||
    fail "the installed files are not the zip's: $(cat "$dir/contents.diff")"
[ "$(reg_value "$key" DisplayName)" = "Calvora by Tovik" ] || fail "Add/Remove Programs: DisplayName is \"$(reg_value "$key" DisplayName)\""
[ "$(reg_value "$key" DisplayVersion)" = "1.00.$build_number" ] ||
    fail "Add/Remove Programs: DisplayVersion is \"$(reg_value "$key" DisplayVersion)\", not 1.00.$build_number"
[ "$(reg_value "$key" Publisher)" = "Tovik" ] || fail "Add/Remove Programs: Publisher is \"$(reg_value "$key" Publisher)\""
grep -q 'uninstall.exe" /S _?=C:\\Program Files\\Calvora$' <<<"$(reg_value "$key" QuietUninstallString)" ||
    fail "Add/Remove Programs: no silent uninstall string"

# --- the installed program, started as from its Start-menu entry -------------
# Wine's +loaddll channel tells each DLL the program loads.
(cd "$program_dir" && WINEDEBUG=-all,+loaddll exec wine calvora.exe) >"$dir/calvora.log" 2>&1 &
calvora_pid=$!
# Everything up to the close box is done to the running program.
where=$(window_probe where | tr -d '\r') || { fail "the installed program shows no window"; exit 1; }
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
# How many pixels of the screen's CROP differ from REFERENCE, looked at again
# while any do, for up to the patience: Windows programs handle clicks and
# paint asynchronously.
screen_differs() { # CROP REFERENCE
    local shown= end=$((SECONDS + patience))
    while :; do
        import -window root -crop "$1" +repage "$dir/screen.png"
        shown=$(differing_pixels "$dir/screen.png" "$2")
        [ "$shown" = 0 ] || [ "$SECONDS" -ge "$end" ] && break
        sleep 0.1
    done
    # The whole screen as it was, kept with the pictures for a failure.
    [ "$shown" = 0 ] || import -window root "$dir/whole-screen-$SECONDS.png"
    echo "$shown"
}
display_differs_from() { screen_differs "$display_crop" "$1"; }
click_at() { bounded xdotool mousemove --sync "$1" "$2" click 1; } # X Y
click() { # CONTROL
    local x y w h
    read -r x y w h <<<"$(calvora_probe place "$1")"
    click_at $((origin_x + x + w / 2)) $((origin_y + y + h / 2))
}

[ "$(display_differs_from "$dir/display-0.png")" = 0 ] ||
    fail "the display on screen does not match the rendered \"0\" before any click"
[ "$(differing_pixels "$dir/display-0.png" "$dir/display-12.png")" != 0 ] ||
    fail "\"0\" and \"12\" render alike; the comparison could not see a missed click"
for control in Cmd7 CmdPlus Cmd5 CmdTot; do click "$control"; done
shown=$(display_differs_from "$dir/display-12.png")
[ "$shown" = 0 ] || fail "after 7 + 5 = the display does not show 12 ($shown pixels differ)"

# --- a second start over a maximised window ----------------------------------
# Brings the running calculator to the front, active, the display as it was.
# Notepad covers it first on the screen too, its white over the display: a
# window Wine puts on the screen after the calculator is brought to the front
# would stay over it, whatever Windows says is in front.
convert -size "${display_w}x${display_h}" xc:white "$dir/notepad.png"
second_start() { # TITLE of the window that must come to the front
    bounded wine start /max notepad.exe >/dev/null 2>&1 || fail "Notepad did not start"
    window_probe covered || fail "Notepad did not cover the calculator"
    [ "$(display_differs_from "$dir/notepad.png")" = 0 ] || fail "Notepad does not cover the calculator on the screen"
    in_background "$dir/second.status" "C:\\Program Files\\Calvora\\calvora.exe"
    local status
    status=$(status_of "$dir/second.status") || status="none: it still runs $patience s on"
    [ "$status" = 0 ] || fail "a second start did not end with status 0 ($status)"
    window_probe front "$1" || fail "a second start did not bring \"$1\" to the front"
}
second_start "Calvora by Tovik"
[ "$(display_differs_from "$dir/display-12.png")" = 0 ] || fail "after a second start the display does not show 12"

# --- installing and uninstalling while it runs change nothing ----------------
state >"$dir/running.state"
running_text="Calvora by Tovik is running. Close it, then choose Retry."
status=0
bounded wine "$installer" /S >>"$dir/install.log" 2>&1 || status=$?
[ "$status" != 0 ] || fail "a silent install while the program runs ended with status 0"
[ "$status" != 124 ] && [ "$status" != 137 ] || fail "a silent install while the program runs still ran $patience s on"
unchanged "a silent install while the program runs"

# The installer's box, by its text; Cancel ends the installer.
in_background "$dir/setup.status" "$installer"
step "the installer does not say the program is running" window_probe shows "Calvora by Tovik" "$running_text" &&
    step "the installer's box has no Retry" window_probe shows "Calvora by Tovik" "Retry" &&
    step "the installer's box has no Cancel" window_probe press "Calvora by Tovik" "Cancel" &&
    cancelled "$dir/setup.status" "the installer cancelled while the program runs" ||
    end_dialogs
unchanged "an install cancelled while the program runs"

LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 in_background "$dir/setup.status" "$installer"
step "the German installer does not say the program is running" window_probe shows "Calvora by Tovik" \
        "Calvora by Tovik läuft. Schließen Sie es und wählen Sie dann „Wiederholen“." &&
    step "the German installer's box has no Abbrechen" window_probe press "Calvora by Tovik" "Abbrechen" &&
    cancelled "$dir/setup.status" "the German installer cancelled" ||
    end_dialogs

status=0
window_probe run "$(reg_value "$key" QuietUninstallString)" >>"$dir/uninstall.log" 2>&1 || status=$?
[ "$status" != 0 ] || fail "a silent uninstall (the quiet uninstall string) while the program runs ended with status 0"
unchanged "a silent uninstall while the program runs"
bounded wine "C:\\Program Files\\Calvora\\uninstall.exe" /S >>"$dir/uninstall.log" 2>&1 || true
no_uninstaller_copy_runs() { [ -z "$(our_processes 'nsu[A-Z]?[.]tmp')" ]; }
eventually no_uninstaller_copy_runs || { fail "the uninstaller's copy still runs $patience s on"; end_dialogs; }
unchanged "a silent uninstall from its copy while the program runs"

in_background "$dir/uninstall.status" "$build/tests/windows/window_probe.exe" run \
    '"C:\Program Files\Calvora\uninstall.exe" _?=C:\Program Files\Calvora'
step "the uninstaller does not say the program is running" window_probe shows "Calvora by Tovik" "$running_text" &&
    step "the uninstaller's box has no Cancel" window_probe press "Calvora by Tovik" "Cancel" &&
    cancelled "$dir/uninstall.status" "the uninstaller cancelled while the program runs" ||
    end_dialogs
unchanged "an uninstall cancelled while the program runs"
[ "$(display_differs_from "$dir/display-12.png")" = 0 ] || fail "the display does not show 12 after the installers"

# --- the reciprocal of zero --------------------------------------------------
click PctOnC
[ "$(display_differs_from "$dir/display-0.png")" = 0 ] || fail "ON/C did not bring back \"0\""
box_place=$(calvora_probe box 1/X "$dir/box-reference.png") || fail "calvora_probe draws no box for 1/X"
click 1/X
read -r ok_x ok_y ok_w ok_h <<<"$box_place"
# The box where Windows has it, and the screen showing it there above the OK
# button (which has the focus on screen and not in the reference). The box
# may still be moved once shown, so its place is asked for again each time.
box_shown() {
    box=$(window_probe box 'Fuck!' | tr -d '\r') || return 1
    read -r box_x box_y box_w box_h <<<"$box"
    convert "$dir/box-reference.png" -crop "${box_w}x${ok_y}+0+0" +repage "$dir/box-message.png"
    import -window root -crop "${box_w}x${ok_y}+${box_x}+${box_y}" +repage "$dir/box-screen.png"
    differ=$(differing_pixels "$dir/box-screen.png" "$dir/box-message.png")
    [ "$differ" = 0 ]
}
if window_probe box 'Fuck!' >/dev/null; then
    second_start 'Fuck!'
    differ=all box=nowhere
    if ! eventually box_shown; then
        fail "the box \"Fuck!\" on screen is not the one saying \"R U Dumb?\" ($differ pixels differ at $box)"
        import -window root "$dir/whole-screen-$SECONDS.png"
    fi
    click_at $((box_x + ok_x + ok_w / 2)) $((box_y + ok_y + ok_h / 2))
    window_probe gone 'Fuck!' || fail "OK did not close the box"
else
    fail "1/X of 0 brought up no box titled \"Fuck!\""
fi
[ "$(display_differs_from "$dir/display-0.png")" = 0 ] || fail "the display is not \"0\" after the box"
bounded wine taskkill /f /im notepad.exe >/dev/null 2>&1 || true

# --- closed with its close box -----------------------------------------------
click_at "$close_x" "$close_y"
calvora_ended() { ! kill -0 "$calvora_pid" 2>/dev/null; }
if eventually calvora_ended; then
    status=0
    wait "$calvora_pid" || status=$?
    [ "$status" = 0 ] || fail "the close box ended it with status $status, not 0"
else
    kill "$calvora_pid" 2>/dev/null || true
    fail "still running $patience s after a click on its close box"
fi
calvora_pid=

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

# --- installed again, into another folder ------------------------------------
status=0
bounded wine "$installer" /S '/D=C:\Tools\Calvora' >>"$dir/install.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "the install into C:\\Tools failed ($status)"
settle "the install into C:\\Tools"
[ -f "$prefix/drive_c/Tools/Calvora/calvora.exe" ] || fail "no calvora.exe in C:\\Tools\\Calvora"
[ ! -e "$programs/Calvora" ] || fail "the earlier install's folder is still there: $(cd "$programs/Calvora" && find . | head | tr '\n' ' ')"
[ "$(reg_value "$key" InstallLocation)" = 'C:\Tools\Calvora' ] ||
    fail "Add/Remove Programs: InstallLocation is \"$(reg_value "$key" InstallLocation)\""
entries=$(bounded wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    grep -c 'DisplayName *REG_SZ *Calvora by Tovik$' || true)
[ "$entries" = 1 ] || fail "$entries Add/Remove Programs entries, not one"
shortcuts=$(find "$prefix/drive_c/ProgramData" "$prefix/drive_c/users" -iname '*calvora*.lnk' 2>/dev/null)
[ "$(grep -c . <<<"$shortcuts")" = 1 ] || fail "Start-menu entries: $(tr '\n' ' ' <<<"$shortcuts")"
grep -aq 'Tools' "$start_menu/Calvora by Tovik.lnk" || fail "the Start-menu entry does not lead to C:\\Tools"

# --- the installer's and uninstaller's pages in German, French and Arabic ---
# By Windows' display language, which Wine takes from the locale: the licence
# page's title and its button to agree, the folder page's title, its Cancel,
# the question before cancelling and its Yes, and the uninstaller's caption.
# Each page is waited for by its text before its button is pressed.
while IFS='|' read -r locale licence agree folder cancel question yes uninstaller; do
    settle "$locale: the programs before"
    state >"$dir/running.state"
    LC_ALL=$locale.UTF-8 LANG=$locale.UTF-8 in_background "$dir/setup.status" "$installer"
    step "$locale: the installer's first page is not its licence" window_probe shows "Calvora by Tovik" "$licence" &&
        step "$locale: the licence page has no $agree" window_probe press "Calvora by Tovik" "$agree" &&
        step "$locale: the installer's second page is not the folder's" window_probe shows "Calvora by Tovik" "$folder" &&
        step "$locale: the installer does not offer the earlier install's folder" \
            window_probe shows "Calvora by Tovik" 'C:\Tools\Calvora\' &&
        step "$locale: the folder page has no $cancel" window_probe press "Calvora by Tovik" "$cancel" &&
        step "$locale: the installer does not ask before it is cancelled" window_probe shows "Calvora by Tovik" "$question" &&
        step "$locale: the cancel question has no $yes" window_probe press "Calvora by Tovik" "$yes" &&
        cancelled "$dir/setup.status" "$locale: the cancelled installer" ||
        end_dialogs

    LC_ALL=$locale.UTF-8 LANG=$locale.UTF-8 in_background "$dir/uninstall.status" 'C:\Tools\Calvora\uninstall.exe' '_?=C:\Tools\Calvora'
    step "$locale: the uninstaller's page" window_probe shows "Calvora by Tovik" "$uninstaller" &&
        step "$locale: the uninstaller has no $cancel" window_probe press "Calvora by Tovik" "$cancel" &&
        step "$locale: the uninstaller does not ask before it is cancelled" window_probe press "Calvora by Tovik" "$yes" &&
        step "$locale: the cancelled uninstaller still runs $patience s on" status_of "$dir/uninstall.status" >/dev/null ||
        end_dialogs
    settle "$locale: the cancelled installer and uninstaller"
    unchanged "$locale: the cancelled installer and uninstaller"
done <<'PAGES'
de_DE|Lizenzabkommen|Annehmen|Zielverzeichnis auswählen|Abbrechen|Sind Sie sicher, dass Sie die Installation von Calvora by Tovik abbrechen möchten?|Ja|Deinstallation von Calvora by Tovik
fr_FR|Licence utilisateur|J'accepte|Choisissez le dossier d'installation|Annuler|Êtes-vous sûr de vouloir quitter l'installation de Calvora by Tovik ?|Oui|Désinstallation de Calvora by Tovik
ar_EG|إتفاقية‏ الترخيص|موافق|إختر موقع التنصيب|إلغاء|هل أنت متأكد من إغلاق منصّب Calvora by Tovik؟|نعم|إزالة Calvora by Tovik
PAGES

# --- installed into one folder after another, each through restarts --------
# Each install replaces the one before, running its uninstaller in place:
# the first folder, left for removal at Windows' next start, becomes the
# install's again and must keep its files through that start. The
# folders above the install's that it made go with it (C:\Tools, C:\Made and
# C:\Made\Here, C:\工具), those it found stay (C:\Kept, empty, the user's). Each
# install leaves no removal pending for its folder, and once Windows starts
# again has the program and its uninstaller there, the Start-menu entry
# leading to it, the Add/Remove Programs entry naming it, the earlier folder
# gone.
session_manager='HKLM\System\CurrentControlSet\Control\Session Manager'
pending_removal_of() { # FOLDER: succeeds if Windows is to remove it, or a path in it, at its next start
    bounded wine reg query "$session_manager" /v PendingFileRenameOperations 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *PendingFileRenameOperations *REG_MULTI_SZ *//p' | sed 's/\\0/\n/g' | grep -iqF "$1"
}
unix_path() { local path=${1#C:}; echo "$prefix/drive_c${path//\\//}"; }
mkdir "$prefix/drive_c/Kept"
previous='C:\Tools\Calvora'
# An uninstaller run in place that cannot move itself away (on Windows, with
# the temporary folder on another drive), as C:\Program Files\Calvora's may
# have been when the install went to C:\Tools, leaves itself and its folder
# to Windows' next start, as it asks Windows here.
window_probe remove_at_restart 'C:\Program Files\Calvora\uninstall.exe' 'C:\Program Files\Calvora' ||
    fail "Windows was not asked to remove C:\\Program Files\\Calvora at its next start"
for folder in 'C:\Program Files\Calvora' 'C:\Kept\Calvora' 'C:\Made\Here\Calvora' 'C:\工具\计算器'; do
    # /D= unquoted, as NSIS reads it, spaces and all.
    status=0
    window_probe run "\"$(winepath -w "$installer" 2>/dev/null | tr -d '\r')\" /S /D=$folder" >>"$dir/install.log" 2>&1 ||
        status=$?
    if [ "$status" != 0 ]; then
        fail "the install into $folder failed ($status); Windows programs running: $(programs_left);" \
            "$previous holds: $(cd "$(unix_path "$previous")" 2>/dev/null && find . -maxdepth 1 | tr '\n' ' ')"
        continue
    fi
    settle "the install into $folder"
    ! pending_removal_of "$folder" || fail "Windows is to remove $folder at its next start, just installed"
    bounded wineboot -r >/dev/null 2>&1 || fail "Windows did not start again after the install into $folder ($?)"
    settle "Windows started again after the install into $folder"
    here_now=$(unix_path "$folder")
    for file in calvora.exe uninstall.exe; do
        [ -f "$here_now/$file" ] || fail "no $file in $folder once Windows started again"
    done
    link=$(window_probe link "C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Calvora by Tovik.lnk" | tr -d '\r')
    [ "$link" = "$folder\calvora.exe" ] || fail "the Start-menu entry leads to $link, not $folder\calvora.exe"
    [ "$(reg_value "$key" InstallLocation)" = "$folder" ] ||
        fail "Add/Remove Programs: InstallLocation is \"$(reg_value "$key" InstallLocation)\", not $folder"
    [ ! -e "$(unix_path "$previous")" ] || fail "$previous is still there once $folder is installed and Windows started again"
    previous=$folder
done
[ ! -e "$prefix/drive_c/Tools" ] || fail "C:\Tools, made for the install there, is left"
[ ! -e "$prefix/drive_c/Made" ] || fail "C:\Made, made for the install in C:\Made\Here\Calvora, is left"
[ -d "$prefix/drive_c/Kept" ] || fail "C:\Kept, the user's folder, was removed"

# --- uninstalled silently, leaving nothing -----------------------------------
# As Add/Remove Programs' quiet uninstall string has it: in place, waited for.
quiet=$(reg_value "$key" QuietUninstallString)
[ "$quiet" = "\"$previous\\uninstall.exe\" /S _?=$previous" ] || fail "the quiet uninstall string is $quiet"
status=0
window_probe run "$quiet" >>"$dir/uninstall.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "the uninstaller failed ($status)"
settle "the silent uninstall"
# Itself, where it ran in place, goes when Windows starts again, and so do
# the folders it could not remove before.
bounded wineboot -r >/dev/null 2>&1 || fail "Windows did not start again ($?)"
[ ! -e "$prefix/drive_c/工具" ] || fail "C:\工具 is left: $(cd "$prefix/drive_c/工具" && find . | tr '\n' ' ')"
# The test's own folder, which the uninstaller left, as it should.
rmdir "$prefix/drive_c/Kept" || fail "C:\Kept holds more than before"
snapshot "$dir/after" "Windows started again"
diff "$dir/before.files" "$dir/after.files" >"$dir/files.diff" ||
    fail "files left or changed by installing and uninstalling: $(tr '\n' ' ' <"$dir/files.diff")"
diff "$dir/before.registry" "$dir/after.registry" >"$dir/registry.diff" ||
    fail "registry entries left: $(tr '\n' ' ' <"$dir/registry.diff")"
reg_value "$key" DisplayName | grep -q . && fail "the Add/Remove Programs entry is still there"

[ "$failures" -gt 0 ] || echo "installer under Wine: all checks passed"
