#pragma once
// What the data file was when this session last read or wrote it: its size,
// its modification time and a digest of its bytes. Another program that
// rewrites the file (a second computer on a shared folder, a sync client)
// changes at least one of them; the digest catches a rewrite of the same
// length that kept or restored the modification time.
//
// The digest only has to tell accidental changes apart within one run of the
// program, so it is a fast 64-bit hash rather than a cryptographic one: every
// save digests the whole file twice, and MD5 made that most of a save's work.

#include <QtGlobal>
#include <cstdint>
#include <string_view>

class QString;

namespace tolvane {

struct FileIdentity {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedMs = 0;
    std::uint64_t digest = 0;
};

// The size and modification time of the file at path (a symbolic link is
// followed); the digest is left empty for the caller to fill.
FileIdentity StatFile(const QString& path);

// The digest of bytes.
std::uint64_t DigestOf(std::string_view bytes);

// The identity of the file at path, whose content is known to be bytes
// (they were just read from it or written to it).
FileIdentity IdentityOfContent(const QString& path, std::string_view bytes);

// True while the file at path is still the one identity describes. The file
// is read and digested only when its size and time still match, which is the
// common case; a file that cannot be read counts as changed.
bool IsStillSameFile(const FileIdentity& identity, const QString& path);

}  // namespace tolvane
