#pragma once

// What number.cpp (the fraction) and functions.cpp (the functions that are
// not rational) share: a Number's GMP fraction, GMP's and MPFR's values held
// for a scope, and the integer steps of decimal rounding.

#include "held.h"
#include "number.h"

#include <gmp.h>
#include <mpfr.h>

#include <new>

struct NumberAccess {
    static mpq_ptr rational(Number& number) { return std::launder(reinterpret_cast<mpq_ptr>(number.m_rational)); }
    static mpq_srcptr rational(const Number& number)
    {
        return std::launder(reinterpret_cast<mpq_srcptr>(number.m_rational));
    }
};

namespace number_internals {

inline mpq_ptr q(Number& number) { return NumberAccess::rational(number); }
inline mpq_srcptr q(const Number& number) { return NumberAccess::rational(number); }

using Integer = Held<__mpz_struct, mpz_init, mpz_clear>;
using Rational = Held<__mpq_struct, mpq_init, mpq_clear>;
using Real = Held<__mpfr_struct, mpfr_init2, mpfr_clear>;

inline void setPowerOfTen(mpz_ptr result, unsigned long exponent) { mpz_ui_pow_ui(result, 10, exponent); }

// Bits of the numerator and the denominator together.
inline long bitsOf(mpq_srcptr value)
{
    return static_cast<long>(mpz_sizeinbase(mpq_numref(value), 2) + mpz_sizeinbase(mpq_denref(value), 2));
}

// log2 |value| lies within one of this.
inline long roughLog2(mpq_srcptr value)
{
    return static_cast<long>(mpz_sizeinbase(mpq_numref(value), 2))
           - static_cast<long>(mpz_sizeinbase(mpq_denref(value), 2));
}

// value × 10^scale, for a scale of either sign, as numerator / divisor.
void scaledByPowerOfTen(mpq_srcptr value, long scale, mpz_ptr numerator, mpz_ptr divisor);

// The scale that puts |value| × 10^scale near [10^(count−1), 10^count): its
// digit counts may each be one too large, so it can be one off either way.
long firstScale(mpq_srcptr value, std::size_t count);

// digits × 10^-scale
Number decimal(mpz_srcptr digits, long scale);

} // namespace number_internals
