#!/usr/bin/env bash
# The manual page, as the build fills it in, renders without a warning from man
# or groff, lexgrog reads its NAME line, and it has the sections a reader looks
# for. Against the key tables: its KEYS section has a line for every key the
# engine has, caption as printed on the key, the description counts the keys,
# and the keyboard's tab order is the keypad's. Against the failure table: a
# line under its message for every failure that calvora.1.failures does not
# leave out.
#
#   manpage.sh CALVORA_1 KEYS KEYPAD FAILURES FAILURES_HELP
#       KEYS lists the engine's keys with --list, KEYPAD the keypad's in tab
#       order, FAILURES the engine's failures with their messages;
#       FAILURES_HELP is calvora.1.failures
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

page=$1
keys_program=$2
keypad_program=$3
failures_program=$4
failures_help=$5

render() {
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=${width:-80} man "$@" -E UTF-8 -l "$page"
}

warnings=$(render --warnings 2>&1 >/dev/null) || fail "man failed: $warnings"
[ -z "$warnings" ] || fail "man warns:"$'\n'"$warnings"
warnings=$(groff -ww -mandoc -z "$page" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warns:"$'\n'"$warnings"

name=$(lexgrog "$page" 2>&1) || fail "lexgrog cannot parse it: $name"
grep -q ': "calvora - ' <<<"$name" || fail "lexgrog finds no NAME line for calvora: $name"

text=$(render 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION KEYS KEYBOARD "THE DISPLAY" "EXIT STATUS"; do
    grep -qx "$section" <<<"$text" || fail "no section $section"
done
# One section, up to the next heading.
section() { awk -v name="$1" '/^[A-Z]/ { in_it = ($0 == name) } in_it'; }

# Each key is a tag in the first seven columns' indent, followed by its
# description.
keys=$(section KEYS <<<"$text")
has_tag() {
    awk -v tag="$1" '
        substr($0, 1, 7) == "       " && substr($0, 8, length(tag)) == tag &&
        (length($0) == 7 + length(tag) || substr($0, 8 + length(tag), 2) == "  ") { found = 1 }
        END { exit !found }' <<<"$keys"
}

listing=$("$keys_program" --list)
[ -n "$listing" ] || fail "the engine lists no keys"
digits=$(awk -F '\t' '$2 == "digit" { print $1 }' <<<"$listing")
digit_tag="$(head -n 1 <<<"$digits") – $(tail -n 1 <<<"$digits")"
while IFS=$'\t' read -r caption kind; do
    case $kind in
    digit) has_tag "$digit_tag" || fail "no line for the digit keys ($digit_tag)" ;;
    *) has_tag "$caption" || fail "no line for the key $caption" ;;
    esac
done <<<"$listing"

failure_listing=$("$failures_program")
[ -n "$failure_listing" ] || fail "the engine lists no failures"
while IFS=$'\t' read -r name message; do
    if grep -qxF "$name"$'\t-' "$failures_help"; then
        ! has_tag "$message" || fail "a line for the failure $name, which calvora.1.failures leaves out"
    else
        has_tag "$message" || fail "no line for the failure $name (\"$message\")"
    fi
done <<<"$failure_listing"

# Each paragraph on one line, as the sentences are written.
wide=$(width=2000 render 2>/dev/null)
count=$(awk -F '\t' '$2 != "clear"' <<<"$listing" | wc -l)
section DESCRIPTION <<<"$wide" | grep -qF "a round clear key and $count keys," ||
    fail "the description does not count the $count keys besides the clear key"
order=$("$keypad_program" | cut -f 1 | sed '$!s/$/, /; $s/^/and /' | tr -d '\n' | sed 's/, and / and /')
section KEYBOARD <<<"$wide" | grep -qF "starting at the clear key: $order." ||
    fail "the keyboard's tab order is not the keypad's: $order"

if [ "$failures" -gt 0 ]; then
    echo "--- the manual page as rendered:" >&2
    echo "$text" >&2
    exit 1
fi
echo "manual page: renders cleanly, every key and failure described, the keys counted, the tab order the keypad's"
