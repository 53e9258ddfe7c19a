/*
 * Holds cut or copied passwords as one flat list of strings, twelve per entry, so line n of entry
 * e sits at index e*12+n. Append writes one entry, and Line and HoldsPasteID read entries.
 * DropFront, ReplaceLines and Clear pass strings through WipeAndClear before they leave the list.
 */
#include "editing/internal_clipboard.h"

#include <algorithm>
#include <utility>

#include "crypto/secure_wipe.h"

namespace tolvane {

void InternalClipboard::Clear() {
    WipeAndClear(lines_);
}

void InternalClipboard::Append(const PasswordBuffer& record, std::string_view pasteID) {
    lines_.reserve(lines_.size() + kLinesPerEntry);
    lines_.emplace_back(pasteID);
    lines_.push_back(record.GroupID);
    for (const auto& field : kPastedFields) lines_.push_back(record.*field.field);
    lines_.push_back(record.CreateDate);
    lines_.push_back(record.LastUpdated);
}

const std::string& InternalClipboard::Line(int entry, int line) const {
    // at() throws std::out_of_range past the held lines, but a line number above 11 silently reads
    // the next entry's lines.
    return lines_.at(static_cast<std::size_t>(entry * kLinesPerEntry + line));
}

bool InternalClipboard::HoldsPasteID(std::string_view id) const {
    for (int entry = 0; entry < EntryCount(); ++entry) {
        if (Line(entry, kPasteIDLine) == id) return true;
    }
    return false;
}

void InternalClipboard::DropFront(int count) {
    const std::size_t lines =
        std::min(lines_.size(), static_cast<std::size_t>(std::max(count, 0)) * kLinesPerEntry);
    for (std::size_t i = 0; i < lines; ++i) WipeAndClear(lines_[i]);
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines));
}

void InternalClipboard::ReplaceLines(std::vector<std::string> lines) {
    WipeAndClear(lines_);
    lines_ = std::move(lines);
}

}  // namespace tolvane
