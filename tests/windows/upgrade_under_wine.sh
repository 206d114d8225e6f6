#!/usr/bin/env bash
# An upgrade under Wine from an earlier commit's installer to this build's,
# run by scripts/package-windows from the commit before, or by hand once it
# has made this build's:
#
#   tests/windows/upgrade_under_wine.sh EARLIER_COMMIT [PREFIX]
#
# EARLIER_COMMIT's tree is taken out with git archive into
# build-windows/earlier/COMMIT/source once, and its installer made in
# build-windows/earlier/COMMIT/build (scripts/package-windows --package-only:
# its calvora.exe alone, against this tree's dependencies, packaged with its
# own calvora.nsi and texts; a tree from before the installer's texts were
# made from packaging/translations cannot be). Then, in a copy of the tests'
# prefix (PREFIX, or the one run-under-wine names) on Windows 10, under an X
# server of its own, for each folder this
# build's installer is given (none: the earlier's; C:\Tools\Calvora): the
# earlier installer with /S, status 0; this build's over it with /S, status
# 0; the program's files this build's, its uninstaller there, one Add/Remove
# Programs entry, of this build's version, naming that folder, a Start-menu
# entry leading there, the earlier folder gone where another was given; and
# after a restart of Windows the same; then its quiet uninstall, status 0,
# and after another restart the prefix's files and registry as before.
#
# CALVORA_JOBS is the earlier build's parallel jobs (every CPU unless set).
# Every wait is for a fact, for up to CALVORA_PATIENCE seconds (60); the
# whole ends within CALVORA_INSTALLER_LIMIT seconds (1800), ending every
# Windows program of its prefix. Exits 77, saying why, where this build has
# no installer yet.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
patience=${CALVORA_PATIENCE:-60}
limit=${CALVORA_INSTALLER_LIMIT:-1800}
[ $# = 1 ] || [ $# = 2 ] || { echo "usage: upgrade_under_wine.sh EARLIER_COMMIT [PREFIX]" >&2; exit 2; }
if [ -z "${CALVORA_INSTALLER_TIMED:-}" ]; then
    CALVORA_INSTALLER_TIMED=yes exec timeout --kill-after=60 "$limit" bash "$0" "$@"
fi
source "$here/../checks.sh"

build=$source/build-windows
new_installer=$(ls "$build"/package/calvora-*-win64-setup.exe 2>/dev/null | head -n 1) || true
if [ -z "$new_installer" ] || [ ! -x "$build/run-under-wine" ]; then
    echo "upgrade_under_wine: no installer in $build/package: run scripts/package-windows first" >&2
    exit 77
fi
template=${2:-$(sed -n 's/^export CALVORA_WINEPREFIX="\${CALVORA_WINEPREFIX:-\(.*\)}"$/\1/p' "$build/run-under-wine")}
[ -f "$template/.calvora-ready" ] || { echo "upgrade_under_wine: no tests' prefix $template" >&2; exit 1; }

# --- the earlier installer ---------------------------------------------------
full=$(git -C "$source" rev-parse --verify "$1^{commit}") ||
    { echo "upgrade_under_wine: $1 is no commit" >&2; exit 2; }
place=$build/earlier/${full:0:12}
if [ ! -f "$place/source/CMakeLists.txt" ]; then
    rm -rf "$place/source"
    mkdir -p "$place/source"
    git -C "$source" archive "$full" | tar -x -C "$place/source"
fi
started=$SECONDS
earlier=$("$source/scripts/package-windows" --jobs "${CALVORA_JOBS:-$(nproc)}" --package-only "$place/source" "$place/build" |
    sed -n 1p) ||
    { echo "upgrade_under_wine: the earlier installer was not made" >&2; exit 1; }
echo "upgrade_under_wine: $(basename "$earlier") of ${full:0:7} made in $((SECONDS - started)) s" >&2

# --- the prefix, its X server, and their end ---------------------------------
dir=$(mktemp -d "${TMPDIR:-/tmp}/calvora-upgrade.XXXXXX")
prefix=$dir/prefix
export WINEPREFIX=$prefix WINEDEBUG=-all CALVORA_WINEPREFIX=$prefix CALVORA_PATIENCE=$patience
export CALVORA_WINE_TIMEOUT=$((2 * patience))
unset WINEPATH
xvfb_pid=
finish() {
    local status=$?
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    [ "$failures" = 0 ] || status=1
    rm -rf "$dir"
    exit "$status"
}
trap finish EXIT
trap 'fail "not done within $limit s (CALVORA_INSTALLER_LIMIT)"; exit 1' TERM
source "$here/own-xvfb.sh"
own_xvfb "$dir/xvfb" 1600x1200 "$patience" || { fail "Xvfb did not start"; exit 1; }
export DISPLAY=$xvfb_display CALVORA_WINE_DISPLAY=$xvfb_display
cp -a "$template" "$prefix"

bounded() { timeout --foreground --kill-after=10 "$patience" "$@"; }
settle() { bounded wineserver -w || fail "Windows programs still run $patience s after $1"; }
window_probe() { "$build/run-under-wine" "$build/tests/windows/window_probe.exe" "$@" 2>>"$dir/probes.log"; }
windows_path() { winepath -w "$1" 2>/dev/null | tr -d '\r'; }
# A string value, read from reg export's UTF-16 file.
reg_value() { # KEY NAME
    rm -f "$dir/value.reg"
    bounded wine reg export "$1" "$(windows_path "$dir/value.reg")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$dir/value.reg" | tr -d '\r' | sed -n "s/^\"$2\"=\"\(.*\)\"\$/\1/p" |
        sed 's/\\\(.\)/\1/g'
}
unix_path() { local path=${1#C:}; echo "$prefix/drive_c${path//\\//}"; }
# Runs an installer as Windows would be told: /D= unquoted, spaces and all.
run_installer() { # INSTALLER [FOLDER]
    window_probe run "\"$(windows_path "$1")\" /S${2:+ /D=$2}" >>"$dir/install.log" 2>&1
}
restart() { bounded wineboot -r >/dev/null 2>&1 || fail "Windows did not start again ($?)"; settle "$1"; }
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Calvora'
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Calvora by Tovik.lnk'
new_version=$(basename "$new_installer" | sed 's/^calvora-\(.*\)-win64-setup[.]exe$/\1/')
unzip -q "$build/package/calvora-$new_version-win64.zip" -d "$dir/new"

bounded wine winecfg -v win10 >/dev/null 2>&1 || fail "Wine's version could not be set to win10"
settle "setting Wine's version"
(cd "$prefix/drive_c" && find . -mindepth 1 | sort) >"$dir/before.files"
grep -ih 'calvora' "$prefix"/*.reg | sort >"$dir/before.registry" || true

# The installed folder is this build's, whole and with its entries.
installed_here() { # FOLDER WHAT
    local folder=$1 what=$2 at
    at=$(unix_path "$folder")
    diff -r "$dir/new/Calvora" "$at" 2>&1 | grep -v '^Only in .*: uninstall.exe$' >"$dir/contents.diff" &&
        fail "$what: $folder is not this build's: $(head -c 600 "$dir/contents.diff" | tr '\n' ' ')"
    [ -f "$at/uninstall.exe" ] || fail "$what: no uninstaller in $folder"
    [ "$(reg_value "$key" DisplayVersion)" = "$new_version" ] ||
        fail "$what: DisplayVersion is \"$(reg_value "$key" DisplayVersion)\", not $new_version"
    [ "$(reg_value "$key" InstallLocation)" = "$folder" ] ||
        fail "$what: InstallLocation is \"$(reg_value "$key" InstallLocation)\", not $folder"
    local link
    link=$(window_probe link "$shortcut" | tr -d '\r')
    [ "$link" = "$folder\\calvora.exe" ] || fail "$what: the Start-menu entry leads to $link"
}

earlier_folder='C:\Program Files\Calvora'
for folder in '' 'C:\Tools\Calvora'; do
    what="over ${full:0:7}${folder:+ into $folder}"
    run_installer "$earlier" || { fail "$what: the earlier installer failed ($?)"; continue; }
    settle "the earlier install"
    [ -f "$(unix_path "$earlier_folder")/calvora.exe" ] || { fail "$what: the earlier install put no calvora.exe"; continue; }
    run_installer "$new_installer" "$folder" || fail "$what: this build's installer failed ($?)"
    settle "this build's install"
    target=${folder:-$earlier_folder}
    installed_here "$target" "$what"
    [ "$target" = "$earlier_folder" ] || [ ! -e "$(unix_path "$earlier_folder")" ] ||
        fail "$what: the earlier folder is still there"
    restart "Windows started again after the upgrade"
    installed_here "$target" "$what, once Windows started again"
    quiet=$(reg_value "$key" QuietUninstallString)
    window_probe run "$quiet" >>"$dir/install.log" 2>&1 || fail "$what: the quiet uninstall failed ($?)"
    settle "the uninstall"
    restart "Windows started again after the uninstall"
    (cd "$prefix/drive_c" && find . -mindepth 1 | sort) >"$dir/after.files"
    grep -ih 'calvora' "$prefix"/*.reg | sort >"$dir/after.registry" || true
    diff "$dir/before.files" "$dir/after.files" >"$dir/files.diff" ||
        fail "$what: files left by installing and uninstalling: $(head -c 600 "$dir/files.diff" | tr '\n' ' ')"
    diff "$dir/before.registry" "$dir/after.registry" >"$dir/registry.diff" ||
        fail "$what: registry entries left: $(tr '\n' ' ' <"$dir/registry.diff")"
done
[ "$failures" -gt 0 ] || echo "upgrade under Wine from ${full:0:7}: all checks passed"
