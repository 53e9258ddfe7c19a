/*
 * Checks WriteFileAtomically on a real folder. A new file gets mode 0600 whatever the umask, and
 * an existing file keeps its mode. When the folder refuses new entries, the file size limit is
 * reached or the folder is missing, the call throws a TolvaneError whose text begins with the
 * file's path. In those failures the old bytes survive and no extra entry is left behind.
 * RunAsOrdinaryUser and FileSizeLimit change process-wide state and restore it when they go out of
 * scope.
 */
#include "store/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "platform/error_message.h"
#include "store_session.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::WriteBytes;

mode_t ModeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    // Masking with 07777 keeps the permission and special bits and drops the file type. A failed
    // stat gives 0, which no test expects.
    return info.st_mode & 07777;
}

void SetMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

QStringList EntriesOf(const QString& folder) {
    // Hidden is included so that an entry whose name starts with a dot is still counted.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Expects WriteFileAtomically to fail with a text that names the file.
void ExpectWriteFails(const QString& path, std::string_view bytes) {
    try {
        WriteFileAtomically(path, bytes);
        ADD_FAILURE() << "no error writing " << path.toStdString();
    } catch (const TolvaneError& error) {
        const std::string text = error.what();
        // rfind with position 0 is a prefix test: the text must start with this exact wording.
        EXPECT_EQ(text.rfind("Cannot write the file \"" + path.toStdString() + "\": ", 0), 0u)
            << text;
    }
}

// Root may write anywhere, so a folder's permissions only bite once the
// effective user is an ordinary one; the real user stays root to switch back.
class RunAsOrdinaryUser {
public:
    RunAsOrdinaryUser() {
        // seteuid changes only the effective user, so the real user stays root and the destructor
        // can switch back.
        if (::geteuid() == 0) switched_ = ::seteuid(65534) == 0;
    }
    ~RunAsOrdinaryUser() {
        if (switched_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    // Also true when the test did not run as root to begin with.
    bool Usable() const { return ::geteuid() != 0; }

private:
    bool switched_ = false;
};

// Lets a file grow to limit bytes; writing past it fails like a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process, so it is ignored and a write past the
        // limit fails with an error.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(WriteFileAtomically, NewFileIsPrivateWhateverTheUmask) {
    QTemporaryDir dir;
    const QString path = dir.filePath("new.tv");
    // With umask 0, a plain create could give a wide mode, so 0600 shows that the mode is set by
    // the write itself.
    const mode_t savedMask = ::umask(0);
    WriteFileAtomically(path, "content\r\n");
    ::umask(savedMask);
    EXPECT_EQ(ReadBytes(path), "content\r\n");
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(WriteFileAtomically, ExistingFileKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.tv");
    WriteBytes(path, "old");
    SetMode(path, 0640);
    WriteFileAtomically(path, "new");
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(EntriesOf(dir.path()), QStringList{"shared.tv"});
}

TEST(WriteFileAtomically, UnwritableFolderLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("alice.tv");
    WriteBytes(path, "old content\r\n");
    SetMode(path, 0666);  // the file itself could be written; the folder refuses
    // A folder at 0555 lets the existing file be read but allows no new entry in it.
    SetMode(dir.path(), 0555);
    {
        RunAsOrdinaryUser user;
        if (!user.Usable()) {
            // Write permission is restored before skipping so that QTemporaryDir can still remove
            // the folder.
            SetMode(dir.path(), 0700);
            GTEST_SKIP() << "cannot give up root's right to write anywhere";
        }
        ExpectWriteFails(path, "new content\r\n");
    }
    // This runs after the guard is gone and the user is root again.
    SetMode(dir.path(), 0700);
    EXPECT_EQ(ReadBytes(path), "old content\r\n");
    EXPECT_EQ(EntriesOf(dir.path()), QStringList{"alice.tv"});
}

TEST(WriteFileAtomically, FullDiskLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("alice.tv");
    WriteBytes(path, "old content\r\n");
    {
        FileSizeLimit limit(64 * 1024);
        // A 1 MiB write against a 64 KiB limit fails partway through.
        ExpectWriteFails(path, std::string(1024 * 1024, 'x'));
    }
    EXPECT_EQ(ReadBytes(path), "old content\r\n");
    EXPECT_EQ(EntriesOf(dir.path()), QStringList{"alice.tv"});
}

TEST(WriteFileAtomically, MissingFolderFails) {
    QTemporaryDir dir;
    ExpectWriteFails(dir.filePath("gone/alice.tv"), "x");
}

}  // namespace
}  // namespace tolvane
