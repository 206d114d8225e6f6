#!/usr/bin/python3
"""Checks the keys driver against an independent model of the calculator.

Numbers read from the display are exact fractions; sums, products, quotients,
remainders, factorials and modest whole powers stay exact and are rounded with
integer arithmetic. The rest is computed with mpmath at a precision that grows
until the shown text no longer changes. Random key sequences (fixed seed), some
with numbers hundreds of digits long, and fixed ones (X! near a tie between two
results, exponents of 19 digits, negative angles) go through both, and
every display after every key must agree. The keys are the driver's own
(`keys --list`): a key the model does not know fails the check before any line
runs, as does a line the model cannot compute, or one the driver does not answer.

usage: reference_model.py KEYS_BINARY [COUNT] [SEED]
"""
import math
import random
import re
import subprocess
import sys
from fractions import Fraction

import mpmath
from mpmath import mp, mpf

if hasattr(sys, 'set_int_max_str_digits'):
    sys.set_int_max_str_digits(0)  # displays can be thousands of digits long
# The range, as the decimals the calculator states it in.
DBL_MAX = Fraction(17976931348623157 * 10**292)
TINY = Fraction(49406564584124654, 10**340)

class Fail(Exception):
    pass


class Notice(Exception):
    pass

def leading(text):
    i = 0
    n = len(text)
    if i < n and text[i] in '+-': i += 1
    s = i
    while i < n and text[i].isdigit(): i += 1
    d = i - s
    if i < n and text[i] == '.':
        i += 1; f = i
        while i < n and text[i].isdigit(): i += 1
        d += i - f
    if d == 0: return 0
    if i < n and text[i] == 'E':
        j = i + 1
        if j < n and text[j] in '+-': j += 1
        k = j
        while j < n and text[j].isdigit(): j += 1
        if j > k: i = j
    return i

def checked_read(t):
    """The exact value of a number's text: Fail beyond the range, 0 below it."""
    sign, whole, frac, exp = re.fullmatch(r'([+-]?)(\d*)(?:\.(\d*))?(?:E([+-]?\d+))?', t).groups()
    frac = frac or ''
    digits = (whole + frac).lstrip('0')
    if not digits: return Fraction(0)
    exp = exp or '0'
    if len(exp.lstrip('+-0')) > 20:
        exponent = 10**21 * (-1 if exp.startswith('-') else 1)
    else:
        exponent = int(exp)
    # the value is 0.d1d2... × 10^position
    if whole.lstrip('0'): position = len(whole.lstrip('0'))
    else: position = -(len(frac) - len(frac.lstrip('0')))
    position += exponent
    if position > 400: raise Fail()
    if position < -400: return Fraction(0)
    v = Fraction(int(digits)) * Fraction(10) ** (position - len(digits))
    if sign == '-': v = -v
    if abs(v) > DBL_MAX: raise Fail()
    if abs(v) < TINY: v = Fraction(0)
    return v

def read_leading(text):
    L = leading(text)
    if L == 0: return Fraction(0)
    return checked_read(text[:L])

def read_whole(text):
    L = leading(text)
    if L == 0 or L != len(text): raise Fail()
    return checked_read(text)

def fmt(x):
    """%.15G with ties to even, from an exact Fraction."""
    if x == 0: return "0"
    neg = x < 0
    x = abs(x)
    e = len(str(x.numerator)) - len(str(x.denominator))
    while Fraction(10) ** e > x: e -= 1
    while Fraction(10) ** (e + 1) <= x: e += 1
    scaled = x * Fraction(10) ** (14 - e)
    q, r = divmod(scaled.numerator, scaled.denominator)
    if 2 * r > scaled.denominator or (2 * r == scaled.denominator and q % 2 == 1): q += 1
    if q == 10**15: q //= 10; e += 1
    digits = str(q).rstrip('0') or '0'
    if e < -4 or e >= 15:
        m = digits[0] + ('.' + digits[1:] if len(digits) > 1 else '')
        s = m + 'E' + ('-' if e < 0 else '+') + '%02d' % abs(e)
    elif e >= 0:
        if len(digits) <= e + 1: s = digits + '0' * (e + 1 - len(digits))
        else: s = digits[:e+1] + '.' + digits[e+1:]
    else:
        s = '0.' + '0' * (-e - 1) + digits
    return ('-' if neg else '') + s

def show(x):
    """The text for an exact result, or Fail where it has none that reads back."""
    if abs(x) > DBL_MAX: raise Fail()
    if abs(x) < TINY: x = Fraction(0)
    text = fmt(x)
    read_whole(text)  # a 15-digit text beyond the range fails too
    return text

