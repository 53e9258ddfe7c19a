#pragma once
// What the import routines share: the backup of the LineStore taken first,
// the import file's lines, the second key, the progress window, re-keying a
// value, and the rollback with its message when a routine fails.

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/import.h"
#include "store/line_backup.h"
#include "store/line_store.h"

namespace tolvane {

class KeptSessionKey;
class Session;
struct OperationSeams;

inline constexpr std::string_view kCorruptImportCause =
    "The password list you are trying to import may be corrupt. Since the import may have only "
    "been partially completed, your password data has been restored to the point prior to the "
    "import attempt.";

// One run of an import routine (migration runs the same way). Whatever way the routine leaves, the
// backup, the file's lines and the second key are wiped and cleared.
class ImportRun {
public:
    ImportRun(Session& session, const OperationSeams& seams, std::string_view routine);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    // The step the routine is at, for the error message.
    int position = 0;
    // The import file's lines.
    LineStore file;

    // The opening of the three 4.01 routines (positions 1 to 5): backup, the
    // file's lines, the routine's emptiness check, the file's cipher keyed
    // into the second slot (skipped with keySecond false) and the password's
    // digest against the file's. A result means: stop and return it.
    using EmptinessCheck = std::function<std::optional<ImportResult>()>;
    std::optional<ImportResult> Open401(const QString& path, std::string_view password,
                                        const EmptinessCheck& emptiness, bool keySecond = true);

    void TakeBackup();
    // Keys the second slot; the run clears it again.
    void SetSecondKey(std::string_view cipherName, std::string_view password);
    void ClearSecondKey();
    // Keeps the session's password and cipher, restored first on failure.
    void KeepSessionKey();
    const KeptSessionKey& Kept() const { return *kept_; }

    // A header counter of the import file.
    int FileCount(std::string_view key) const;

    // A value of the import file decrypted with the second key and encrypted
    // again with the session key.
    std::string Rekeyed(std::string_view stored);

    void OpenProgress(std::string_view message);

    // The end of a successful run: progress window closed, second key
    // cleared, backup and file wiped.
    void Finish();
    // Finish, then the views refreshed (the list only, or tree and list), the
    // status bar updated and the session marked as changed.
    enum class Refresh { Passwords, GroupsAndPasswords };
    void Complete(Refresh refresh);

    // The cause text of the failure message, when not the usual one.
    void SetFailureCause(std::string_view cause) { cause_ = cause; }

    // Rolls back and reports a failure: session key (when kept), lines, data
    // file, counters and views restored; buffers, lists and keys wiped.
    void Rollback(const std::string& what);

    // Runs body; any failure rolls back and gives failed.
    template <typename Result, typename Body>
    Result Guard(Result failed, Body body) {
        try {
            return body();
        } catch (const std::exception& error) {
            Rollback(error.what());
        } catch (...) {
            Rollback("Unknown error");
        }
        return failed;
    }

private:
    Session& session_;
    const OperationSeams& seams_;
    std::string routine_;
    std::string_view cause_;
    LineBackup backup_;
    std::string secondCipher_;
    bool progressOpen_ = false;
    std::unique_ptr<KeptSessionKey> kept_;
};

// Adds a new top-level group named name, stamped with the current moment, to
// the data file and the tree, and sorts the tree; returns its GroupID. Throws
// when the group could not be added (the record store has shown why).
std::string AddNewTopLevelGroup(Session& session, std::string_view name,
                                const OperationSeams& seams);

// E(date-time text of now plus the interval) for the expiration date of an
// imported or migrated password; the interval is a decimal number of days.
// Throws TolvaneError when it is not a number.
std::string ExpirationDateAfter(Session& session, std::string_view interval);

}  // namespace tolvane
