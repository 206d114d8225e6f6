#pragma once

#include <gmp.h>
#include <mpfr.h>

// Arb's gamma function for a rational t > 0 (gamma/gamma_bounds.h), or nullptr
// where its module cannot be loaded.
using GammaBounds = void (*)(mpq_srcptr t, mpfr_ptr lower, mpfr_ptr upper);
GammaBounds gammaBounds();
