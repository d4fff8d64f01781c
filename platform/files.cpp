// Replacing a file's contents without ever leaving it half written.
#include "platform/winservices.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void SetReason(char* reason, size_t reasonSize, const QString& text)
{
    if (reason == nullptr || reasonSize == 0)
        return;
    std::snprintf(reason, reasonSize, "%s", text.toLocal8Bit().constData());
}

// Qt's words for a failure, or the system's when Qt has none of its own.
QString ReasonOf(const QSaveFile& file, int savedErrno)
{
    QString text = file.errorString();
    if (text.isEmpty() || text == QLatin1String("Unknown error"))
        text = QString::fromLocal8Bit(std::strerror(savedErrno != 0 ? savedErrno : EIO));
    return text;
}

}  // namespace

BOOL ReplaceFileContents(LPCSTR path, const char* data, size_t size, char* reason, size_t reasonSize)
{
    SetReason(reason, reasonSize, QString());
    if (path == nullptr || *path == '\0') {
        SetReason(reason, reasonSize, QString::fromLocal8Bit(std::strerror(ENOENT)));
        return FALSE;
    }

    // QSaveFile writes a temporary file beside the target, gives it the
    // target's permissions, and renames it over the target on commit; it
    // never falls back to writing the target in place.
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
    errno = 0;
    if (!file.commit()) {
        SetReason(reason, reasonSize, ReasonOf(file, errno));
        return FALSE;
    }
    return TRUE;
}
