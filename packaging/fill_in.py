#!/usr/bin/python3
"""Fills in the package's texts from description.txt, the desktop entry, the
key tables and the failure table, as listed by the programs `keys --list` (the
engine's keys and kinds), `keypad` (the keypad's keys in tab order, with their
spoken names) and `failures` (the engine's failures, with their messages in
English), and adds every language the window speaks
(window/translations/calvora_LANG.ts) from translations/LANG.txt, naming its
keys as the window's translation does; a country's translation that is its
language's only one (pt_BR) also stands for the bare language (pt).

    fill_in.py KEYS KEYPAD FAILURES SOURCE_DIR OUTPUT_DIR

writes into OUTPUT_DIR:
  description.txt                    the package's long description, for cpack
  calvora.1                          from calvora.1.in, calvora.1.keys and
                                     calvora.1.failures, in English
  org.tovik.Calvora.metainfo.xml     from org.tovik.Calvora.metainfo.xml.in
  org.tovik.Calvora.desktop          from window/org.tovik.Calvora.desktop

A language's text is its desktop entry's fields, the screenshot's caption,
how it writes a list (Comma and And, quoted), the keys counted in each of its
plural forms (Keys.one, Keys.other, ... as PLURALS has them, each with
@KEY_COUNT@ where the count goes) and the Windows installer's texts (each
Installer.NAME of installer.txt), a blank line, then its summary and
description as in description.txt, with @KEYS@ for the counted keys. Each @NAME@ in a template is replaced; one
left over, a key without a spoken name, a described key or failure that the
engine does not have, or a language without its text or a text without its
language, is an error.
"""
import glob
import html
import os
import re
import subprocess
import sys
import textwrap
import xml.etree.ElementTree as ET

# The desktop entry's fields that each language translates.
DESKTOP_FIELDS = ('GenericName', 'Comment', 'Keywords')
TEXT_FIELDS = DESKTOP_FIELDS + ('Caption', 'Comma', 'And')
# The Windows installer's texts, in English, as NAME=VALUE lines; each
# language says each of them again (installer_languages.py makes the
# installer's language files from them).
INSTALLER_TEXTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'installer.txt')


def read_fields(path, lines, names):
    """NAME -> VALUE of lines NAME=VALUE, each of names once, none other."""
    fields = {}
    for line in lines:
        name, _, value = line.partition('=')
        if name not in names or name in fields:
            sys.exit(f"fill_in.py: {path}: unknown or repeated field {name!r}")
        fields[name] = value[1:-1] if name in ('Comma', 'And') and value[:1] == value[-1:] == '"' else value
    missing = [name for name in names if not fields.get(name)]
    if missing:
        sys.exit(f"fill_in.py: {path}: no {', '.join(missing)}")
    return fields


def installer_english():
    """The installer's English: Installer.NAME -> text, in their file's order."""
    with open(INSTALLER_TEXTS, encoding='utf-8') as f:
        lines = [line for line in f.read().splitlines() if line and not line.startswith('#')]
    return read_fields(INSTALLER_TEXTS, lines, [line.partition('=')[0] for line in lines
                                                 if line.startswith('Installer.')])


# Each language's plural categories and which one a count takes, as Unicode's
# CLDR gives them for whole numbers.
PLURALS = {
    'en': lambda n: 'one' if n == 1 else 'other',
    'de': lambda n: 'one' if n == 1 else 'other',
    'es': lambda n: 'one' if n == 1 else 'other',
    'it': lambda n: 'one' if n == 1 else 'other',
    'fr': lambda n: 'one' if n in (0, 1) else 'other',
    'pt': lambda n: 'one' if n in (0, 1) else 'other',
    'pl': lambda n: 'one' if n == 1 else 'few' if n % 10 in (2, 3, 4) and n % 100 not in (12, 13, 14) else 'many',
    'ru': lambda n: ('one' if n % 10 == 1 and n % 100 != 11
                     else 'few' if n % 10 in (2, 3, 4) and n % 100 not in (12, 13, 14) else 'many'),
    'ar': lambda n: ('zero' if n == 0 else 'one' if n == 1 else 'two' if n == 2
                     else 'few' if 3 <= n % 100 <= 10 else 'many' if 11 <= n % 100 <= 99 else 'other'),
}
PLURAL_CATEGORIES = {
    language: sorted({rule(n) for n in range(1000)}) for language, rule in PLURALS.items()
}


def plural(language, n):
    """The plural category of n in language (pt_BR: pt's)."""
    bare = language.partition('_')[0]
    if bare not in PLURALS:
        sys.exit(f"fill_in.py: no plural rules for {language}: add them to PLURALS")
    return PLURALS[bare](n)


def listing(*command):
    out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    return [tuple(line.split('\t')) for line in out.splitlines()]


def troff(text, caption=False):
    """Text as troff shows it, on one line or many; in a caption a "-" is the
    minus on the key, not a hyphen."""
    text = text.replace('\\', '\\e')
    if caption:
        text = text.replace('-', '\\-')
    return re.sub(r"^([.'])", r'\\&\1', text, flags=re.M)


