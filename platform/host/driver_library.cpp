// Loading the driver's library from the program's own directory, so that
// the build tree, make install and the package each find their own.
#include "platform/host/driver_library.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef VEXO_DRIVER_DIR
#define VEXO_DRIVER_DIR "../lib/vexo"
#endif

// Defined where the driver is linked into the program; null otherwise.
extern "C" HINSTANCE VexoStartQtWindowSystem(int argc, char** argv) __attribute__((weak));

namespace {

DriverEntry loadedEntry = nullptr;

std::string ProgramDirectory()
{
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return ".";
    std::string program(path.data(), static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

// The first place the library is, or where it should be when none has it.
std::string DriverPath()
{
    const std::string directory = ProgramDirectory();
    const std::string candidates[] = {directory + "/" VEXO_DRIVER_FILE,
                                      directory + "/" VEXO_DRIVER_DIR "/" VEXO_DRIVER_FILE};
    struct stat status;
    for (const std::string& candidate : candidates)
        if (stat(candidate.c_str(), &status) == 0)
            return candidate;
    return candidates[1];
}

}  // namespace

bool LoadWindowDriver(std::string* why)
{
    if (VexoStartQtWindowSystem != nullptr)
        loadedEntry = VexoStartQtWindowSystem;
    if (loadedEntry != nullptr)
        return true;
    const std::string path = DriverPath();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        struct stat status;
        *why = stat(path.c_str(), &status) != 0 ? "the window driver " + path + " is missing"
                                                : "the window driver cannot be loaded: " +
                                                      std::string(reason != nullptr ? reason : path);
        return false;
    }
    loadedEntry = reinterpret_cast<DriverEntry>(dlsym(library, VEXO_DRIVER_ENTRY));
    if (loadedEntry == nullptr) {
        *why = "the window driver " + path + " has no entry point " VEXO_DRIVER_ENTRY;
        return false;
    }
    return true;
}

HINSTANCE StartWindowSystem(int argc, char** argv)
{
    std::string why;
    if (!LoadWindowDriver(&why)) {
        std::fprintf(stderr, "vexo: Cannot open windows: %s.\n", why.c_str());
        std::exit(1);
    }
    const HINSTANCE instance = loadedEntry(argc, argv);
    return instance;
}
