/*
 * Keeps named journals in a session folder under a root, replacing each one whole by renaming a
 * finished temporary file over it. The first write makes the folder, takes its lock and starts the
 * flusher thread. Writes and removals only mark what changed, and the flusher syncs it after a
 * short delay, so a write that has returned may not be on the disk until a flush returns. The
 * destructor lets the flusher finish what is pending, and takes the folder away only when no
 * journal is left in it.
 */
#include "platform/host/journal_folder.h"

#include "platform/host/journal_layout.h"

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace journal_layout;

// A write may take fewer bytes than asked, so the rest is offered again. A result of zero becomes
// EIO, which keeps the loop from spinning.
int WriteAll(int fd, const std::string& bytes)
{
    const char* data = bytes.data();
    size_t size = bytes.size();
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

// Relative values are passed over. With neither variable usable the root is empty, which
// `OpenSession` reports as ENOENT.
std::string DefaultJournalRoot()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/')
        return std::string(state) + "/vexo";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/state/vexo";
    return std::string();
}

// The writer's side runs on the program's thread; the flusher on its own,
// woken only by a write and asleep without a timeout otherwise.
struct JournalFolder::State {
    std::string root;
    std::string sessionName;
    int sessionFd = -1;  // the session folder, set once, before the flusher starts
    int lockFd = -1;
    std::set<std::string> live;  // journals written and not removed

    // Guards the fields from `unsynced` to `stopping`, which both threads use; those above belong
    // to the writer's side, save `sessionFd`, which stays fixed while the flusher runs.
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::string> unsynced;
    // Set by a removal too, which changes the folder but adds no name to `unsynced`.
    bool folderUnsynced = false;
    // True while the flusher syncs with the mutex released; without it `Flush` could return in the
    // middle of a sync.
    bool flushing = false;
    bool hurry = false;
    bool stopping = false;
    std::thread flusher;

    int OpenSession();
    void Flusher();
    void SyncNow(const std::set<std::string>& names);
    void Touched(const std::string& name);
};