def english_list(items, comma=', ', conjunction=' and '):
    return comma.join(items[:-1]) + conjunction + items[-1] if len(items) > 1 else ''.join(items)


def words(text):
    """The text on one line; only ASCII white space separates words, so that a
    no-break space stays where a language wants one."""
    return ' '.join(re.split(r'[ \t\n]+', text.strip()))


def summary_and_paragraphs(text, counts):
    summary, _, long_text = text.strip().partition('\n\n')
    paragraphs = []
    for paragraph in long_text.split('\n\n'):
        for name, value in counts.items():
            paragraph = paragraph.replace('@' + name + '@', value)
        paragraphs.append(words(paragraph))
    return words(summary), paragraphs


def spoken_in(ts_path):
    """English spoken name -> the translation's, from a window translation file."""
    names = {}
    for context in ET.parse(ts_path).getroot().iter('context'):
        if context.findtext('name') != 'Keypad':
            continue
        for message in context.iter('message'):
            translation = message.find('translation')
            if translation is not None and translation.text and not translation.get('type'):
                names[message.findtext('source')] = translation.text
    return names


def read_language(path):
    """The fields and the summary and description text of translations/LANG.txt."""
    with open(path, encoding='utf-8') as f:
        head, _, text = f.read().partition('\n\n')
    language = os.path.basename(path)[:-len('.txt')]
    keys_fields = ['Keys.' + category for category in PLURAL_CATEGORIES[language.partition('_')[0]]] \
        if language.partition('_')[0] in PLURALS else []
    fields = read_fields(path, head.splitlines(), TEXT_FIELDS + tuple(keys_fields) + tuple(installer_english()))
    if not text.strip():
        sys.exit(f"fill_in.py: {path}: no summary and description")
    return fields, text


def languages(source):
    """LANG -> (fields, summary, text, spoken names) for every language the window speaks."""
    spoken = {os.path.basename(path)[len('calvora_'):-len('.ts')]: path
              for path in glob.glob(os.path.join(source, '..', 'window', 'translations', 'calvora_*.ts'))}
    texts = {os.path.basename(path)[:-len('.txt')]: path
             for path in glob.glob(os.path.join(source, 'translations', '*.txt'))}
    if set(spoken) != set(texts):
        sys.exit("fill_in.py: the window speaks %s, the package's texts are in %s"
                 % (', '.join(sorted(spoken)), ', '.join(sorted(texts))))
    found = {}
    for language in sorted(spoken):
        fields, text = read_language(texts[language])
        found[language] = (fields, text, spoken_in(spoken[language]))
    return found


def serves_whole_language(language, languages):
    """The bare language that a country's translation also serves, as the
    program picks it (window/translations.cpp), when it is the language's only
    one: pt for pt_BR, so that Portugal does not read English. None otherwise."""
    bare = language.partition('_')[0]
    if bare == language or bare in languages or sum(l.partition('_')[0] == bare for l in languages) != 1:
        return None
    return bare


def desktop_entry(template, translated):
    """The entry with each translated field after the English one."""
    lines = []
    for line in template.splitlines():
        lines.append(line)
        name = line.partition('=')[0]
        if name in DESKTOP_FIELDS:
            lines += [f'{name}[{language}]={fields[name]}' for language, fields in translated]
    return '\n'.join(lines) + '\n'


def xml_paragraphs(paragraphs, language=None):
    attribute = f' xml:lang="{language}"' if language else ''
    return '\n'.join(f'    <p{attribute}>\n' + textwrap.fill(html.escape(p), 80, initial_indent=' ' * 6,
                                                               subsequent_indent=' ' * 6) + '\n    </p>'
                     for p in paragraphs)


def capitalised(text):
    return text[0].upper() + text[1:]


def read_help(path):
    """first field -> troff text, from calvora.1.keys or calvora.1.failures."""
    described = {}
    caption = None
    with open(path, encoding='utf-8') as f:
        for line in f.read().splitlines():
            if not line or line.startswith('#'):
                continue
            if line.startswith('\t'):
                described[caption] += '\n' + line[1:]
            else:
                caption, text = line.split('\t', 1)
                described[caption] = text
    return described


