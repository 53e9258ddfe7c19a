// A failure midway through an import puts the LineStore, the data file, the
// counters and the session key back exactly as they were, and says so.
#include <QTemporaryDir>

#include "crypto/crypto_error.h"
#include "exchange/import.h"
#include "exchange/import_run.h"
#include "import_file_edits.h"

namespace tolvane::test {
namespace {

std::string RestoredMessage(const std::string& what, const std::string& routine, int position) {
    return "An error has occurred: " + what + "\r\n\r\n" + std::string(kCorruptImportCause) +
           "\r\n\r\n[Error occurred in: Global." + routine +
           " - Error Position: " + std::to_string(position) + "]";
}

// Bob (Diamond2) imports Alice's (Blowfish) whole-store export.
class ImportRollbackTest : public ::testing::Test {
protected:
    void ExpectRestored(const std::string& message) {
        Session& session = bob_.session;
        EXPECT_EQ(session.lines.Lines(), lines_);
        EXPECT_EQ(bob_.Bytes(), bytes_);
        EXPECT_EQ(session.records.TotalGroups(), 3);
        EXPECT_EQ(session.records.TotalPasswords(), 3);
        // Bob's own key and password, so his data reads as before.
        EXPECT_EQ(session.masterPassword, "bravo");
        EXPECT_EQ(session.cipher.SessionCipherName(), "Diamond2");
        EXPECT_EQ(bob_.View(), SampleView());
        EXPECT_THROW(session.cipher.DecryptFieldSecond("x", "Blowfish"), KeyError);
        EXPECT_TRUE(session.records.Password().Description.empty());
        EXPECT_FALSE(session.dataChanged);

        const auto& messages = bob_.recorders.sink.messages;
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Tolvane Error");
        EXPECT_EQ(messages[0].text, message);
        const auto& views = bob_.recorders.views.events;
        EXPECT_NE(std::find(views.begin(), views.end(), "rebuild"), views.end());
        const Lines& progress = bob_.recorders.progress.events;
        EXPECT_TRUE(progress.empty() || progress.back() == "close");
    }

    QTemporaryDir dir_;
    SampleUser alice_{dir_.path(), "alice", "Blowfish", "alpha"};
    SampleUser bob_{dir_.path(), "bob", "Diamond2", "bravo", false, 2000};
    const Lines lines_ = bob_.session.lines.Lines();
    const std::string bytes_ = bob_.Bytes();
    const QString file_ = EditedExport(alice_, dir_.path() + "/import.txt");
};

TEST_F(ImportRollbackTest, AFailureAfterRecordsWereSavedIsUndone) {
    struct Case {
        const char* routine;
        ImportMode mode;
        int failAtSet;  // the progress bar's n-th move breaks (0: none)
        int position;
        bool failOnRebuild = false;
    };
    // New breaks at its second password; the merges at their second group and
    // at their second password; Replace inside the re-encryption, and after
    // the re-encrypted file was written and the session switched to the new key.
    const std::vector<Case> cases = {
        {"ImportNew", ImportMode::New, 2, 8},
        {"ImportDiscardOverwrite", ImportMode::MergeDiscard, 2, 6},
        {"ImportDiscardOverwrite", ImportMode::MergeOverwrite, 5, 7},
        {"ImportReplace", ImportMode::Replace, 20, 8},
        {"ImportReplace", ImportMode::Replace, 0, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine + std::string(" ") + std::to_string(c.failAtSet));
        bob_.recorders = {};
        if (c.failAtSet > 0) bob_.recorders.progress.failAtSet = c.failAtSet;
        bob_.recorders.views.failOnRebuild = c.failOnRebuild;
        EXPECT_EQ(
            RunImport(bob_.session, file_, "alpha", c.mode, ImportFormat::Version401, bob_.Seams()),
            ImportResult::FailedAndRestored);
        ExpectRestored(RestoredMessage(c.failOnRebuild ? "tree broke" : "progress broke", c.routine,
                                       c.position));
    }
}

TEST_F(ImportRollbackTest, AValueThatCannotBeDecryptedStopsAMergeMidway) {
    // The second password's description is no Blowfish text.
    const QString broken = EditedExport(alice_, dir_.path() + "/broken.txt", [](Lines& lines) {
        int seen = 0;
        for (std::string& line : lines) {
            if (line.starts_with("Description=") && ++seen == 2) line = "Description=not*base64";
        }
    });
    EXPECT_EQ(ImportDiscardOverwrite(bob_.session, broken, "alpha", MergeDuplicates::Discard,
                                     bob_.Seams()),
              ImportResult::FailedAndRestored);
    ExpectRestored(RestoredMessage("Blowfish: Error converting from Base64 - invalid character",
                                   "ImportDiscardOverwrite", 7));
}

TEST_F(ImportRollbackTest, ReplaceWithAnUnknownCipherNamesTheEncryption) {
    const QString twofish = EditedExport(alice_, dir_.path() + "/twofish.txt",
                                         Set("Encryption=", "Encryption=Twofish"));
    ASSERT_TRUE(ValidateImportFile(twofish));
    EXPECT_EQ(ImportReplace(bob_.session, twofish, "alpha", bob_.Seams()),
              ImportResult::FailedAndRestored);
    ExpectRestored(
        "An error has occurred: Invalid encryption type\r\n\r\nThe import file's encryption type "
        "is not valid. Since the import may have only been partially completed, your password "
        "data has been restored to the point prior to the import attempt.\r\n\r\n"
        "[Error occurred in: Global.ImportReplace - Error Position: 7]");
}

TEST_F(ImportRollbackTest, AnUnwritableDataFileIsRestoredInMemoryAndSaysSo) {
    bob_.session.records.SetDataFilePath(dir_.path() + "/gone/bob.tv");
    EXPECT_EQ(ImportNew(bob_.session, file_, "alpha", kImport401GroupName, bob_.Seams()),
              ImportResult::FailedAndRestored);
    EXPECT_EQ(bob_.session.lines.Lines(), lines_);
    EXPECT_EQ(bob_.Bytes(), bytes_);
    const auto& messages = bob_.recorders.sink.messages;
    ASSERT_EQ(messages.size(), 1u);
    // Saves are held until the run succeeds, so the failure is the one write at
    // the end; the rollback could not be written either, and says so.
    EXPECT_TRUE(messages[0].text.starts_with("An error has occurred: Cannot write the file "))
        << messages[0].text;
    EXPECT_NE(messages[0].text.find("The restored password data could not be written to the data "
                                    "file"),
              std::string::npos);
    EXPECT_TRUE(
        messages[0].text.ends_with("[Error occurred in: Global.ImportNew - Error Position: 9]"))
        << messages[0].text;
}

}  // namespace
}  // namespace tolvane::test
