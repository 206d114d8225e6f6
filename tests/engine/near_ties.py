#!/usr/bin/python3
"""Writes near_ties.h: for each branch of the engine that decides a shown digit,
numbers placed by Newton's method (the secant form, at a precision that grows
with each step) so close to a rounding tie that only a precision that grows
with the number's length decides them, with what they must show: 15
significant digits, or 8 decimals for SIN, COS and TAN.

usage: near_ties.py > near_ties.h                 the tests' rows
       near_ties.py --speed > ../../bench/near_ties.h   X! of long numbers, for the benchmark
"""
import sys

import mpmath
from mpmath import mp, mpf

sys.set_int_max_str_digits(0)

SHORT = 40
# In place of a length: a base of 64 significant bits over a power of two.
EXACT = 'exact'

# name (the branch it guards), key, x near, digits after the point, the side of
# the tie the value lies on, and for X^Y the operand that is not placed.
ROWS = [
    # X!: Γ(x + 1), falling below its minimum near x = 0.4616, rising past it,
    # between 0 and -1, and by reflection below -1.
    ('FactorialBelowGammasMinimumLong', 'X!', '0.3', 1260, +1),
    ('FactorialJustAboveZeroAbove', 'X!', '0.05', SHORT, +1),
    ('FactorialJustAboveZeroBelow', 'X!', '0.05', SHORT, -1),
    ('FactorialBelowGammasMinimumAtATenthAbove', 'X!', '0.1', SHORT, +1),
    ('FactorialBelowGammasMinimumAtATenthBelow', 'X!', '0.1', SHORT, -1),
    ('FactorialBelowGammasMinimumAbove', 'X!', '0.2', SHORT, +1),
    ('FactorialBelowGammasMinimumBelow', 'X!', '0.2', SHORT, -1),
    ('FactorialJustBelowGammasMinimumAbove', 'X!', '0.44', SHORT, +1),
    ('FactorialJustBelowGammasMinimumBelow', 'X!', '0.44', SHORT, -1),
    ('FactorialJustPastGammasMinimumAbove', 'X!', '0.47', SHORT, +1),
    ('FactorialJustPastGammasMinimumBelow', 'X!', '0.47', SHORT, -1),
    ('FactorialUpToOneAndAHalfAbove', 'X!', '1.3', SHORT, +1),
    ('FactorialUpToOneAndAHalfBelow', 'X!', '1.3', SHORT, -1),
    ('FactorialAboveAbove', 'X!', '2.2', SHORT, +1),
    ('FactorialAboveBelow', 'X!', '2.2', SHORT, -1),
    ('FactorialAboveLong', 'X!', '5.5', 1300, +1),
    ('FactorialNearTheLargestFloatLong', 'X!', '170.3', 1400, +1),
    ('FactorialBetweenZeroAndMinusOneAbove', 'X!', '-0.6', SHORT, +1),
    ('FactorialBetweenZeroAndMinusOneBelow', 'X!', '-0.6', SHORT, -1),
    ('FactorialBetweenZeroAndMinusOneLong', 'X!', '-0.7', 1330, +1),
    ('FactorialNearThePoleAtMinusOne', 'X!', '-0.99', SHORT, +1),
    ('FactorialReflectedAbove', 'X!', '-1.6', SHORT, +1),
    ('FactorialReflectedBelow', 'X!', '-1.6', SHORT, -1),
    ('FactorialReflectedLong', 'X!', '-1.3', 1280, +1),
    ('FactorialReflectedFarAbove', 'X!', '-7.3', SHORT, +1),
    ('FactorialReflectedFarBelow', 'X!', '-7.3', SHORT, -1),
    ('FactorialNearTheSmallestFloatLong', 'X!', '-170.3', 1380, +1),
    # The reflected ball's midpoint lies above Γ where Γ > 0 and below it where
    # Γ < 0, at the first precisions: ties that a lower bound (Γ > 0), or an
    # upper one (Γ < 0), taken from the midpoint rather than the ball's end
    # crosses before the precision that decides them.
    ('FactorialReflectedLowerEndNotTheMidpoint', 'X!', '-2.6', SHORT, -1),
    ('FactorialReflectedUpperEndNotTheMidpoint', 'X!', '-3.4', SHORT, +1),
    # SIN and COS fold each quadrant onto the first; a negative angle's
    # reduction needs the floor.
    ('SineFirstQuadrantAbove', 'SIN', '20.3', SHORT, +1),
    ('SineFirstQuadrantBelow', 'SIN', '20.3', SHORT, -1),
    ('SineSecondQuadrantAbove', 'SIN', '110.3', SHORT, +1),
    ('SineSecondQuadrantBelow', 'SIN', '110.3', SHORT, -1),
    ('SineThirdQuadrantAbove', 'SIN', '200.3', SHORT, +1),
    ('SineThirdQuadrantBelow', 'SIN', '200.3', SHORT, -1),
    ('SineFourthQuadrantAbove', 'SIN', '300.3', SHORT, +1),
    ('SineFourthQuadrantBelow', 'SIN', '300.3', SHORT, -1),
    ('SineNegativeAngleAbove', 'SIN', '-120.4', 30, +1),
    ('SineNegativeAngleBelow', 'SIN', '-120.4', 30, -1),
    ('SineLargeNegativeAngleAbove', 'SIN', '-1000200.7', 30, +1),
    ('SineLargeNegativeAngleBelow', 'SIN', '-1000200.7', 30, -1),
    ('SineNegativeAngleLongAbove', 'SIN', '-120.4', 19800, +1),
    ('SineNegativeAngleLongBelow', 'SIN', '-121.7', 19800, -1),
    ('CosineFirstQuadrantAbove', 'COS', '40.3', SHORT, +1),
    ('CosineFirstQuadrantBelow', 'COS', '40.3', SHORT, -1),
    ('CosineSecondQuadrantAbove', 'COS', '130.3', SHORT, +1),
    ('CosineSecondQuadrantBelow', 'COS', '130.3', SHORT, -1),
    ('CosineThirdQuadrantAbove', 'COS', '220.3', SHORT, +1),
    ('CosineThirdQuadrantBelow', 'COS', '220.3', SHORT, -1),
    ('CosineFourthQuadrantAbove', 'COS', '310.3', SHORT, +1),
    ('CosineFourthQuadrantBelow', 'COS', '310.3', SHORT, -1),
    # TAN: tan a below 45 degrees, 1 / tan(90 − a) above, and both negated in
    # the second quadrant.
    ('TangentBelowFortyFiveAbove', 'TAN', '20.3', SHORT, +1),
    ('TangentBelowFortyFiveBelow', 'TAN', '20.3', SHORT, -1),
    ('TangentAboveFortyFiveAbove', 'TAN', '64.8', SHORT, +1),
    ('TangentAboveFortyFiveBelow', 'TAN', '64.8', SHORT, -1),
    ('TangentAboveFortyFiveLong', 'TAN', '64.8', 1000, +1),
    ('TangentSecondQuadrantBelowOneThirtyFiveAbove', 'TAN', '100.3', SHORT, +1),
    ('TangentSecondQuadrantBelowOneThirtyFiveBelow', 'TAN', '100.3', SHORT, -1),
    ('TangentSecondQuadrantAboveOneThirtyFiveAbove', 'TAN', '150.3', SHORT, +1),
    ('TangentSecondQuadrantAboveOneThirtyFiveBelow', 'TAN', '150.3', SHORT, -1),
    ('TangentNegativeAngleAbove', 'TAN', '-64.8', SHORT, +1),
    ('TangentNegativeAngleBelow', 'TAN', '-64.8', SHORT, -1),
    # Ties that a bound of the tangent, or of its reciprocal above 45 degrees,
    # rounded to nearest rather than away from the value crosses at a precision
    # short of the one that decides them; chosen among ties near several angles.
    ('TangentUpperBoundRoundedUp', 'TAN', '19.1', SHORT, +1),
    ('TangentReciprocalsLowerBoundRoundedDown', 'TAN', '52.7', SHORT, -1),
    ('TangentReciprocalsUpperBoundRoundedUp', 'TAN', '77.7', SHORT, +1),
    # sqrt, decided on integers.
    ('SquareRootAbove', 'sqrt', '2.3', SHORT, +1),
    ('SquareRootBelow', 'sqrt', '2.3', SHORT, -1),
    ('SquareRootLong', 'sqrt', '2.3', 1000, -1),
    # X^Y by the bounds of both operands: a placed base, or a placed exponent.
    ('PowerFractionalExponentOfALongBase', 'X^Y', '2.7', 19800, +1, 'base', '1.5'),
    ('PowerFractionalExponentAbove', 'X^Y', '6.7', SHORT, +1, 'exponent', '12.345'),
    ('PowerFractionalExponentBelow', 'X^Y', '6.7', SHORT, -1, 'exponent', '12.345'),
    ('PowerNegativeExponentAbove', 'X^Y', '12.345', SHORT, +1, 'base', '-1.5'),
    ('PowerNegativeExponentBelow', 'X^Y', '12.345', SHORT, -1, 'base', '-1.5'),
    ('PowerNegativeFractionalExponentAbove', 'X^Y', '-3.3', SHORT, +1, 'exponent', '2'),
    ('PowerNegativeFractionalExponentBelow', 'X^Y', '-3.3', SHORT, -1, 'exponent', '2'),
    ('PowerNegativeBaseOddExponentAbove', 'X^Y', '-1.0001', SHORT, +1, 'base', '4097'),
    ('PowerNegativeBaseOddExponentBelow', 'X^Y', '-1.0001', SHORT, -1, 'base', '4097'),
    ('PowerNegativeBaseEvenExponentAbove', 'X^Y', '-1.0001', SHORT, +1, 'base', '-4096'),
    ('PowerNegativeBaseEvenExponentBelow', 'X^Y', '-1.0001', SHORT, -1, 'base', '-4096'),
    ('PowerLongExponent', 'X^Y', '6.7', 1000, +1, 'exponent', '12.345'),
    # Both operands held exactly at the first precision: one corner, whose
    # upper bound only the direction of its rounding gives.
    ('PowerOfExactOperandsAbove', 'X^Y', '2.9', EXACT, +1, 'base', '1.5'),
    ('PowerOfExactOperandsBelow', 'X^Y', '3.7', EXACT, -1, 'base', '1.5'),
]

