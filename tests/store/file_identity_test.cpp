// Whether a file is still the one a session read or wrote: the digest of the
// bytes in memory must agree with the digest of the same bytes read from the
// disk at any length, and a changed byte anywhere must show.

#include "store/file_identity.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "store_session.h"

namespace tolvane {
namespace {

void PutTimeBack(const QString& path, const struct stat& before) {
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST(FileIdentity, ADifferentByteAnywhereShowsEvenAtTheSameSizeAndTime) {
    constexpr std::size_t kSlice = 64 * 1024;
    const std::size_t sizes[] = {0, 1, kSlice - 1, kSlice, 2 * kSlice, 3 * kSlice + 17};
    QTemporaryDir dir;
    const QString path = dir.filePath("data.tv");
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('A' + i % 23);
        test::WriteBytes(path, bytes);
        const FileIdentity known = IdentityOfContent(path, bytes);
        EXPECT_TRUE(IsStillSameFile(known, path));
        if (size == 0) continue;

        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        for (const std::size_t at : {std::size_t{0}, size / 2, size - 1}) {
            std::string changed = bytes;
            changed[at] = static_cast<char>(changed[at] ^ 1);
            test::WriteBytes(path, changed);
            PutTimeBack(path, before);
            EXPECT_FALSE(IsStillSameFile(known, path)) << "byte " << at;
        }
        test::WriteBytes(path, bytes);
        PutTimeBack(path, before);
        EXPECT_TRUE(IsStillSameFile(known, path)) << "the same bytes again";
    }
}

TEST(FileIdentity, AMissingFileIsNotTheFileThatWasRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("data.tv");
    test::WriteBytes(path, "lines\r\n");
    const FileIdentity known = IdentityOfContent(path, "lines\r\n");
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(IsStillSameFile(known, path));
}

}  // namespace
}  // namespace tolvane
