"""Calvora as a screen reader meets it: every key found by its spoken name and
pressed through the accessibility bus, the result read from the display's name
and heard as the display's name changes. The names it looks for are the
program's own: the keys' and the display's English ones and their translation
into the user's language, as the translation files in window/translations hold
them.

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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spoken_names  # noqa: E402

TITLE = "Calvora by Tovik"
DISPLAY_IS, SPOKEN = spoken_names.display_and_keys(spoken_names.language())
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
    app, buttons, keys, display = found
    check_window(app)
    print("keys by name:", ", ".join(sorted(keys)))
    if set(keys) != KEY_NAMES or len(buttons) != len(KEY_NAMES):
        fail("missing keys %s, unexpected %s (not in the translation files: update_translations?), %d buttons"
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


def check_window(app):
    """A screen reader takes the nearest frame above the focus for the window:
    the one frame is the window itself, named by its title and active."""
    tops = [child for child in app if child is not None]
    roles = [(top.getRoleName(), top.name) for top in tops]
    if len(tops) != 1 or tops[0].getRole() != pyatspi.ROLE_FRAME or tops[0].name != TITLE:
        fail("the application holds %r, not one frame named %r" % (roles, TITLE))
        return
    # A headless compositor gives no window the keyboard, so none is active there.
    if os.environ.get("QT_QPA_PLATFORM") == "xcb" and not pump(
            lambda: tops[0].getState().contains(pyatspi.STATE_ACTIVE)):
        fail("the window's frame is not active")
    frames = pyatspi.findAllDescendants(tops[0], lambda a: a.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW))
    if frames:
        fail("frames inside the window: %r" % [(f.getRoleName(), f.name) for f in frames])


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("%s offers no Press action (%s)" % (accessible.name, names))
        return False
    action.doAction(names.index("Press"))
    return True


def alerts_of(app):
    """The boxes shown under app. A box that closes while it is walked leaves
    its children as None, or gone from the bus: they are passed over."""
    found = []

    def walk(accessible):
        try:
            if (accessible.getRole() == pyatspi.ROLE_ALERT
                    and accessible.getState().contains(pyatspi.STATE_SHOWING)):
                found.append(accessible)
            children = list(accessible)
        except (GLib.GError, ValueError):  # gone from the bus, or its count with it
            return
        for child in children:
            if child is not None:
                walk(child)

    walk(app)
    return found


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
