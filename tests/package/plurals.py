#!/usr/bin/python3
"""The plural rules that fill_in.py counts the keys with: each language's
category of counts as Unicode's CLDR lists them, and as many categories as
Qt's plural forms in the window's translation of the language.

    plurals.py SOURCE_DIR
"""
import glob
import os
import sys
import xml.etree.ElementTree as ET

source = sys.argv[1]
sys.path.insert(0, os.path.join(source, 'packaging'))
import fill_in  # noqa: E402

# CLDR's examples of each category, for whole numbers.
EXAMPLES = [
    ('de', [(1, 'one'), (0, 'other'), (2, 'other'), (21, 'other'), (101, 'other')]),
    ('fr', [(0, 'one'), (1, 'one'), (2, 'other'), (29, 'other')]),
    ('pt_BR', [(0, 'one'), (1, 'one'), (2, 'other'), (1000, 'other')]),
    ('pl', [(1, 'one'), (2, 'few'), (4, 'few'), (22, 'few'), (5, 'many'), (12, 'many'), (14, 'many'),
            (21, 'many'), (0, 'many'), (112, 'many'), (124, 'few')]),
    ('ru', [(1, 'one'), (21, 'one'), (101, 'one'), (11, 'many'), (111, 'many'), (2, 'few'), (24, 'few'),
            (12, 'many'), (5, 'many'), (29, 'many'), (0, 'many')]),
    ('ar', [(0, 'zero'), (1, 'one'), (2, 'two'), (3, 'few'), (10, 'few'), (103, 'few'), (11, 'many'),
            (29, 'many'), (99, 'many'), (111, 'many'), (100, 'other'), (101, 'other'), (102, 'other')]),
]

bad = []
for language, examples in EXAMPLES:
    for n, expected in examples:
        if fill_in.plural(language, n) != expected:
            bad.append(f'{language}: {n} is {fill_in.plural(language, n)}, not {expected}')

for path in glob.glob(os.path.join(source, 'window', 'translations', 'calvora_*.ts')):
    language = os.path.basename(path)[len('calvora_'):-len('.ts')]
    forms = max(len(message.findall('translation/numerusform'))
                for message in ET.parse(path).getroot().iter('message'))
    categories = fill_in.PLURAL_CATEGORIES.get(language.partition('_')[0], [])
    if len(categories) != forms:
        bad.append(f'{language}: Qt has {forms} plural forms, fill_in.py {len(categories)}: {categories}')

for line in bad:
    print('FAIL:', line, file=sys.stderr)
if bad:
    sys.exit(1)
print('plurals: the rules of', ', '.join(language for language, _ in EXAMPLES), 'as CLDR gives them')