def mpf_fraction(x):
    sign, man, exp, _ = mpmath.mpf(x)._mpf_
    value = Fraction(int(man)) * Fraction(2) ** int(exp)
    return -value if sign else value

def approximate(compute, digits):
    """show() of a value that is not rational. compute(dps) gives it as an mpf;
    the precision doubles until two in a row show the same."""
    previous = None
    dps = 40 + digits
    while dps < 20000:
        mp.dps = dps
        try:
            y = compute()
            if isinstance(y, Fraction):
                shown = show(y)
            elif not mpmath.isfinite(y) or mpmath.mag(y) > 1100:
                raise Fail()
            else:
                shown = show(mpf_fraction(y) if y != 0 and mpmath.mag(y) > -1200 else Fraction(0))
        except Fail:
            shown = Fail
        if shown == previous:
            if shown is Fail: raise Fail()
            return shown
        previous = shown
        dps *= 2
    raise RuntimeError("no stable result")

def digits_of(v):
    """About log10 |v|, for the precision a function of it needs."""
    return max(0, len(str(abs(v.numerator))) - len(str(v.denominator)))

def as_mpf(v):
    return mpf(v.numerator) / v.denominator

def round8(y):
    """y rounded to 8 decimals, ties to even, as an exact Fraction."""
    if not mpmath.isfinite(y) or mpmath.mag(y) > 1100: raise Fail()
    f = mpf_fraction(y) * 10**8
    q, r = divmod(f.numerator, f.denominator)
    if 2 * r > f.denominator or (2 * r == f.denominator and q % 2 == 1): q += 1
    return Fraction(q, 10**8)

class Calc:
    def __init__(s):
        s.display = "0"; s.stored = Fraction(0); s.op = ""
    def press(s, key):
        saved = (s.display, s.stored, s.op)
        try:
            s._press(key); return ""
        except Fail:
            s.display, s.stored, s.op = saved; return "!"
        except Notice:
            s.display, s.stored, s.op = saved; return "?"
    def _press(s, k):
        kind = KIND[k]
        if kind == 'digit':
            s.display = k if s.display == "0" else s.display + k
        elif kind == 'point':
            if '.' not in s.display and 'E' not in s.display: s.display += '.'
        elif kind == 'clear': s.display = '0'
        elif kind == 'backspace':
            t = s.display[:-1]
            for suf in ('E', 'E+', 'E-'):
                if t.endswith(suf): t = t[:t.rfind('E')]; break
            if t in ('', '-', '-0'): t = '0'
            s.display = t
        elif kind == 'operator':
            v = read_whole(s.display)
            s.stored = v; s.op = OPERATORS[k]; s.display = '0'
        elif kind == 'equals':
            s.equals()
        else:
            FUNCTIONS[k](s)

    def equals(s):
        if not s.op: return
        cur = read_leading(s.display); a = s.stored
        if s.op == '+': r = a + cur
        elif s.op == '-': r = a - cur
        elif s.op == '*': r = a * cur
        elif s.op in '/%':
            if cur == 0: raise Fail()
            if s.op == '/': r = a / cur
            else: r = a - cur * int(a / cur)  # like fmod: the quotient truncated
        else:
            if a == 0 and cur < 0: raise Fail()
            if a < 0 and cur.denominator != 1: raise Fail()
            if cur == 0: r = Fraction(1)
            elif a == 0: r = Fraction(0)
            elif cur.denominator == 1 and abs(cur) * (len(str(abs(a.numerator))) + len(str(a.denominator))) < 3000: r = a ** int(cur)
            else:
                sign = -1 if a < 0 and cur.numerator % 2 else 1
                s.display = approximate(lambda: sign * mpmath.power(as_mpf(abs(a)), as_mpf(cur)), digits_of(cur))
                s.stored = cur
                return
        s.display = show(r); s.stored = cur

    def absolute_value(s): s.display = show(abs(read_leading(s.display)))
    def negate(s): s.display = show(-read_whole(s.display))
    def square(s): s.display = show(read_whole(s.display) ** 2)
    def square_root(s):
        v = read_whole(s.display)
        if v < 0: raise Fail()
        s.display = approximate(lambda: mpmath.sqrt(as_mpf(v)), 0)
    def reciprocal(s):
        if read_leading(s.display) == 0: raise Notice()
        v = read_whole(s.display)
        s.display = show(1 / v)
    def pi(s): s.display = '3.14159265'

    def trigonometric(s, k):
        v = read_leading(s.display)
        red = v % 360
        if k == 'TAN' and (v % 180) == 90: raise Fail()
        def trig():
            x = as_mpf(red) / 180
            if k == 'SIN': return round8(mpmath.sinpi(x))
            if k == 'COS': return round8(mpmath.cospi(x))
            return round8(mpmath.sinpi(x) / mpmath.cospi(x))
        s.display = approximate(trig, 0)

    def factorial(s):
        v = read_leading(s.display)
        if v.denominator == 1:
            if v < 0: raise Fail()
            if v > 170: raise Fail()
            s.display = show(Fraction(math.factorial(int(v))))
        else:
            if v > 172: raise Fail()
            # as many digits again as v lies near a pole
            s.display = approximate(lambda: mpmath.gamma(as_mpf(v) + 1), digits_of(v) + digits_of(1 / abs(v - round(v))))

