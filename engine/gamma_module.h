#pragma once

#include "gamma/gamma_bounds.h"

// Arb's gamma function for a rational t that is not whole, or nullptr where its
// module cannot be loaded.
using GammaBounds = decltype(&calvora_gamma_bounds);
GammaBounds gammaBounds();
