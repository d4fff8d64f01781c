/*
 * Loads libcairo.so.2 on the first call and hands every later caller the same result, a failed
 * load included.
 */
#include "platform/graphics/cairo_library.h"

#include "platform/system_library.h"

const CairoLibrary* LoadCairo(std::string* reason)
{
    static const LoadedLibrary<CairoLibrary> loaded =
        LoadSystemLibrary<CairoLibrary>("libcairo.so.2", "cairo", [](FunctionFinder& find, CairoLibrary& functions) {
            VEXO_CAIRO_FUNCTIONS(VEXO_LIBRARY_FIND)
        });
    return loaded.Get(reason);
}
