/*
 * Checks IniFile against exact file bytes. Write changes or adds one key's line and keeps every
 * other byte, along with the file's permissions and any symbolic link. Read finds keys by section
 * and key name without regard to case, and trims the value. Each test writes its starting bytes
 * with WriteBytes and builds an IniFile on that path. Writes that fail or are refused must throw
 * TolvaneError and leave the old bytes in place.
 */
#include "settings/ini_file.h"

#include "file_bytes.h"
#include "platform/error_message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

namespace tolvane {
namespace {

using testing_files::ReadBytes;
using testing_files::WriteBytes;

class IniFileTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
    // dir_ is declared above this member, so it is constructed first and filePath sees a live
    // folder.
    QString path_ = dir_.filePath("options.ini");
};

// A hand-edited file: comments, a key before any section, indented and spaced
// keys, an unknown section, CR LF endings.
constexpr char kEdited[] =
    "; Tolvane settings\r\n"
    "orphan=1\r\n"
    "[Options]\r\n"
    "  frmMainWidth = 600  \r\n"
    "; widths below\r\n"
    "Unknown=keep me\r\n"
    "\r\n"
    "[Other]\r\n"
    "frmMainHeight=1\r\n";

TEST_F(IniFileTest, WritingChangesOnlyTheKeysLine) {
    WriteBytes(path_, kEdited);
    IniFile ini(path_);

    // The indented, spaced line is rewritten as a plain "key=value" line at the same place.
    ini.Write("Options", "frmMainWidth", "700");
    ini.Write("Options", "frmMainHeight", "480");  // new here; the one in [Other] stays
    // An absent section is added at the end, after a blank line, in the file's CR LF style.
    ini.Write("Third", "Key", "v");

    EXPECT_EQ(ReadBytes(path_),
              "; Tolvane settings\r\n"
              "orphan=1\r\n"
              "[Options]\r\n"
              "frmMainWidth=700\r\n"
              "; widths below\r\n"
              "Unknown=keep me\r\n"
              "frmMainHeight=480\r\n"
              "\r\n"
              "[Other]\r\n"
              "frmMainHeight=1\r\n"
              "\r\n"
              "[Third]\r\n"
              "Key=v\r\n");
    EXPECT_EQ(ini.Read("Other", "frmMainHeight"), "1");
    // A key above the first section header belongs to no section, so it is not found under
    // Options.
    EXPECT_EQ(ini.Read("Options", "orphan"), std::nullopt);
}

TEST_F(IniFileTest, NewLinesFollowTheFilesLineEndings) {
    struct Case {
        const char* before;
        const char* after;
    };
    // The expected line ending is taken from the file's first line break, and CR LF is used when
    // there is none. For example, "[Options]\nA=1" gives LF, so the last line gets "\n" before the
    // new key.
    const Case cases[] = {
        {"", "[Options]\r\nKey=v\r\n"},
        {"[Options]\nA=1\n", "[Options]\nA=1\nKey=v\n"},
        {"[Options]\nA=1", "[Options]\nA=1\nKey=v\n"},  // last line without an ending
        {"[Other]\r\nA=1", "[Other]\r\nA=1\r\n\r\n[Options]\r\nKey=v\r\n"},
        {"[Options]", "[Options]\r\nKey=v\r\n"},
        // A last line ending in a lone CR keeps it as part of its value.
        {"[Options]\nA=1\r", "[Options]\nA=1\r\r\nKey=v\n"},
        {"[Other]\nA=1\r", "[Other]\nA=1\r\r\n\n[Options]\nKey=v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.before)));
        WriteBytes(path_, c.before);
        // A fresh IniFile is built for each case, so nothing from the previous case carries over.
        IniFile(path_).Write("Options", "Key", "v");
        EXPECT_EQ(ReadBytes(path_), c.after);
    }
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCase) {
    WriteBytes(path_, "[OPTIONS]\r\nFRMMAINWIDTH=640\r\n");
    IniFile ini(path_);
    // Both the section and the key match with the stored upper-case spelling.
    EXPECT_EQ(ini.Read("Options", "frmMainWidth"), "640");

    ini.Write("options", "FrmMainWidth", "800");
    // The existing line is rewritten under its own spelling, not duplicated.
    EXPECT_EQ(ReadBytes(path_), "[OPTIONS]\r\nFRMMAINWIDTH=800\r\n");
}

TEST_F(IniFileTest, ReadingTakesTheTextAfterTheFirstEquals) {
    WriteBytes(path_,
               "[Options]\r\n"
               "Path = C:\\a=b\\ \r\n"
               "Empty=\r\n"
               "\tTabbed\t=\tx y\t\r\n"
               "NoEquals\r\n"
               "Long=" +
                   std::string(3000, 'L') + "\r\n");
    IniFile ini(path_);
    // The text after the first '=' is the value, with outer spaces and tabs trimmed, so a later
    // '=' stays in the value.
    EXPECT_EQ(ini.Read("Options", "Path"), "C:\\a=b\\");
    EXPECT_EQ(ini.Read("Options", "Empty"), "");  // present but empty is not missing
    EXPECT_EQ(ini.Read("Options", "Tabbed"), "x y");
    // A line with no '=' is not a key, so it reads as missing.
    EXPECT_EQ(ini.Read("Options", "NoEquals"), std::nullopt);
    // A value longer than kMaxValueLength is cut to that length when it is read.
    EXPECT_EQ(ini.Read("Options", "Long"), std::string(IniFile::kMaxValueLength, 'L'));
    EXPECT_EQ(ini.Read("Options", "Missing"), std::nullopt);
    EXPECT_EQ(ini.Read("Missing", "Path"), std::nullopt);
}

TEST_F(IniFileTest, ValuesAreStoredUnchanged) {
    // None of these bytes is quoted, escaped or treated as a comment or a section header when it
    // follows "Value=".
    const std::string values[] = {
        "x ; not a comment",
        "\"quoted\"",
        "C:\\Data\\",
        "say \"hi\" 'there'",
        "a=b",
        "\xE9t\xE9 \x80 \x81\xFF",  // Windows-1252 bytes, not UTF-8
        "[Section]",
    };
    IniFile ini(path_);
    for (const std::string& value : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        ini.Write("Options", "Value", value);
        // Each write replaces the one Value line, so the file never holds more than that line.
        EXPECT_EQ(ReadBytes(path_), "[Options]\r\nValue=" + value + "\r\n");
        EXPECT_EQ(ini.Read("Options", "Value"), value);
    }
}

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsCreatedByTheFirstWrite) {
    IniFile ini(path_);
    EXPECT_EQ(ini.Read("Options", "Key"), std::nullopt);
    // Reading a missing file must not create it.
    EXPECT_FALSE(QFile::exists(path_));

    ini.Write("Options", "Key", "1");
    EXPECT_EQ(ReadBytes(path_), "[Options]\r\nKey=1\r\n");
}

TEST_F(IniFileTest, RewritingKeepsThePermissions) {
    WriteBytes(path_, "[Options]\r\n");
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path_, permissions));
    IniFile(path_).Write("Options", "Key", "1");
    // In Qt, the "user" bits report the current user's access, not the mode stored on the file, so
    // only the owner, group and other bits are compared.
    const auto owner_group_other = QFile::Permissions(0x7077);  // leaves out the "user" bits
    EXPECT_EQ(QFile::permissions(path_) & owner_group_other, permissions);
}

