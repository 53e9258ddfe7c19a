#pragma once
// The help file "tvhelp.hlp": plain UTF-8 text made of topics. A topic starts
// with a line "@topic <context number> <title>"; the lines that follow, up to the
// next such line, are its body in simple HTML. Lines starting with "#" before
// the first topic are comments. Links of the form "topic:<number>" lead to other
// topics.

#include <QString>

#include <optional>
#include <vector>

namespace tolvane::ui {

struct HelpTopic {
    int context = 0;
    QString title;
    QString body;
};

class HelpFile {
public:
    // Reads and parses the file; nullopt when it cannot be read.
    static std::optional<HelpFile> Load(const QString& path);
    static HelpFile Parse(const QString& text);

    const std::vector<HelpTopic>& Topics() const { return topics_; }
    // The topic of a context number, or nullptr.
    const HelpTopic* Find(int context) const;

private:
    std::vector<HelpTopic> topics_;
};

inline constexpr const char* kHelpFileName = "tvhelp.hlp";

}  // namespace tolvane::ui