# The keys that take longest to decide, near a tie at the display's lengths
# the benchmark times from a fresh process: X! near 170.5 above all. A typed
# display is never negative (+<>- shows its result's 15 digits). Each starts
# from its own value, so that no row repeats the digits of another.
SPEED = [
    ('Factorial1304Characters', 'X!', '170.2', 1300, +1),
    ('Factorial5004Characters', 'X!', '170.4', 5000, +1),
    ('Factorial9994Characters', 'X!', '170.5', 9990, +1),
    ('Sine9994Characters', 'SIN', '239.6', 9989, +1),
    ('Tangent9994Characters', 'TAN', '66.6', 9991, +1),
    ('Power9994Characters', 'X^Y', '2.9', 9992, +1, 'base', '1.7'),
    ('PowerExponent9994Characters', 'X^Y', '7.3', 9992, +1, 'exponent', '12.345'),
]


def power(base, exponent):
    magnitude = abs(base) ** exponent
    return -magnitude if base < 0 and int(exponent) % 2 else magnitude


def function(key, placed_operand=None, other=None):
    if key == 'X!':
        return lambda x: mpmath.gamma(x + 1)
    if key == 'SIN':
        return lambda x: mpmath.sinpi(x / 180)
    if key == 'COS':
        return lambda x: mpmath.cospi(x / 180)
    if key == 'TAN':
        return lambda x: mpmath.sinpi(x / 180) / mpmath.cospi(x / 180)
    if key == 'sqrt':
        return mpmath.sqrt
    if placed_operand == 'base':
        return lambda x: power(x, mpf(other))
    return lambda y: power(mpf(other), y)


