"""Calvora as a screen reader meets it: every key found by its spoken name and
pressed through the accessibility bus, the result read from the display's name
and heard as the display's name changes.

Run with the system python (pyatspi), on a desktop whose accessibility bus is up
and where calvora is running. With --box it instead clears, presses 0 and 1/X,
and checks that the box comes up on the bus, can be dismissed with its OK
button there, and leaves the display as it was.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Calvora by Tovik"
# What a screen reader hears, in each language the program speaks: the
# display's name before its text, and each key's name by its English one.
KEYS = [
    "clear", "sine", "cosine", "tangent", "equals", "change sign", "decimal point",
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
    "absolute value", "factorial", "backspace", "remainder", "multiply", "power",
    "square root", "square", "pi", "reciprocal", "divide", "minus", "plus",
]
LANGUAGES = {
    "en": ("Display is ", {key: key for key in KEYS}),
    "de": ("Anzeige: ", dict(zip(KEYS, [
        "löschen", "Sinus", "Kosinus", "Tangens", "gleich", "Vorzeichenwechsel", "Dezimalpunkt",
        "null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun",
        "Betrag", "Fakultät", "Rücktaste", "Rest", "mal", "hoch",
        "Quadratwurzel", "Quadrat", "Pi", "Kehrwert", "geteilt durch", "minus", "plus",
    ], strict=True))),
}
LANGUAGE = (os.environ.get("LC_ALL") or os.environ.get("LC_MESSAGES") or os.environ.get("LANG") or "en")[:2]
DISPLAY_IS, SPOKEN = LANGUAGES.get(LANGUAGE, LANGUAGES["en"])
KEY_NAMES = set(SPOKEN.values())
# Key pressed, then what the display says after it.
PRESSES = [("seven", "7"), ("plus", "0"), ("five", "5"), ("equals", "12")]
PATIENCE = 10.0  # seconds to wait for anything to show up

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def pump(until):
    """Runs the bus's events until `until()` holds or patience runs out."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        if until():
            return True
        time.sleep(0.02)
    return until()


def find_application():
    found = []

    def look():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == TITLE and app.childCount > 0:
                found.append(app)
                return True
        return False

    return found[0] if pump(look) else None


def name_of(accessible):
    accessible.clearCache()
    return accessible.name


def application_keys_and_display():
    """The application on the bus, its push buttons by name and its one display;
    None where any of them cannot be found."""
    app = find_application()
    if app is None:
        fail("no application named %r on the accessibility bus" % TITLE)
        return None
    buttons = pyatspi.findAllDescendants(app, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    keys = {button.name: button for button in buttons}
    displays = pyatspi.findAllDescendants(app, lambda a: (a.name or "").startswith(DISPLAY_IS))
    if len(displays) != 1:
        fail("expected one display, found %d" % len(displays))
        return None
    return app, buttons, keys, displays[0]


def main():
    found = application_keys_and_display()
    if found is None:
        return 1
    _, buttons, keys, display = found
    print("keys by name:", ", ".join(sorted(keys)))
    if set(keys) != KEY_NAMES or len(buttons) != len(KEY_NAMES):
        fail("missing keys %s, unexpected %s, %d buttons"
             % (sorted(KEY_NAMES - set(keys)), sorted(set(keys) - KEY_NAMES), len(buttons)))
    if name_of(display) != DISPLAY_IS + "0":
        fail("the display starts as %r" % name_of(display))

    heard = []

    def on_name_change(event):
        # Qt sends the object with the event, not its new name: read the name now.
        if event.source == display:
            heard.append(name_of(display))

    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")

    for key, shown in PRESSES:
        button = keys.get(SPOKEN[key])
        if button is None or not press(button):
            return 1
        expected = DISPLAY_IS + shown
        if not pump(lambda: name_of(display) == expected):
            fail("after %s the display is %r, not %r" % (key, name_of(display), expected))
            return 1

    final = name_of(display)
    print("read:", final)
    if final != DISPLAY_IS + "12":
        fail("the display reads %r" % final)

    # Every change is announced, each as it happens.
    announced = [DISPLAY_IS + shown for _, shown in PRESSES]
    pump(lambda: len(heard) >= len(announced))
    print("heard:", heard)
    if heard != announced:
        fail("heard %r, expected %r" % (heard, announced))

    pyatspi.Registry.deregisterEventListener(on_name_change, "object:property-change:accessible-name")
    return 1 if failures else 0


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%s offers no Press action (%s)" % (accessible.name, names))
        return False
    action.doAction(names.index("Press"))
    return True


def alerts_of(app):
    return pyatspi.findAllDescendants(
        app, lambda a: a.getRole() == pyatspi.ROLE_ALERT
        and a.getState().contains(pyatspi.STATE_SHOWING))


def box():
    found = application_keys_and_display()
    if found is None:
        return 1
    app, _, keys, display = found
    for key, shown in [("clear", "0"), ("zero", "0"), ("reciprocal", "0")]:
        if SPOKEN[key] not in keys or not press(keys[SPOKEN[key]]):
            fail("cannot press %s" % key)
            return 1
        if not pump(lambda: name_of(display) == DISPLAY_IS + shown):
            fail("after %s the display is %r" % (key, name_of(display)))
    found = []
    if not pump(lambda: found.extend(alerts_of(app)) or bool(found)):
        fail("no box came up after 1/X at 0")
        return 1
    alert = found[0]
    texts = [a.name for a in pyatspi.findAllDescendants(alert, lambda a: a.getRole() == pyatspi.ROLE_LABEL)]
    print("box:", repr(alert.name), texts)
    ok = pyatspi.findAllDescendants(alert, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    if len(ok) != 1:
        fail("the box has %d buttons, not one" % len(ok))
        return 1
    press(ok[0])
    if not pump(lambda: not alerts_of(app)):
        fail("the box is still up after its OK was pressed")
    if name_of(display) != DISPLAY_IS + "0":
        fail("after the box the display reads %r" % name_of(display))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(box() if sys.argv[1:] == ["--box"] else main())