def fill(template, values, path):
    text = template
    for name, value in values.items():
        text = text.replace('@' + name + '@', value)
    left = re.findall(r'@[A-Z_]+@', text)
    if left:
        sys.exit(f"fill_in.py: {path}: nothing to fill in for {', '.join(sorted(set(left)))}")
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    keys_program, keypad_program, failures_program, source, output = sys.argv[1:]
    keys = listing(keys_program, '--list')
    tab_order = listing(keypad_program)
    spoken = dict(tab_order)
    missing = [caption for caption, _ in keys if caption not in spoken]
    if missing:
        sys.exit(f"fill_in.py: no place on the keypad for {', '.join(missing)}")

    counts = {
        'KEY_COUNT': str(sum(kind != 'clear' for _, kind in keys)),
        'FUNCTION_NAMES': english_list([spoken[caption] for caption, kind in keys if kind == 'function']),
    }
    with open(os.path.join(source, 'description.txt'), encoding='utf-8') as f:
        summary, paragraphs = summary_and_paragraphs(f.read(), counts)

    # Debian's: lines of at most 80 characters.
    fill('\n\n'.join(textwrap.fill(p, 72) for p in paragraphs) + '\n', {},
         os.path.join(output, 'description.txt'))

    translated = []
    for language, (fields, text, names) in languages(source).items():
        unnamed = [spoken[caption] for caption, _ in keys if spoken[caption] not in names]
        if unnamed:
            sys.exit(f"fill_in.py: calvora_{language}.ts does not name {', '.join(unnamed)}")
        function_names = [names[spoken[caption]] for caption, kind in keys if kind == 'function']
        key_count = int(counts['KEY_COUNT'])
        language_summary, language_paragraphs = summary_and_paragraphs(text, {
            'KEYS': fields['Keys.' + plural(language, key_count)].replace('@KEY_COUNT@', counts['KEY_COUNT']),
            'FUNCTION_NAMES': english_list(function_names, fields['Comma'], fields['And']),
        })
        translated.append((language, fields, language_summary, language_paragraphs))
    translated += [(language, fields, language_summary, language_paragraphs)
                   for country, fields, language_summary, language_paragraphs in list(translated)
                   for language in [serves_whole_language(country, [t[0] for t in translated])] if language]

    with open(os.path.join(source, '..', 'window', 'org.tovik.Calvora.desktop'), encoding='utf-8') as f:
        entry = f.read()
    fill(desktop_entry(entry, [(language, fields) for language, fields, _, _ in translated]), {},
         os.path.join(output, 'org.tovik.Calvora.desktop'))

    english_keywords = re.search(r'^Keywords=(.*)$', entry, re.M).group(1)
    keywords = ['    <keyword>' + html.escape(k) + '</keyword>' for k in english_keywords.split(';') if k]
    for language, fields, _, _ in translated:
        keywords += [f'    <keyword xml:lang="{language}">' + html.escape(k) + '</keyword>'
                     for k in fields['Keywords'].split(';') if k]
    fill(open(os.path.join(source, 'org.tovik.Calvora.metainfo.xml.in'), encoding='utf-8').read(), {
        'SUMMARY': '\n'.join(['  <summary>' + html.escape(capitalised(summary)) + '</summary>']
                             + [f'  <summary xml:lang="{language}">' + html.escape(capitalised(s)) + '</summary>'
                                for language, _, s, _ in translated]),
        'DESCRIPTION': '\n'.join([xml_paragraphs(paragraphs)]
                                 + [xml_paragraphs(p, language) for language, _, _, p in translated]),
        'KEYWORDS': '\n'.join(keywords),
        'CAPTIONS': '\n'.join(f'      <caption xml:lang="{language}">' + html.escape(fields['Caption']) + '</caption>'
                              for language, fields, _, _ in translated),
    }, os.path.join(output, 'org.tovik.Calvora.metainfo.xml'))

    described = read_help(os.path.join(source, 'calvora.1.keys'))
    unknown = sorted(set(described) - {caption for caption, _ in keys})
    if unknown:
        sys.exit(f"fill_in.py: calvora.1.keys describes keys the engine does not have: {', '.join(unknown)}")
    entries = []
    digits = [caption for caption, kind in keys if kind == 'digit']
    for caption, kind in keys:
        if kind == 'digit' and caption != digits[0]:
            continue
        if kind == 'digit':
            tag = f'.BR {troff(digits[0], True)} " \\(en " {troff(digits[-1], True)}'
        else:
            tag = '.B ' + troff(caption, True)
        generic = {
            'function': f'the {spoken[caption]} of the number shown.',
            'operator': f'keeps the number shown for the {spoken[caption]}; the display shows 0.',
        }.get(kind, spoken[caption] + '.')
        entries.append(('.TP 8' if not entries else '.TP') + '\n' + tag + '\n'
                       + described.get(caption, troff(generic)))

    failures = listing(failures_program)
    told = read_help(os.path.join(source, 'calvora.1.failures'))
    unknown = sorted(set(told) - {name for name, _ in failures})
    if unknown:
        sys.exit(f"fill_in.py: calvora.1.failures describes failures the engine does not have: {', '.join(unknown)}")
    failure_entries = []
    for name, message in failures:
        if told.get(name) == '-':
            continue
        failure_entries.append(('.TP 8' if not failure_entries else '.TP') + '\n.B ' + troff(message)
                               + ('\n' + told[name] if name in told else ''))

    fill(open(os.path.join(source, 'calvora.1.in'), encoding='utf-8').read(), {
        'SUMMARY': troff(summary),
        'DESCRIPTION': '\n.PP\n'.join(troff(textwrap.fill(p, 76)) for p in paragraphs),
        'KEYS': '\n'.join(entries),
        'FAILURES': '\n'.join(failure_entries),
        'TAB_ORDER': english_list(['\\fB' + troff(caption, True) + '\\fP' for caption, _ in tab_order]),
    }, os.path.join(output, 'calvora.1'))


if __name__ == '__main__':
    main()