def tie_near(value, rounding):
    """The tie between two shown values nearest `value`, as a function that
    gives it and its unit at the precision of the moment."""
    if rounding == 'digits':
        exponent = int(mpmath.floor(mpmath.log10(abs(value)))) - 14
    else:
        exponent = -8
    index = int(mpmath.floor(value / mpf(10) ** exponent))
    return lambda: ((mpf(index) + mpf(1) / 2) * mpf(10) ** exponent, mpf(10) ** exponent)


def placed(f, near, digits, side, rounding):
    """x of `digits` decimals with f(x) within a unit of its last digit of a
    tie, on the given side; its f(x) correctly rounded; the distance."""
    final = digits + 60
    mp.dps = 40
    x0 = mpf(near)
    tie_now = tie_near(f(x0), rounding)
    x1 = x0 * (1 + mpf(10) ** -12)
    f0 = f(x0) - tie_now()[0]
    for _ in range(200):
        f1 = f(x1) - tie_now()[0]
        slope = (f1 - f0) / (x1 - x0)
        x0, f0 = x1, f1
        x1 = x1 - f1 / slope
        step = abs(x1 - x0)
        if mp.dps == final and step < mpf(10) ** -(digits + 20):
            break
        if step != 0:
            # Each step about doubles the digits that are right.
            mp.dps = min(final, max(mp.dps, 2 * int(-mpmath.log10(step / (abs(x1) + 1))) + 30))
    tie, unit = tie_now()
    scale = 10 ** digits
    candidate = int(mpmath.nint(x1 * scale))
    for _ in range(8):
        value = f(mpf(candidate) / scale)
        if (value - tie) * side > 0 and abs(value - tie) < abs(tie) * mpf(10) ** -(digits - 12):
            break
        # One last digit moves f by slope / scale; step towards the side asked.
        candidate += 1 if (slope > 0) == (side > 0) else -1
    else:
        raise SystemExit('no placement for %s' % near)
    shown = mpmath.nint(value / unit) * unit
    return candidate, scale, value, shown, abs(value - tie) / abs(tie)


