#pragma once
// Recorders standing in for the windows that long operations report to: the
// message boxes, the progress window and the main window's views. Each can
// also be told to fail, to test what an operation does when a later step breaks.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_message.h"
#include "store/operation_seam.h"

namespace tolvane::test {

class RecordingSink final : public MessageSink {
public:
    struct Message {
        std::string title;
        std::string text;
    };
    void ShowError(std::string_view title, std::string_view text) override {
        messages.push_back({std::string(title), std::string(text)});
    }
    std::vector<Message> messages;
};

// Records "open <message>", "set <percent>" and "close"; throws from the
// failAtSet-th call of Set (counting from 1) when asked.
class RecordingProgress final : public ProgressSeam {
public:
    void Open(std::string_view message) override {
        events.push_back("open " + std::string(message));
    }
    void Set(int percent) override {
        events.push_back("set " + std::to_string(percent));
        if (failAtSet && ++sets_ == *failAtSet) throw std::runtime_error("progress broke");
    }
    void Close() override { events.push_back("close"); }

    std::vector<std::string> events;
    std::optional<int> failAtSet;

private:
    int sets_ = 0;
};

// Records the refresh calls; throws from RebuildGroupsAndPasswords when asked.
class RecordingViews final : public ViewSeam {
public:
    void RebuildGroupsAndPasswords() override {
        events.push_back("rebuild");
        if (failOnRebuild) throw std::runtime_error("tree broke");
    }
    void RefreshPasswords() override { events.push_back("passwords"); }
    void SortGroups() override { events.push_back("sort"); }
    void UpdateStatusBar() override { events.push_back("status"); }
    GroupTreeSeam* Tree() override { return nullptr; }

    std::vector<std::string> events;
    bool failOnRebuild = false;
};

struct Recorders {
    RecordingSink sink;
    RecordingProgress progress;
    RecordingViews views;
    OperationSeams Seams() { return {sink, progress, views}; }
};

}  // namespace tolvane::test
