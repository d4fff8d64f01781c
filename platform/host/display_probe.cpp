/*
 * Tells whether a window could open by connecting to a display server's local socket and closing
 * the connection at once. The platform name, taken from the arguments before the environment,
 * decides which servers are asked: X11 first, and Wayland only when X11 gives no answer. Each
 * probe that fails leaves a phrase, and the phrases are joined into the message for the caller. An
 * answer from Wayland alone with no platform named changes the process environment, so the call
 * must come before the window system reads it.
 */
#include "platform/host/display_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// A stream socket at `path` answers (with `abstract`, in Linux's abstract
// namespace, where X servers listen as well).
bool Answers(const std::string& path, bool abstract, std::string* why)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    // One byte stays free in either form: with Linux's 108-byte `sun_path`, a file's path may have
    // 107 bytes and an abstract name 106.
    if (path.size() + offset >= sizeof address.sun_path) {
        *why = std::strerror(ENAMETOOLONG);
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // An abstract name ends where the length says, so a counted closing zero would name another
    // socket. "/tmp/.X11-unix/X0" has 17 bytes: 2 + 1 + 17 = 20 abstract, 2 + 17 + 1 = 20 as a
    // file.
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        *why = std::strerror(errno);
        return false;
    }
    const bool connected = connect(s, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    if (!connected)
        *why = std::strerror(errno);
    close(s);
    return connected;
}

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

bool WaylandAnswers(std::string* tried)
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (name == nullptr || *name == '\0') {
        *tried = "Wayland (WAYLAND_DISPLAY is not set)";
        return false;
    }
    std::string path = name;
    // An absolute name is used as it stands; "wayland-0" under "/run/user/1000" becomes
    // "/run/user/1000/wayland-0".
    if (path.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') {
            *tried = "Wayland at " + path + " (XDG_RUNTIME_DIR is not set)";
            return false;
        }
        path = std::string(runtime) + "/" + path;
    }
    std::string why;
    if (Answers(path, false, &why))
        return true;
    *tried = "Wayland at " + path + " (" + why + ")";
    return false;
}

// DISPLAY as [host]:number[.screen]. A server on another host is left to the
// window system to reach.
bool X11Answers(const std::string& display, std::string* tried)
{
    if (display.empty()) {
        *tried = "X11 (DISPLAY is not set)";
        return false;
    }
    const size_t colon = display.rfind(':');
    const std::string host = colon == std::string::npos ? display : display.substr(0, colon);
    if (colon == std::string::npos || (!host.empty() && host != "unix"))
        return true;
    // For ":0.1" the colon is at 0 and the dot at 2, so one character, "0", is taken. With no dot
    // the count is huge and `substr` stops at the end.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    const std::string path = "/tmp/.X11-unix/X" + number;
    std::string why;
    if (Answers(path, true, &why) || Answers(path, false, &why))
        return true;
    *tried = "X11 at " + display + " (" + why + ")";
    return false;
}

// The value of `-name VALUE` or `-name=VALUE` (one dash or two) among the
// arguments, or null.
const char* ArgumentValue(int argc, char** argv, const char* name)
{
    const std::string single = std::string("-") + name, dashed = "-" + single;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A bare name as the last argument has no value and is passed over. The result points into
        // `argv`, not into the copy `a`, so it outlives this call.
        if ((a == single || a == dashed) && i + 1 < argc)
            return argv[i + 1];
        for (const std::string& form : {single + "=", dashed + "="})
            if (a.compare(0, form.size(), form) == 0)
                return argv[i] + form.size();
    }
    return nullptr;
}

}  // namespace

bool DisplayReachable(int argc, char** argv, std::string* tried)
{
    const char* named = ArgumentValue(argc, argv, "platform");
    if (named == nullptr)
        named = std::getenv("QT_QPA_PLATFORM");
    const std::string platform = Lowered(named != nullptr ? named : "");
    // A part of the name is enough, so "wayland-egl" counts as Wayland and "wayland;xcb" asks for
    // both.
    const bool wantsWayland = platform.empty() || platform.find("wayland") != std::string::npos;
    const bool wantsX11 = platform.empty() || platform.find("xcb") != std::string::npos;
    if (!wantsWayland && !wantsX11)
        return true;  // offscreen, vnc and the like need no display server

    const char* display = ArgumentValue(argc, argv, "display");
    if (display == nullptr)
        display = std::getenv("DISPLAY");
    std::string waylandTried, x11Tried;
    const bool x11 = wantsX11 && X11Answers(display != nullptr ? display : "", &x11Tried);
    if (x11)
        return true;
    if (wantsWayland && WaylandAnswers(&waylandTried)) {
        if (platform.empty())
            setenv("QT_QPA_PLATFORM", "wayland", 1);
        return true;
    }
    *tried = "tried ";
    if (wantsWayland)
        *tried += waylandTried + (wantsX11 ? " and " : "");
    if (wantsX11)
        *tried += x11Tried;
    return false;
}