def exact_corner(f, near, side):
    """x = j / 2^k, j of 64 bits, with f(x) on the given side of a tie and f(x)
    rounded towards the tie, to any precision from 64 to 72 bits, past it; its
    f(x) rounded; the distance."""
    mp.dps = 60
    value = f(mpf(near))
    exponent = int(mpmath.floor(mpmath.log10(value))) - 14
    unit = mpf(10) ** exponent
    index = int(mpmath.floor(value / unit))
    k = 64 - (int(mpmath.floor(mpmath.log(near, 2))) + 1)
    inverse = mpmath.findroot(lambda x: f(x) - value, mpf(near))
    slope = mpmath.diff(f, inverse)
    towards = mpmath.floor if side > 0 else mpmath.ceil
    for step in range(100000):
        tie = (index + step + mpf(1) / 2) * unit
        x = mpmath.findroot(lambda x: f(x) - tie, inverse + step * unit / slope)
        j = int((mpmath.ceil if (slope > 0) == (side > 0) else mpmath.floor)(x * 2 ** k))
        value = f(mpf(j) / 2 ** k)
        binary = int(mpmath.floor(mpmath.log(value, 2))) + 1
        if all((value - tie) * side > 0
               and (towards(value * 2 ** (bits - binary)) * mpf(2) ** (binary - bits) - tie) * side < 0
               for bits in range(64, 73)):
            return j * 5 ** k, 10 ** k, value, mpmath.nint(value / unit) * unit, abs(value - tie) / tie
    raise SystemExit('no exact corner near %s' % near)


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


def row(name, key, near, digits, side, placed_operand=None, other=None):
    rounding = 'decimals' if key in ('SIN', 'COS', 'TAN') else 'digits'
    f = function(key, placed_operand, other)
    if digits == EXACT:
        numerator, scale, value, shown, distance = exact_corner(f, near, side)
        digits = len(str(scale)) - 1
    else:
        numerator, scale, value, shown, distance = placed(f, near, digits, side, rounding)
    mp.dps = 60
    typed = decimal_text(numerator, digits)
    display, exponent = (other, typed) if placed_operand == 'exponent' else (typed, other)
    return ('    {"%s", "%s", // %s a tie by %s\n        %s,\n        %s,\n        "%s"},'
            % (name, key, 'above' if side > 0 else 'below', mpmath.nstr(distance, 3),
               literal(display), literal(exponent) if exponent else 'nullptr', shown_text(shown)))


def main():
    speed = sys.argv[1:] == ['--speed']
    print('// Written by tests/engine/near_ties.py%s; each value lies within the' % (' --speed' if speed else ''))
    print('// stated relative distance of a tie between two shown values.')
    print('#pragma once')
    print()
    print('struct NearTie {')
    print('    const char* name; // the branch it guards')
    print('    const char* key;')
    print('    const char* display; // X^Y\'s base')
    print('    const char* exponent; // X^Y\'s, else nullptr')
    print('    const char* shows;')
    print('};')
    print()
    print('constexpr NearTie k%sNearTies[] = {' % ('Speed' if speed else ''))
    for case in SPEED if speed else ROWS:
        print(row(*case), flush=True)
    print('};')


main()
