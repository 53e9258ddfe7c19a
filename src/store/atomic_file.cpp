#include "store/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <string>

#include "platform/error_message.h"
#include "store/path_text.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tolvane {
namespace {

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw TolvaneError("Cannot write the file " + FileAndReason(path, reason));
}

// The rename is only durable once the folder's entry is on the disk too.
void SyncFolderOf(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

}  // namespace

void WriteFileAtomically(const QString& path, std::string_view bytes) {
    const bool isNew = !QFileInfo::exists(path);
    // No direct-write fallback: writing in place could leave a torn file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
    if (isNew && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        Fail(path, file.errorString());
    }
    // QSaveFile buffers the bytes, and commit() still renames when the final
    // buffered write falls short (a full disk), so the flush is checked here.
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size()) || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        Fail(path, reason);
    }
    // commit() flushes, syncs the temporary file to the disk and renames it.
    if (!file.commit()) Fail(path, file.errorString());
    SyncFolderOf(path);
}

}  // namespace tolvane
