// Mode Replace: the import file becomes the whole store, re-encrypted from
// the file's password and cipher to the user's own.
#include "app/session/account.h"
#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "exchange/import.h"
#include "exchange/import_run.h"
#include "platform/error_message.h"
#include "store/data_file_layout.h"
#include "store/operation_seam.h"

namespace tolvane {
namespace {

constexpr std::string_view kEncryptionCause =
    "The import file's encryption type is not valid. Since the import may have only been "
    "partially completed, your password data has been restored to the point prior to the "
    "import attempt.";

}  // namespace

ImportResult ImportReplace(Session& session, const QString& path, std::string_view password,
                           const OperationSeams& seams) {
    ImportRun run(session, seams, "Global.ImportReplace");
    return run.Guard(ImportResult::FailedAndRestored, [&]() -> ImportResult {
        // The session's password and cipher are kept before anything changes, so Rollback can put
        // them back first and AlterAccount below can be given them.
        run.KeepSessionKey();
        // keySecond is false: no second slot is keyed, since the file's own cipher becomes the
        // session cipher below; only the digest is checked, with no emptiness check.
        if (auto stop = run.Open401(path, password, {}, false)) return *stop;

        run.position = 6;
        // The session's lines become the file's lines here; from now on a failure depends on the
        // backup taken in Open401.
        session.lines.LoadDataFile(path);

        run.position = 7;
        const std::string cipherName = session.lines.Value(kEncryptionKey);
        // Checked here because Open401 skipped the cipher check; the custom cause replaces the
        // corrupt-file text in the failure message.
        if (cipherName != kDiamond2 && cipherName != kBlowfish) {
            run.SetFailureCause(kEncryptionCause);
            throw TolvaneError("Invalid encryption type");
        }
        session.cipher.ClearSessionKey();
        session.cipher.SetSessionCipherName(cipherName);
        session.cipher.SetSessionKey(cipherName, password);

        run.position = 8;
        WipeAndClear(session.masterPassword);
        session.masterPassword = std::string(password);
        std::string failure;
        // Given the kept password and cipher; a true result is treated as failure, and its text is
        // thrown to roll the run back.
        if (AlterAccount(session, run.Kept().Password(), run.Kept().CipherName(), false, seams,
                         &failure)) {
            throw TolvaneError(failure);
        }

        run.position = 9;
        // The kept key is put back as the session key once the account is altered, and the
        // counters are then read from the new header.
        run.Kept().Restore(session);
        session.records.ReadTotalsFromHeader();

        run.position = 10;
        run.Complete(ImportRun::Refresh::GroupsAndPasswords);
        return ImportResult::Imported;
    });
}

}  // namespace tolvane
