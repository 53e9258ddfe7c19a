/*
 * Edits one password record, found by its stored ID, in a TPasswordForm dialog. FormCreate fills
 * every box from the decrypted record and remembers what the boxes held and whether an expiration
 * date existed. On OK, unchanged boxes and an unchanged expiry tick close the dialog without
 * writing. Otherwise the record is read again, refilled, stamped with the current local time,
 * updated and saved. The main window then redisplays, re-sorts and refreshes its toolbar and
 * status bar. The stored ID is wiped when the dialog is destroyed.
 */
#include "ui/modify_password_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <exception>
#include <string_view>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "store/block_search.h"
#include "store/date_time_text.h"
#include "store/expiry.h"
#include "store/scoped_wipe.h"
#include "ui/comments_text.h"
#include "ui/error_box.h"
#include "ui/error_causes.h"
#include "ui/main_window.h"

namespace tolvane::ui {

namespace {

constexpr int kModifyPasswordHelpContext = 10;

// Shown only when the failure happens at position 3, while the data file is being saved.
constexpr std::string_view kSaveCause =
    "There was a problem saving the modified password to the data file. Possible "
    "Causes:\r\n\r\n"
    "- The data file is read-only or locked by another application\r\n"
    "- The path to the data file has changed\r\n"
    "- Network drive connection has been lost (if stored on a network)\r\n"
    "- There is a problem with the disk or the disk is full";

}  // namespace

TfrmModifyPassword::TfrmModifyPassword(TfrmMain& main, const std::string& storedPasswordID)
    : TPasswordForm(main, QStringLiteral("frmModifyPassword"), QStringLiteral("Modify Password"),
                    kModifyPasswordHelpContext, true),
      passwordID_(storedPasswordID) {
    connect(cmdOK, &QPushButton::clicked, this, &TfrmModifyPassword::cmdOKClick);
    // Runs after OK is connected; the record is read once, while the dialog is being built.
    FormCreate();
}

TfrmModifyPassword::~TfrmModifyPassword() {
    WipeAndClear(passwordID_);
}

void TfrmModifyPassword::FormCreate() {
    Session& session = context_.session;
    RecordStore& records = session.records;
    FieldCipher& cipher = session.cipher;
    const auto plain = [&cipher](const std::string& stored) { return cipher.DecryptField(stored); };
    int position = 1;
    try {
        if (records.ReadPassword(passwordID_)) RaiseDataFileError();
        position = 2;
        const PasswordBuffer& record = records.Password();
        // Pairs each single-line box with its stored field, so one loop decrypts, shows and wipes
        // them all the same way.
        const std::pair<QLineEdit*, const std::string*> boxes[] = {
            {txtDescription, &record.Description},
            {txtUsername, &record.Username},
            {txtPassword, &record.Password},
            {txtURL, &record.URL},
            {txtEmail, &record.Email},
            {txtExpireDays, &record.ExpirationInterval},
        };
        for (const auto& [box, stored] : boxes) {
            std::string value = plain(*stored);
            ScopedWipe wipeValue(value);
            SetBoxText(*box, value);
        }
        std::string comments = plain(record.Comments);
        ScopedWipe wipeComments(comments);
        memComments->setPlainText(CommentsForDisplay(comments));

        position = 3;
        std::string date = plain(record.ExpirationDate);
        ScopedWipe wipeDate(date);
        // An empty decrypted date means no expiry: chkExpire stays unticked and hadExpiry_ stays
        // false.
        if (!date.empty()) {
            // Negative once the date has passed.
            SetBoxText(*txtDaysTillExpiration, DaysToExpiry(ParseDateText(date), session.clock));
            chkExpire->setChecked(true);
            hadExpiry_ = true;
        }
        position = 4;
        std::string created = plain(record.CreateDate);
        std::string updated = plain(record.LastUpdated);
        lblCreated->setText(QStringLiteral("Created: ") + Cp1252ToQString(created));
        lblUpdated->setText(QStringLiteral("Last Updated: ") + Cp1252ToQString(updated));
        WipeAndClear(created);
        WipeAndClear(updated);
    } catch (const std::exception& error) {
        // Only position 2, decrypting the boxes and comments, gets a cause text; other positions
        // get an empty one.
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), position == 2 ? kShowCommentsCause : "",
                                        "TfrmModifyPassword.FormCreate", position));
    }
    // Cleared whether or not the read succeeded, before the opening state is captured.
    records.ClearRecordBuffers();
    // If ReadBoxes gives nothing, opening_ keeps its default value.
    if (std::optional<PasswordBoxes> opening = ReadBoxes(false)) opening_ = std::move(*opening);
}

void TfrmModifyPassword::cmdOKClick() {
    const std::optional<PasswordBoxes> boxes = ReadBoxes(true);
    if (!boxes || !CheckDescription(*boxes)) return;
    // Compared untrimmed: a changed blank counts, though it is not stored.
    if (*boxes == opening_ && chkExpire->isChecked() == hadExpiry_) {
        accept();
        return;
    }
    // Nothing comes back when the expiry values fail their checks; the dialog stays open.
    const std::optional<ExpiryValues> expiry = CheckExpiry(*boxes);
    if (!expiry) return;

    Session& session = context_.session;
    RecordStore& records = session.records;
    // Positions number the steps for the error message: 2 read and update, 3 save, 4 to 11
    // refreshing the main window and closing.
    int position = 2;
    try {
        if (records.ReadPassword(passwordID_)) RaiseDataFileError();
        PasswordBuffer& buffer = records.Password();
        FillPasswordBuffer(buffer, *boxes, *expiry);
        // The update time is the session clock's local time, written as date text and encrypted
        // like the other fields.
        buffer.LastUpdated = session.cipher.EncryptField(DateTimeText(session.clock.NowLocal()));
        if (records.UpdatePassword(passwordID_)) RaiseDataFileError();
        // Set before the save, so a failed save still leaves the session marked as changed.
        session.dataChanged = true;
        position = 3;
        records.SaveDataFile();
        position = 4;
        main_.RedisplayPassword(passwordID_);
        position = 6;
        main_.UpdateToolbar();
        position = 7;
        main_.UpdateStatusBar();
        position = 8;
        main_.SortPasswords();
        position = 11;
        accept();
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), position == 3 ? kSaveCause : "",
                                        "frmModifyPassword.cmdOKClick", position));
    }
}

}  // namespace tolvane::ui
