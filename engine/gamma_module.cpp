#include "gamma_module.h"

#if defined(_WIN32)

// Linked in, with FLINT and Arb built static for it alone.
GammaBounds gammaBounds() { return &calvora_gamma_bounds; }

#else

#include <dlfcn.h>

namespace {

// Found as the program's own libraries are, by its run path. dlmopen into the
// program's namespace is dlopen, but no sanitizer intercepts it: the
// interceptor would make itself the caller, whose run path is not ours.
GammaBounds load()
{
    void* module = dlmopen(LM_ID_BASE, CALVORA_GAMMA_MODULE, RTLD_NOW | RTLD_LOCAL);
    return module ? reinterpret_cast<GammaBounds>(dlsym(module, "calvora_gamma_bounds")) : nullptr;
}

} // namespace

GammaBounds gammaBounds()
{
    static const GammaBounds loaded = load();
    return loaded;
}

#endif
