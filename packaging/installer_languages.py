#!/usr/bin/python3
"""Writes the Windows installer's language files, one per language, from the
installer's English (installer.txt) and each language's Installer.* fields
(translations/LANG.txt), as scripts/package-windows has makensis include them
(packaging/windows/calvora.nsi):

    installer_languages.py SOURCE_DIR OUTPUT_DIR

writes OUTPUT_DIR/languages/NAME.nsh, NAME being NSIS's name of the language
(its Installer.Language). Each text becomes the LangString CalvoraNAME of its
field Installer.NAME. A text's $-words (${PRODUCT}, $INSTDIR, $R9) are NSIS's
and must be English's, or the installer would show another folder or nothing.
"""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fill_in  # noqa: E402


def nsis_words(text):
    return sorted(re.findall(r'\$\{\w+\}|\$\w+', text))


def language_file(fields, comment, texts):
    name = fields['Installer.Language']
    lines = ['; ' + line for line in comment]
    if name == 'English':
        # calvora.nsi loads it first, then every file, this one again.
        lines += ['!ifndef CALVORA_LANGUAGE_ENGLISH', '!define CALVORA_LANGUAGE_ENGLISH']
    lines.append(f'!insertmacro MUI_LANGUAGE "{name}"')
    for field in texts:
        value = fields[field].replace('"', '$\\"')
        lines.append(f'LangString Calvora{field[len("Installer."):]} ${{LANG_{name.upper()}}} "{value}"')
    if name == 'English':
        lines.append('!endif')
    return '\n'.join(lines) + '\n'


def main():
    source, output = sys.argv[1:]
    english = fill_in.installer_english()
    texts = [field for field in english if field != 'Installer.Language']
    files = {english['Installer.Language']: language_file(english, [
        "The installer's and uninstaller's English, and their language when Windows'",
        "display language has no file here (calvora.nsi loads this one first).",
    ], texts)}
    for path in sorted(glob.glob(os.path.join(source, 'translations', '*.txt'))):
        language = os.path.basename(path)[:-len('.txt')]
        fields, _ = fill_in.read_language(path)
        for field in texts:
            if nsis_words(fields[field]) != nsis_words(english[field]):
                sys.exit(f"installer_languages.py: {path}: {field} has {' '.join(nsis_words(fields[field]))}, "
                         f"English {' '.join(nsis_words(english[field]))}")
        name = fields['Installer.Language']
        if name in files:
            sys.exit(f"installer_languages.py: {path}: a second file for NSIS's {name}")
        files[name] = language_file(fields, [
            f"The installer's and uninstaller's texts in {language}, from packaging/translations/{language}.txt.",
        ], texts)
    os.makedirs(os.path.join(output, 'languages'), exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(output, 'languages', name + '.nsh'), 'w', encoding='utf-8') as f:
            f.write(text)


if __name__ == '__main__':
    main()
