// Damaged data files: every read and walk gives its result or "Data File
// Error", never a crash or a wrong block, and never writes the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <random>

#include "store/line_rules.h"
#include "store_session.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::Session;
using Lines = std::vector<std::string>;

// The macro gives a string literal, which joins with the suffix at compile time.
const QString kCorpus = QStringLiteral(TOLVANE_TEST_DATA_DIR "/data/damaged/");

// 'F' found, 'N' not found, 'E' "Data File Error".
template <typename Read>
char Outcome(Read read) {
    try {
        // A true result from the read counts as not found and a false one as found.
        return read() ? 'N' : 'F';
    } catch (const TolvaneError& error) {
        // Any other error text fails the test but is still recorded as 'E'.
        EXPECT_STREQ(error.what(), "Data File Error");
        return 'E';
    }
}

// Calls op; only "Data File Error" may come out of it.
template <typename Op>
void Survives(Op op, const std::string& context) {
    try {
        op();
    } catch (const TolvaneError& error) {
        EXPECT_STREQ(error.what(), "Data File Error") << context;
    } catch (const std::exception& error) {
        ADD_FAILURE() << context << ": unexpected " << error.what();
    }
}

// Every look-up and walk of the store, for every identifier the lines hold
// and one they do not.
void SweepEveryReadAndWalk(Session& s) {
    // "nope" and "" are ids that no valid block should match. The ids found in the lines are added
    // below, duplicates included.
    Lines ids = {"nope", ""};
    for (const std::string& line : s.lines.Lines()) {
        const std::string_view name = NameOfLine(line);
        if (name == "GroupID" || name == "PasswordID" || name == "ParentGroupID") {
            ids.emplace_back(ValueOfLine(line));
        }
    }
    for (const char* key : {"Encryption", "TotalGroups", "TotalPasswords", "LastGroup"}) {
        // Only surviving the call matters here; the values are discarded.
        s.lines.Value(key);
    }
    for (const std::string& id : ids) {
        for (const char* kind : {"Group", "Password"}) {
            Survives([&] { s.store.FindBlockBegin(id, kind); }, "FindBlockBegin " + id);
            Survives([&] { s.store.FindBlockEnd(id, kind); }, "FindBlockEnd " + id);
        }
        // Because of ||, UpdateGroup runs only when ReadGroup returns false.
        Survives([&] { s.store.ReadGroup(id) || s.store.UpdateGroup(id); }, "Group " + id);
        Survives([&] { s.store.ReadPassword(id) || s.store.UpdatePassword(id); }, "Password " + id);
        // Each id is walked on its own here, then all of them together after the loop.
        s.store.GetPasswordIDsInGroup({id}, s.sink);
    }
    s.store.GetPasswordIDsInGroup(ids, s.sink);
}

struct DamagedFile {
    const char* file;
    const char* encryption;
    const char* groups;     // outcomes of ReadGroup G1, G2
    const char* passwords;  // outcomes of ReadPassword P1, P2, P3
    const char* idsOfG1;    // GetPasswordIDsInGroup({G1}), "!" when it reports a failure
};

const DamagedFile kCorpusFiles[] = {
    {"lf_line_ends.tv", "Blowfish", "FF", "FFF", "P1 P3"},
    {"cr_line_ends.tv", "Blowfish", "FF", "FFF", "P1 P3"},
    {"truncated.tv", "Blowfish", "FF", "FEN", "!"},
    {"group_block_without_end.tv", "Blowfish", "EF", "FFF", "P1 P3"},
    {"password_block_without_end.tv", "Blowfish", "FF", "EFF", "P1 P3"},
    {"password_begin_missing.tv", "Blowfish", "FF", "FEF", "P1 P3"},
    {"missing_endgroups.tv", "Blowfish", "FF", "FFF", "P1 P3"},
    {"missing_passwords_marker.tv", "Blowfish", "FF", "FFF", "!"},
    {"missing_endpasswords.tv", "Blowfish", "FF", "FFF", "!"},
    {"nul_byte.tv", "Blowfish", "FF", "FEN", "!"},
    {"encryption_other_case.tv", "blowfish", "FF", "FFF", "P1 P3"},
    {"lowercase_markers.tv", "Blowfish", "FE", "FFF", "P1 P3"},
    {"empty.tv", "", "NN", "NNN", "!"},
    {"header_only.tv", "Blowfish", "NN", "NNN", "!"},
};

