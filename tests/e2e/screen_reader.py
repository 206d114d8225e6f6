"""Calvora worked by keyboard alone under Orca, checked by what Orca said.

Every utterance is a line of the file speech-dispatcher writes. The keys, their
tab order and their English names come from the keypad table (the `keypad`
tool), their names and the program's words in the user's language from the
translation files, and the role words Orca puts after a name from the objects
on the accessibility bus. The keyboard is moved with xdotool; where a check has
to know which key has the focus, it asks the bus.

    screen_reader.py SPOKEN_FILE KEYPAD_TOOL WINDOW_ID CALVORA
"""
import ctypes
import gettext
import locale
import os
import subprocess
import sys
import time

import gi
import pyatspi

gi.require_version("Atk", "1.0")
gi.require_version("Atspi", "2.0")
from gi.repository import Atk, Atspi  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spoken_names  # noqa: E402

SPOKEN_FILE, KEYPAD_TOOL, WINDOW_ID, CALVORA = sys.argv[1:5]
TITLE = "Calvora by Tovik"
NOTICE_TITLE, NOTICE_TEXT = "Fuck!", "R U Dumb?"
PATIENCE = 20.0  # seconds to wait for an utterance or a focus, on a busy machine too

LANGUAGE = spoken_names.language()
WORDS = spoken_names.words(LANGUAGE)
MINUS = WORDS[("SpokenNumber", "minus %1")]
POINT = WORDS[("SpokenNumber", "%1 point %2")]
TIMES_TEN_TO_THE = WORDS[("SpokenNumber", "%1 times ten to the power of %2")]
DISPLAY_IS, KEY_NAMES = spoken_names.display_and_keys(LANGUAGE)
# The keys in tab order, by their English names.
ORDER = [line.split("\t")[1] for line in
         subprocess.run([KEYPAD_TOOL], capture_output=True, text=True, check=True).stdout.splitlines()]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def said(line):
    """An utterance as compared: without the full stop Orca ends some with, and
    with the no-break spaces of a text (French puts one before a colon) as the
    plain spaces Orca's flat review reads them as."""
    return line.replace("\u00a0", " ").replace("\u202f", " ").strip().rstrip(".").strip()


class Speech:
    """What Orca has said since a mark."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as spoken:
            return [said(line) for line in spoken.read().splitlines() if line.strip()]

    def mark(self):
        self.seen = len(self.lines())

    def since(self):
        return self.lines()[self.seen:]

    def wait_for(self, *wanted):
        """Waits until each of the utterances has been said since the mark, in
        that order; False once patience runs out."""
        deadline = time.monotonic() + PATIENCE
        while True:
            heard = self.since()
            position = 0
            for utterance in heard:
                if position < len(wanted) and utterance == wanted[position]:
                    position += 1
            if position == len(wanted):
                return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)


speech = Speech(SPOKEN_FILE)


def no_autorepeat():
    """On a busy machine a key's release can come late enough for the server to
    repeat the key: one Tab would move the focus by two or more."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XAutoRepeatOff.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("FAIL: cannot open the X display")
    x11.XAutoRepeatOff(display)
    x11.XCloseDisplay(display)


no_autorepeat()


X11 = ctypes.cdll.LoadLibrary("libX11.so.6")
X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
X11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X11.XStringToKeysym.restype = ctypes.c_ulong
X11.XStringToKeysym.argtypes = [ctypes.c_char_p]
X_DISPLAY = X11.XOpenDisplay(None)
MODIFIER_KEYCODES = [X11.XKeysymToKeycode(X_DISPLAY, X11.XStringToKeysym(name))
                     for name in (b"Shift_L", b"Shift_R", b"Control_L", b"Control_R", b"Alt_L", b"Alt_R")]