# What the model knows, by caption; digits and the keys of the other kinds go by
# their kind. A key of the driver's that is missing here, or one here that the
# driver no longer has, stops the check before any line is run.
OPERATORS = {'+': '+', '-': '-', '*': '*', '/': '/', 'X^Y': '^', '%': '%'}
FUNCTIONS = {
    'ABS': Calc.absolute_value, '+<>-': Calc.negate, 'X^2': Calc.square, 'sqrt': Calc.square_root,
    '1/X': Calc.reciprocal, 'PI': Calc.pi,
    'SIN': lambda s: s.trigonometric('SIN'), 'COS': lambda s: s.trigonometric('COS'),
    'TAN': lambda s: s.trigonometric('TAN'), 'X!': Calc.factorial,
}
ONE_OF_A_KIND = ('point', 'clear', 'backspace', 'equals')
# How often a key of each kind comes up in a random line, against once.
WEIGHT = {'digit': 4, 'point': 2, 'equals': 3}
KIND = {}  # caption -> kind, from the driver's own list


def load_keys(keys_bin):
    """The driver's keys, checked against what the model knows; a list of
    problems, empty when every key is modelled."""
    listing = subprocess.run([keys_bin, '--list'], capture_output=True, text=True, check=True).stdout
    problems = []
    for line in listing.splitlines():
        caption, kind = line.split('\t')
        KIND[caption] = kind
        known = {'digit': caption.isdigit() and len(caption) == 1,
                 'operator': caption in OPERATORS,
                 'function': caption in FUNCTIONS}.get(kind, kind in ONE_OF_A_KIND)
        if not known:
            problems.append(f"the model does not know the {kind} key {caption!r}")
    for kind in ONE_OF_A_KIND:
        if list(KIND.values()).count(kind) != 1:
            problems.append(f"the model knows one {kind} key, the driver has {list(KIND.values()).count(kind)}")
    for table, kind in ((OPERATORS, 'operator'), (FUNCTIONS, 'function')):
        for caption in table:
            if KIND.get(caption) != kind:
                problems.append(f"the model has a {kind} key {caption!r} that the driver has not")
    if sorted(c for c, k in KIND.items() if k == 'digit') != list("0123456789"):
        problems.append("the driver's digit keys are not 0 to 9")
    return problems


def random_keys():
    """The keys a random line picks from, digits first, in the order of the
    driver's list: the same seed gives the same lines while the keys stay."""
    digits = [c for c, k in KIND.items() if k == 'digit']
    return digits * WEIGHT['digit'] + [c for c, k in KIND.items() if k != 'digit' for _ in range(WEIGHT.get(k, 1))]

def trace(line):
    c = Calc(); out = []
    for k in line.split():
        m = c.press(k); out.append(c.display + m)
    return ' '.join(out)

def typed(text):
    return ' '.join(text)

# Lines that must come out right, whatever the random ones do.
FIXED = [
    "1 0 X^Y 5 0 +<>- = + " + typed("1.000000000000025") + " =",
    "1 0 X^Y 3 0 0 = % " + typed("0." + "0" * 75 + "3") + " =",
    "1 0 X^Y 3 0 0 = % " + typed("0." + "0" * 85 + "3") + " =",
    "8 +<>- X^Y " + typed("2." + "0" * 400 + "1") + " =",
    typed("1.000000000000025" + "0" * 300 + "1") + " ABS",
    typed("17976931348623157" + "0" * 292) + " + 0 = " + typed("0." + "0" * 323 + "49406564584124654") + " ABS",
    typed("3.1415926505") + " X! 2 . 5 X! 1 7 0 . 5 X!",
]