// Does its work once. A failed attempt leaves `sessionFd` at -1, so the next write tries again
// from the start.
int JournalFolder::State::OpenSession()
{
    if (sessionFd >= 0)
        return 0;
    if (root.empty())
        return ENOENT;
    int error = MakeFolders(root);
    if (error != 0)
        return error;
    const std::string letters = RandomLetters(12);
    if (letters.empty())
        return errno != 0 ? errno : EIO;
    // The folder gets its `SessionPrefix` name only after its lock is held, so nobody finds it
    // under that name unlocked. The open descriptors and the lock stay valid through the rename.
    const std::string hidden = root + "/" + NewSessionPrefix + letters;
    if (mkdir(hidden.c_str(), 0700) != 0)
        return errno;
    const int dirFd = open(hidden.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int lock = dirFd < 0 ? -1 : openat(dirFd, LockName, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    error = lock < 0 ? errno : flock(lock, LOCK_EX | LOCK_NB) != 0 ? errno : 0;
    const std::string name = SessionPrefix + letters;
    if (error == 0 && rename(hidden.c_str(), (root + "/" + name).c_str()) != 0)
        error = errno;
    if (error != 0) {
        // The lock file goes first, since `rmdir` takes away only an empty folder.
        if (lock >= 0) {
            unlinkat(dirFd, LockName, 0);
            close(lock);
        }
        if (dirFd >= 0)
            close(dirFd);
        rmdir(hidden.c_str());
        return error;
    }
    sessionFd = dirFd;
    lockFd = lock;
    sessionName = name;
    flusher = std::thread([this] { Flusher(); });
    return 0;
}

void JournalFolder::State::Touched(const std::string& name)
{
    bool wake = false;
    {
        const std::lock_guard<std::mutex> hold(mutex);
        if (!name.empty())
            unsynced.insert(name);
        // Only the first write since the last flush wakes the flusher: the
        // writes during its delay wait for it without a switch of threads.
        wake = !folderUnsynced;
        folderUnsynced = true;
    }
    if (wake)
        changed.notify_all();
}

void JournalFolder::State::Flusher()
{
    std::unique_lock<std::mutex> hold(mutex);
    for (;;) {
        // Pending changes are looked at before `stopping`, so a stop still syncs them and the
        // thread ends only when nothing is left.
        changed.wait(hold, [this] { return folderUnsynced || stopping; });
        if (!folderUnsynced)
            return;
        // Writes that come close together are flushed together.
        changed.wait_for(hold, SyncDelay, [this] { return hurry || stopping; });
        std::set<std::string> names;
        // The names and the flag are taken together under the mutex, so a write that comes during
        // the sync is counted for the next round, and no write has to wait for the disk.
        names.swap(unsynced);
        folderUnsynced = false;
        flushing = true;
        hold.unlock();
        SyncNow(names);
        hold.lock();
        flushing = false;
        // Changes that came during the sync keep `hurry` set, so a waiting `Flush` gets the next
        // round without the delay.
        if (!folderUnsynced)
            hurry = false;
        changed.notify_all();
    }
}

// The journals' contents, then the folder's names (a rename, a removal).
void JournalFolder::State::SyncNow(const std::set<std::string>& names)
{
    // Opened by its final name, a journal written several times in the delay is synced once, in
    // its newest form. One removed meanwhile does not open and is skipped.
    for (const std::string& name : names) {
        const int fd = openat(sessionFd, name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            fsync(fd);
            close(fd);
        }
    }
    fsync(sessionFd);
}

JournalFolder::JournalFolder(std::string root) : state(std::make_unique<State>())
{
    state->root = std::move(root);
}

JournalFolder::~JournalFolder()
{
    State& s = *state;
    // No session was opened, so there is no thread to join and nothing to close.
    if (s.sessionFd < 0)
        return;
    {
        const std::lock_guard<std::mutex> hold(s.mutex);
        s.stopping = true;
    }
    s.changed.notify_all();
    // The flusher uses `sessionFd` until it ends, so the join comes before the folder is touched
    // or closed.
    s.flusher.join();
    if (s.live.empty()) {
        unlinkat(s.sessionFd, LockName, 0);
        rmdir((s.root + "/" + s.sessionName).c_str());
        const int rootFd = open(s.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (rootFd >= 0) {
            fsync(rootFd);
            close(rootFd);
        }
    }
    close(s.lockFd);
    close(s.sessionFd);
}

bool JournalFolder::Write(const std::string& name, const std::string& bytes, std::string* reason)
{
    State& s = *state;
    int error = s.OpenSession();
    const std::string temporary = "." + name + ".new";
    if (error == 0) {
        const int fd = openat(s.sessionFd, temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = errno;
        } else {
            error = WriteAll(fd, bytes);
            // An earlier error is kept over one from `close`. EINTR is not counted, as Linux has
            // released the descriptor by then.
            if (close(fd) != 0 && error == 0 && errno != EINTR)
                error = errno;
            if (error == 0 && renameat(s.sessionFd, temporary.c_str(), s.sessionFd, name.c_str()) != 0)
                error = errno;
            // The journal's earlier contents, if it had any, still stand under its own name.
            if (error != 0)
                unlinkat(s.sessionFd, temporary.c_str(), 0);
        }
    }
    if (error != 0) {
        if (reason != nullptr)
            *reason = s.root + ": " + std::strerror(error);
        return false;
    }
    s.live.insert(name);
    // Marked only after the rename, so the flusher finds the new contents under `name`.
    s.Touched(name);
    return true;
}

void JournalFolder::Remove(const std::string& name)
{
    State& s = *state;
    // A name not written, or already removed, ends here, which also covers the case of no session
    // folder yet.
    if (s.live.erase(name) == 0)
        return;
    unlinkat(s.sessionFd, name.c_str(), 0);
    s.Touched(std::string());
}

const std::string& JournalFolder::Root() const { return state->root; }

std::string JournalFolder::SessionFolder() const
{
    return state->sessionName.empty() ? std::string() : state->root + "/" + state->sessionName;
}

void JournalFolder::Flush()
{
    State& s = *state;
    if (s.sessionFd < 0)
        return;
    std::unique_lock<std::mutex> hold(s.mutex);
    s.hurry = true;
    s.changed.notify_all();
    // Both conditions are needed: the flusher clears `folderUnsynced` before it syncs, and
    // `flushing` covers the time until it is done.
    s.changed.wait(hold, [&s] { return !s.folderUnsynced && !s.flushing; });
}
