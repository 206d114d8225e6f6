"""The boxes and the display's menu in the user's language and its direction,
as a screen reader meets them: the words as the translation files in
window/translations hold them (spoken_names.py).

    languages.py --box     5 / = brings up a box with the failure in the
                           language, its sign on the side the language writes
                           from, which its OK dismisses
    languages.py --menu X Y
                           a right click at X, Y (the display) opens its menu,
                           which offers Copy and Select All in the language,
                           their words on the side the language writes from

Run with the system python (pyatspi) where calvora runs on the accessibility
bus; accessibility.py's helpers find and press its keys.
"""
import subprocess
import sys

import pyatspi

import accessibility as bus
import spoken_names

# Languages written from the right.
RIGHT_TO_LEFT = ("ar", "he", "fa", "ur")


LANGUAGE = spoken_names.language()
SAID = spoken_names.words(LANGUAGE)
RTL = LANGUAGE in RIGHT_TO_LEFT


def alerts_now(app):
    """The boxes showing, or None while the tree changes under the walk, as it
    does while a box comes up or goes."""
    try:
        return bus.alerts_of(app)
    except TypeError:
        return None


def extents(accessible):
    return accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def without_mnemonic(text):
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&")


def box():
    found = bus.application_keys_and_display()
    if found is None:
        return 1
    app, _, keys, display = found
    for key, shown in [("clear", "0"), ("five", "5"), ("divide", "0"), ("equals", "0")]:
        if bus.SPOKEN[key] not in keys or not bus.press(keys[bus.SPOKEN[key]]):
            bus.fail("cannot press %s" % key)
            return 1
        if not bus.pump(lambda: bus.name_of(display) == bus.DISPLAY_IS + shown):
            bus.fail("after %s the display is %r" % (key, bus.name_of(display)))
    alerts = []
    if not bus.pump(lambda: alerts.extend(alerts_now(app) or []) or bool(alerts)):
        bus.fail("no box came up after 5 / =")
        return 1
    alert = alerts[0]
    labels = pyatspi.findAllDescendants(alert, lambda a: a.getRole() == pyatspi.ROLE_LABEL)
    expected = SAID[("Failure", "Cannot divide by zero")]
    texts = [label for label in labels if label.name == expected]
    print("box:", repr(alert.name), [label.name for label in labels])
    if alert.name != bus.TITLE:
        bus.fail("the box is titled %r" % alert.name)
    if len(texts) != 1:
        bus.fail("the box does not say %r" % expected)
        return 1
    signs = pyatspi.findAllDescendants(alert, lambda a: a.getRole() == pyatspi.ROLE_IMAGE)
    if len(signs) != 1:
        bus.fail("the box has %d images, not one sign" % len(signs))
    else:
        sign_x, text_x = extents(signs[0]).x, extents(texts[0]).x
        if (sign_x > text_x) != RTL:
            bus.fail("the sign is at x %d and the text at %d: not %s" % (sign_x, text_x,
                     "right to left" if RTL else "left to right"))
    ok = pyatspi.findAllDescendants(alert, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    if len(ok) != 1:
        bus.fail("the box has %d buttons, not one" % len(ok))
        return 1
    bus.press(ok[0])
    if not bus.pump(lambda: alerts_now(app) == []):
        bus.fail("the box is still up after its OK was pressed")
    if bus.name_of(display) != bus.DISPLAY_IS + "0":
        bus.fail("after the box the display reads %r" % bus.name_of(display))
    return 1 if bus.failures else 0


def drawn_span(x, y, width, height):
    """Where on the screen, from the rectangle's left edge to its right, the
    drawing in it begins and ends: ImageMagick trims the background away,
    within a margin that leaves out the menu's frame."""
    margin = 3
    geometry = subprocess.run(
        ["import", "-window", "root", "-crop",
         "%dx%d+%d+%d" % (width - 2 * margin, height - 2 * margin, x + margin, y + margin), "+repage",
         "-trim", "-format", "%w %X", "info:"], capture_output=True, text=True, check=True).stdout.split()
    drawn_width, offset = int(geometry[0]), int(geometry[1].lstrip("+"))
    return margin + offset, margin + offset + drawn_width


def menu(x, y):
    """Right-clicks the screen at x, y, where the display is, and checks the
    menu that opens. A menu is not among the application's children on the
    bus: it is met as it tells that it is showing."""
    if bus.find_application() is None:
        bus.fail("no application named %r on the accessibility bus" % bus.TITLE)
        return 1
    menus = []

    def on_showing(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_POPUP_MENU and event.detail1:
            menus.append(event.source)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "3"], check=True)
    if not bus.pump(lambda: bool(menus)):
        bus.fail("no menu opened on a right click at the display")
        return 1
    pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
    items = [menus[0].getChildAtIndex(i) for i in range(menus[0].childCount)]
    names = [item.name for item in items]
    expected = [without_mnemonic(SAID[("DisplayLabel", english)]) for english in ("&Copy", "Select &All")]
    print("menu:", names)
    if names != expected:
        bus.fail("the menu offers %r, not %r" % (names, expected))
    # The words, of different lengths, line up on the side the language
    # writes from.
    spans = [drawn_span(box.x, box.y, box.width, box.height) for box in map(extents, items)]
    print("drawn from x to x:", spans)
    starts = [span[1] if RTL else span[0] for span in spans]
    ends = [span[0] if RTL else span[1] for span in spans]
    # A pixel or two apart: letters begin at their own distance from the pen.
    if max(starts) - min(starts) > 2 or max(ends) - min(ends) < 10:
        bus.fail("the menu's words are drawn from x to x %r: not lined up %s" % (
            spans, "on the right" if RTL else "on the left"))
    return 1 if bus.failures else 0


if __name__ == "__main__":
    sys.exit(box() if sys.argv[1:] == ["--box"] else menu(int(sys.argv[2]), int(sys.argv[3])))
