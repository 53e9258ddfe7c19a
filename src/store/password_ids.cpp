#include "store/password_ids.h"

#include <optional>
#include <string_view>

#include "store/block_search.h"
#include "store/data_file_layout.h"
#include "store/line_rules.h"
#include "store/line_store.h"

namespace tolvane {
namespace {

constexpr std::string_view kPasswordIDKey = "PasswordID=";

std::optional<std::string_view> PasswordIDOf(std::string_view line) {
    if (!line.starts_with(kPasswordIDKey)) return std::nullopt;
    return line.substr(kPasswordIDKey.size());
}

// The PasswordID of the block around line index match. The nearest one above
// the match counts; when there is none (or it is empty) the first one below
// the begin line does. Nothing when the block holds no PasswordID line.
std::optional<std::string_view> PasswordIDAround(const LineStore& lines, int match) {
    std::optional<std::string_view> id;
    int begin = match;
    for (;; --begin) {
        if (begin < 0) RaiseDataFileError();
        const std::string& line = lines.Line(begin);
        if (line == kBeginPassword) break;
        // Above the match, before its begin line, another block ends: the
        // match lies outside any block.
        if (line == kEndPassword && begin != match) RaiseDataFileError();
        if (!id) id = PasswordIDOf(line);
    }
    if (id && !id->empty()) return id;
    for (int i = begin + 1;; ++i) {
        if (i >= lines.Count()) RaiseDataFileError();
        const std::string& line = lines.Line(i);
        if (line == kEndPassword) return id;
        if (line == kBeginPassword) RaiseDataFileError();
        if (std::optional<std::string_view> below = PasswordIDOf(line)) return below;
    }
}

}  // namespace

std::vector<std::string> CollectPasswordIDs(const LineStore& lines,
                                            const std::vector<std::string>& groupIDs) {
    std::vector<std::string> result;
    const int section = lines.IndexOfLine(kPasswords);
    if (section < 0) RaiseDataFileError();
    for (const std::string& group : groupIDs) {
        for (int i = section;; ++i) {
            if (i >= lines.Count()) RaiseDataFileError();  // no "[EndPasswords]"
            const std::string& line = lines.Line(i);
            if (ValueOfLine(line) == group) {
                if (std::optional<std::string_view> id = PasswordIDAround(lines, i)) {
                    result.emplace_back(*id);
                }
            }
            if (line == kEndPasswords) break;
        }
    }
    return result;
}

}  // namespace tolvane
