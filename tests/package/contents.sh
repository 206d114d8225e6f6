#!/usr/bin/env bash
# What the Debian package is: its name and control fields, exactly the files
# a desktop needs with root ownership and the usual modes, a stripped program,
# Debian's compressed documents, a desktop entry whose icon and program ship
# in it, and an AppStream tree that appstreamcli accepts as installed.
#
#   contents.sh PACKAGE_BUILD_DIR SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

source "$(dirname "$0")/package_file.sh"
package_file "$1"
source=$2

# --- control fields --------------------------------------------------------
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = calvora ] || fail "Package is $(field Package)"
# The program's version, and the build number after a "+".
build=$(bash "$(dirname "$0")/build_number.sh" "$source")
[ "$(field Version)" = "1.00+$build" ] || fail "Version is $(field Version), not 1.00+$build"
[ "$(basename "$DEB")" = "calvora_1.00+${build}_$(dpkg --print-architecture).deb" ] || fail "the package is named $(basename "$DEB")"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
[ "$(field Section)" = math ] || fail "Section is $(field Section), not math"
grep -qE '^[^<>]+ <[^@<> ]+@[^@<> ]+>$' <<<"$(field Maintainer)" ||
    fail "Maintainer is not \"Name <address>\": $(field Maintainer)"
description=$(field Description)
summary=$(head -n 1 <<<"$description")
[ -n "$summary" ] && [ ${#summary} -le 80 ] || fail "no short description of at most 80 characters: $summary"
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: $description"
# The long description is filled in from the key tables by the build.
count=$("$1/tools/keys" --list | awk -F '\t' '$2 != "clear"' | wc -l)
tr -s ' \n' ' ' <<<"$description" | grep -qF "a round clear key and $count keys," ||
    fail "the description does not count the $count keys besides the clear key: $description"
grep -qx qt6-wayland <<<"$(field Recommends | tr ',' '\n' | sed 's/^ *//; s/ .*//')" ||
    fail "Recommends lacks qt6-wayland, for a native Wayland client: $(field Recommends)"

# Depends: what the program links to, found by dpkg-shlibdeps, and the fonts.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for needed in fonts-comic-neue fonts-dejavu-core libc6 libflint-arb2 libmpfr6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
done

# --- the files -------------------------------------------------------------
listing=$(dpkg-deb -c "$DEB")
icons=/usr/share/icons/hicolor
gamma=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/calvora/libcalvora-gamma.so
expected=$(sort <<EOF_FILES
/usr/bin/calvora
$gamma
/usr/share/applications/org.tovik.Calvora.desktop
/usr/share/doc/calvora/changelog.gz
/usr/share/doc/calvora/copyright
$icons/16x16/apps/org.tovik.Calvora.png
$icons/32x32/apps/org.tovik.Calvora.png
$icons/48x48/apps/org.tovik.Calvora.png
$icons/64x64/apps/org.tovik.Calvora.png
$icons/128x128/apps/org.tovik.Calvora.png
$icons/scalable/apps/org.tovik.Calvora.svg
/usr/share/man/man1/calvora.1.gz
/usr/share/metainfo/org.tovik.Calvora.metainfo.xml
EOF_FILES
)
files=$(awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' <<<"$listing" | sort)
if [ "$files" != "$expected" ]; then
    fail "the package holds other files than expected:"$'\n'"$(diff <(echo "$expected") <(echo "$files") || true)"
fi
while read -r mode owner _ _ _ path _; do
    path=${path#.}
    [ "$owner" = root/root ] || fail "$path belongs to $owner"
    case $mode in
    d*) want=drwxr-xr-x ;;
    *) if [ "$path" = /usr/bin/calvora ]; then want=-rwxr-xr-x; else want=-rw-r--r--; fi ;;
    esac
    [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
done <<<"$listing"

tree=$(mktemp -d "${TMPDIR:-/tmp}/calvora-deb.XXXXXX")
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$DEB" "$tree"

# --- the program and the documents -------------------------------------------
kind=$(file -b "$tree/usr/bin/calvora")
grep -q 'ELF' <<<"$kind" && grep -q ', stripped' <<<"$kind" || fail "/usr/bin/calvora is not a stripped ELF program: $kind"
kind=$(file -b "$tree$gamma")
grep -q 'ELF.*shared object' <<<"$kind" && grep -q ', stripped' <<<"$kind" || fail "$gamma is not a stripped ELF module: $kind"

# gzip -9n: no file name, no time stamp, best compression (RFC 1952 header).
for gz in usr/share/man/man1/calvora.1.gz usr/share/doc/calvora/changelog.gz; do
    [ -f "$tree/$gz" ] || continue
    gzip -t "$tree/$gz" || fail "/$gz is not a valid gzip file"
    read -r id1 id2 method flags m1 m2 m3 m4 extra _ < <(od -An -tu1 -N10 "$tree/$gz")
    [ "$id1 $id2 $method" = "31 139 8" ] || fail "/$gz has no gzip header"
    ((flags & 8)) && fail "/$gz keeps a file name (not gzip -n)"
    [ "$m1$m2$m3$m4" = 0000 ] || fail "/$gz keeps a time stamp (not gzip -n)"
    [ "$extra" = 2 ] || fail "/$gz is not compressed with -9"
done
lexgrog "$tree/usr/share/man/man1/calvora.1.gz" | grep -q ': "calvora - ' ||
    fail "the installed manual page has no NAME line for calvora"
zcat "$tree/usr/share/doc/calvora/changelog.gz" | head -n 1 | grep -q '^calvora (1\.00) ' ||
    fail "the changelog's first entry is not calvora (1.00)"
grep -q '^License: Expat' "$tree/usr/share/doc/calvora/copyright" || fail "the copyright file names no licence"

# --- the desktop entry, its icon and program ---------------------------------
entry="$tree/usr/share/applications/org.tovik.Calvora.desktop"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16x16 32x32 48x48 64x64 128x128; do
    [ -f "$tree$icons/$size/apps/$icon.png" ] || fail "no $size icon named $icon (the entry's Icon=)"
done
[ -f "$tree$icons/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon (the entry's Icon=)"
program=$(sed -n 's/^Exec=//p' "$entry" | awk '{ print $1 }')
case $program in
/*) [ -x "$tree$program" ] || fail "the entry's Exec= program $program is not in the package" ;;
*) [ -x "$tree/usr/bin/$program" ] || fail "the entry's Exec= program $program is not in /usr/bin of the package" ;;
esac

# --- AppStream, as installed ----------------------------------------------
appstreamcli validate-tree --no-net --strict "$tree" || fail "appstreamcli validate-tree rejects the installed files"
release=$(grep -o '<release version="[^"]*"' "$tree/usr/share/metainfo/org.tovik.Calvora.metainfo.xml" | head -n 1)
[ "$release" = '<release version="1.00"' ] || fail "the newest release in the metainfo is not 1.00: $release"

[ "$failures" -eq 0 ] || exit 1
echo "package contents: $(wc -l <<<"$files") files, all as expected"
