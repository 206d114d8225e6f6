#!/usr/bin/python3
"""Writes near_ties.h: numbers placed by Newton's method so close to a rounding
tie of X! (15 significant digits) or SIN (8 decimals) that only a precision
that grows with the number's length decides them, with what they must show.

usage: near_ties.py > near_ties.h
"""
import sys

import mpmath
from mpmath import mp, mpf

sys.set_int_max_str_digits(0)

# name, x near, digits after the point, the side of the tie the value lies on
GAMMA = [
    ('PositiveBelowItsMinimumLong', '0.3', 1260, +1),
    ('PositiveLong', '5.5', 1300, +1),
    ('NearTheLargestFloatLong', '170.3', 1400, +1),
    ('BelowOneLong', '-0.7', 1330, +1),
    ('NegativeLong', '-1.3', 1280, +1),
    ('NearTheSmallestFloatLong', '-170.3', 1380, +1),
    ('NearItsMinimum', '0.47', 40, +1),
    ('BelowOneAbove', '-0.6', 40, +1),
    ('BelowOneBelow', '-0.6', 40, -1),
    ('PositiveAbove', '2.2', 40, +1),
    ('PositiveBelow', '2.2', 40, -1),
    ('NegativeAbove', '-1.6', 40, +1),
    ('NegativeBelow', '-1.6', 40, -1),
    ('FarNegativeAbove', '-7.3', 40, +1),
    ('FarNegativeBelow', '-7.3', 40, -1),
]

# Negative angles whose reduction needs the floor: truncated, they would land
# where the sine decreases.
SINE = [
    ('NegativeAngleAbove', '-120.4', 30, +1),
    ('NegativeAngleBelow', '-120.4', 30, -1),
    ('LargeNegativeAngleAbove', '-1000200.7', 30, +1),
    ('LargeNegativeAngleBelow', '-1000200.7', 30, -1),
    ('NegativeAngleLongAbove', '-120.4', 19800, +1),
    ('NegativeAngleLongBelow', '-120.4', 19800, -1),
]

# x^1.5, of bases past 65,536 bits.
POWER = [
    ('BaseLong', '2.7', 19800, +1),
]


def gamma(x):
    return mpmath.gamma(x + 1)


def gamma_slope(x):
    return mpmath.gamma(x + 1) * mpmath.digamma(x + 1)


def sine(x):
    return mpmath.sinpi(x / 180)


def sine_slope(x):
    return mpmath.cospi(x / 180) * mpmath.pi / 180


def power(x):
    return x ** mpf(1.5)


def power_slope(x):
    return mpf(1.5) * mpmath.sqrt(x)


def tie_near(value, rounding):
    """The tie between two shown values nearest `value`."""
    if rounding == 'digits':
        exponent = int(mpmath.floor(mpmath.log10(abs(value))))
        unit = mpf(10) ** (exponent - 14)
    else:
        unit = mpf(10) ** -8
    return (mpmath.floor(value / unit) + mpf(1) / 2) * unit, unit


def placed(f, slope, near, digits, side, rounding):
    """x of `digits` decimals with f(x) within a unit of its last digit of a
    tie, on the given side; its f(x) correctly rounded; the distance."""
    mp.dps = digits + 100
    x = mpf(near)
    tie, unit = tie_near(f(x), rounding)
    for _ in range(200):
        step = (f(x) - tie) / slope(x)
        x -= step
        if abs(step) < mpf(10) ** -(digits + 20):
            break
    scale = 10 ** digits
    whole = int(mpmath.nint(x * scale))
    for candidate in range(whole - 3, whole + 4):
        value = f(mpf(candidate) / scale)
        if (value - tie) * side > 0 and abs(value - tie) < abs(tie) * mpf(10) ** -(digits - 12):
            break
    else:
        raise SystemExit('no placement for %s' % near)
    shown = mpmath.nint(value / unit) * unit
    return candidate, scale, value, shown, abs(value - tie) / abs(tie)


def decimal_text(numerator, scale_digits):
    sign = '-' if numerator < 0 else ''
    text = str(abs(numerator)).rjust(scale_digits + 1, '0')
    return sign + text[:-scale_digits] + '.' + text[-scale_digits:]


def shown_text(value):
    """%.15G with '.' and E+XX, as the display writes it."""
    if value == 0:
        return '0'
    mp.dps = 60
    text = mpmath.nstr(value, 15, min_fixed=-4, max_fixed=15, strip_zeros=True)
    if 'e' in text:
        mantissa, exponent = text.split('e')
        exponent = int(exponent)
        text = '%sE%s%02d' % (mantissa.rstrip('0').rstrip('.') if '.' in mantissa else mantissa,
                              '-' if exponent < 0 else '+', abs(exponent))
    elif '.' in text:
        text = text.rstrip('0').rstrip('.')
    return text


def literal(text, indent='        '):
    chunks = [text[i:i + 100] for i in range(0, len(text), 100)]
    return ('\n' + indent).join('"%s"' % chunk for chunk in chunks)


def rows(cases, f, slope, rounding):
    out = []
    for name, near, digits, side in cases:
        numerator, scale, value, shown, distance = placed(f, slope, near, digits, side, rounding)
        mp.dps = 60
        out.append('    {"%s", // %s a tie by %s\n        %s,\n        "%s"},'
                   % (name, 'above' if side > 0 else 'below', mpmath.nstr(distance, 3),
                      literal(decimal_text(numerator, digits)), shown_text(shown)))
    return '\n'.join(out)


def main():
    print('// Written by near_ties.py; each value lies within the stated relative')
    print('// distance of a tie between two shown values.')
    print('#pragma once')
    print()
    print('struct NearTie {')
    print('    const char* name;')
    print('    const char* typed;')
    print('    const char* shows;')
    print('};')
    print()
    print('// X! of each, within 10^-(its decimals − 12) of a tie of 15 significant digits.')
    print('constexpr NearTie kFactorialNearTies[] = {')
    print(rows(GAMMA, gamma, gamma_slope, 'digits'))
    print('};')
    print()
    print('// SIN of each, within 10^-(its decimals − 12) of a tie of 8 decimals.')
    print('constexpr NearTie kSineNearTies[] = {')
    print(rows(SINE, sine, sine_slope, 'decimals'))
    print('};')
    print()
    print('// Each to the power 1.5, within 10^-(its decimals − 12) of a tie of 15 significant digits.')
    print('constexpr NearTie kPowerNearTies[] = {')
    print(rows(POWER, power, power_slope, 'digits'))
    print('};')


main()