def tie_distance(x):
    """How far X! of x lies from the nearest tie between two 15-digit results,
    in units of the 15th digit, with its sign."""
    g = mpmath.gamma(x + 1)
    q = g / mpf(10) ** (int(mpmath.floor(mpmath.log10(abs(g)))) - 14)
    return q - (mpmath.floor(q) + mpf('0.5'))

def near_tie_factorials():
    """Lines whose X! lies within a small part of the 15th digit of a tie: for
    the gamma function's argument t below 0, between 0 and 1 (a negative number
    of 15 digits at most, as +<>- leaves it: the nearest to a tie on either side
    among a few thousand) and above 1 (typed with 40 and 45 digits, from the
    root of X! minus a tie by Newton's method)."""
    mp.dps = 50
    lines = []
    for start in ('-1.5', '-2.3', '-170.3', '-0.6', '-0.1'):
        x0 = mpf(start)
        step = mpf(10) ** (int(mpmath.floor(mpmath.log10(abs(x0)))) - 14)
        nearest = {}
        for k in range(-2000, 2000):
            x = (mpmath.nint(x0 / step) + k) * step
            d = tie_distance(x)
            above = d > 0
            if above not in nearest or abs(d) < abs(nearest[above][0]):
                nearest[above] = (d, x)
        lines += [typed(mpmath.nstr(-x, 15)) + ' +<>- X!' for _, x in nearest.values()]
    mp.dps = 80
    for start in ('0.3', '5.5', '20.7'):
        x0 = mpf(start)
        g = mpmath.gamma(x0 + 1)
        unit = mpf(10) ** (int(mpmath.floor(mpmath.log10(abs(g)))) - 14)
        tie = (mpmath.floor(g / unit) + mpf('0.5')) * unit
        x = mpmath.findroot(lambda x: mpmath.gamma(x + 1) - tie, x0)
        lines += [typed(mpmath.nstr(x, digits, strip_zeros=False)) + ' X!' for digits in (40, 45)]
    return lines

# Exponents of 19 digits, typed after a result's exponent, about where a
# 64-bit integer ends; each read by a key that reads the leading number, one
# that reads the whole display, and an operator.
LONG_EXPONENTS = [
    "1 0 X^Y 9 2 = " + typed(tail) + " " + key
    for tail in ("23372036854775807", "23372036854775808", "00000000000000000")
    for key in ("ABS", "X^2", "+ 1 =")
] + [
    "1 0 X^Y 9 2 +<>- = " + typed(tail) + " " + key
    for tail in ("23372036854775808", "23372036854775809")
    for key in ("ABS", "X^2", "+ 1 =")
]

# Negative angles, which reduce by the floor of their quotient: right angles
# for the tangent, exact values, fractions and one far out.
NEGATIVE_ANGLES = [
    typed(angle) + " +<>- " + key
    for angle in ("90", "270", "450", "180", "225", "30", "0.5", "360.5", "719.99999999")
    for key in ("SIN", "COS", "TAN")
] + ["1 0 X^Y 3 0 0 = +<>- " + key for key in ("SIN", "COS", "TAN")]

def random_line(rng, pool):
    keys = []
    for _ in range(rng.randint(1, 25)):
        if rng.random() < 0.02:
            # a long number: hundreds of one digit
            keys += [rng.choice("0123456789")] * rng.randint(20, 400)
        else:
            keys.append(rng.choice(pool))
    return ' '.join(keys)

if __name__ == '__main__':
    keys_bin = sys.argv[1]; count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    problems = load_keys(keys_bin)
    for problem in problems:
        print("FAIL:", problem)
    if problems:
        sys.exit(1)
    pool = random_keys()
    lines = FIXED + near_tie_factorials() + LONG_EXPONENTS + NEGATIVE_ANGLES + [random_line(rng, pool) for _ in range(count)]
    got = subprocess.run([keys_bin], input='\n'.join(lines) + '\n', capture_output=True, text=True, check=True).stdout.splitlines()
    bad = 0
    if len(got) != len(lines):
        print(f"the driver answered {len(got)} lines of {len(lines)}")
        bad += 1
    for line, g in zip(lines, got):
        try:
            want = trace(line)
        except Exception as e:
            want = f"(the model failed: {e!r})"
        if want != g:
            bad += 1
            if bad <= 15:
                print("KEYS:", line[:400]); print(" want:", want[-400:]); print(" got: ", g[-400:])
    print(f"{len(lines)} lines, {bad} failed")
    sys.exit(1 if bad else 0)
