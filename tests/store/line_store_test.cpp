/*
 * Tests LineStore, which holds the data file as a vector of lines and edits it by index. Lookups
 * by whole line, or by the name before the first "=", ignore ASCII letter case and return the
 * first match or -1. SetValue and InsertAfterName edit the header through those lookups.
 * LoadDataFile accepts any line breaks, SaveDataFile writes CR LF after each line, and a failed
 * load throws while the held lines stay unchanged.
 */
#include "store/line_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/error_message.h"
#include "store_session.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::WriteBytes;
using Lines = std::vector<std::string>;

// Builds a store straight from lines so lookups and edits can be tested without a file.
LineStore StoreOf(Lines lines) {
    LineStore store;
    store.SetLines(std::move(lines));
    return store;
}

// A minimal header with empty sections; TotalGroups sits at index 3 and TotalPasswords at index 4,
// which the header tests rely on.
const Lines kHeader = {
    "[General]",
    "FileFormatVersion=4.01",
    "Encryption=Diamond2",
    "TotalGroups=1",
    "TotalPasswords=0",
    "",
    "[Groups]",
    "[EndGroups]",
    "",
    "[Passwords]",
    "[EndPasswords]",
};

// Index 2 wins over index 3 because the first match counts even when its case differs, while a
// trailing space makes no match at all.
TEST(LineStoreLookup, WholeLinesIgnoreLetterCaseAndTakeTheFirstMatch) {
    LineStore store = StoreOf({"[General]", "x", "[ENDGROUPS]", "[EndGroups]"});
    EXPECT_EQ(store.IndexOfLine("[EndGroups]"), 2);
    EXPECT_EQ(store.IndexOfLine("[endgroups] "), -1);
    EXPECT_EQ(store.IndexOfLine("[Passwords]"), -1);
}

// A name matches only the whole text before the first "=", so "TotalGroupsOld" and "x" are not
// TotalGroups. Value gives an empty string both for an empty value and for a missing name.
TEST(LineStoreLookup, NamesIgnoreLetterCaseAndMatchTheWholeName) {
    LineStore store = StoreOf(
        {"TotalGroupsOld=7", "x=TotalGroups=9", "totalgroups=3", "TotalGroups=4", "Empty="});
    EXPECT_EQ(store.IndexOfName("TotalGroups"), 2);
    EXPECT_EQ(store.Value("TOTALGROUPS"), "3");
    EXPECT_EQ(store.IndexOfName("Empty"), 4);
    EXPECT_EQ(store.Value("Empty"), "");
    EXPECT_EQ(store.IndexOfName("Missing"), -1);
    EXPECT_EQ(store.Value("Missing"), "");
    EXPECT_EQ(store.IndexOfName("x=TotalGroups"), -1);  // a name never holds "="
}

// Rewriting uses the name as passed, here lowercase, and keeps the line count. With no TotalGroups
// line at all, the new line goes after the last line, not into the header.
TEST(LineStoreHeader, SetValueRewritesInPlaceOrAppendsAMissingKey) {
    LineStore store = StoreOf(kHeader);
    store.SetValue("totalgroups", "2");
    EXPECT_EQ(store.Line(3), "totalgroups=2");
    EXPECT_EQ(store.Count(), static_cast<int>(kHeader.size()));

    LineStore damaged = StoreOf({"[General]", "[Groups]", "[EndGroups]", "[EndPasswords]"});
    damaged.SetValue("TotalGroups", "5");
    EXPECT_EQ(damaged.Lines().back(), "TotalGroups=5");  // after "[EndPasswords]"
    EXPECT_EQ(damaged.Value("TotalGroups"), "5");
}

// The line goes right after the named one, found without regard to case; when that name is absent
// it is appended at the end.
TEST(LineStoreHeader, InsertAfterNamePlacesLastGroupBehindTotalPasswords) {
    LineStore store = StoreOf(kHeader);
    store.InsertAfterName("TOTALPASSWORDS", "LastGroup=3");
    EXPECT_EQ(store.Line(4), "TotalPasswords=0");
    EXPECT_EQ(store.Line(5), "LastGroup=3");
    EXPECT_EQ(store.Line(6), "");

    LineStore noTotals = StoreOf({"[General]"});
    noTotals.InsertAfterName("TotalPasswords", "LastGroup=0");
    EXPECT_EQ(noTotals.Lines(), (Lines{"[General]", "LastGroup=0"}));
}

// Remove takes an inclusive range: from {A, b, c, d}, removing 2..3 leaves {A, b}. After that,
// Remove(1, 2) reaches past the last index and Insert at 3 is past the end, so both throw
// std::out_of_range.
TEST(LineStoreEdit, InsertReplaceRemoveAndRangeChecks) {
    LineStore store = StoreOf({"a", "d"});
    store.Insert(1, {"b", "c"});
    store.Replace(0, "A");
    store.Remove(2, 3);
    EXPECT_EQ(store.Lines(), (Lines{"A", "b"}));
    EXPECT_THROW(store.Remove(1, 2), std::out_of_range);
    EXPECT_THROW(store.Insert(3, {"x"}), std::out_of_range);
    store.Wipe();
    EXPECT_EQ(store.Count(), 0);
}

TEST(LineStoreFile, ReadsForeignLineBreaksAndSavesCrLfEverywhere) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bob.tv");
    // The input ends its lines with LF, then CR LF, then a lone CR that makes an empty line, and
    // the last line has no break.
    WriteBytes(path, "[General]\nEncryption=Blowfish\r\n\rTotalGroups=1");  // LF, CR LF, CR, none

    LineStore store;
    store.LoadDataFile(path);
    EXPECT_EQ(store.Lines(), (Lines{"[General]", "Encryption=Blowfish", "", "TotalGroups=1"}));

    store.SaveDataFile(path);
    EXPECT_EQ(ReadBytes(path), "[General]\r\nEncryption=Blowfish\r\n\r\nTotalGroups=1\r\n");
}

// Both a missing file and a directory fail to load. The message starts with the fixed text, holds
// the path with native separators, and the lines stay as they were.
TEST(LineStoreFile, UnreadableFileNamesItAndKeepsTheLines) {
    QTemporaryDir dir;
    LineStore store = StoreOf({"kept"});
    for (const QString& path : {dir.filePath("nobody.tv"), dir.path()}) {
        try {
            store.LoadDataFile(path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const TolvaneError& error) {
            const std::string text = error.what();
            EXPECT_EQ(text.rfind("Cannot read the file \"", 0), 0u) << text;
            EXPECT_NE(text.find(QDir::toNativeSeparators(path).toStdString()), std::string::npos)
                << text;
        }
        EXPECT_EQ(store.Lines(), (Lines{"kept"}));
    }
}

// LineStore copies by value, so assigning a saved copy back undoes the later edits.
TEST(LineStoreFile, AssigningACopyBackRestoresTheLines) {
    LineStore store = StoreOf({"a", "b"});
    const LineStore before = store;
    store.Replace(0, "changed");
    store.Append("more");
    store = before;
    EXPECT_EQ(store.Lines(), (Lines{"a", "b"}));
}

}  // namespace
}  // namespace tolvane
