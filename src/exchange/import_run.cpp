/*
 * Carries one import or migration run from its backup to either completion or rollback. The
 * constructor holds record-store saves, so records added by the routine reach the data file only
 * when Finish releases them, or are dropped by Rollback, which restores the backup of the lines
 * instead. Open401 performs the shared opening steps and sets position as it goes, so a failure
 * message names the step reached. Rekeyed relies on the second key set there to move file values
 * onto the session key. Guard turns any exception from the routine's body into Rollback, and the
 * destructor clears the second key and wipes the backup and the file's lines whichever way the run
 * ends.
 */
#include "exchange/import_run.h"

#include <QDate>

#include "app/session/account.h"
#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/error_message.h"
#include "store/data_file_layout.h"
#include "store/date_time_text.h"
#include "store/header_counter.h"
#include "store/operation_seam.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

// Runs a clean-up step and swallows any exception, so one failing step in the destructor or in
// Rollback neither skips the steps after it nor escapes a destructor.
template <typename Step>
void Quietly(Step step) {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

ImportRun::ImportRun(Session& session, const OperationSeams& seams, std::string_view routine)
    : session_(session), seams_(seams), routine_(routine), cause_(kCorruptImportCause) {
    // Held from construction so that no record added during the run is written before Finish or
    // Rollback decides its fate.
    session_.records.HoldSaves();
}

ImportRun::~ImportRun() {
    // A run that ends without Finish or Rollback still leaves the file matching the lines.
    Quietly([&] { session_.records.ReleaseSaves(); });
    ClearSecondKey();
    backup_.Discard();
    file.Wipe();
}

std::optional<ImportResult> ImportRun::Open401(const QString& path, std::string_view password,
                                               const EmptinessCheck& emptiness, bool keySecond) {
    position = 1;
    // The backup comes before the file is loaded or any key is set, so a failure at any later
    // position can restore it.
    TakeBackup();

    position = 2;
    file.LoadDataFile(path);

    position = 3;
    if (emptiness) {
        // A result from the check returns before any key is set, so there is nothing to clear.
        if (std::optional<ImportResult> empty = emptiness()) return empty;
    }

    position = 4;
    if (keySecond) {
        const std::string cipherName = file.Value(kEncryptionKey);
        if (cipherName != kDiamond2 && cipherName != kBlowfish) {
            // Returned, not thrown, so no rollback or error message follows; the destructor still
            // wipes the backup and the file's lines.
            return ImportResult::UnknownEncryption;
        }
        SetSecondKey(cipherName, password);
    }

    position = 5;
    // On a mismatch the second key just set is cleared at once; with keySecond false,
    // ClearSecondKey finds no cipher name and does nothing.
    if (MasterPasswordDigest(password) != file.Value(kMasterPasswordKey)) {
        ClearSecondKey();
        return ImportResult::WrongPassword;
    }
    return std::nullopt;
}

void ImportRun::TakeBackup() {
    backup_.Take(session_.lines);
}

void ImportRun::SetSecondKey(std::string_view cipherName, std::string_view password) {
    secondCipher_ = cipherName;
    session_.cipher.SetSecondKey(cipherName, password);
}

void ImportRun::ClearSecondKey() {
    // An empty name means no slot is keyed, so a second call, or the destructor's call after
    // Finish or Rollback, does nothing.
    if (secondCipher_.empty()) return;
    session_.cipher.ClearSecondKey(secondCipher_);
    secondCipher_.clear();
}

void ImportRun::KeepSessionKey() {
    kept_ = std::make_unique<KeptSessionKey>(session_);
}

int ImportRun::FileCount(std::string_view key) const {
    // Reads the counter from the import file's lines, not from the session's.
    return ParseCounter(file.Value(key));
}

std::string ImportRun::Rekeyed(std::string_view stored) {
    // The plain text is wiped when this returns; only the re-encrypted form leaves the method.
    std::string plain = session_.cipher.DecryptFieldSecond(stored, secondCipher_);
    ScopedWipe wipePlain(plain);
    return session_.cipher.EncryptField(plain);
}

void ImportRun::OpenProgress(std::string_view message) {
    seams_.progress.Open(message);
    // Recorded so that Finish and Rollback close the window only when it was opened.
    progressOpen_ = true;
}

void ImportRun::Finish() {
    // The one write of the whole run; a failure here rolls the run back.
    session_.records.ReleaseSaves();
    if (progressOpen_) {
        progressOpen_ = false;
        seams_.progress.Close();
    }
    ClearSecondKey();
    backup_.Discard();
    file.Wipe();
}

void ImportRun::Complete(Refresh refresh) {
    Finish();
    // ImportNew and migration only add passwords, so the list is enough; Replace swaps the whole
    // store and rebuilds tree and list.
    if (refresh == Refresh::Passwords) {
        seams_.views.RefreshPasswords();
    } else {
        seams_.views.RebuildGroupsAndPasswords();
    }
    seams_.views.UpdateStatusBar();
    session_.dataChanged = true;
}

void ImportRun::Rollback(const std::string& what) {
    // Nothing held back is written: the backup's lines are saved instead.
    session_.records.DropHeldSaves();
    // The key goes back first: the restored views are decrypted with it.
    if (kept_) Quietly([&] { kept_->Restore(session_); });
    // Restore reports its own failure as text instead of throwing; RestoreFailureNote appends it
    // to the cause shown below.
    const std::string restoreFailure = backup_.Restore(session_.lines, session_.records);
    Quietly([&] { seams_.views.RebuildGroupsAndPasswords(); });
    backup_.Discard();
    file.Wipe();
    session_.records.ClearRecordBuffers();
    Quietly([&] { ClearSecondKey(); });
    if (progressOpen_) {
        progressOpen_ = false;
        Quietly([&] { seams_.progress.Close(); });
    }
    // The message joins the error text, the cause (the corrupt-import text unless SetFailureCause
    // replaced it), the routine name and the position reached.
    seams_.messages.ShowError(
        kErrorTitle,
        FormatErrorMessage(what, std::string(cause_) + RestoreFailureNote(restoreFailure), routine_,
                           position));
}

std::string AddNewTopLevelGroup(Session& session, std::string_view name,
                                const OperationSeams& seams) {
    RecordStore& records = session.records;
    // Blanks are trimmed before encryption, and the plain copy is wiped on return.
    std::string plainName = TrimBlanks(name);
    ScopedWipe wipeName(plainName);
    // One timestamp serves CreateDate and LastUpdated, so both hold the same moment.
    const std::string now = DateTimeText(session.clock.NowLocal());
    GroupBuffer& group = records.Group();
    // Cleared first so fields left from an earlier record do not carry into the new group.
    group.WipeAndClear();
    group.GroupName = session.cipher.EncryptField(plainName);
    group.CreateDate = session.cipher.EncryptField(now);
    group.LastUpdated = session.cipher.EncryptField(now);
    std::string id = records.AddGroup("", seams.messages, seams.views.Tree());
    // An empty ID means the group was not added; throwing lets Guard roll the whole run back.
    if (id.empty()) throw TolvaneError("The new group could not be added");
    seams.views.SortGroups();
    return id;
}

std::string ExpirationDateAfter(Session& session, std::string_view interval) {
    const int days = ParseCounter(interval);
    DateTimeParts moment = session.clock.NowLocal();
    // addDays carries across month and year ends, e.g. day 30 of a 31-day month plus 3 days lands
    // on day 2 of the next month; hour, minute and second stay as read.
    const QDate day = QDate(moment.year, moment.month, moment.day).addDays(days);
    // A resulting date QDate cannot represent throws with the interval quoted in the message.
    if (!day.isValid())
        throw TolvaneError("'" + std::string(interval) + "' is not a valid number of days");
    moment.year = day.year();
    moment.month = day.month();
    moment.day = day.day();
    return session.cipher.EncryptField(DateTimeText(moment));
}

}  // namespace tolvane
