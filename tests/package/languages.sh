#!/usr/bin/env bash
# The desktop entry and the AppStream file, as the build fills them in, speak
# every language the window speaks (window/translations/calvora_LANG.ts): the
# entry's GenericName, Comment and Keywords, and the AppStream summary,
# description, keywords and screenshot caption, each in the language's own
# words, and each description counting the keys as the engine lists them. The
# title is the same in every language. Both files pass their validators. A user
# in each LOCALE given, looked up as desktops and software centres do (the
# locale's language and country, then its language alone), reads the entry and
# the summary in a language the window speaks, not in English (but en_*).
#
#   languages.sh DESKTOP_ENTRY METAINFO SOURCE_DIR KEYS LOCALE...
set -euo pipefail
source "$(dirname "$0")/../checks.sh"

entry=$1
metainfo=$2
source=$3
keys_program=$4
shift 4
locales=("$@")
[ ${#locales[@]} -gt 0 ] || fail "no locales to look the texts up in"

desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli validate --no-net rejects $metainfo"

languages=()
for ts in "$source"/window/translations/calvora_*.ts; do
    language=${ts##*/calvora_}
    languages+=("${language%.ts}")
done
[ ${#languages[@]} -gt 0 ] || fail "no translations in $source/window/translations"
count=$("$keys_program" --list | awk -F '\t' '$2 != "clear"' | wc -l)

# The entry's value of KEY, or nothing.
value() {
    grep -m1 "^$1=" "$entry" | cut -d= -f2- || true
}

! grep -q '^Name\[' "$entry" || fail "the title is translated: $(grep '^Name\[' "$entry")"
for language in "${languages[@]}"; do
    for key in GenericName Comment Keywords; do
        translated=$(value "$key\\[$language\\]")
        [ -n "$translated" ] || { fail "no $key[$language] in the desktop entry"; continue; }
        [ "$translated" != "$(value "$key")" ] || fail "$key[$language] is the English one: $translated"
    done
done

# The entry's field KEY as a user in LOCALE reads it.
value_in() {
    local language=${2%%_*}
    value "$1\\[$2\\]" | grep . || value "$1\\[$language\\]" | grep . || value "$1"
}
for locale in "${locales[@]}"; do
    generic=$(value_in GenericName "$locale")
    if [ "${locale%%_*}" = en ]; then
        [ "$generic" = "$(value GenericName)" ] || fail "$locale reads GenericName $generic"
    else
        [ "$generic" != "$(value GenericName)" ] || fail "$locale reads the English GenericName"
    fi
done

python3 - "$metainfo" "$count" "${languages[@]}" <<'PY' || fail "the AppStream file lacks a language"
import re
import sys
import xml.etree.ElementTree as ET

LANG = '{http://www.w3.org/XML/1998/namespace}lang'
root = ET.parse(sys.argv[1]).getroot()
count, languages = sys.argv[2], sys.argv[3:]
bad = []
for language in languages:
    def texts(path):
        return [' '.join(e.text.split()) for e in root.findall(path) if e.get(LANG) == language and e.text]
    summary = texts('summary')
    paragraphs = texts('description/p')
    for what, found in [('summary', summary), ('description', paragraphs),
                        ('keywords', texts('keywords/keyword')),
                        ('caption', texts('screenshots/screenshot/caption'))]:
        if not found:
            bad.append(f'{language}: no {what}')
    if summary and summary[0] == root.findtext('summary'):
        bad.append(f'{language}: the summary is the English one')
    if paragraphs and not re.search(r'(?<![0-9])' + count + r'(?![0-9])', paragraphs[0]):
        bad.append(f'{language}: the description does not count the {count} keys: {paragraphs[0]}')
for line in bad:
    print('FAIL:', line, file=sys.stderr)
sys.exit(1 if bad else 0)
PY

python3 - "$metainfo" "${locales[@]}" <<'PY' || fail "a locale reads the AppStream summary in English"
import sys
import xml.etree.ElementTree as ET

LANG = '{http://www.w3.org/XML/1998/namespace}lang'
root = ET.parse(sys.argv[1]).getroot()
summaries = {e.get(LANG): e.text for e in root.findall('summary')}
bad = []
for locale in sys.argv[2:]:
    language = locale.partition('_')[0]
    read = summaries.get(locale) or summaries.get(language) or summaries[None]
    if (read == summaries[None]) != (language == 'en'):
        bad.append(f'{locale} reads the summary {read!r}')
for line in bad:
    print('FAIL:', line, file=sys.stderr)
sys.exit(1 if bad else 0)
PY

[ "$failures" -eq 0 ] || exit 1
echo "languages: the desktop entry and the AppStream file in ${languages[*]}, as read in ${locales[*]}"
