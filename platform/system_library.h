// Libraries of the system that only some runs of the program need (cairo for
// a PDF, giflib for a GIF, libpaper for the user's paper): each is opened by
// its versioned name the first time it is needed, so that the other runs
// neither map it nor bind its symbols, and its functions are found by name.
#pragma once

#include <dlfcn.h>

#include <string>

// A library's functions, as a struct of pointers named as the functions
// are, and why they could not be loaded.
template <typename Functions>
struct LoadedLibrary {
    Functions functions;
    bool ok = false;
    std::string error;

    // The functions, or null with the reason they are not there.
    const Functions* Get(std::string* reason) const
    {
        if (!ok)
            *reason = error;
        return ok ? &functions : nullptr;
    }
};

// Sets each pointer to the library's function of that name, until one is
// missing.
class FunctionFinder {
public:
    FunctionFinder(void* library, const char* what, std::string* error) : library_(library), what_(what), error_(error)
    {
    }

    template <typename Function>
    void operator()(const char* name, Function* function)
    {
        if (!error_->empty())
            return;
        *function = reinterpret_cast<Function>(dlsym(library_, name));
        if (*function == nullptr)
            *error_ = std::string("the ") + what_ + " library has no " + name;
    }

private:
    void* library_;
    const char* what_;
    std::string* error_;
};

// Opens `soname` and has `findAll(FunctionFinder&, Functions&)` find the
// functions. Its error is "<what> could not be loaded: <the loader's words>"
// or "the <what> library has no <function>".
template <typename Functions, typename FindAll>
LoadedLibrary<Functions> LoadSystemLibrary(const char* soname, const char* what, FindAll findAll)
{
    LoadedLibrary<Functions> loaded;
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        loaded.error = std::string(what) + " could not be loaded: " + (error != nullptr ? error : "no reason given");
        dlerror();  // frees the message, which the C library keeps until asked again
        return loaded;
    }
    FunctionFinder find(library, what, &loaded.error);
    findAll(find, loaded.functions);
    loaded.ok = loaded.error.empty();
    return loaded;
}

// For a list of functions F(name) F(name) ...: the struct's member of each.
// NOLINTNEXTLINE(bugprone-macro-parentheses): a member's name cannot stand in parentheses
#define VEXO_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
// Within findAll, whose arguments are `find` and `functions`.
#define VEXO_LIBRARY_FIND(name) find(#name, &functions.name);