std::string Joined(const Lines& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : " ") + id;
    return text;
}

TEST(DamagedFiles, GiveTheirResultOrDataFileErrorAndAreNeverWritten) {
    // The corpus file count must equal the table size, so a new damaged file cannot go untested.
    ASSERT_EQ(QDir(kCorpus).entryList({"*.tv"}).size(), static_cast<int>(std::size(kCorpusFiles)))
        << "a corpus file without an expectation";
    for (const DamagedFile& damaged : kCorpusFiles) {
        SCOPED_TRACE(damaged.file);
        Session s(kBlowfish);
        // The corpus file is copied so the test works on its own copy, and the bytes are taken
        // before any read.
        ASSERT_TRUE(QFile::copy(kCorpus + damaged.file, s.path));
        const std::string before = ReadBytes(s.path);
        s.lines.LoadDataFile(s.path);

        EXPECT_EQ(s.lines.Value("Encryption"), damaged.encryption);
        std::string groups, passwords;
        for (const char* id : {"G1", "G2"})
            groups += Outcome([&] { return s.store.ReadGroup(id); });
        for (const char* id : {"P1", "P2", "P3"}) {
            passwords += Outcome([&] { return s.store.ReadPassword(id); });
        }
        EXPECT_EQ(groups, damaged.groups);
        EXPECT_EQ(passwords, damaged.passwords);
        const Lines ids = s.store.GetPasswordIDsInGroup({"G1"}, s.sink);
        // Any message reported to the sink gives "!", whatever ids were returned.
        EXPECT_EQ(s.sink.messages.empty() ? Joined(ids) : "!", damaged.idsOfG1);

        SweepEveryReadAndWalk(s);
        // Unchanged bytes show that no read or walk wrote the file.
        EXPECT_EQ(ReadBytes(s.path), before);
    }
}

// Randomly broken layouts (lines dropped, doubled, swapped, replaced by
// markers, the tail cut off) stress the walks at every boundary; under the
// address sanitizer this also proves that no walk reads outside the lines.
TEST(DamagedFiles, RandomlyBrokenLayoutsNeverCrash) {
    Session intact(kBlowfish);
    intact.lines.LoadDataFile(kCorpus + "lf_line_ends.tv");
    const Lines base = intact.lines.Lines();
    const Lines markers = {"--- Beg Group Info ---",
                           "--- End Group Info ---",
                           "--- Beg Password Info ---",
                           "--- End Password Info ---",
                           "[Groups]",
                           "[EndGroups]",
                           "[Passwords]",
                           "[EndPasswords]"};
    // A fixed seed makes every round repeat on each run.
    std::mt19937 random(20050307);
    auto pick = [&](std::size_t size) {
        // Needs size above zero. The loop below stops once lines is empty, before
        // pick(lines.size()) could get zero.
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    for (int round = 0; round < 300; ++round) {
        Lines lines = base;
        // Each round makes 1 to 3 changes.
        const int changes = 1 + static_cast<int>(pick(3));
        for (int c = 0; c < changes && !lines.empty(); ++c) {
            const std::size_t at = pick(lines.size());
            switch (pick(5)) {
                case 0:
                    lines.erase(lines.begin() + at);
                    break;
                case 1:
                    lines.insert(lines.begin() + pick(lines.size()), lines[at]);
                    break;
                case 2:
                    std::swap(lines[at], lines[pick(lines.size())]);
                    break;
                case 3:
                    lines[at] = markers[pick(markers.size())];
                    break;
                default:
                    // Keeps only the lines before at, so at 0 the layout becomes empty.
                    lines.resize(at);
                    break;
            }
        }
        Session s(kBlowfish);
        // The lines are set without a file, so the check below shows that nothing wrote one to
        // s.path.
        s.lines.SetLines(lines);
        SCOPED_TRACE("round " + std::to_string(round));
        SweepEveryReadAndWalk(s);
        EXPECT_FALSE(QFile::exists(s.path));
    }
}

}  // namespace
}  // namespace tolvane
