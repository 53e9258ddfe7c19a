#pragma once
// Import files made from a user's whole-store export, edited line by line to
// show one fault at a time.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "exchange/export.h"
#include "session/sample_user.h"

namespace tolvane::test {

using Lines = std::vector<std::string>;
using LineEdit = std::function<void(Lines&)>;

// Writes user's whole-store export to path, edited by edit (when given).
inline QString EditedExport(SampleUser& user, const QString& path, const LineEdit& edit = {}) {
    NoProgress progress;
    NoViews views;
    RecordingSink sink;
    EXPECT_TRUE(ExportAll(user.session, path, {sink, progress, views}));
    Lines lines = SplitLines(BytesOf(path));
    if (edit) edit(lines);
    WriteBytesTo(path, CrLf(lines));
    return path;
}

// Replaces the first line that starts with prefix.
inline LineEdit Set(const std::string& prefix, const std::string& line) {
    return [=](Lines& lines) {
        for (std::string& each : lines) {
            if (each.starts_with(prefix)) {
                each = line;
                return;
            }
        }
    };
}

// Removes the first line equal to line.
inline LineEdit Drop(const std::string& line) {
    return [=](Lines& lines) {
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            if (*it == line) {
                lines.erase(it);
                return;
            }
        }
    };
}

// Inserts line before the n-th (from 1) line equal to before.
inline LineEdit InsertBefore(const std::string& before, int n, const std::string& line) {
    return [=](Lines& lines) {
        int seen = 0;
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            if (*it == before && ++seen == n) {
                lines.insert(it, line);
                return;
            }
        }
    };
}

inline LineEdit Both(LineEdit first, LineEdit second) {
    return [=](Lines& lines) {
        first(lines);
        second(lines);
    };
}

}  // namespace tolvane::test
