// Replacing a file's contents without ever leaving it half written.
#include "platform/winservices.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void SetReason(char* reason, size_t reasonSize, const QString& text)
{
    if (reason == nullptr || reasonSize == 0)
        return;
    std::snprintf(reason, reasonSize, "%s", text.toLocal8Bit().constData());
}

QString SystemWords(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The system's words for a failure where it gave any, else Qt's.
QString ReasonOf(const QSaveFile& file, int savedErrno)
{
    if (savedErrno != 0)
        return SystemWords(savedErrno);
    const QString text = file.errorString();
    return text.isEmpty() ? SystemWords(EIO) : text;
}

// Why an existing target cannot be replaced, or 0. Asked here because Qt
// answers these in words of its own that repeat the path.
int ObstacleOf(const char* path)
{
    struct stat info;
    if (stat(path, &info) != 0)
        return 0;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    return access(path, W_OK) == 0 ? 0 : errno;
}

}  // namespace

BOOL ReplaceFileContents(LPCSTR path, const char* data, size_t size, char* reason, size_t reasonSize)
{
    SetReason(reason, reasonSize, QString());
    if (path == nullptr || *path == '\0') {
        SetReason(reason, reasonSize, SystemWords(ENOENT));
        return FALSE;
    }

    // QSaveFile writes a temporary file beside the target, gives it the
    // target's permissions, and renames it over the target on commit; it
    // never falls back to writing the target in place.
    if (const int obstacle = ObstacleOf(path)) {
        SetReason(reason, reasonSize, SystemWords(obstacle));
        return FALSE;
    }

    QSaveFile file(QFile::decodeName(path));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        SetReason(reason, reasonSize, ReasonOf(file, errno));
        return FALSE;
    }
    errno = 0;
    const qint64 wanted = static_cast<qint64>(size);
    if (size > 0 && file.write(data, wanted) != wanted) {
        const int writeErrno = errno;
        SetReason(reason, reasonSize, ReasonOf(file, writeErrno));
        file.cancelWriting();
        return FALSE;
    }
    // commit() does not look at a failure of the last buffered write, and a
    // full disk shows itself only there: flush and check first, or an empty
    // file would replace the old one and be reported as saved.
    errno = 0;
    if (!file.flush()) {
        SetReason(reason, reasonSize, ReasonOf(file, errno));
        file.cancelWriting();
        return FALSE;
    }
    errno = 0;
    if (!file.commit()) {
        SetReason(reason, reasonSize, ReasonOf(file, errno));
        return FALSE;
    }
    return TRUE;
}
