#pragma once
// What the main window gives a long operation on the data: the progress
// window, its refresh routines and the error box (see store/operation_seam.h).

#include "store/operation_seam.h"
#include "ui/error_box.h"
#include "ui/progress_window.h"

namespace tolvane::ui {

class TfrmMain;

// The main window's refresh routines as the operations call them.
class MainViews final : public ViewSeam {
public:
    explicit MainViews(TfrmMain& main) : main_(main) {}
    void RebuildGroupsAndPasswords() override;
    void RefreshPasswords() override;
    void SortGroups() override;
    void UpdateStatusBar() override;
    GroupTreeSeam* Tree() override;

private:
    TfrmMain& main_;
};

// Lives for one operation; the progress window closes with it.
class MainWindowSeams {
public:
    explicit MainWindowSeams(TfrmMain& main);
    OperationSeams Seams() { return {messages_, progress_, views_}; }

private:
    BoxMessageSink messages_;
    TfrmProgress progress_;
    MainViews views_;
};

}  // namespace tolvane::ui
