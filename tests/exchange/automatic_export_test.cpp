// The automatic export at the end of a session: when it runs, where it writes,
// the dated file name, and the paths it refuses.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "exchange/automatic_export.h"
#include "session/sample_user.h"
#include "settings/options_file.h"

namespace tolvane::test {
namespace {

// The stamp uses a 12-hour clock: hour 0 becomes 12 am, 12 becomes 12 pm and 14 becomes 02 pm.
// Only the last dot splits off the extension, and a name without one takes the stamp at its end.
TEST(DatedExportPathTest, TheStampGoesBetweenNameAndExtensionOnA12HourClock) {
    struct Case {
        const char* path;
        DateTimeParts now;
        const char* dated;
    };
    const std::vector<Case> cases = {
        {"/backup/pw.txt", {2025, 3, 7, 14, 5, 9}, "/backup/pw 2025-03-07 02-05-09 pm.txt"},
        {"/backup/pw.txt", {2025, 3, 7, 0, 30, 0}, "/backup/pw 2025-03-07 12-30-00 am.txt"},
        {"/backup/pw.txt", {2025, 12, 31, 12, 0, 0}, "/backup/pw 2025-12-31 12-00-00 pm.txt"},
        {"/backup/pw.txt", {2025, 1, 2, 11, 59, 59}, "/backup/pw 2025-01-02 11-59-59 am.txt"},
        {"/backup/archive.tar.gz",
         {2025, 3, 7, 23, 1, 2},
         "/backup/archive.tar 2025-03-07 11-01-02 pm.gz"},
        {"/backup/plain", {2025, 3, 7, 9, 1, 2}, "/backup/plain 2025-03-07 09-01-02 am"},
        {"/pw.tv", {2025, 3, 7, 9, 1, 2}, "/pw 2025-03-07 09-01-02 am.tv"},
    };
    for (const Case& c : cases) EXPECT_EQ(DatedExportPath(c.path, c.now), c.dated) << c.path;
}

class AutomaticExportTest : public ::testing::Test {
protected:
    // Export runs only after a changing session, so each test starts with a change recorded.
    AutomaticExportTest() { alice_.session.dataChanged = true; }

    // The fields are, in order, enabled, path and appendDateTime.
    AutomaticExportSettings Settings(const QString& path, bool append = false) {
        return {true, path, append};
    }
    const auto& Messages() { return alice_.recorders.sink.messages; }

    QTemporaryDir dir_;
    // Declared after dir_ because members are built in declaration order, so the temporary folder
    // exists before the user's file is placed in it.
    SampleUser alice_{dir_.path(), "alice", "Diamond2", "alpha"};
};

TEST_F(AutomaticExportTest, WritesTheWholeStoreOnlyAfterAChangingSession) {
    const QString out = dir_.path() + "/backup.txt";
    EXPECT_TRUE(RunAutomaticExport(alice_.session, Settings(out), alice_.Seams()));
    const std::string exported = BytesOf(out);
    EXPECT_TRUE(exported.starts_with("[General]\r\nFileFormatVersion=4.01\r\nEncryption=Diamond2"));
    // The exported header leaves out LastGroup.
    EXPECT_EQ(exported.find("LastGroup"), std::string::npos);
    QFile::remove(out);

    // A disabled setting, an unchanged session and an empty master password each stop the export.
    AutomaticExportSettings off = Settings(out);
    off.enabled = false;
    EXPECT_FALSE(RunAutomaticExport(alice_.session, off, alice_.Seams()));
    alice_.session.dataChanged = false;
    EXPECT_FALSE(RunAutomaticExport(alice_.session, Settings(out), alice_.Seams()));
    alice_.session.dataChanged = true;
    alice_.session.masterPassword.clear();
    EXPECT_FALSE(RunAutomaticExport(alice_.session, Settings(out), alice_.Seams()));
    EXPECT_FALSE(QFileInfo::exists(out));
    // These three refusals are silent: no file is written and no message is shown.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AutomaticExportTest, RefusedPathsAreReportedAndTheDataFileStaysAsItWas) {
    const std::string check =
        " Please check the information in the Options dialog box the next time you start "
        "Tolvane.";
    const std::string dataFile = alice_.Bytes();
    // "relative" exists in the working folder, but a relative path made of one
    // folder name and a file name has no folder above it.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("relative"));
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    struct Case {
        QString path;
        std::string message;
    };
    // In order: a path ending in a separator has no file name, a folder that does not exist, a
    // one-folder relative path, and the data file's own path.
    const std::vector<Case> cases = {
        {dir_.path() + "/",
         "The automatic export filename is invalid and the export cannot "
         "proceed." +
             check},
        {dir_.path() + "/deleted/backup.txt",
         "The automatic export path is invalid and the export cannot proceed." + check},
        {"relative/backup.txt",
         "The automatic export path is invalid and the export cannot proceed." + check},
        {alice_.path,
         "The automatic export cannot proceed because the export path cannot have the same "
         "location and filename as your password data file." +
             check},
    };
    for (const Case& c : cases) {
        alice_.recorders.sink.messages.clear();
        EXPECT_FALSE(RunAutomaticExport(alice_.session, Settings(c.path), alice_.Seams()));
        ASSERT_EQ(Messages().size(), 1u) << c.path.toStdString();
        EXPECT_EQ(Messages()[0].title, "Tolvane");
        EXPECT_EQ(Messages()[0].text, c.message);
    }
    QDir::setCurrent(workingFolder);
    EXPECT_EQ(alice_.Bytes(), dataFile);
    // QDir::Files leaves out the "relative" folder, so this shows that no export file was created.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"alice.tv"}));
}

TEST_F(AutomaticExportTest, WithTheDateTheDataFilesOwnPathGivesAFileBesideIt) {
    const std::string dataFile = alice_.Bytes();
    // With the date added, the path no longer equals the data file's, so the export goes to a
    // stamped file next to it.
    EXPECT_TRUE(RunAutomaticExport(alice_.session, Settings(alice_.path, true), alice_.Seams()));
    const QString dated = dir_.path() + "/alice 2025-03-07 02-05-09 pm.tv";
    EXPECT_TRUE(QFileInfo::exists(dated));
    EXPECT_EQ(alice_.Bytes(), dataFile);
}

TEST_F(AutomaticExportTest, TheOptionsGiveThePathOrTheDataFile) {
    OptionsFile options(dir_.path() + "/options.ini");
    // With nothing written yet, export is off, the path falls back to the data file's and no date
    // is added.
    AutomaticExportSettings read = ReadAutomaticExportSettings(options, alice_.path);
    EXPECT_FALSE(read.enabled);
    EXPECT_EQ(read.path, alice_.path);
    EXPECT_FALSE(read.appendDateTime);

    options.Write(options::kAutoExport, true);
    options.Write(options::kAutoExportPath, dir_.path() + "/out.txt");
    options.Write(options::kAutoExportAppend, true);
    read = ReadAutomaticExportSettings(options, alice_.path);
    EXPECT_TRUE(read.enabled);
    EXPECT_EQ(read.path, dir_.path() + "/out.txt");
    EXPECT_TRUE(read.appendDateTime);

    // At close the options are read as they are then.
    EXPECT_TRUE(RunAutomaticExport(alice_.session, options, alice_.Seams()));
    EXPECT_TRUE(QFileInfo::exists(dir_.path() + "/out 2025-03-07 02-05-09 pm.txt"));
}

}  // namespace
}  // namespace tolvane::test
