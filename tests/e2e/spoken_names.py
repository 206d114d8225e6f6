"""The program's own words in the user's language, as the translation files in
window/translations hold them (English where the language has none): by
context and English text. Shared by the tests that listen as a screen reader
user would."""
import glob
import os
import sys
import xml.etree.ElementTree as ET

TRANSLATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window", "translations")


def language():
    """The user's language, as the program picks it from the environment."""
    return (os.environ.get("LC_ALL") or os.environ.get("LC_MESSAGES") or os.environ.get("LANG") or "en")[:2]


def words(lang):
    """{(context, English): what is said in lang}."""
    files = sorted(glob.glob(os.path.join(TRANSLATIONS, "calvora_*.ts")))
    if not files:
        sys.exit("spoken_names.py: no translation files in " + TRANSLATIONS)
    chosen = [f for f in files if os.path.basename(f)[len("calvora_"):].startswith(lang)]
    said = {}
    for context in ET.parse(chosen[0] if chosen else files[0]).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.get("type") in ("vanished", "obsolete"):
                continue
            english = message.findtext("source")
            said[(name, english)] = (translation.text if chosen and translation is not None else None) or english
    return said


def display_and_keys(lang):
    """What comes before the display's text in its name, and each key's name by
    its English one."""
    said = words(lang)
    keys = {english: text for (context, english), text in said.items() if context == "Keypad"}
    display_is = said.get(("DisplayLabel", "Display is %1"))
    if display_is is None or not keys:
        sys.exit("spoken_names.py: no names for the keys or the display in the translations of " + lang)
    return display_is.replace("%1", ""), keys
