#!/usr/bin/python3
"""Every language the window ships translates every text the window uses.

    translations_complete.py LUPDATE SOURCE_DIR TS_DIR

Each .ts file in TS_DIR is brought up to date with SOURCE_DIR's texts by
lupdate, in a copy, and then fails on a text that lupdate had to add, a
translation left unfinished or empty, one kept for a text the program no longer
uses, a translation whose %1 or %n differs from its source's, and a file whose
language is not the one its name says. Without the check, a missing
translation is only noticed as English text in another language's window.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r'%L?(?:\d+|n)')


def messages(path):
    """(context, source, comment) -> translation element."""
    found = {}
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            found[(name, message.findtext('source'), message.findtext('comment') or '')] = message.find('translation')
    return found


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text or '')))


def faults_of(shipped, updated):
    before = messages(shipped)
    root = ET.parse(updated).getroot()
    language = root.get('language') or ''
    said = os.path.basename(shipped)[len('calvora_'):-len('.ts')]
    faults = []
    if not language.startswith(said):
        faults.append(f'its language is "{language}", its name says {said}')
    for key, translation in messages(updated).items():
        context, source, _ = key
        where = f'{context}: "{source}"'
        kind = translation.get('type')
        if kind in ('vanished', 'obsolete'):
            faults.append(f'{where} is no longer used by the program')
            continue
        if key not in before:
            faults.append(f'{where} has no translation')
            continue
        if kind == 'unfinished':
            faults.append(f'{where} is unfinished')
            continue
        forms = translation.findall('numerusform')
        texts = [form.text for form in forms] if forms else [translation.text]
        if not all(text and text.strip() for text in texts):
            faults.append(f'{where} has an empty translation')
            continue
        wanted = placeholders(source)
        if forms:
            # A form for exactly one may say "one" instead of %n.
            used = sorted(set().union(*(placeholders(text) for text in texts)))
            stray = any(set(placeholders(text)) - set(wanted) for text in texts)
            if used != wanted or stray:
                faults.append(f'{where}: the forms use {used}, the source {wanted}')
        elif placeholders(texts[0]) != wanted:
            faults.append(f'{where}: the translation uses {placeholders(texts[0])}, the source {wanted}')
    return faults


def main():
    lupdate, source_dir, ts_dir = sys.argv[1:]
    shipped = sorted(glob.glob(os.path.join(ts_dir, '*.ts')))
    if not shipped:
        sys.exit(f'no .ts file in {ts_dir}')
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for path in shipped:
            copy = os.path.join(scratch, os.path.basename(path))
            shutil.copyfile(path, copy)
            subprocess.run([lupdate, source_dir, '-extensions', 'cpp,h', '-locations', 'none', '-silent',
                            '-ts', copy], check=True, stdout=subprocess.DEVNULL)
            faults = faults_of(path, copy)
            for fault in faults:
                print(f'{os.path.basename(path)}: {fault}', file=sys.stderr)
            failed |= bool(faults)
            if not faults:
                print(f'{os.path.basename(path)}: every text translated')
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
