#pragma once
// What a long operation on the data (re-encryption, import, export, migration)
// needs of the windows, without any widget: a progress window to move, the
// main window's views to refresh, and a place for its messages. The desktop
// program passes its windows; tests and tolvane-cli pass recorders or nothing.

#include <string_view>

#include "platform/error_message.h"
#include "store/group_tree_seam.h"

namespace tolvane {

// The shared progress window: one message line and a bar from 0 to 100.
class ProgressSeam {
public:
    virtual ~ProgressSeam() = default;
    // Shows the window with message and the bar at 0; when it is already
    // shown, changes the message and puts the bar back to 0.
    virtual void Open(std::string_view message) = 0;
    // Moves the bar and lets pending window messages run, so the window repaints.
    virtual void Set(int percent) = 0;
    virtual void Close() = 0;
};

// The main window's refresh routines that changes to the data call.
class ViewSeam {
public:
    virtual ~ViewSeam() = default;
    // Clears the group tree and the password list, fills the tree again, sorts
    // it, selects its first node and fills the list for that group.
    virtual void RebuildGroupsAndPasswords() = 0;
    // Fills the password list again for the selected group.
    virtual void RefreshPasswords() = 0;
    // Sorts the group tree (after a group was added to it).
    virtual void SortGroups() = 0;
    virtual void UpdateStatusBar() = 0;
    // The tree that an added group's node goes to; null when there is none.
    virtual GroupTreeSeam* Tree() = 0;
};

struct OperationSeams {
    MessageSink& messages;
    ProgressSeam& progress;
    ViewSeam& views;
};

// No progress window.
class NoProgress final : public ProgressSeam {
public:
    void Open(std::string_view) override {}
    void Set(int) override {}
    void Close() override {}
};

// No main window.
class NoViews final : public ViewSeam {
public:
    void RebuildGroupsAndPasswords() override {}
    void RefreshPasswords() override {}
    void SortGroups() override {}
    void UpdateStatusBar() override {}
    GroupTreeSeam* Tree() override { return nullptr; }
};

// Moves a progress bar by 100 / count per record. The position is worked out
// from the records done rather than by adding up steps, so the last record
// reaches exactly 100. With no records the bar stays at 0; it never passes
// 100, even when a file holds more records than its header counts.
class ProgressSteps {
public:
    enum class Rounding { Truncate, Nearest };
    ProgressSteps(ProgressSeam& progress, long long count, Rounding rounding = Rounding::Truncate);
    void Advance();

private:
    ProgressSeam& progress_;
    long long count_;
    long long done_ = 0;
    Rounding rounding_;
};

}  // namespace tolvane
