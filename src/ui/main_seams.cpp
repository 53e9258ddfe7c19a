/*
 * Adapts the main window to what a long data operation calls: MainViews forwards refreshes and
 * tree access to TfrmMain, and MainWindowSeams bundles it with an error-box sink and a progress
 * window.
 */
#include "ui/main_seams.h"

#include "ui/group_node.h"
#include "ui/main_window.h"
#include "ui/password_list_view.h"

namespace tolvane::ui {

void MainViews::RebuildGroupsAndPasswords() {
    main_.DisplayGroupsMaster();
    main_.SortGroups();
    main_.SelectGroupAt(0);
    RefreshPasswords();
}

void MainViews::RefreshPasswords() {
    if (const GroupNode* node = main_.SelectedNode()) {
        main_.DisplayPasswords(node->StoredGroupID());
    } else {
        // With no selected group the list is emptied rather than left showing stale rows.
        main_.lvPasswords->clear();
    }
}

void MainViews::SortGroups() {
    main_.SortGroups();
}

void MainViews::UpdateStatusBar() {
    main_.UpdateStatusBar();
}

GroupTreeSeam* MainViews::Tree() {
    return &main_;
}

MainWindowSeams::MainWindowSeams(TfrmMain& main)
    : messages_(main.Context().services.boxes, &main), progress_(&main), views_(main) {}

}  // namespace tolvane::ui
