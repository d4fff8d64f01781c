/*
 * Finds the session folders under a root whose lock can be taken and reads their journals into
 * memory. The constructor does all the finding and reading; the later calls work on the sessions
 * and journals it recorded. The open lock descriptors in the state are what holds the sessions, so
 * they are closed only in the destructor. Removal happens only on request: journals first, then
 * the session folders left empty.
 */
#include "platform/host/journal_folder.h"
#include "platform/host/journal_layout.h"

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace journal_layout;

// The names in a folder, sorted, without "." and "..".
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, the same as a folder with nothing in it.
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    // readdir promises no order; sorting gives the journals the same order on every run.
    std::sort(names.begin(), names.end());
    return names;
}

LeftJournal ReadJournal(const std::string& path)
{
    LeftJournal journal;
    journal.path = path;
    // A journal is never a FIFO or a device: such a name is not opened for
    // reading, which could wait for ever.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // With a failed open, fstat is never reached, so errno is still that of open. A symbolic
        // link ends here too, because O_NOFOLLOW refuses it.
        journal.error = fd < 0 ? errno : EINVAL;
        if (fd >= 0)
            close(fd);
        return journal;
    }
    char buffer[8192];
    while (journal.bytes.size() <= LeftJournals::LargestJournal) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // A read that fails part way sets the error but keeps the bytes already read.
        if (n < 0)
            journal.error = errno;
        if (n <= 0)
            break;
        journal.bytes.append(buffer, static_cast<size_t>(n));
    }
    // One byte over the limit is kept so that a caller can tell a journal that is too large from
    // one of exactly 1048576 bytes. With full reads of 8192, the loop stops at 1056768 bytes and
    // this cuts them to 1048577.
    if (journal.bytes.size() > LeftJournals::LargestJournal + 1)
        journal.bytes.resize(LeftJournals::LargestJournal + 1);
    close(fd);
    return journal;
}

}  // namespace

struct LeftJournals::State {
    struct Session {
        std::string folder;
        int lockFd;
    };
    std::vector<Session> sessions;
    std::vector<LeftJournal> journals;
};

LeftJournals::LeftJournals(const std::string& root) : state(std::make_unique<State>())
{
    if (root.empty())
        return;
    for (const std::string& name : NamesIn(root)) {
        if (name.compare(0, std::string(SessionPrefix).size(), SessionPrefix) != 0)
            continue;
        std::string folder = root;
        folder += "/";
        folder += name;
        // A session whose lock cannot be had belongs to a run still running.
        std::string lockPath = folder;
        lockPath += "/";
        lockPath += LockName;
        const int lock = open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (lock < 0)
            continue;
        // The lock belongs to this opening of the file, so even a session that this same process
        // holds through another descriptor is refused here. LOCK_NB makes that an immediate
        // failure instead of a wait.
        if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
            close(lock);
            continue;
        }
        // The folder is listed only once its lock is held, when no owner can still be writing in
        // it.
        state->sessions.push_back(State::Session{folder, lock});
        for (const std::string& entry : NamesIn(folder)) {
            if (entry != LockName && !IsHidden(entry)) {
                std::string path = folder;
                path += "/";
                path += entry;
                state->journals.push_back(ReadJournal(path));
            }
        }
    }
}

LeftJournals::~LeftJournals()
{
    // Closing the descriptor is what gives up the flock lock.
    for (const State::Session& session : state->sessions)
        close(session.lockFd);
}

const std::vector<LeftJournal>& LeftJournals::Journals() const { return state->journals; }

bool LeftJournals::Remove(const std::string& path)
{
    // Only a path that the constructor recorded is ever unlinked. The entry stays in the list, so
    // removing the same path twice gives false the second time.
    const auto held = std::find_if(state->journals.begin(), state->journals.end(),
                                   [&path](const LeftJournal& journal) { return journal.path == path; });
    return held != state->journals.end() && unlink(path.c_str()) == 0;
}

void LeftJournals::RemoveEmptySessions()
{
    for (const State::Session& session : state->sessions) {
        bool empty = true;
        for (const std::string& entry : NamesIn(session.folder))
            empty = empty && (entry == LockName || IsHidden(entry));
        if (!empty)
            continue;
        // Writes a run left half done go with its session.
        for (const std::string& entry : NamesIn(session.folder))
            if (entry != LockName)
                unlink((session.folder + "/" + entry).c_str());
        // The lock file goes last, as rmdir takes only an empty folder. The lock itself lasts
        // beyond its name, until the descriptor is closed.
        unlink((session.folder + "/" + LockName).c_str());
        rmdir(session.folder.c_str());
    }
}
