#include "platform/graphics/cairo_library.h"

#include <dlfcn.h>

#include <mutex>

namespace {

struct Loaded {
    CairoLibrary library;
    bool ok = false;
    std::string error;
};

Loaded Load()
{
    Loaded loaded;
    void* handle = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        loaded.error = std::string("cairo could not be loaded: ") + (error != nullptr ? error : "no reason given");
        return loaded;
    }
#define VEXO_CAIRO_FIND(name)                                                                            \
    loaded.library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                     \
    if (loaded.library.name == nullptr) {                                                                \
        loaded.error = "the cairo library has no " #name;                                                \
        return loaded;                                                                                   \
    }
    VEXO_CAIRO_FUNCTIONS(VEXO_CAIRO_FIND)
#undef VEXO_CAIRO_FIND
    loaded.ok = true;
    return loaded;
}

}  // namespace

const CairoLibrary* LoadCairo(std::string* reason)
{
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok) {
        *reason = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}
