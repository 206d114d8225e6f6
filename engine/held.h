#pragma once

// A GMP, MPFR or Arb value, initialised with the arguments given (an MPFR
// value's precision) and cleared at the end of its scope.
template <typename Value, auto initialize, auto clear>
class Held {
public:
    template <typename... Arguments>
    explicit Held(Arguments... arguments) { initialize(v, arguments...); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { clear(v); }

    Value v[1];
};