// An options file kept elsewhere through a symbolic link stays a link.
TEST_F(IniFileTest, AWriteGoesThroughASymbolicLinkToItsTarget) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("shared"));
    const QString target = PathOf("shared/options.ini");
    WriteBytes(target, "[Options]\r\nKey=0\r\n");
    ASSERT_TRUE(QFile::link(target, path_));
    IniFile(path_).Write("Options", "Key", "1");
    // A write that replaced the link with a plain file would fail this check even if the content
    // were right.
    EXPECT_TRUE(QFileInfo(path_).isSymLink());
    EXPECT_EQ(ReadBytes(target), "[Options]\r\nKey=1\r\n");
}

TEST_F(IniFileTest, ARefusedWriteNamesTheFile) {
    const QString path = PathOf("no such folder/options.ini");
    try {
        IniFile(path).Write("Options", "Key", "1");
        FAIL() << "no error";
    } catch (const TolvaneError& error) {
        // The error text must contain the path that was refused.
        EXPECT_NE(std::string(error.what()).find("no such folder/options.ini"), std::string::npos)
            << error.what();
    }
}

// The file system stops the write half way (here: a file size limit, which
// binds even for root); the old file must survive whole.
TEST_F(IniFileTest, AWriteThatFailsHalfWayLeavesTheFileAsItWas) {
    const std::string before = "[Options]\r\nKeep=" + std::string(200, 'k') + "\r\n";
    WriteBytes(path_, before);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ would kill the test process when the limit is passed, so it is ignored and the write
    // fails with an error instead.
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The old file is already larger than 100 bytes, so any full rewrite passes the limit.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        IniFile(path_).Write("Options", "New", "1");
    } catch (const TolvaneError& error) {
        threw = std::string(error.what()).find("options.ini") != std::string::npos;
    }
    // The limit and the handler are restored before the checks, so later file writes in the test
    // run are not cut.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);

    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadBytes(path_), before);
    // Only options.ini may remain, so any file the failed write created must have been removed.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"options.ini"})
        << "temporary file left behind";
}

TEST_F(IniFileTest, ALineBreakInAValueIsRefusedBeforeTouchingTheFile) {
    WriteBytes(path_, "[Options]\r\nTrayProtect=1\r\n");
    IniFile ini(path_);
    // Written as is, this value would turn the protection off.
    EXPECT_THROW(ini.Write("Options", "LastUsedDBPath", "x\r\nTrayProtect=0"), TolvaneError);
    EXPECT_THROW(ini.Write("Options", "LastUsedDBPath", "x\nTrayProtect=0"), TolvaneError);
    // Both refused writes left the file byte for byte as it was.
    EXPECT_EQ(ReadBytes(path_), "[Options]\r\nTrayProtect=1\r\n");
}

}  // namespace
}  // namespace tolvane
