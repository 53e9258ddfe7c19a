// Saving over a data file that another program changed since this session
// read it: the other program's file stays as it is, the session's lines go
// to a conflict file beside it, and the save fails naming both. Also saving
// through a symbolic link.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "store/data_file_guard.h"
#include "store/line_rules.h"
#include "store_session.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::WriteBytes;

QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

mode_t ModeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// Rewrites the file as another program would, then puts its modification
// time back, so that only the bytes tell the change.
void RewriteKeepingTime(const QString& path, const std::string& bytes) {
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    WriteBytes(path, bytes);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The sample file with one byte of a value changed: same size, other content.
std::string SameSizeOtherBytes(std::string bytes) {
    const std::size_t at = bytes.find("LastGroup=");
    const std::size_t digit = at == std::string::npos ? bytes.size() / 2 : at + 10;
    bytes[digit] = bytes[digit] == '7' ? '8' : '7';
    return bytes;
}

class SaveConflictTest : public ::testing::Test {
protected:
    SaveConflictTest() { s.LoadSample(); }

    void AddPassword(const std::string& description) {
        PasswordBuffer& buffer = s.store.Password();
        buffer.GroupID = s.Id("Work");
        buffer.Description = s.E(description);
        s.store.AddPassword("");
    }

    // Adds a password, expecting the save to fail; returns the message.
    std::string AddPasswordFailing(const std::string& description) {
        try {
            AddPassword(description);
        } catch (const TolvaneError& error) {
            return error.what();
        }
        ADD_FAILURE() << "the save of " << description << " reported success";
        return {};
    }

    QString ConflictFile() const {
        return s.dir.filePath("alice (conflict 2005-03-07 21-05-02).tv");
    }

    test::Session s{kBlowfish};
};

struct OtherWriter {
    const char* name;
    std::function<void(const QString& path)> change;
    bool removed;
};

TEST_F(SaveConflictTest, AnotherProgramsChangeIsKeptAndTheSessionsLinesGoBesideIt) {
    const std::vector<OtherWriter> writers = {
        {"same size and time, other bytes",
         [](const QString& path) { RewriteKeepingTime(path, SameSizeOtherBytes(ReadBytes(path))); },
         false},
        {"longer file", [](const QString& path) { WriteBytes(path, ReadBytes(path) + "\r\n"); },
         false},
        {"file deleted", [](const QString& path) { QFile::remove(path); }, true},
        {"file renamed away", [](const QString& path) { QFile::rename(path, path + ".moved"); },
         true},
    };
    for (const OtherWriter& writer : writers) {
        SCOPED_TRACE(writer.name);
        test::Session fresh{kBlowfish};
        s.lines.Wipe();
        std::swap(s.dir, fresh.dir);  // each case in a folder of its own
        s.path = s.dir.filePath("alice.tv");
        s.store.SetDataFilePath(s.path);
        s.LoadSample();

        writer.change(s.path);
        const bool existsAfterOther = QFile::exists(s.path);
        const std::string othersBytes = existsAfterOther ? ReadBytes(s.path) : std::string();
        const mode_t savedMask = ::umask(0);
        const std::string message = AddPasswordFailing("after the other program");
        ::umask(savedMask);

        EXPECT_EQ(QFile::exists(s.path), existsAfterOther);
        if (existsAfterOther) EXPECT_EQ(ReadBytes(s.path), othersBytes);
        ASSERT_EQ(s.store.ConflictPath(), ConflictFile());
        EXPECT_EQ(ReadBytes(ConflictFile()), JoinLines(s.lines.Lines()))
            << "the conflict file holds every line of the session";
        EXPECT_EQ(ModeOf(ConflictFile()), 0600u);
        LineStore reread;
        reread.LoadDataFile(ConflictFile());
        EXPECT_EQ(reread.Lines(), s.lines.Lines());
        EXPECT_NE(s.lines.IndexOfLine("Description=" + s.E("after the other program")), -1)
            << "the session keeps its change in memory";

        const std::string dataFile = "\"" + s.path.toStdString() + "\"";
        EXPECT_EQ(message,
                  dataFile + (writer.removed ? " was removed or renamed" : " was changed") +
                      " by another program since Tolvane read it. Your changes were "
                      "saved to \"" +
                      ConflictFile().toStdString() + "\"; " + dataFile +
                      (writer.removed ? " was not created again." : " was left as it is."));
    }
}

TEST_F(SaveConflictTest, LaterSavesKeepGoingToTheSameConflictFileUntilTheFileIsReadAgain) {
    RewriteKeepingTime(s.path, SameSizeOtherBytes(s.FileBytes()));
    const std::string othersBytes = s.FileBytes();
    AddPasswordFailing("first");

    s.clock.Set({2005, 3, 7, 21, 6, 0, 0});  // a later save must not start a second file
    const std::string message = AddPasswordFailing("second");
    EXPECT_NE(message.find(ConflictFile().toStdString()), std::string::npos) << message;
    EXPECT_THROW(s.store.DeletePassword(s.Id("P1")), TolvaneError) << "a delete fails alike";
    EXPECT_EQ(ReadBytes(ConflictFile()), JoinLines(s.lines.Lines()));
    EXPECT_EQ(s.FileBytes(), othersBytes);
    EXPECT_EQ(EntriesOf(s.dir.path()).size(), 2)
        << EntriesOf(s.dir.path()).join(", ").toStdString();

    // Signing on again reads the other program's file and saves normally.
    s.store.LoadDataFile();
    AddPassword("after reading again");
    EXPECT_TRUE(s.store.ConflictPath().isEmpty());
    EXPECT_EQ(s.FileBytes(), JoinLines(s.lines.Lines()));
}

TEST_F(SaveConflictTest, UnchangedFileIsSavedAgainAndAgainWithoutConflict) {
    AddPassword("one");
    AddPassword("two");  // the file just written is remembered as the session's own
    s.store.HoldSaves();
    AddPassword("three");
    s.store.ReleaseSaves();
    EXPECT_EQ(s.FileBytes(), JoinLines(s.lines.Lines()));
    EXPECT_TRUE(s.store.ConflictPath().isEmpty());
    EXPECT_EQ(EntriesOf(s.dir.path()), QStringList{"alice.tv"});
}

TEST_F(SaveConflictTest, ConflictFileWriteFailureSaysTheChangesAreOnlyInMemory) {
    WriteBytes(s.path, "changed elsewhere\r\n");
    ASSERT_TRUE(QDir(s.dir.path()).mkdir("alice (conflict 2005-03-07 21-05-02).tv"));
    // A folder of that name is skipped; a second one in its place is taken.
    const QString second = s.dir.filePath("alice (conflict 2005-03-07 21-05-02 2).tv");
    AddPasswordFailing("skips the taken name");
    EXPECT_EQ(s.store.ConflictPath(), second);
    EXPECT_EQ(ReadBytes(second), JoinLines(s.lines.Lines()));

    ASSERT_TRUE(QFile::remove(second));
    ASSERT_TRUE(QDir(s.dir.path()).mkdir("alice (conflict 2005-03-07 21-05-02 2).tv"));
    const std::string message = AddPasswordFailing("cannot be written anywhere");
    EXPECT_NE(message.find("Your changes could not be saved to \"" + second.toStdString() +
                           "\" either (Cannot write the file"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("are kept only while Tolvane runs"), std::string::npos) << message;
    EXPECT_EQ(s.FileBytes(), "changed elsewhere\r\n");
}

TEST(ConflictFilePath, NamesTheFileAfterTheDataFileAndTheMoment) {
    const DateTimeParts moment{2026, 12, 2, 8, 3, 5, 0};
    const struct {
        const char* file;
        const char* conflict;
    } cases[] = {
        {"/data/alice.tv", "/data/alice (conflict 2026-12-02 08-03-05).tv"},
        {"/data/mr.smith.tv", "/data/mr.smith (conflict 2026-12-02 08-03-05).tv"},
        {"/data/plain", "/data/plain (conflict 2026-12-02 08-03-05)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConflictFilePath(c.file, moment), c.conflict);
    }
}

// A data file kept elsewhere through a symbolic link stays a link; the
// target gets the new content and no temporary file is left in either folder.
TEST(SaveThroughLink, TheTargetIsRewrittenAndTheLinkStays) {
    test::Session s{kDiamond2};
    ASSERT_TRUE(QDir(s.dir.path()).mkdir("shared"));
    const QString target = s.dir.filePath("shared/alice.tv");
    ASSERT_TRUE(QFile::link(target, s.path));
    s.LoadSample();  // written through the link

    PasswordBuffer& buffer = s.store.Password();
    buffer.GroupID = s.Id("Work");
    buffer.Description = s.E("through the link");
    s.store.AddPassword("");

    EXPECT_TRUE(QFileInfo(s.path).isSymLink());
    EXPECT_EQ(QFileInfo(s.path).symLinkTarget(), target);
    EXPECT_EQ(ReadBytes(target), JoinLines(s.lines.Lines()));
    EXPECT_EQ(EntriesOf(s.dir.path()), (QStringList{"alice.tv", "shared"}));
    EXPECT_EQ(EntriesOf(s.dir.filePath("shared")), QStringList{"alice.tv"});

    // A second save finds the target as it left it: no false conflict.
    buffer.GroupID = s.Id("Work");
    buffer.Description = s.E("second");
    s.store.AddPassword("");
    EXPECT_EQ(ReadBytes(target), JoinLines(s.lines.Lines()));
}

}  // namespace
}  // namespace tolvane
