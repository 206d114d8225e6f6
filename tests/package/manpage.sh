#!/usr/bin/env bash
# The manual page renders without a warning from man or groff, lexgrog reads
# its NAME line, it has the sections a reader looks for, and its KEYS section
# has a line for every key the calculator has, caption as printed on the key.
#
#   manpage.sh CALVORA_1 KEY_CAPTIONS
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

page=$1
captions=$2

render() {
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man "$@" -E UTF-8 -l "$page"
}

warnings=$(render --warnings 2>&1 >/dev/null) || fail "man failed: $warnings"
[ -z "$warnings" ] || fail "man warns:"$'\n'"$warnings"
warnings=$(groff -ww -mandoc -z "$page" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warns:"$'\n'"$warnings"

name=$(lexgrog "$page" 2>&1) || fail "lexgrog cannot parse it: $name"
grep -q ': "calvora - ' <<<"$name" || fail "lexgrog finds no NAME line for calvora: $name"

text=$(render 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION KEYS "EXIT STATUS"; do
    grep -qx "$section" <<<"$text" || fail "no section $section"
done

# The KEYS section, up to the next heading. Each key is a tag in the first
# seven columns' indent, followed by its one-line description.
keys=$(awk '/^[A-Z]/ { in_keys = ($0 == "KEYS") } in_keys' <<<"$text")
has_tag() {
    awk -v tag="$1" '
        substr($0, 1, 7) == "       " && substr($0, 8, length(tag)) == tag &&
        (length($0) == 7 + length(tag) || substr($0, 8 + length(tag), 2) == "  ") { found = 1 }
        END { exit !found }' <<<"$keys"
}

all=$("$captions")
[ "$(wc -l <<<"$all")" -ge 30 ] || fail "the calculator lists only these keys: $all"
while IFS= read -r caption; do
    case $caption in
    [0-9]) has_tag "0 – 9" || fail "no line for the digit keys (0 – 9)" ;;
    *) has_tag "$caption" || fail "no line for the key $caption" ;;
    esac
done <<<"$all"

if [ "$failures" -gt 0 ]; then
    echo "--- the KEYS section as rendered:" >&2
    echo "$keys" >&2
    exit 1
fi
echo "manual page: renders cleanly, every key described"
