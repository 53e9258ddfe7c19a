#include "store/file_identity.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "crypto/secure_wipe.h"

namespace tolvane {
namespace {

// The digest is folded from the hashes of 64 KiB slices, so that a file can
// be digested while it is read, without a second copy of it in memory.
constexpr std::size_t kSlice = 64 * 1024;
constexpr std::uint64_t kDigestStart = 0xCBF29CE484222325ULL;

std::uint64_t Folded(std::uint64_t digest, std::string_view slice) {
    return (digest ^ std::hash<std::string_view>{}(slice)) * 0x100000001B3ULL;
}

// Fills buffer from file as far as it goes; -1 on a read error.
qint64 ReadSlice(QFile& file, char* buffer) {
    qint64 filled = 0;
    while (filled < static_cast<qint64>(kSlice)) {
        const qint64 got = file.read(buffer + filled, static_cast<qint64>(kSlice) - filled);
        if (got < 0) return -1;
        if (got == 0) break;
        filled += got;
    }
    return filled;
}

// Read rather than mapped: a mapping of a file that another program cuts
// short meanwhile would crash the program. The slice buffer held the file's
// bytes, so it is wiped.
bool DigestOfFile(const QString& path, std::uint64_t& digest) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    char buffer[kSlice];
    digest = kDigestStart;
    qint64 got = 0;
    while ((got = ReadSlice(file, buffer)) > 0) {
        digest = Folded(digest, {buffer, static_cast<std::size_t>(got)});
    }
    SecureZero(buffer, sizeof buffer);
    return got == 0;
}

}  // namespace

FileIdentity StatFile(const QString& path) {
    const QFileInfo info(path);
    FileIdentity identity;
    identity.exists = info.exists();
    if (identity.exists) {
        identity.size = info.size();
        identity.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    }
    return identity;
}

std::uint64_t DigestOf(std::string_view bytes) {
    std::uint64_t digest = kDigestStart;
    for (std::size_t at = 0; at < bytes.size(); at += kSlice) {
        digest = Folded(digest, bytes.substr(at, kSlice));
    }
    return digest;
}

FileIdentity IdentityOfContent(const QString& path, std::string_view bytes) {
    FileIdentity identity = StatFile(path);
    identity.digest = DigestOf(bytes);
    return identity;
}

bool IsStillSameFile(const FileIdentity& identity, const QString& path) {
    const FileIdentity now = StatFile(path);
    if (!identity.exists || !now.exists) return identity.exists == now.exists;
    if (now.size != identity.size || now.modifiedMs != identity.modifiedMs) return false;
    std::uint64_t digest = 0;
    return DigestOfFile(path, digest) && digest == identity.digest;
}

}  // namespace tolvane
