// The four import modes on real export files: what ends up in the store, under
// which key, and what the windows are asked to refresh.
#include <QTemporaryDir>

#include "app/session/logon.h"
#include "crypto/crypto_error.h"
#include "exchange/export.h"
#include "exchange/import.h"
#include "session/sample_user.h"
#include "store/data_file_layout.h"

namespace tolvane::test {
namespace {

using Lines = std::vector<std::string>;
using CipherPair = std::tuple<std::string_view, std::string_view>;

// Joins the parts in order to build an expected tree view.
Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Copies count lines from first; first plus count must not pass the end.
Lines Slice(const Lines& lines, std::size_t first, std::size_t count) {
    return Lines(lines.begin() + first, lines.begin() + first + count);
}

// Alice exports; Bob, with his own copy of the sample records under other
// identifiers, another password and possibly another cipher, imports.
class ImportRoundTripTest : public ::testing::TestWithParam<CipherPair> {
protected:
    // The group caption matters only to the group kinds; the All export is given its index too but
    // writes the whole store.
    QString Export(ExportKind kind, const std::string& groupCaption = "Home") {
        const QString file = dir_.path() + "/export.txt";
        EXPECT_TRUE(RunExport(kind, alice_.session, file, alice_.Nodes(),
                              alice_.NodeIndex(groupCaption), alice_.Seams()));
        return file;
    }

