#pragma once

// Γ(t) for a rational t that is not whole, by Arb's ball arithmetic: its bounds
// at the precision of `lower` and `upper`, 0 for both far below the range, ±∞
// for both far beyond it, and 0 and ±∞ where that precision gives no bound yet.
//
// On Linux this lives in a module of its own (libcalvora-gamma.so), loaded on
// the first X! of a number that is not whole: FLINT and Arb, with what Debian's
// FLINT brings (NTL, gf2x, OpenMP), would otherwise be loaded by every start.

#include <gmp.h>
#include <mpfr.h>

extern "C" void calvora_gamma_bounds(mpq_srcptr t, mpfr_ptr lower, mpfr_ptr upper);
