// Mode New for a version 3.0 export file: a check line, a count, and seven
// lines per password.
#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "exchange/import.h"
#include "exchange/import_run.h"
#include "platform/error_message.h"
#include "store/date_time_text.h"
#include "store/header_counter.h"
#include "store/operation_seam.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

constexpr std::string_view kCheckWord = "Tolvane";
constexpr int kHeaderLines = 3;
constexpr int kRecordLines = 7;

// The file's lines by number from 1. The first three lines read as empty past
// the end, as a text file does; a record cut short is an error, since its
// values would otherwise become empty passwords.
class Version300Lines {
public:
    explicit Version300Lines(const LineStore& lines) : lines_(lines) {}
    std::string_view HeaderLine(int number) const {
        return number <= lines_.Count() ? std::string_view(lines_.Line(number - 1))
                                        : std::string_view();
    }
    // The last record may leave out its final, ignored line.
    void RequireRecords(int count) const {
        if (count < 1) return;
        const long long needed = kHeaderLines + static_cast<long long>(count) * kRecordLines - 1;
        if (lines_.Count() < needed) throw TolvaneError("Read beyond end of file");
    }
    // Line offset (0 to 6) of record index (from 0).
    std::string_view RecordLine(int index, int offset) const {
        const int number = kHeaderLines + index * kRecordLines + offset + 1;
        return number <= lines_.Count() ? std::string_view(lines_.Line(number - 1))
                                        : std::string_view();
    }

private:
    const LineStore& lines_;
};

// The lines of a record that are read; the others are ignored.
enum LineOfRecord { kDescription = 0, kUsername, kPassword, kInterval, kComments = 5 };

}  // namespace

ImportResult ImportPasswords300(Session& session, const QString& path, std::string_view password,
                                std::string_view groupName, std::string_view selectedGroupID,
                                const OperationSeams& seams) {
    ImportRun run(session, seams, "Global.ImportPasswords300");
    return run.Guard(ImportResult::FailedAndRestored, [&]() -> ImportResult {
        RecordStore& records = session.records;
        FieldCipher& cipher = session.cipher;
        const Version300Lines file(run.file);

        run.position = 1;
        run.TakeBackup();
        run.SetSecondKey(kDiamond2, password);
        run.file.LoadDataFile(path);
        std::string check = cipher.DecryptFieldSecond(file.HeaderLine(2), kDiamond2);
        const bool rightPassword = check == kCheckWord;
        WipeAndClear(check);
        if (!rightPassword) {
            run.ClearSecondKey();
            return ImportResult::WrongPassword;
        }

        run.position = 2;
        records.ClearRecordBuffers();
        std::string groupID = groupName.empty() ? std::string(selectedGroupID)
                                                : AddNewTopLevelGroup(session, groupName, seams);
        ScopedWipe wipeGroupID(groupID);
        if (groupID.empty()) throw TolvaneError("No group is selected");

        run.position = 3;
        const int count = ParseCounter(file.HeaderLine(3));
        run.OpenProgress("Importing data...");
        ProgressSteps steps(seams.progress, count);

        run.position = 4;
        file.RequireRecords(count);
        const std::string now = DateTimeText(session.clock.NowLocal());
        for (int i = 0; i < count; ++i) {
            records.ClearRecordBuffers();
            PasswordBuffer& buffer = records.Password();
            buffer.GroupID = groupID;
            buffer.Description = run.Rekeyed(file.RecordLine(i, kDescription));
            buffer.Username = run.Rekeyed(file.RecordLine(i, kUsername));
            buffer.Password = run.Rekeyed(file.RecordLine(i, kPassword));
            buffer.Comments = run.Rekeyed(file.RecordLine(i, kComments));
            const std::string_view interval = file.RecordLine(i, kInterval);
            buffer.ExpirationInterval = cipher.EncryptField(interval);
            if (!interval.empty()) buffer.ExpirationDate = ExpirationDateAfter(session, interval);
            buffer.CreateDate = cipher.EncryptField(now);
            buffer.LastUpdated = cipher.EncryptField(now);
            std::string added = records.AddPassword("");
            WipeAndClear(added);
            steps.Advance();
        }
        records.ClearRecordBuffers();

        run.position = 5;
        run.Complete(ImportRun::Refresh::Passwords);
        return ImportResult::Imported;
    });
}

}  // namespace tolvane