    QTemporaryDir dir_;
    SampleUser alice_{dir_.path(), "alice", std::get<0>(GetParam()), "alpha"};
    // Bob's store has the same sample records under other identifiers, so merges cannot match
    // Alice's records by identifier.
    SampleUser bob_{dir_.path(), "bob", std::get<1>(GetParam()), "bravo", false, 2000};
};

TEST_P(ImportRoundTripTest, NewPutsEveryPasswordIntoOneNewGroupUnderTheUsersKey) {
    const QString file = Export(ExportKind::All);
    // Alice's file password is given, not Bob's, because the file was written under Alice's key.
    ASSERT_EQ(ImportNew(bob_.session, file, "alpha", kImport401GroupName, bob_.Seams()),
              ImportResult::Imported);
    const Lines sample = SampleView();
    // The new group sorts between "Home" and "Work"; every value reads under
    // Bob's own key, so none stayed under Alice's.
    EXPECT_EQ(bob_.View(), Concat({Slice(sample, 0, 5),
                                   {"Tolvane 4.0 Import"},
                                   {sample[1], sample[2], sample[4]},
                                   {"Work"}}));
    // One new group, and Alice's three passwords added to Bob's three.
    EXPECT_EQ(bob_.session.records.TotalGroups(), 4);
    EXPECT_EQ(bob_.session.records.TotalPasswords(), 6);
    bob_.ExpectSaved();
    EXPECT_TRUE(bob_.session.dataChanged);
    EXPECT_EQ(bob_.recorders.views.events, Lines({"sort", "passwords", "status"}));
    // The import bar truncates two thirds to 66, where the export writers round to 67.
    EXPECT_EQ(bob_.recorders.progress.events,
              Lines({"open Importing data...", "set 33", "set 66", "set 100", "close"}));
    EXPECT_TRUE(bob_.recorders.sink.messages.empty());
    EXPECT_THROW(bob_.session.cipher.DecryptFieldSecond("x", std::get<0>(GetParam())), KeyError)
        << "the second key is cleared";
}

TEST_P(ImportRoundTripTest, ReplaceTakesTheFilesRecordsUnderTheUsersOwnPasswordAndCipher) {
    const QString file = Export(ExportKind::All);
    const std::string bobCipher(std::get<1>(GetParam()));
    // Replace needs the file's password, yet the store keeps Bob's own password and cipher as
    // checked below.
    ASSERT_EQ(ImportReplace(bob_.session, file, "alpha", bob_.Seams()), ImportResult::Imported);
    EXPECT_EQ(bob_.View(), SampleView());
    EXPECT_EQ(bob_.session.lines.Value(kEncryptionKey), bobCipher);
    EXPECT_EQ(bob_.session.lines.Value(kMasterPasswordKey), MasterPasswordDigest("bravo"));
    EXPECT_EQ(bob_.session.masterPassword, "bravo");
    EXPECT_EQ(bob_.session.cipher.SessionCipherName(), bobCipher);
    EXPECT_EQ(bob_.session.records.TotalGroups(), 3);
    bob_.ExpectSaved();
    // Replace rebuilds the windows twice, each followed by a status update.
    EXPECT_EQ(bob_.recorders.views.events, Lines({"rebuild", "status", "rebuild", "status"}));

    // The next logon with Bob's own password reads Alice's records.
    SampleUser again(dir_.path(), "again", bobCipher, "bravo", true);
    ASSERT_TRUE(LogonToFile(again.session, bob_.path, "bob", "bravo").success);
    // The key is taken from the file's header before the tree is read, so the view decrypts under
    // Bob's password.
    again.session.KeyFromHeader();
    EXPECT_EQ(again.View(), SampleView());
}

TEST_P(ImportRoundTripTest, MergeAddsAnotherUsersGroupsUnderTheirOwnIdentifiers) {
    // Exports Home and its descendants: two groups and three passwords.
    const QString file = Export(ExportKind::Subgroups, "Home");
    ASSERT_EQ(
        ImportDiscardOverwrite(bob_.session, file, "alpha", MergeDuplicates::Discard, bob_.Seams()),
        ImportResult::Imported);
    const Lines sample = SampleView();
    // Alice's "Home" is a second top-level "Home" with its own "Cards" below it.
    EXPECT_EQ(bob_.View(), Concat({Slice(sample, 0, 5), Slice(sample, 0, 5), {"Work"}}));
    // Bob's three groups plus Alice's Home and Cards.
    EXPECT_EQ(bob_.session.records.TotalGroups(), 5);
    EXPECT_EQ(bob_.session.records.TotalPasswords(), 6);
    bob_.ExpectSaved();
    // Groups and passwords each get their own bar: two groups step by 50, three passwords by a
    // third, truncated.
    EXPECT_EQ(bob_.recorders.progress.events,
              Lines({"open Importing groups...", "set 50", "set 100", "open Importing passwords...",
                     "set 33", "set 66", "set 100", "close"}));
    EXPECT_EQ(bob_.recorders.views.events, Lines({"rebuild", "status"}));
}

INSTANTIATE_TEST_SUITE_P(CipherPairs, ImportRoundTripTest,
                         ::testing::Combine(::testing::Values("Diamond2", "Blowfish"),
                                            ::testing::Values("Diamond2", "Blowfish")),
                         [](const ::testing::TestParamInfo<CipherPair>& info) {
                             // Names each instance by both ciphers, e.g. Diamond2ToBlowfish.
                             return std::string(std::get<0>(info.param)) + "To" +
                                    std::string(std::get<1>(info.param));
                         });

class MergeOwnExportTest : public ::testing::TestWithParam<std::string_view> {
protected:
    QTemporaryDir dir_;
    SampleUser alice_{dir_.path(), "alice", GetParam(), "alpha"};
    QString file_ = dir_.path() + "/export.txt";
};

// Every record in the file is a duplicate, so discarding them leaves the data file identical.
TEST_P(MergeOwnExportTest, ReimportingAnUnchangedStoreKeepsEveryValue) {
    ASSERT_TRUE(ExportAll(alice_.session, file_, alice_.Seams()));
    const std::string before = alice_.Bytes();
    // Cleared so the check after the import shows that this import set it.
    alice_.session.dataChanged = false;
    ASSERT_EQ(ImportDiscardOverwrite(alice_.session, file_, "alpha", MergeDuplicates::Discard,
                                     alice_.Seams()),
              ImportResult::Imported);
    EXPECT_EQ(alice_.Bytes(), before);
    // The session is marked changed even though no byte differs.
    EXPECT_TRUE(alice_.session.dataChanged);

    // Overwriting rewrites every record with its own values. Under Diamond2 a
    // value stored empty comes back as the encrypted empty text, which reads
    // the same.
    ASSERT_EQ(ImportDiscardOverwrite(alice_.session, file_, "alpha", MergeDuplicates::Overwrite,
                                     alice_.Seams()),
              ImportResult::Imported);
    EXPECT_EQ(alice_.View(), SampleView());
    // The line count is unchanged, so no duplicate was added as a new record.
    EXPECT_EQ(alice_.session.lines.Count(), static_cast<int>(alice_.SampleLines().size()));
    if (GetParam() == "Blowfish") {
        EXPECT_EQ(alice_.Bytes(), before);
    }
    alice_.ExpectSaved();
}

TEST_P(MergeOwnExportTest, DuplicatesAreDiscardedOrOverwrittenAndMissingRecordsComeBack) {
    ASSERT_TRUE(ExportAll(alice_.session, file_, alice_.Seams()));
    // Since the export: Mail was renamed and Visa deleted.
    RecordStore& records = alice_.session.records;
    // The asserts expect false from a read and update that succeed; the edit goes through the
    // current password record.
    ASSERT_FALSE(records.ReadPassword(alice_.Id("P1")));
    records.Password().Description = alice_.E("Mail (new)");
    ASSERT_FALSE(records.UpdatePassword(alice_.Id("P1")));
    // Visa is deleted so the merge can show a missing record returning.
    records.DeletePassword(alice_.Id("P3"));
    const Lines changed = alice_.session.lines.Lines();

    struct Case {
        MergeDuplicates duplicates;
        const char* mail;
    };
    for (const Case& c :
         {Case{MergeDuplicates::Discard, "Mail (new)"}, Case{MergeDuplicates::Overwrite, "Mail"}}) {
        // Each case restarts from the same edited store, with totals re-read from its header, so
        // the first import does not affect the second.
        alice_.session.lines.SetLines(changed);
        records.ReadTotalsFromHeader();
        ASSERT_EQ(
            ImportDiscardOverwrite(alice_.session, file_, "alpha", c.duplicates, alice_.Seams()),
            ImportResult::Imported);
        Lines expected = SampleView();
        // Characters 2 to 5 of the first password line are "Mail" after the two-space indent; the
        // case's description takes their place.
        expected[1].replace(2, 4, c.mail);
        EXPECT_EQ(alice_.View(), expected) << c.mail;
        // Visa came back from the file, so there are three passwords again.
        EXPECT_EQ(records.TotalPasswords(), 3);
        alice_.ExpectSaved();
    }
}

INSTANTIATE_TEST_SUITE_P(BothCiphers, MergeOwnExportTest, ::testing::Values("Diamond2", "Blowfish"),
                         CipherName);

}  // namespace
}  // namespace tolvane::test
