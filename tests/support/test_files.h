// What the file tests share: whole files read and written as bytes, the
// names in a directory, a scratch directory per test, and running a step in
// a forked child that can be given less (another user, a small disk) than
// the suite itself has.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace testsupport {

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file's permission bits.
inline mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

inline bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return static_cast<bool>(out);
}

// The names in `dir` but "." and "..", sorted; none when it cannot be read,
// which `opened` tells apart from an empty directory.
inline std::vector<std::string> Entries(const std::string& dir, bool* opened = nullptr)
{
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (opened != nullptr)
        *opened = d != nullptr;
    if (d == nullptr)
        return names;
    while (dirent* e = readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh directory "/tmp/<prefix>-XXXXXX" in `dir`; call it under
// ASSERT_NO_FATAL_FAILURE so that a failed SetUp stops there.
inline void MakeScratchDir(const std::string& prefix, std::string* dir)
{
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    *dir = pattern;
}

// A scratch directory "/tmp/<prefix>-XXXXXX" for as long as the object
// lives; its path is empty when none could be made. What lies in it goes
// with it, as long as the test left it writable.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix)
    {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr)
            path_ = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    bool valid() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Removes `dir` and all below it, also what a test made read-only.
inline void RemoveScratchDir(const std::string& dir)
{
    if (std::system(("chmod -R u+rwx '" + dir + "'; rm -rf '" + dir + "'").c_str()) != 0)
        std::fprintf(stderr, "cannot remove the scratch directory %s\n", dir.c_str());
}

// Makes this process the user and group 65534, as a root run must to be
// stopped by permissions; true when both took.
inline bool DropToUid65534() { return setgid(65534) == 0 && setuid(65534) == 0; }

// Mounts a new tmpfs with `options` (its size) over `dir`, in a mount
// namespace of this process's own, so that nothing outlives it; needs
// CAP_SYS_ADMIN.
inline bool MountSmallTmpfs(const std::string& dir, const char* options)
{
    return unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", dir.c_str(), "tmpfs", 0, options) == 0;
}

// Runs `body(T*)` in a forked child, which sends the T it filled back whole
// through a pipe into `out`. False when the child could not be started or did
// not send all of it (it crashed); `status` gets what waitpid saw.
template <class T, class Body>
bool RunInChild(Body body, T* out, int* status = nullptr)
{
    static_assert(std::is_trivially_copyable<T>::value, "sent through a pipe as bytes");
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        T result{};
        body(&result);
        const char* bytes = reinterpret_cast<const char*>(&result);
        size_t left = sizeof result;
        while (left > 0) {
            const ssize_t n = write(fds[1], bytes, left);
            if (n <= 0)
                break;
            bytes += n;
            left -= static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    char* bytes = reinterpret_cast<char*>(out);
    size_t got = 0;
    while (got < sizeof(T)) {
        const ssize_t n = read(fds[0], bytes + got, sizeof(T) - got);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    int waited = 0;
    waitpid(child, &waited, 0);
    if (status != nullptr)
        *status = waited;
    return got == sizeof(T);
}

// What a step tried in a child says: whether it did it, and the system's
// words for why not.
struct ChildAttempt {
    bool succeeded;
    std::string reason;
};

struct ChildOutcome {
    bool prepared = false;   // `prepare` did not refuse
    bool finished = false;   // the child sent back what `attempt` said
    bool succeeded = false;  // `attempt` did it
    std::string reason;      // `attempt`'s reason, at most 255 bytes
};

// Runs `attempt` in a child after `prepare`, which returns false when the
// child cannot be set up (it then tries nothing).
inline ChildOutcome InChild(const std::function<bool()>& prepare, const std::function<ChildAttempt()>& attempt)
{
    constexpr int Unprepared = 3;
    struct Sent {
        bool succeeded;
        char reason[256];
    };
    Sent sent{};
    int status = 0;
    const bool finished = RunInChild(
        [&](Sent* s) {
            if (!prepare())
                _exit(Unprepared);
            const ChildAttempt a = attempt();
            s->succeeded = a.succeeded;
            std::snprintf(s->reason, sizeof s->reason, "%s", a.reason.c_str());
        },
        &sent, &status);
    ChildOutcome outcome;
    outcome.prepared = !(WIFEXITED(status) && WEXITSTATUS(status) == Unprepared);
    outcome.finished = finished;
    if (finished) {
        outcome.succeeded = sent.succeeded;
        outcome.reason = sent.reason;
    }
    return outcome;
}

}  // namespace testsupport