def modifiers_up():
    keymap = ctypes.create_string_buffer(32)
    X11.XQueryKeymap(X_DISPLAY, keymap)
    return not any(keymap.raw[code // 8] & (1 << (code % 8)) for code in MODIFIER_KEYCODES if code)


def wait_modifiers_up(before):
    """Until the server has every modifier up, so that none goes with the keys
    after the Shift of a Shift+Tab."""
    if not poll(modifiers_up):
        fail("a modifier key is still held before %s" % before)


def key(*names):
    """Presses the keys once every modifier is up. Not with --clearmodifiers:
    xdotool presses a modifier it found down again after the keys, and leaves
    it held."""
    wait_modifiers_up(" ".join(names))
    subprocess.run(["xdotool", "key", *names], check=True)


# The space bar as Orca echoes it, in Orca's own words for the user's language.
SPACE_ECHO = said(gettext.dgettext("orca", "space"))


def press_space():
    """Space held down until Orca has echoed it, as a hand holds it for a moment.
    Orca stops all speech as it hears a key go down: on a busy machine it once
    heard the press only after the program had answered the release (a button
    is clicked then), and silenced the answer."""
    wait_modifiers_up("space")
    before = len(speech.lines())
    subprocess.run(["xdotool", "keydown", "space"], check=True)
    if not poll(lambda: SPACE_ECHO in speech.lines()[before:]):
        fail("Orca did not echo the space bar as %r" % SPACE_ECHO)
    subprocess.run(["xdotool", "keyup", "space"], check=True)


def poll(until):
    deadline = time.monotonic() + PATIENCE
    while not until():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def find_window():
    def look():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == TITLE and app.childCount > 0:
                return app[0]
        return None

    found = []
    poll(lambda: found.append(look()) or found[-1] is not None)
    return found[-1]


WINDOW = find_window()
if WINDOW is None:
    sys.exit("FAIL: no application %r on the accessibility bus" % TITLE)
BUTTONS = pyatspi.findAllDescendants(WINDOW, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)


def role_word(accessible):
    """The word Orca says for the object's role: ATK's, in the user's language."""
    return Atk.role_get_localized_name(Atk.role_for_name(Atspi.role_get_name(accessible.getRole())))


try:
    locale.setlocale(locale.LC_ALL, "")
except locale.Error:
    pass  # a language without its locale is spoken in English, Orca's too
BUTTON_ROLE = role_word(BUTTONS[0])
WINDOW_ROLE = role_word(WINDOW)


def spoken(display):
    """The display as the window has it said, in the translations' words: the
    sign as a word, the digits after the point one by one, the exponent in
    words."""
    def decimal(text):
        minus = text.startswith("-")
        whole, point, fraction = text.lstrip("+-").partition(".")
        words = whole if len(whole) <= 9 else " ".join(whole)
        if point:
            words = POINT.replace("%1", words).replace("%2", " ".join(fraction)).strip()
        return MINUS.replace("%1", words) if minus else words

    mantissa, exponent_mark, exponent = display.partition("E")
    if not exponent_mark:
        return decimal(mantissa)
    sign = "-" if exponent.startswith("-") else ""
    return TIMES_TEN_TO_THE.replace("%1", decimal(mantissa)).replace(
        "%2", decimal(sign + (exponent.lstrip("+-").lstrip("0") or "0")))


def spoken_key(english):
    return "%s %s" % (KEY_NAMES[english], BUTTON_ROLE)


ALL_KEYS = {spoken_key(english) for english in ORDER}


def focused_key():
    """The key with the focus, where exactly one says it has it: while the focus
    moves, the key it leaves may say so a moment longer."""
    focused = []
    for button in BUTTONS:
        button.clearCache()
        if button.getState().contains(pyatspi.STATE_FOCUSED):
            focused.append(next((e for e in ORDER if KEY_NAMES[e] == button.name), None))
    return focused[0] if len(focused) == 1 else None


def go_to(english):
    """Tabs the shorter way round to the key; False where the focus does not
    get there."""
    seen = []
    if not poll(lambda: seen.append(focused_key()) or seen[-1] is not None):
        fail("no key has the focus on the way to %s" % english)
        return False
    here = seen[-1]
    forward = (ORDER.index(english) - ORDER.index(here)) % len(ORDER)
    step, count = ("Tab", forward) if forward <= len(ORDER) // 2 else ("shift+Tab", len(ORDER) - forward)
    speech.mark()
    for i in range(1, count + 1):
        towards = ORDER[(ORDER.index(here) + (i if step == "Tab" else -i)) % len(ORDER)]
        key(step)
        if not poll(lambda: focused_key() == towards):
            fail("%s did not bring the focus to %s (it is on %s)" % (step, towards, focused_key()))
            return False
    # Orca speaks in turn: once it has said this key, it has said those before.
    # Whether it does is checked on the round of the keys.
    if count:
        speech.wait_for(spoken_key(english))
    return True


def check_start():
    """At start: the window by its title and role, then the key with the
    focus, then the display."""
    first = ORDER[0]
    if not speech.wait_for("%s %s" % (TITLE, WINDOW_ROLE), spoken_key(first), spoken("0")):
        fail("at start Orca said %r, not the window, then %r, then %r"
             % (speech.since(), spoken_key(first), spoken("0")))


def check_tab_round():
    """Tab to every key in tab order and round to the first again, then
    Shift+Tab back: each key's name and role, once, and no other key."""
    speech.mark()
    expected = []
    for i in range(1, len(ORDER) + 1):
        english = ORDER[i % len(ORDER)]
        expected.append(spoken_key(english))
        key("Tab")
        if not speech.wait_for(*expected):
            fail("after Tab to %s Orca said %r" % (english, speech.since()[-3:]))
            return
    english = ORDER[-1]
    expected.append(spoken_key(english))
    key("shift+Tab")
    if not speech.wait_for(*expected):
        fail("after Shift+Tab to %s Orca said %r" % (english, speech.since()[-3:]))
        return
    keys_said = [line for line in speech.since() if line in ALL_KEYS]
    if keys_said != expected:
        fail("keys said %r, expected %r" % (keys_said, expected))


def press_and_hear(english, shown):
    """Space on the key: the display it leaves said, and the focus stays on
    the key. False where the key could not be reached."""
    if not go_to(english):
        return False
    speech.mark()
    press_space()
    if not speech.wait_for(spoken(shown)):
        fail("after %s Orca said %r, not %r" % (english, speech.since(), spoken(shown)))
    if focused_key() != english:
        fail("the focus moved from %s to %s" % (english, focused_key()))
    # Its own name may still be coming from the Tab that reached it.
    moved = [line for line in speech.since() if line in ALL_KEYS - {spoken_key(english)}]
    if moved:
        fail("after %s Orca spoke of %r" % (english, moved))
    return True


def check_results():
    # 12 - 6 = 6: "=" says the display it leaves, changed or not.
    presses = [("seven", "7"), ("plus", "0"), ("five", "5"), ("equals", "12"),
               ("minus", "0"), ("six", "6"), ("equals", "6")]
    start = len(speech.lines())
    for english, shown in presses:
        if not press_and_hear(english, shown):
            return
    # Each said once, none twice.
    results = [line for line in speech.lines()[start:] if line in {shown for _, shown in presses}]
    if results != [shown for _, shown in presses]:
        fail("the results were said as %r" % results)

    # Flat review: up line by line from the key to the display, which reads as it shows.
    wanted = said(DISPLAY_IS + "6")
    for _ in range(len(ORDER)):
        speech.mark()
        key("KP_Home")
        if not poll(lambda: speech.since()):
            break
        if wanted in speech.since():
            return
    fail("flat review never read %r" % wanted)


def check_box(opener, title, text, shown):
    """The box a key opens: its title and text said; Return closes it, and the
    calculator is the active window again with the opener focused and said,
    and then the display, once."""
    if not go_to(opener):
        return
    speech.mark()
    press_space()
    if not poll(lambda: any(title in line for line in speech.since()) and text in speech.since()):
        fail("after %s Orca said %r, not the box %r with %r" % (opener, speech.since(), title, text))
        return
    speech.mark()
    key("Return")
    if not speech.wait_for(spoken_key(opener), spoken(shown)):
        fail("after the box closed Orca said %r, not %r and then %r"
             % (speech.since(), spoken_key(opener), spoken(shown)))
    if focused_key() != opener:
        fail("after the box the focus is on %s, not %s" % (focused_key(), opener))
    active = []
    if not poll(lambda: active.append(subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                                                     text=True).stdout.strip()) or active[-1] == WINDOW_ID):
        fail("after the box the active window is %s, not the calculator's %s" % (active[-1], WINDOW_ID))
    if speech.since().count(spoken(shown)) != 1:
        fail("after the box Orca said the display as %r" % speech.since())


def active_window():
    return subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.strip()


def calculator_active():
    WINDOW.clearCache()
    return WINDOW.getState().contains(pyatspi.STATE_ACTIVE)


# Another program's window, which Orca says as it takes the keyboard.
OTHER_WINDOW = """
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk
window = Gtk.Window(title="another window")
buttons = Gtk.Box()
buttons.add(Gtk.Button(label="another button"))
buttons.add(Gtk.Button(label="another button too"))
window.add(buttons)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
"""


def check_second_start(focused, shown):
    """Another window takes the keyboard; starting the calculator again, as a
    keyboard user gets back to it, brings it back active: the window, the key
    it had and the display said."""
    speech.mark()
    other = subprocess.Popen([sys.executable, "-c", OTHER_WINDOW])
    try:
        # Once Orca has said the other window's button it has left the
        # calculator, and once Qt tells the bus the calculator is inactive
        # (a moment after it lost the keyboard), coming back is a change.
        def left():
            return any("another button" in line for line in speech.since()) and not calculator_active()

        if not poll(left):
            # The other window only stands for any other program. Once, beside
            # two more Orcas at a load of 36, Orca said nothing of it although
            # it had the keyboard: a Tab there to its second button, a new
            # focus for Orca to hear, before that counts as a failure.
            search = subprocess.run(["xdotool", "search", "--pid", str(other.pid), "--name", "^another window$"],
                                    capture_output=True, text=True)
            if active_window() in search.stdout.split():
                key("Tab")
        if not poll(left):
            fail("Orca said %r, not the other window's button, and the calculator is%s active"
                 % (speech.since(), "" if calculator_active() else " not"))
            return
        speech.mark()
        second = subprocess.run([CALVORA], capture_output=True, text=True, timeout=PATIENCE)
        if second.returncode != 0:
            fail("the second start ended with %d: %s" % (second.returncode, second.stderr))
        if not speech.wait_for("%s %s" % (TITLE, WINDOW_ROLE), spoken_key(focused), spoken(shown)):
            fail("after a second start Orca said %r, not the window, then %r, then %r"
                 % (speech.since(), spoken_key(focused), spoken(shown)))
        if not poll(lambda: active_window() == WINDOW_ID):
            fail("after a second start the active window is %s, not the calculator's %s"
                 % (active_window(), WINDOW_ID))
    finally:
        other.terminate()
        other.wait(timeout=PATIENCE)


def main():
    check_start()
    check_tab_round()
    check_results()
    # A failing key: the display stays, and the box says why.
    if press_and_hear("change sign", "-6"):
        check_box("square root", TITLE, WORDS[("Failure", "Square root of a negative number")], "-6")
    if press_and_hear("clear", "0"):
        check_box("reciprocal", NOTICE_TITLE, NOTICE_TEXT, "0")
        check_second_start("reciprocal", "0")
    # A result in the exponent form: 2 to the power of 100.
    for english, shown in [("two", "2"), ("power", "0"), ("one", "1"), ("zero", "10"), ("zero", "100"),
                           ("equals", "1.26765060022823E+30")]:
        if not press_and_hear(english, shown):
            break
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
