#!/usr/bin/env bash
# The Windows installer's language files, as packaging/installer_languages.py
# makes them for scripts/package-windows: one for English and one for each
# language of packaging/translations/, holding every text of
# packaging/installer.txt in that language's own words from its file, under
# the NSIS language its file names; no hand-kept copy beside them. makensis,
# warnings as errors, takes them, each text set in every language.
#
#   installer_languages.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../checks.sh"
source=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/calvora-installer-languages.XXXXXX")
trap 'rm -rf "$work"' EXIT

[ ! -e "$source/packaging/windows/languages" ] ||
    fail "packaging/windows/languages/ is there: the installer's texts are kept in packaging/translations/"
python3 "$source/packaging/installer_languages.py" "$source/packaging" "$work" ||
    { fail "installer_languages.py made no language files"; exit 1; }

python3 - "$source/packaging" "$work/languages" <<'PY' || fail "a language's installer texts are not its file's"
import glob
import os
import re
import sys

packaging, made = sys.argv[1:]
def installer_fields(path, head_only):
    text = open(path, encoding='utf-8').read()
    if head_only:
        text = text.partition('\n\n')[0]
    return dict(line.partition('=')[::2] for line in text.splitlines() if line.startswith('Installer.'))

english = installer_fields(os.path.join(packaging, 'installer.txt'), False)
texts = [name for name in english if name != 'Installer.Language']
bad = []
if not texts:
    bad.append('installer.txt has no texts')
files = {'English': english}
for path in sorted(glob.glob(os.path.join(packaging, 'translations', '*.txt'))):
    fields = installer_fields(path, True)
    missing = [name for name in english if not fields.get(name)]
    if missing:
        bad.append(f'{os.path.basename(path)} lacks {", ".join(missing)}')
        continue
    files[fields['Installer.Language']] = fields
for name, fields in files.items():
    path = os.path.join(made, name + '.nsh')
    if not os.path.exists(path):
        bad.append(f'no {name}.nsh')
        continue
    nsh = open(path, encoding='utf-8').read()
    if f'!insertmacro MUI_LANGUAGE "{name}"\n' not in nsh:
        bad.append(f'{name}.nsh does not load NSIS\'s {name}')
    found = dict(re.findall(r'^LangString (\w+) \$\{LANG_' + name.upper() + r'\} "(.*)"$', nsh, re.M))
    wanted = {'Calvora' + text[len('Installer.'):]: fields[text].replace('"', '$\\"') for text in texts}
    if found != wanted or nsh.count('LangString ') != len(wanted):
        bad.append(f'{name}.nsh says {found}, its file {wanted}')
unknown = sorted(set(os.listdir(made)) - {name + '.nsh' for name in files})
if unknown:
    bad.append(f'language files of no language: {", ".join(unknown)}')
for line in bad:
    print('FAIL:', line, file=sys.stderr)
sys.exit(1 if bad else 0)
PY

command -v makensis >/dev/null || {
    [ "$failures" -eq 0 ] || exit 1
    skip "makensis (scripts/windows/bootstrap installs it) is missing: the language files are right but not compiled"
}
{
    printf '%s\n' 'Unicode true' '!include MUI2.nsh' '!define PRODUCT "Calvora by Tovik"' 'Name "${PRODUCT}"' \
        "OutFile \"$work/words.exe\"" 'RequestExecutionLevel user' '!insertmacro MUI_PAGE_INSTFILES' \
        '!include "languages/English.nsh"' '!include "languages/*.nsh"' 'Section'
    sed -n 's/^LangString \(\w*\) .*/  DetailPrint "$(\1)"/p' "$work/languages/English.nsh"
    echo 'SectionEnd'
} >"$work/words.nsi"
makensis -V2 -WX "-X!addincludedir $work" "$work/words.nsi" >"$work/makensis.log" 2>&1 ||
    fail "makensis rejects the language files: $(cat "$work/makensis.log")"

[ "$failures" -eq 0 ] || exit 1
echo "installer languages: $(cd "$work/languages" && ls | sed 's/\.nsh$//' | tr '\n' ' ')each with every text of its file"
