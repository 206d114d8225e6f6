#!/usr/bin/python3
"""Checks the keys driver against an independent model of the calculator.

Numbers read from the display are exact fractions; sums, products, quotients,
remainders and whole powers stay exact, and the rest is computed with mpmath at
60 digits. Random key sequences (fixed seed) go through both, and every display
after every key must agree.

usage: reference_model.py KEYS_BINARY [COUNT] [SEED]
"""
import math
import random
import subprocess
import sys
from decimal import Decimal, ROUND_HALF_EVEN, getcontext
from fractions import Fraction

import mpmath
from mpmath import mp, mpf

mp.dps = 60
getcontext().prec = 80
DBL_MAX = Fraction(2**1024 - 2**971)
TINY = Fraction(1, 2**1074)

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

def to_frac(t):
    if t.endswith('.'): t = t[:-1]
    return Fraction(Decimal(t))

def checked_read(t):
    dd = Decimal(t[:-1] if t.endswith('.') else t)
    if dd != 0 and dd.adjusted() > 400: raise Fail()
    if dd == 0 or dd.adjusted() < -400: return Fraction(0)
    v = to_frac(t)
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
    """%.15G with ties to even; x is a Fraction or an mpf."""
    if isinstance(x, Fraction):
        d = Decimal(x.numerator) / Decimal(x.denominator)
    else:
        d = Decimal(mpmath.nstr(x, 70))
    if d == 0: return "0"
    neg = d < 0
    d = abs(d)
    e = d.adjusted()
    q = d.scaleb(-e).quantize(Decimal('1.' + '0'*14), rounding=ROUND_HALF_EVEN)
    if q >= 10:
        q = (q / 10).quantize(Decimal('1.' + '0'*14), rounding=ROUND_HALF_EVEN); e += 1
    digits = str(q).replace('.', '').rstrip('0') or '0'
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
    if isinstance(x, Fraction):
        if abs(x) > DBL_MAX: raise Fail()
        if abs(x) < TINY: x = Fraction(0)
    else:
        if not mpmath.isfinite(x): raise Fail()
        if abs(x) > mpf(DBL_MAX.numerator): raise Fail()
        if x != 0 and abs(x) < mpf(2) ** -1074: x = mpf(0)
    return fmt(x)

def round8(y):
    """y rounded to 8 decimals, ties to even."""
    d = Decimal(mpmath.nstr(y, 70))
    return Fraction(d.scaleb(8).to_integral_value(rounding=ROUND_HALF_EVEN)) / 10**8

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
        if k.isdigit():
            s.display = k if s.display == "0" else s.display + k
        elif k == '.':
            if '.' not in s.display and 'E' not in s.display: s.display += '.'
        elif k == 'ON/C': s.display = '0'
        elif k == '<---':
            t = s.display[:-1]
            for suf in ('E', 'E+', 'E-'):
                if t.endswith(suf): t = t[:t.rfind('E')]; break
            if t in ('', '-', '-0'): t = '0'
            s.display = t
        elif k in ('+', '-', '*', '/', 'X^Y', '%'):
            v = read_whole(s.display)
            s.stored = v; s.op = {'X^Y': '^'}.get(k, k); s.display = '0'
        elif k == '=':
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
                if a == 0: r = Fraction(1) if cur == 0 else Fraction(0)
                elif cur.denominator == 1 and abs(cur) < 2000 and abs(a.numerator) < 10**40 and a.denominator < 10**40:
                    r = a ** int(cur)
                else:
                    r = mpmath.power(mpf(a.numerator) / a.denominator, mpf(cur.numerator) / cur.denominator)
            s.display = show(r); s.stored = cur
        elif k == 'ABS': s.display = show(abs(read_leading(s.display)))
        elif k == '+<>-': s.display = show(-read_whole(s.display))
        elif k == 'X^2': s.display = show(read_whole(s.display) ** 2)
        elif k == 'sqrt':
            v = read_whole(s.display)
            if v < 0: raise Fail()
            s.display = show(mpmath.sqrt(mpf(v.numerator) / v.denominator))
        elif k == '1/X':
            if read_leading(s.display) == 0: raise Notice()
            v = read_whole(s.display)
            s.display = show(1 / v)
        elif k == 'PI': s.display = '3.14159265'
        elif k in ('SIN', 'COS', 'TAN'):
            v = read_leading(s.display)
            red = v % 360
            if k == 'TAN' and (v % 180) == 90: raise Fail()
            x = mpf(red.numerator) / red.denominator / 180
            y = {'SIN': mpmath.sinpi(x), 'COS': mpmath.cospi(x), 'TAN': mpmath.sinpi(x) / mpmath.cospi(x) if mpmath.cospi(x) != 0 else None}[k]
            s.display = show(round8(y))
        elif k == 'X!':
            v = read_leading(s.display)
            if v.denominator == 1:
                if v < 0: raise Fail()
                if v > 170: raise Fail()
                s.display = show(Fraction(math.factorial(int(v))))
            else:
                if v > 172: raise Fail()
                s.display = show(mpmath.gamma(mpf(v.numerator) / v.denominator + 1))
        else:
            raise SystemExit("unknown " + k)

def trace(line):
    c = Calc(); out = []
    for k in line.split():
        m = c.press(k); out.append(c.display + m)
    return ' '.join(out)

KEYS = list("0123456789") * 4 + ['.', '.', 'ON/C', '<---', '+', '-', '*', '/', 'X^Y', '%', '=', '=', '=', 'ABS', '+<>-', 'X^2', 'sqrt', '1/X', 'PI', 'SIN', 'COS', 'TAN', 'X!']

if __name__ == '__main__':
    keys_bin = sys.argv[1]; count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    lines = [' '.join(rng.choice(KEYS) for _ in range(rng.randint(1, 25))) for _ in range(count)]
    got = subprocess.run([keys_bin], input='\n'.join(lines) + '\n', capture_output=True, text=True, check=True).stdout.splitlines()
    bad = 0
    for line, g in zip(lines, got):
        try:
            want = trace(line)
        except Exception as e:
            print("REFERR", line, e); continue
        if want != g:
            bad += 1
            if bad <= 15:
                print("KEYS:", line); print(" want:", want); print(" got: ", g)
    print(f"{count - bad} passed, {bad} failed")
    sys.exit(1 if bad else 0)
