#include "gamma_bounds.h"

#include "held.h"

#include <arb_hypgeom.h>

namespace {

// Far beyond the range, and within the exponents MPFR holds on every platform.
constexpr slong kBeyondRangeExponent = 1L << 20;

using Ball = Held<arb_struct, arb_init, arb_clear>;
using Rational = Held<fmpq, fmpq_init, fmpq_clear>;
using Float = Held<arf_struct, arf_init, arf_clear>;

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
    arb_hypgeom_gamma_fmpq(gamma.v, argument.v, precision);
    if (arf_cmpabs_2exp_si(arb_midref(gamma.v), kBeyondRangeExponent) > 0) {
        mpfr_set_inf(lower, 1);
        mpfr_set_inf(upper, 1);
        return;
    }
    if (!arb_is_finite(gamma.v)) {
        mpfr_set_zero(lower, 1);
        mpfr_set_inf(upper, 1);
        return;
    }
    Float bound;
    arb_get_lbound_arf(bound.v, gamma.v, precision);
    arf_get_mpfr(lower, bound.v, MPFR_RNDD);
    arb_get_ubound_arf(bound.v, gamma.v, precision);
    arf_get_mpfr(upper, bound.v, MPFR_RNDU);
}
