// An import file of any bytes, imported as the import window does it: the
// format detected, a 4.01 file checked by ValidateImportFile and merged
// (duplicates overwritten), a 3.0 file imported into a new group, into a small
// valid data file signed on with the seeds' master password. Whatever the
// file holds, a failed import must leave the lines as they were, and a
// finished one a sound data file on disk that matches the lines in memory.

#include <vector>

#include "app/session/new_user.h"
#include "app/session/session_state.h"
#include "exchange/import.h"
#include "fuzz_support.h"
#include "store/line_rules.h"
#include "store/operation_seam.h"

namespace tolvane::fuzz {
namespace {

class IgnoredMessages final : public MessageSink {
public:
    void ShowError(std::string_view, std::string_view) override {}
};

// The user's cipher: Blowfish keys fast, so more runs reach the import itself.
constexpr std::string_view kUserCipher = kBlowfish;

void SignOn(Session& session) {
    session.masterPassword = kMasterPassword;
    session.cipher.SetSessionCipherName(kUserCipher);
    session.cipher.SetSessionKey(kUserCipher, kMasterPassword);
}

// A new user's data file ("My Passwords" and no password), made once.
const std::vector<std::string>& UserFileLines() {
    static const std::vector<std::string> lines = [] {
        const FixedClock clock(kNow);
        Session session(clock);
        session.random.Seed(7);
        SignOn(session);
        return BuildNewUserFile(session, kUserCipher);
    }();
    return lines;
}

}  // namespace
}  // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvane;
    using namespace tolvane::fuzz;
    static const ScratchFolder folder;
    const QString importPath = folder.Write("import.tve", BytesOf(data, size));
    const QString dataPath = folder.Path("fuzz.tv");
    QFile::remove(dataPath);  // only a finished import writes it

    const FixedClock clock(kNow);
    Session session(clock);
    session.random.Seed(11);
    SignOn(session);
    session.lines.SetLines(UserFileLines());
    session.dataFilePath = dataPath;
    session.records.SetDataFilePath(dataPath);
    session.records.ReadTotalsFromHeader();

    const ImportFormat format = DetectImportFormat(importPath);
    const ImportMode mode =
        format == ImportFormat::Version300 ? ImportMode::New : ImportMode::MergeOverwrite;
    IgnoredMessages messages;
    NoProgress progress;
    NoViews views;
    const ImportResult result = RunImport(session, importPath, kMasterPassword, mode, format,
                                          OperationSeams{messages, progress, views});

    if (result != ImportResult::Imported) {
        Check(session.lines.Lines() == UserFileLines(), "a refused import changed the lines");
        return 0;
    }
    Check(folder.Read(dataPath) == JoinLines(session.lines.Lines()),
          "the saved data file differs from the lines in memory");
    Check(ValidateImportFile(dataPath), "an import left a data file of broken structure");
    return 0;
}
