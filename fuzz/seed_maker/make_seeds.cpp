// Writes the fuzz targets' seed corpus with the program's own code: a new
// user's data file under each cipher with a sub-group and two passwords, a
// data file in the older "4.00" header form, the whole-store export of each,
// a version 3.0 export, stored field values of both ciphers and options files.
// Usage: fuzz_seed_maker OUTPUT_FOLDER (one sub-folder per target is made).

#include <QDir>
#include <QFile>
#include <cstdio>
#include <string>

#include "app/session/logon.h"
#include "app/session/new_user.h"
#include "app/session/session_state.h"
#include "crypto/field_cipher.h"
#include "exchange/export.h"
#include "fuzz_support.h"
#include "settings/ini_file.h"
#include "settings/options_file.h"
#include "store/data_file_layout.h"
#include "store/date_time_text.h"
#include "store/line_rules.h"
#include "store/operation_seam.h"
#include "store/record_walk.h"

namespace tolvane::fuzz {
namespace {

// Errors raised by the program's own code while the seeds are made go to stderr with their title.
// The "%.*s" form prints each string_view by its length, since a view need not end in a null.
class PrintedMessages final : public MessageSink {
public:
    void ShowError(std::string_view title, std::string_view text) override {
        std::fprintf(stderr, "%.*s: %.*s\n", int(title.size()), title.data(), int(text.size()),
                     text.data());
    }
};

// The output folder from the command line; main sets it before any seed is made, and every Save
// path starts with it.
QString g_out;

// Each target gets its own sub-folder under the output folder: data_file, import, diamond,
// blowfish or ini. Truncating means a rerun replaces a seed of the same name.
void Save(const char* target, const std::string& name, std::string_view bytes) {
    QDir().mkpath(g_out + "/" + target);
    QFile file(g_out + "/" + target + "/" + QString::fromStdString(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) ScratchFolder::Fail("cannot write");
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Every field is encrypted with the signed-on session's cipher before it enters a buffer, and
// every stamp comes from kNow, so a rerun produces the same seeds. The Bank group must be added
// before the Card password, because Card is filed under the identifier AddGroup returns.
void AddSampleRecords(Session& session, PrintedMessages& messages) {
    RecordStore& records = session.records;
    FieldCipher& cipher = session.cipher;
    const auto e = [&](std::string_view plain) { return cipher.EncryptField(plain); };
    const std::string stamp = e(DateTimeText(kNow));
    // The first group read from the new user's lines becomes the parent of everything added here.
    const std::string top = ReadAllGroups(session.lines).front().GroupID;

    GroupBuffer& group = records.Group();
    group = {"", top, e("Bank"), stamp, stamp};
    const std::string bank = records.AddGroup("", messages);

    // This password is filed under the top group; its last text value holds a CR LF pair, so the
    // seeds carry a line break inside one stored value.
    records.Password() = {top,
                          "",
                          e("Mail"),
                          e("alice"),
                          e("s3cret"),
                          e("https://mail.example.org/"),
                          e("alice@example.org"),
                          e("2026-03-01"),
                          e("30"),
                          e("first line\r\nsecond line"),
                          stamp,
                          stamp};
    records.AddPassword("");
    // Filed under Bank, with six encrypted empty values, so the data file holds an encrypted empty
    // string as well.
    records.Password() = {bank,  "",    e("Card"), e("4111"), e("1234"), e(""),
                          e(""), e(""), e(""),     e(""),     stamp,     stamp};
    records.AddPassword("");
}

// Each cipher gets its own fixed random seed (1 for Diamond2, 2 otherwise), so its files come out
// the same on every run. The old file is removed first so CreateNewUserFile starts with no file at
// that path.
void MakeUser(std::string_view cipherName, ScratchFolder& scratch) {
    const FixedClock clock(kNow);
    Session session(clock);
    session.random.Seed(cipherName == kDiamond2 ? 1 : 2);
    const QString path = scratch.Path("fuzz.tv");
    QFile::remove(path);
    const NewUserResult created =
        CreateNewUserFile(session, path, kUserName, std::string(kMasterPassword), cipherName);
    if (!created.success) ScratchFolder::Fail("cannot create the user");
    if (!LogonToFile(session, path, std::string(kUserName), std::string(kMasterPassword)).success)
        ScratchFolder::Fail("cannot sign on");
    // The key from the header must be in place before AddSampleRecords encrypts anything.
    session.KeyFromHeader();
    PrintedMessages messages;
    AddSampleRecords(session, messages);
    const std::string name(cipherName);
    Save("data_file", name + ".tv", ScratchFolder::Read(path));

    NoProgress progress;
    NoViews views;
    const QString exportPath = scratch.Path("export.tve");
    if (!ExportAll(session, exportPath, {messages, progress, views}))
        ScratchFolder::Fail("cannot export");
    Save("import", "export_" + name + ".tve", ScratchFolder::Read(exportPath));

    // The older header kept the encrypted user name instead of the digest.
    if (cipherName == kBlowfish) {
        // This works on a copy of the lines in memory; only the two header lines are swapped,
        // matched by their key prefix, and the file on disk is left alone.
        std::vector<std::string> lines = session.lines.Lines();
        for (std::string& line : lines) {
            if (line.starts_with(kFileFormatVersionKey)) line = "FileFormatVersion=4.00";
            if (line.starts_with(kMasterPasswordKey))
                line =
                    std::string(kMasterUsernameKey) + "=" + session.cipher.EncryptField(kUserName);
        }
        Save("data_file", "legacy_header.tv", JoinLines(lines));
    }

    // Stored values as the data file holds them.
    const char* target = cipherName == kDiamond2 ? "diamond" : "blowfish";
    Save(target, "name.txt", session.cipher.EncryptField("Bank"));
    Save(target, "comments.txt", session.cipher.EncryptField("first line\r\nsecond line"));
    Save(target, "empty.txt", session.cipher.EncryptField(""));
    // False selects the raw cipher-byte form rather than the text form, as the textForm flag in
    // the Diamond2 fuzzer does.
    Save(target, "raw.bin", session.cipher.EncryptField("0123456789abcdef!", false));
}

// Eight levels of five groups, every group of a level sharing one identifier
// and naming the level above as its parent: the tree once grew to 5 to the
// power of 8 entries on such a file.
void MakeSharedIdentifiers() {
    // The lines are built by hand because they break the identifier rules the record store
    // follows. The header totals match what follows: 40 groups (8 levels of 5) and 0 passwords. At
    // level 2, for example, every group carries the encrypted "id2" and the encrypted "id1" as its
    // parent.
    FieldCipher cipher;
    cipher.SetSessionCipherName(kBlowfish);
    cipher.SetSessionKey(kBlowfish, kMasterPassword);
    std::vector<std::string> lines = {"[General]",
                                      "FileFormatVersion=4.01",
                                      "Encryption=Blowfish",
                                      "MasterPassword=" + MasterPasswordDigest(kMasterPassword),
                                      "TotalGroups=40",
                                      "TotalPasswords=0",
                                      "[Groups]"};
    for (int level = 0; level < 8; ++level) {
        const std::string parent =
            level ? cipher.EncryptField("id" + std::to_string(level - 1)) : "";
        for (int i = 0; i < 5; ++i) {
            lines.insert(
                lines.end(),
                {"--- Beg Group Info ---",
                 "GroupID=" + cipher.EncryptField("id" + std::to_string(level)),
                 "ParentGroupID=" + parent, "GroupName=" + cipher.EncryptField(std::to_string(i)),
                 "--- End Group Info ---"});
        }
    }
    lines.insert(lines.end(), {"[EndGroups]", "[Passwords]", "[EndPasswords]"});
    Save("data_file", "shared_identifiers.tv", JoinLines(lines));
}

void MakeVersion300Export() {
    FieldCipher cipher;
    // Only the second key is set, under Diamond2 and the master password; no session cipher is
    // used. After the version line and one encrypted value, the count "2" is followed by two
    // records of seven lines each.
    cipher.SetSecondKey(kDiamond2, kMasterPassword);
    const auto e = [&](std::string_view plain) {
        return cipher.EncryptFieldSecond(plain, kDiamond2);
    };
    Save(
        "import", "version300.txt",
        JoinLines({"VERSION 3.0.0", e("Tolvane"), "2", e("Router"), e("admin"), e("r0uter"), "30",
                   "", e("in the hall"), "", e("Forum"), e("bob"), e("f0rum"), "", "", e(""), ""}));
}

// The options go through OptionsFile so the seed holds the program's own layout. IniFile then adds
// a section of another window. The comment line is added only to the saved seed, not to the
// scratch file.
void MakeOptionsFiles(ScratchFolder& scratch) {
    const QString path = scratch.Path("options.ini");
    QFile::remove(path);
    OptionsFile options(path);
    options.Write(options::kFrmMainWidth, 640);
    options.Write(options::kShowPasswords, false);
    options.Write(options::kListFontName, "DejaVu Sans");
    options.Write(options::kUrlColor, kHighlightColour);
    options.Write(options::kSortDirection, "Descending");
    options.Write(options::kLastUsedDBPath, "/home/alice/Tolvane Data/");
    Save("ini", "options.ini", ScratchFolder::Read(path));

    // Another program's section and a comment stay beside ours.
    IniFile(path).Write("frmMain", "Left", "12");
    Save("ini", "two_sections.ini", "; kept by hand\r\n" + ScratchFolder::Read(path));
}

}  // namespace
}  // namespace tolvane::fuzz

int main(int argc, char** argv) {
    using namespace tolvane::fuzz;
    // Exactly one argument is accepted; anything else prints the usage and exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_maker OUTPUT_FOLDER\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    // One scratch folder serves both users and the options files; each maker removes its own file
    // before writing it.
    ScratchFolder scratch;
    MakeUser(tolvane::kDiamond2, scratch);
    MakeUser(tolvane::kBlowfish, scratch);
    MakeSharedIdentifiers();
    MakeVersion300Export();
    MakeOptionsFiles(scratch);
    return 0;
}
