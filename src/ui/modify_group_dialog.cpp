/*
 * Shows the selected group's decrypted name, creation date and last-update date, and renames that
 * group on OK. The constructor reads the group record through the session's record store and
 * decrypts each field for display. cmdOKClick reads the record again and stores the encrypted new
 * name and an update time. It then saves the data file and refreshes the tree node's caption and
 * order. A position counter picks the cause text and the location that appear in any error
 * message.
 */
#include "ui/modify_group_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <string_view>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "store/block_search.h"
#include "store/scoped_wipe.h"
#include "ui/error_box.h"
#include "ui/error_causes.h"
#include "ui/group_node.h"
#include "ui/main_window.h"

namespace tolvane::ui {

namespace {

constexpr int kModifyGroupHelpContext = 7;

}  // namespace

TfrmModifyGroup::TfrmModifyGroup(TfrmMain& main)
    : TGroupForm(main, QStringLiteral("frmModifyGroup"), QStringLiteral("Modify Group"),
                 kModifyGroupHelpContext) {
    lblCreated = new QLabel(QStringLiteral("Created:"), this);
    lblCreated->setObjectName(QStringLiteral("lblCreated"));
    lblUpdated = new QLabel(QStringLiteral("Last Updated:"), this);
    lblUpdated->setObjectName(QStringLiteral("lblUpdated"));
    Body()->addWidget(lblCreated);
    Body()->addWidget(lblUpdated);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmModifyGroup::cmdOKClick);

    // A group that is not found opens with empty texts.
    Session& session = context_.session;
    const GroupNode* node = main.SelectedNode();
    // With no selection the labels keep their bare captions, and the constructor returns before
    // the record buffers are cleared.
    if (!node) return;
    try {
        session.records.ReadGroup(node->StoredGroupID());
        const GroupBuffer& group = session.records.Group();
        // Decrypts one stored field, builds prefix plus text, and wipes the plain copy when the
        // lambda returns. For example, CreateDate gives "Created: " followed by the decrypted
        // date.
        const auto show = [&session](const std::string& stored, const QString& prefix) {
            std::string value = session.cipher.DecryptField(stored);
            ScopedWipe wipeValue(value);
            return prefix + Cp1252ToQString(value);
        };
        txtGroup->setText(show(group.GroupName, QString()));
        lblCreated->setText(show(group.CreateDate, QStringLiteral("Created: ")));
        lblUpdated->setText(show(group.LastUpdated, QStringLiteral("Last Updated: ")));
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this,
                     FormatErrorMessage(error.what(), {}, "frmModifyGroup.FormShow", 1));
    }
    // Runs after success or a caught failure, so the group record read here does not stay in the
    // store's buffers.
    session.records.ClearRecordBuffers();
}

void TfrmModifyGroup::cmdOKClick() {
    std::optional<std::string> name = CheckedName();
    if (!name) return;
    ScopedWipe wipeName(*name);
    GroupNode* node = main_.SelectedNode();
    // A selection cleared while the dialog was open makes OK do nothing.
    if (!node) return;
    Session& session = context_.session;
    RecordStore& records = session.records;
    // The step reached: 1 reading, 2 encrypting and updating, 3 saving, 4 refreshing the tree.
    // Only 1 and 3 get a cause text.
    int position = 1;
    try {
        // A true result from ReadGroup is a failure; RaiseDataFileError turns it into an exception
        // for the catch below.
        if (records.ReadGroup(node->StoredGroupID())) RaiseDataFileError();
        position = 2;
        std::string storedName = session.cipher.EncryptField(*name);
        ScopedWipe wipeStoredName(storedName);
        GroupBuffer& group = records.Group();
        group.GroupName = storedName;
        group.LastUpdated = EncryptedNow();
        if (records.UpdateGroup(node->StoredGroupID())) RaiseDataFileError();
        // Set before the save, so a failed save still leaves the session marked as changed.
        session.dataChanged = true;
        position = 3;
        records.SaveDataFile();
        position = 4;
        const bool shown = context_.settings.show_passwords || context_.settings.show_group_names;
        // The tree shows the plain name only when one of the two settings is on; otherwise it
        // shows the encrypted form.
        node->SetCaption(shown ? *name : storedName);
        main_.SortGroups();
        accept();
    } catch (const std::exception& error) {
        const std::string_view cause = position == 1   ? kGroupReadCause
                                       : position == 3 ? kGroupSaveCause
                                                       : std::string_view();
        ShowErrorBox(
            context_.services.boxes, this,
            FormatErrorMessage(error.what(), cause, "frmModifyGroup.cmdOKClick", position));
    }
}

}  // namespace tolvane::ui
