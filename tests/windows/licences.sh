#!/usr/bin/env bash
# Every program and DLL of the Windows zip is named in its notices
# (THIRD-PARTY-NOTICES.txt beside calvora.exe) under a part that has
# copyrights and a licence text, the project's MIT licence is there, and the
# installer's licence page holds the MIT text and every notice. The check is
# run on the zip as made, then on copies of it that lack a notice, which it
# must refuse.
#
#   tests/windows/licences.sh ZIP LICENCE-PAGE
#
# LICENCE-PAGE is the text that scripts/package-windows gives the installer.
set -euo pipefail
zip=$1 page=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/calvora-licences.XXXXXX")
trap 'rm -rf "$work"' EXIT
rule=$(printf '=%.0s' {1..78})  # the line above each part

# check FOLDER: prints what lacks a notice, and fails if anything does.
check() {
    local folder=$1 notices=$1/THIRD-PARTY-NOTICES.txt status=0 file
    grep -q 'Permission is hereby granted, free of charge' "$folder/LICENSE.txt" ||
        { echo "LICENSE.txt holds no MIT licence"; return 1; }
    [ -f "$notices" ] || { echo "no THIRD-PARTY-NOTICES.txt"; return 1; }
    iconv -f UTF-8 -t UTF-8 "$notices" >/dev/null || { echo "the notices are not UTF-8"; return 1; }
    # Each part: the files it names, one a line, and whether its text has
    # copyrights and a licence.
    awk -v rule="$rule" -v out="$work/parts" '
        function finish() {
            if (files != "") print files "\t" (copyright && licence ? "whole" : "bare") > out
        }
        $0 == rule { finish(); files = ""; copyright = licence = 0; getline
                    if (sub(/^Files: /, "")) files = $0; next }
        /[Cc]opyright/ { copyright = 1 }
        /[Ll]icen[cs]e/ { licence = 1 }
        END { finish() }' "$notices"
    [ -s "$work/parts" ] || { echo "the notices have no parts"; return 1; }
    if grep -P '\tbare$' "$work/parts" | cut -f1 | sed 's/^/a part without its copyrights or licence: /' | grep .; then
        status=1
    fi
    grep -P '\twhole$' "$work/parts" | cut -f1 | sed 's/, /\n/g' | sort -u >"$work/named"
    while read -r file; do
        grep -qxF "$file" "$work/named" || { echo "no notice for $file"; status=1; }
    done < <(cd "$folder" && find . -type f \( -iname '*.dll' -o -iname '*.exe' \) |
             sed 's|^\./||; s|/|\\|g' | sort)
    while read -r file; do
        [ -f "$folder/${file//\\//}" ] || { echo "the notices name $file, which is not there"; status=1; }
    done <"$work/named"
    return $status
}

unzip -q "$zip" -d "$work/zip"
folder=$work/zip/Calvora
if ! check "$folder"; then
    echo "licences: the zip's notices are not complete" >&2
    exit 1
fi
# The licence page: the MIT text, then the notices whole.
licence_start=$(grep -m1 . "$folder/LICENSE.txt" | sed 's/^\xef\xbb\xbf//')
grep -qF "$licence_start" "$page" || { echo "licences: the licence page has no MIT text" >&2; exit 1; }
tail -c +4 "$folder/THIRD-PARTY-NOTICES.txt" >"$work/notices"
if ! tail -c "$(stat -c %s "$work/notices")" "$page" | cmp -s - "$work/notices"; then
    echo "licences: the licence page does not end with the notices" >&2
    exit 1
fi

# The check refuses a copy of the folder that lacks any of them.
dll_of_no_part() { cp "$1/calvora.exe" "$1/libextra-1.dll"; }
first_part_without_its_text() {
    awk -v rule="$rule" '$0 == rule { print; getline; print; skip = (++parts == 1); next }
                         !skip' "$folder/THIRD-PARTY-NOTICES.txt" >"$1/THIRD-PARTY-NOTICES.txt"
    ! cmp -s "$folder/THIRD-PARTY-NOTICES.txt" "$1/THIRD-PARTY-NOTICES.txt"
}
no_notices() { rm "$1/THIRD-PARTY-NOTICES.txt"; }
no_mit_licence() { rm "$1/LICENSE.txt"; touch "$1/LICENSE.txt"; }
for fault in dll_of_no_part first_part_without_its_text no_notices no_mit_licence; do
    copy=$work/$fault
    cp -r "$folder" "$copy"
    "$fault" "$copy" || { echo "licences: could not make the case $fault" >&2; exit 1; }
    if check "$copy" >/dev/null; then
        echo "licences: the check passed a folder with the fault $fault" >&2
        exit 1
    fi
done
echo "licences: every program and DLL has its notice; the licence page holds them"
