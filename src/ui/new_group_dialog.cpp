/*
 * Creates a new password group, either at the top level or under the group selected in the tree.
 * On OK the name is checked, and a cleared group buffer gets the encrypted name, one encrypted
 * time for both dates and the parent ID for a child. RecordStore::AddGroup then adds the group.
 * After that the status bar and group order are refreshed and the session is marked as changed.
 * Only an exception keeps the dialog open.
 */
#include "ui/new_group_dialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "platform/cp1252.h"
#include "store/scoped_wipe.h"
#include "ui/error_box.h"
#include "ui/group_node.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"

namespace tolvane::ui {

namespace {

constexpr int kNewGroupHelpContext = 6;

}  // namespace

TfrmNewGroup::TfrmNewGroup(TfrmMain& main)
    : TGroupForm(main, QStringLiteral("frmNewGroup"), QStringLiteral("New Password Group"),
                 kNewGroupHelpContext) {
    optTop = new QRadioButton(QStringLiteral("Create as a top level group"), this);
    optTop->setObjectName(QStringLiteral("optTop"));
    // Checked by default, so one option is always checked even when optChild is disabled.
    optTop->setChecked(true);
    optChild = new QRadioButton(QStringLiteral("Create as a child of the selected group"), this);
    optChild->setObjectName(QStringLiteral("optChild"));
    // Without a selected group there is nothing to be a child of.
    optChild->setEnabled(main.SelectedNode() != nullptr);
    Body()->addWidget(optTop);
    Body()->addWidget(optChild);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmNewGroup::cmdOKClick);
}

void TfrmNewGroup::cmdOKClick() {
    std::optional<std::string> name = CheckedName();
    if (!name) return;
    ScopedWipe wipeName(*name);
    Session& session = context_.session;
    RecordStore& records = session.records;
    try {
        // Clears the buffers, so a top-level group gets an empty ParentGroupID rather than one
        // left over from an earlier read.
        records.ClearRecordBuffers();
        GroupBuffer& group = records.Group();
        const GroupNode* selected = main_.SelectedNode();
        // Falls back to a top-level group when the selection was cleared after the dialog opened.
        if (optChild->isChecked() && selected) group.ParentGroupID = selected->StoredGroupID();
        group.GroupName = session.cipher.EncryptField(*name);
        group.CreateDate = EncryptedNow();
        // Both dates come from one call, so a new group's creation and update times are identical.
        group.LastUpdated = group.CreateDate;
        // AddGroup reports its own failures and then gives an empty identifier.
        BoxMessageSink sink(context_.services.boxes, nullptr);
        std::string id = records.AddGroup({}, sink, &main_);
        // The new group's ID is not used here and is wiped at once.
        WipeAndClear(id);
        records.ClearRecordBuffers();
        main_.UpdateStatusBar();
        main_.SortGroups();
        session.dataChanged = true;
    } catch (const std::exception& error) {
        // Any other failure ends the command with the dialog still open.
        context_.services.boxes.Error(this, QStringLiteral("Tolvane"),
                                      Cp1252ToQString(error.what()));
        return;
    }
    // Also reached when AddGroup reported its own failure, since that path throws nothing.
    accept();
}

}  // namespace tolvane::ui
