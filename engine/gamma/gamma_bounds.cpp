#include "gamma_bounds.h"

#include "held.h"

#include <arb_hypgeom.h>

namespace {

// Far beyond the range (and far below it), and within the exponents MPFR
// holds on every platform.
constexpr slong kBeyondRangeExponent = 1L << 20;

using Ball = Held<arb_struct, arb_init, arb_clear>;
using Rational = Held<fmpq, fmpq_init, fmpq_clear>;
using Integer = Held<fmpz, fmpz_init, fmpz_clear>;
using Float = Held<arf_struct, arf_init, arf_clear>;

// Γ(t) for t < 0, not whole, by reflection: Γ(t) = π / (sin(πt) Γ(1 − t)),
// where sin(πt) = ±sin(πd) for the exact distance d of t to the nearest whole
// number, so that t = -2.000…0001 keeps its digits at any precision. Arb's own
// gamma function takes a long argument at the working precision, and near a
// pole that loses them. The sign of Γ(t), or 0 where it is far below the range.
int reflected(arb_ptr gamma, const fmpq_t t, slong precision)
{
    Integer floor;
    fmpz_fdiv_q(floor.v, fmpq_numref(t), fmpq_denref(t));
    Rational distance, toNext, reflection;
    fmpq_sub_fmpz(distance.v, t, floor.v); // in (0, 1)
    fmpq_one(toNext.v);
    fmpq_sub(toNext.v, toNext.v, distance.v);
    if (fmpq_cmp(toNext.v, distance.v) < 0)
        fmpq_swap(toNext.v, distance.v); // distance in (0, 1/2]
    fmpq_one(reflection.v);
    fmpq_sub(reflection.v, reflection.v, t); // 1 − t > 1

    // Γ(1 − t) > Γ(2001) > 2^19000 past 2000: unless t lies nearer a whole
    // number than 2^-15000, the result is far below the range.
    const slong distanceBits = static_cast<slong>(fmpz_bits(fmpq_numref(distance.v)))
                               - static_cast<slong>(fmpz_bits(fmpq_denref(distance.v)));
    if (fmpq_cmp_ui(reflection.v, 2000) > 0 && distanceBits > -15000)
        return 0;

    Ball sine, pi;
    arb_hypgeom_gamma_fmpq(gamma, reflection.v, precision);
    arb_sin_pi_fmpq(sine.v, distance.v, precision);
    arb_mul(sine.v, sine.v, gamma, precision);
    arb_const_pi(pi.v, precision);
    arb_div(gamma, pi.v, sine.v, precision);
    // As far below, and where MPFR may hold no exponent: t far below -2000
    // and within 2^-15000 of a whole number.
    if (arf_cmpabs_2exp_si(arb_midref(gamma), -kBeyondRangeExponent) < 0
        && mag_cmp_2exp_si(arb_radref(gamma), -kBeyondRangeExponent) < 0)
        return 0;
    if (!fmpz_is_odd(floor.v))
        return 1;
    arb_neg(gamma, gamma);
    return -1;
}

} // namespace

// MPFR's gamma function takes seconds at the tens of thousands of bits that a
// long argument near a rounding tie needs, where Arb's takes a fraction of one,
// and Arb's ball is the pair of bounds the precision loop wants.
extern "C" void calvora_gamma_bounds(mpq_srcptr t, mpfr_ptr lower, mpfr_ptr upper)
{
    const slong precision = mpfr_get_prec(lower);
    Rational argument;
    fmpq_set_mpq(argument.v, t);
    Ball gamma;
    int sign = 1;
    if (fmpq_sgn(argument.v) > 0)
        arb_hypgeom_gamma_fmpq(gamma.v, argument.v, precision);
    else
        sign = reflected(gamma.v, argument.v, precision);
    if (sign == 0) {
        mpfr_set_zero(lower, 1);
        mpfr_set_zero(upper, 1);
        return;
    }
    if (arf_cmpabs_2exp_si(arb_midref(gamma.v), kBeyondRangeExponent) > 0) {
        mpfr_set_inf(lower, sign);
        mpfr_set_inf(upper, sign);
        return;
    }
    // No bound yet at this precision: only Γ's side of 0 is known.
    if (!arb_is_finite(gamma.v)) {
        mpfr_set_zero(lower, sign);
        mpfr_set_inf(upper, sign);
        if (sign < 0)
            mpfr_swap(lower, upper);
        return;
    }
    Float bound;
    arb_get_lbound_arf(bound.v, gamma.v, precision);
    arf_get_mpfr(lower, bound.v, MPFR_RNDD);
    arb_get_ubound_arf(bound.v, gamma.v, precision);
    arf_get_mpfr(upper, bound.v, MPFR_RNDU);
}
