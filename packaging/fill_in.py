#!/usr/bin/python3
"""Fills in the package's texts from description.txt, the key tables and the
failure table, as listed by the programs `keys --list` (the engine's keys and
kinds), `keypad` (the keypad's keys in tab order, with their spoken names) and
`failures` (the engine's failures, with their messages in English).

    fill_in.py KEYS KEYPAD FAILURES SOURCE_DIR OUTPUT_DIR

writes into OUTPUT_DIR:
  description.txt                    the package's long description, for cpack
  calvora.1                          from calvora.1.in, calvora.1.keys and
                                     calvora.1.failures
  org.tovik.Calvora.metainfo.xml     from org.tovik.Calvora.metainfo.xml.in

Each @NAME@ in a template is replaced; one left over, a key without a spoken
name, or a described key or failure that the engine does not have, is an error.
"""
import html
import os
import re
import subprocess
import sys
import textwrap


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


def english_list(items):
    return ', '.join(items[:-1]) + ' and ' + items[-1] if len(items) > 1 else ''.join(items)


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
        summary, _, long_text = f.read().strip().partition('\n\n')
    paragraphs = []
    for paragraph in long_text.split('\n\n'):
        for name, value in counts.items():
            paragraph = paragraph.replace('@' + name + '@', value)
        paragraphs.append(' '.join(paragraph.split()))

    # Debian's: lines of at most 80 characters.
    fill('\n\n'.join(textwrap.fill(p, 72) for p in paragraphs) + '\n', {},
         os.path.join(output, 'description.txt'))

    fill(open(os.path.join(source, 'org.tovik.Calvora.metainfo.xml.in'), encoding='utf-8').read(), {
        'SUMMARY': html.escape(summary[0].upper() + summary[1:]),
        'DESCRIPTION': '\n'.join('    <p>\n' + textwrap.fill(html.escape(p), 80, initial_indent=' ' * 6,
                                                              subsequent_indent=' ' * 6) + '\n    </p>'
                                 for p in paragraphs),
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
